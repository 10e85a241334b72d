#pragma once
// The values of the payer record (A) and of a payee record (B) of the IRS
// information-return file, every field at its record width. A value the
// record cannot hold refuses the build (efile::Refused) with a message
// naming the payer, the recipient and the box.
#include <QHash>
#include <QMap>
#include <QString>
#include <deque>
#include <optional>

#include "efile/cents.h"
#include "efile/fieldvalue.h"
#include "efile/irs/fireforms.h"
#include "efile/recordlayout.h"
#include "efile/staging.h"
#include "platform/sqlcursor.h"

namespace formtable {
struct Entry;
}

namespace irs {

// The positions in the payee record's pair of the fields every payee
// record fills (-1 for a field the pair does not have) and of the form's
// amounts, in the order of its amount slots, found once for a build.
struct PayeeFieldsAt {
  PayeeFieldsAt(const efile::RecordPair &pair, const FireForm &form);
  int recType, payYear, correctIndicator, nameControl, tinType, payeeTin, payerAccount, officeCode, name1, name2,
      address, foreignIndicator, city, state, zip, stateTax, localTax, fedState;
  std::vector<int> amounts;
};

// What a build reads of its form once: the IRS row, its entry in the form
// table and its payee record.
struct FormFacts {
  explicit FormFacts(const FireForm &form);
  const FireForm &form;
  const formtable::Entry &type;
  const efile::RecordPair &pair;
  const PayeeFieldsAt at;
};

// The state codes of the combined federal/state program, by state.
using PostalCodes = QMap<QString, QString>;

// A column a payee record reads: its name, and its position in the query
// (-1 when the query does not have it, which reading it then names).
struct Column {
  QString name;
  int at = -1;
};

// The positions of a query's columns: every column by its name in
// capitals, and those every payee record reads found once for the query,
// so that a build of many returns looks no column up by name per return.
class ReturnColumns {
 public:
  ReturnColumns(const FormFacts &facts, const sql::ForwardCursor &rows);
  // The position of a column by name (letter case ignored); -1 for none.
  int position(const QString &name) const;

  Column persId, idClient, tin, fname, mname, lname, name2, street, account, city, state, zip, province, postal,
      countryCode, countryName;
  std::vector<Column> amounts;  // of the form's amount slots, in their order
  struct StateLine {
    Column state, stateTax, localTax, id;
  };
  std::vector<StateLine> stateLines;  // of the form's state lines, in their order
  // The column of an own field of the form's record ("Special_Data"); a
  // column of no name for a field the form's box rows do not fill.
  const Column &own(const char *field) const;
  // A field of the form's own part of the payee record, found once for the
  // query: its position in the record (-1 where the record's line does not
  // carry it), its width where the record has it, the column of its box and,
  // for a box whose lines the field carries joined, their columns.
  struct OwnField {
    const char *key = nullptr;
    int at = -1;
    std::optional<int> width;
    Column column;
    const QStringList *lines = nullptr;
  };
  const OwnField &ownField(const char *field) const;
  // Per state column, the last state looked up in the combined program's
  // codes, by the bytes the column held: a payer's returns are mostly of
  // one or two states.
  struct StateSeen {
    int at = -1;
    const PostalCodes *postal = nullptr;
    QByteArray stored;
    QString code;
  };
  mutable std::vector<StateSeen> statesSeen;

 private:
  void resolve(const FormFacts &facts);
  Column column(const QString &name) const { return {name, name.isEmpty() ? -1 : position(name)}; }
  QHash<QString, int> byName_;
  std::vector<std::pair<QString, Column>> own_;  // by own field, found once for the query
  const FormFacts *facts_ = nullptr;
  mutable std::deque<OwnField> ownFields_;  // as the form's own fields ask for them
};

// One return as the payee record reads it, with whom a message names.
class ReturnFields {
 public:
  // The current row of a cursor that reads its rows one at a time.
  ReturnFields(const FormFacts &facts, const sql::ForwardCursor &row, const ReturnColumns &columns,
               const QString &payerName, PayerId payer = 0);

  // The column as stored (a null as the empty text).
  QString stored(const QString &column) const;
  QString stored(const Column &column) const;
  // The column's bytes where it is stored as text (a null as none).
  std::optional<QByteArrayView> storedBytes(const Column &column) const;
  // As the user typed it: the apostrophe back, trimmed.
  QString typed(const QString &column) const;
  QString typed(const Column &column) const;
  // As typed, in capitals.
  QString upper(const Column &column) const;
  // Whether nothing is typed: typed(column) empty, found on the stored
  // bytes where they are printable ASCII.
  bool blank(const Column &column) const;
  // The combined program's code of the state a column holds (empty for a
  // state outside it).
  QString stateCode(const Column &column, const PostalCodes &postal) const;
  QString upper(const QString &column) const { return upper(Column{column, columns.position(column)}); }
  // The payee record's first name line of these name parts as stored
  // (NameLine of them joined by blanks).
  QString nameLine(const Column &first, const Column &middle, const Column &last) const;
  // The value of a record field; a value longer than the field, or one
  // the text cannot carry, is a problem of the run (efile/problems.h)
  // naming the box of the column, and stands as blanks.
  QString fit(const char *field, const QString &value, const QString &column) const;
  // The same for a field of that width.
  QString fitTo(int width, const QString &value, const QString &column) const;
  // A column's date (mm/dd/yyyy) as YYYYMMDD, blanks for none; a text that
  // is no date is a problem of the run naming the box.
  QString date(const QString &column) const;
  // A column's amount in whole cents at a field of that width.
  QString amountTo(int width, const Column &column, bool signedField = false) const;
  // The recipient's name for messages.
  QString recipient() const;
  // "the 1098 of Ann Lee (payer Acme Mortgage)"
  QString about() const;
  // How a message names the box of a column.
  QString box(const QString &column) const;
  const QString &payerName() const { return payerName_; }
  // Notes that the column's box cannot be e-filed: "<box> of <about> <what>."
  void refuse(const QString &column, const QString &what) const;
  // The column's box of this return, as a problem names it, with the keys
  // of the record it is in: the recipient's own data (payeeOwn) or the
  // return.
  efile::ProblemPlace place(const QString &column) const;
  bool payeeOwn(const QString &column) const;
  efile::ProblemKeys keys(const QString &column) const;

  const FormFacts &facts;
  const FireForm &form;
  const formtable::Entry &type;
  const efile::RecordPair &pair;
  const ReturnColumns &columns;

 private:
  QString at(int i) const;
  // The column's bytes where they are printable ASCII (a null as none),
  // which most values are and which the text rules then read as they are.
  std::optional<QByteArrayView> plain(const Column &column) const;
  QString amountOf(int width, const QString &stored, const QString &column, bool signedField) const;
  QString digits(int width, const efile::Cents &cents, const QString &column) const;
  const sql::ForwardCursor *row_;
  QString payerName_;
  PayerId payer_ = 0;
};

// Notes that the return's payee TIN is neither an SSN nor an EIN, which
// the payee record cannot hold.
void RefuseTin(const ReturnFields &r);

// The payer record, without its sequence number and combined federal/state
// code.
efile::Values PayerRecord(const FireForm &form, const sql::Cursor &company, const QString &payerName);
// The payee record of one return, without its sequence number. Its
// Fed_State holds the state code of the combined program, or nothing.
efile::Record PayeeRecord(const ReturnFields &r, const PostalCodes &postal);
// The return's state code of the combined program (the payee record's
// Fed_State): that of its first state line whose state is in the program;
// empty for a form outside the program or a return with no such line.
QString CombinedStateCode(const ReturnFields &r, const PostalCodes &postal);

}  // namespace irs
