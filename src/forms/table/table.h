#pragma once
// The form table: every return type's entry (entry.h), then the W-3, W-3c
// and 1096. Everything that acts on a form reads its facts from here.
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

#include "forms/table/entry.h"

namespace formtable {

// Every type, return types first in the order of the menu, then W3, W3C, 1096.
const std::vector<Entry> &All();
// Whether the entry is one of the form table's own (one All() lists, or a
// table-only type's), which live as long as the program: what is found in
// one may be kept by its address. A copy made over from one is not.
bool OfTable(const Entry &form);
// The entry of a form code (any case), or null; table-only types (1099-H)
// are not found.
const Entry *Find(const QString &code);
// The entry of a return type whose data module is built (every type but
// W-2c and the transmittals), or null.
const Entry *DataEntry(const QString &code);
// The tables that hold returns, each named by its type's code: every
// type's but the transmittals', the table-only types' among them.
QStringList ReturnTables();
// The transmittals' tables (W3, W3C, 1096), each named by its code.
QStringList TransmittalTables();
// The columns of each return table (by its type's code) that copy the
// payer's or the recipient's facts: their names, street, city line, TIN,
// and the payer's telephone, contact, e-mail, fax and location code,
// wherever the table keeps them.
QHash<QString, QStringList> CopyColumns();
// Those of the payer alone, and of the recipient alone.
QHash<QString, QStringList> PayerCopyColumns();
QHash<QString, QStringList> RecipientCopyColumns();
// The column of each return table (by its type's code) that copies the
// recipient's TIN.
QHash<QString, QString> RecipientTinColumns();
// The codes of the return types whose returns are numbered per payee
// (ID_CLIENT): every type that offers a further return for the same
// recipient.
QStringList NumberedForms();

// A return table that copies a recipient, as his one save reaches it.
struct TargetTable {
  QString code;
  QString payerPrefix;
};

// The return tables his save reaches, in the form table's order: every
// return type's but W-2c's, 1099-H's among them.
const std::vector<TargetTable> &TargetTables();
const TargetTable *Target(const QString &code);

// Whether a source is a name or address text (stored escaped).
bool IsEscaped(Source source);

// "Tax Form 1099-A --- This software does not support E-File for this form type."
QString NoEFileNotice(const Entry &type);

namespace testing {
// Changes the entries as written before anything is made of them: a
// test's scratch form. Only before the table is first read; later calls
// change nothing.
void AmendEntries(std::function<void(std::vector<Entry> &)> amend);
}  // namespace testing

}  // namespace formtable
