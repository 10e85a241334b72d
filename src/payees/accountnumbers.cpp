/*
 * Keeps a payee's account numbers by matching the return type a screen shows to its form table
 * entry, then reading or writing ControlID under that entry's code. The list of types is built
 * once and every lookup by shown name goes through it, so the offered names and the accepted ones
 * cannot drift apart. A blank type is a case of its own, apart from a text that matches no type,
 * and the functions answer the two differently. Saving changes ControlID and the return's own
 * table in one batch.
 */
#include "payees/accountnumbers.h"

#include <algorithm>

#include "data/rowwalk.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace payees {

using result::Result;
using result::Status;
using stored::Esc;

namespace {

// A return type the list offers: the name it shows and the type.
struct Listed {
  QString name;  // the printed form name without its dash: "1099SA"
  // Points into the form table, so the entries of formtable::All() must stay where they are for as
  // long as the program runs.
  const formtable::Entry *type;
};

// Every return type that keeps an account number with the payer: the W-2
// family first, as the menu lists it, then the others by the name shown.
const std::vector<Listed> &Types() {
  static const std::vector<Listed> types = [] {
    std::vector<Listed> t;
    for (const formtable::Entry &e : formtable::All())
      if (!e.transmittal && !e.accountColumn().column.isEmpty())
        t.push_back({QString(e.displayName).remove(QLatin1Char('-')), &e});
    const auto employees = [](const Listed &l) { return l.type->payeePrefix() == QLatin1String("EE_"); };
    // Two types of the W-2 family compare as equal, so the stable sort leaves them in the form
    // table's order; an unstable sort could shuffle them. The family goes ahead of the rest, and
    // the rest compare by the name without dashes.
    std::stable_sort(t.begin(), t.end(), [&](const Listed &a, const Listed &b) {
      if (employees(a) || employees(b)) return employees(a) && !employees(b);
      return a.name < b.name;
    });
    return t;
  }();
  return types;
}

// Finds the type by its shown name, ignoring case and outer blanks. The names held have no dashes,
// so " 1099sa " matches "1099SA" but "1099-SA" does not. Gives null for a blank text as for an
// unknown one; a caller that must tell them apart tests the text itself.
const formtable::Entry *TypeOf(const QString &listed) {
  const QString t = listed.trimmed();
  for (const Listed &l : Types())
    if (!t.isEmpty() && l.name.compare(t, Qt::CaseInsensitive) == 0) return l.type;
  return nullptr;
}

}  // namespace

const QStringList &TaxFormList() {
  static const QStringList list = [] {
    QStringList names{QString()};
    for (const Listed &l : Types()) names << l.name;
    return names;
  }();
  return list;
}

QString StoredTaxForm(const QString &listed) {
  const formtable::Entry *type = TypeOf(listed);
  return type ? type->code : QString();
}

AccountRoom AccountRoomOf(const QString &listed) {
  const auto room = [](const formtable::Entry &e) { return AccountRoom{e.accountColumn().width, e.displayName}; };
  if (!listed.trimmed().isEmpty()) {
    const formtable::Entry *type = TypeOf(listed);
    return type ? room(*type) : AccountRoom{};
  }
  // Width 0 means nothing found yet, so the first type with a width is taken, and later only a
  // strictly smaller one replaces it. With widths 0, 20, 15 and 15 the answer is the first 15,
  // along with that form's name.
  AccountRoom fewest;
  for (const Listed &l : Types())
    if (const AccountRoom r = room(*l.type); r.width > 0 && (fewest.width == 0 || r.width < fewest.width)) fewest = r;
  return fewest;
}

AccountNumberList ListAccountNumbers(PayerId companyId, int persId, const QString &taxForm) {
  AccountNumberList out;
  const QString code = StoredTaxForm(taxForm);
  // Reads by position: both statements below must select the number first and the return second,
  // which is why the PERSON one adds an empty ClientID.
  const auto each = [&out](const sql::ForwardCursor &row) { out.entries.push_back({row.text(0), row.text(1)}); };
  bool read;
  if (!code.isEmpty())
    read = rowwalk::Each(QStringLiteral("SELECT AccountNumber, ClientID FROM ControlID WHERE CompanyID = ? AND "
                                        "PersID = ? AND TaxForm = ? AND AccountNumber IS NOT NULL ORDER BY ClientID"),
                         {companyId, persId, code}, each);
  else if (taxForm.trimmed().isEmpty())
    read = rowwalk::Each(QStringLiteral("SELECT ControlID AS AccountNumber, '' AS ClientID FROM PERSON WHERE "
                                        "CompanyID = ? AND PersID = ? AND ControlID IS NOT NULL"),
                         {companyId, persId}, each);
  else
    read = false;  // not a listed type
  // Rows gathered before a read broke off are dropped, so a failed list is never a partial one.
  if (!read) {
    out.entries.clear();
    out.status = result::Status::Failed;
  }
  return out;
}

ClientIdLookup ClientIdOf(PayerId companyId, int persId, const QString &taxForm, const QString &accountNumber) {
  ClientIdLookup out;
  const QString code = StoredTaxForm(taxForm);
  Recordset snap;
  // A blank or unlisted type fails here before any snapshot is opened, so there is none to close
  // on that way out. Where several returns carry the same number, the first in ClientID order
  // answers.
  if (code.isEmpty() ||
      !db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT ClientID FROM ControlID WHERE CompanyID = ? AND PersID = ? AND "
                                    "TaxForm = ? AND AccountNumber = ? ORDER BY ClientID"),
                     {companyId, persId, code, stored::Plain(accountNumber)})) {
    out.status = result::Status::Failed;
    return out;
  }
  if (snap->eof())
    out.status = result::Status::NotFound;
  else
    out.clientId = stored::Text(*snap, QStringLiteral("ClientID"));
  db().CloseSnap(snap);
  return out;
}

result::Result SaveAccountNumber(PayerId companyId, int persId, const QString &taxForm, const QString &clientId,
                         const QString &accountNumber) {
  if (taxForm.trimmed().isEmpty()) return result::Result::Done();
  const formtable::Entry *type = TypeOf(taxForm);
  if (!type || persId <= 0) return result::Result::Failure();
  const QString &code = type->code;
  const QString number = accountNumber.trimmed();
  // The delete, the insert and the update all use this value, so a missing return number means
  // return "1" in both tables.
  const QString client = clientId.trimmed().isEmpty() ? QStringLiteral("1") : clientId.trimmed();
  DBBatch batch;
  // Deleting first lets one path serve a new number, a changed one and an emptied one: with an
  // empty number the insert is skipped and only the removal remains.
  batch.Run(QStringLiteral("DELETE FROM ControlID WHERE CompanyID = ? AND PersID = ? AND ClientID = ? AND TaxForm = ?"),
            QStringLiteral("Reset ControlID"), {companyId, persId, client, code});
  if (!number.isEmpty())
    batch.Run(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                             "VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("Record ControlID"), {companyId, persId, client, code, Esc(number)});
  const QString column = sql::quoteIdentifier(type->accountColumn().column);
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  // Without the table names, a return table that exists would look absent and its update would be
  // skipped unnoticed, so the whole batch is failed instead.
  if (!namesOk) batch.Fail();
  // The names are compared in lower case. Where the type has no table yet, the number is kept in
  // ControlID alone. Table and column names cannot be bound as marks, so they are quoted into the
  // text while the values stay bound.
  if (present.contains(code.toLower()))
    batch.Run(QStringLiteral("UPDATE ") + returntables::Quoted(code) + QStringLiteral(" SET ") + column +
                  QStringLiteral(" = ? WHERE COMPFEDID = ? AND PersID = ? AND ID_CLIENT = ?"),
              QStringLiteral("Update ControlID"), {Esc(number), companyId, persId, client});
  work::records().returnsWritten(companyId, code);
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

}  // namespace payees
