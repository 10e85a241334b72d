#pragma once
// The e-file record tables as data. Each record kind has a work table, into
// which a build stages its values with the program's keys, and a text-image
// twin whose record columns are the record's fields in record order and
// width. Both tables of a pair, and every line the writers produce, come
// from the one definition here.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/sqltable.h"

namespace efile {

// How a field is filled when it holds nothing, and what a writer may do
// with it.
enum class Fill {
  Text,    // blanks on the right
  Blank,   // filler: always written as blanks
  Amount,  // whole cents, zeros on the left
  Count,   // digits, zeros on the left
  Key,     // bookkeeping key, never part of a record line
};

// Where a default comes from when it is not a literal: one of the e-file
// service's settings (see servicesettings.h).
enum class ServiceValue {
  None,
  EIN,
  PIN,
  TCC,
  Name,
  Street,
  City,
  State,
  Zip5,
  Zip9,
  Contact,
  Phone,
  Email,
};

struct Field {
  QString name;
  int workWidth = 0;  // 0: not in the work table; -1: Long key
  int twinWidth = 0;  // 0: not in the twin's record
  QString workDefault;
  QString twinDefault;
  Fill fill = Fill::Text;
  ServiceValue workSetting = ServiceValue::None;
  ServiceValue twinSetting = ServiceValue::None;
  // A name field ("Employer_Name", "Payee_Name1", "Employee_LName"): its
  // line carries runs of blanks as one. Set once for every pair.
  bool words = false;

  bool inWork() const { return workWidth != 0; }
  bool inRecord() const { return twinWidth > 0; }
  bool isKey() const { return fill == Fill::Key; }
};

enum class Agency { SSA, IRS };

// What a creator does when it cannot make its table (the table exists, no
// database is open): Trapped answers False, Raised throws the database's
// error to its caller.
enum class Failure { Trapped, Raised };

struct RecordPair {
  QString work;     // "SSA_RW"
  QString twin;     // "Efile_SSA_RW"
  Agency agency;
  int lineLength;   // the sum of the twin's record widths
  Failure failure;
  QList<Field> fields;    // in work-table order; record fields in record order
  QStringList twinKeys;   // key columns the twin carries beside the record
  QHash<QString, int> byName;  // each field's position by its exact name, for a quick look-up

  // The record's fields, in record order.
  QList<Field> recordFields() const;
  // A field by name (letter case ignored); nullptr when there is none.
  const Field *field(const QString &name) const;
  // The position of a field in `fields` by name, as field() finds it; -1
  // when there is none.
  int indexOf(const QString &name) const;
};

// Every pair: the SSA pairs (RA RE RW RO RS RT RU RV RF), then the IRS
// pairs (T A C K F and the B pairs of the e-filed 1098/1099 forms).
const QList<RecordPair> &RecordPairs();
// The pair whose work table or twin has that name (letter case ignored);
// nullptr when there is none.
const RecordPair *FindPair(const QString &table);

// Where a record field stands in a line of its record: its offset (from
// 0) and width; offset -1 where the record has no field of that name
// (letter case ignored).
struct FieldSpan {
  int offset = -1;
  int width = 0;
};
FieldSpan SpanOf(const RecordPair &pair, const QString &name);
// A field read out of a line of its record, as the line holds it (empty
// where the record has no such field).
QString FieldText(const RecordPair &pair, const QString &line, const QString &name);
// The record a line of an e-file text is: the pair of the line's length
// whose record type (its first field, "RW", "B") the line begins with;
// nullptr for none. Every IRS payee record begins alike, so the first B
// pair serves for the fields they share.
const RecordPair *RecordOfLine(const QString &line);

// The table definitions the creators make.
sql::TableDef WorkTableDef(const RecordPair &pair);
sql::TableDef TwinTableDef(const RecordPair &pair);

}  // namespace efile
