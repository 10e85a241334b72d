#include "forms/formdata/returnsave.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "data/datereader.h"
#include "data/statements.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "forms/formdata/createreturn.h"
#include "forms/formdata/documentcheck.h"
#include "forms/formdata/insertemp.h"
#include "forms/formdata/saveresult.h"
#include "forms/formdata/savesteps.h"
#include "platform/sqlchangemark.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "forms/formdata/sourcevalue.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "data/stored.h"
#include "work/factguard.h"
#include "work/records.h"

namespace formdata {

namespace {

const QString kAppliedFor = QStringLiteral("APPLIED FOR");

// A save renews the payer's e-file log row of a form the program e-files;
// the forms it does not e-file keep no such row.
void RenewEfileLog(DBBatch &batch, const formtable::Entry &form, const ScreenValues &v) {
  const QString agency = EfileAgency(form);
  if (!agency.isEmpty()) ResetEfileLog(batch, form.code, v.CompanyID, v.Payer, agency);
}

// A return's row as it stands, every column with its rowid first; nullopt
// where it could not be read (or is not there), which a caller takes for a
// change.
std::optional<QVector<QVariant>> RowAsStored(const QString &text, const sql::Params &params) {
  try {
    const auto c = db().Connection().query(sql::Hold::Record, text, params);
    if (c->eof()) return std::nullopt;
    QVector<QVariant> row;
    for (int i = 0; i < c->fieldCount(); ++i) row << c->value(i);
    return row;
  } catch (const sql::Error &) {
    return std::nullopt;
  }
}

// Two reads of a row hold the same values: the same types and the same
// text, letter case and blanks counting.
bool SameRow(const std::optional<QVector<QVariant>> &a, const std::optional<QVector<QVariant>> &b) {
  if (!a || !b || a->size() != b->size()) return false;
  for (qsizetype i = 0; i < a->size(); ++i) {
    const QVariant &x = a->at(i), &y = b->at(i);
    if (x.isNull() != y.isNull() || x.typeId() != y.typeId() || x.toString() != y.toString()) return false;
  }
  return true;
}

Result NotKept(const formtable::Entry &form, Status status = Status::Failed) {
  return NotSaved(NotSavedMessage(form.displayName), status);
}
Result Finish(const formtable::Entry &form, DBBatch &batch, Status onFailure = Status::Failed) {
  return Outcome(batch, NotSavedMessage(form.displayName), onFailure);
}
// The payer's returns of the form were written: noted in the unit before
// it ends, so that they are announced once the unit holding the write is
// kept (a unit undone drops the note).
Result Noted(const formtable::Entry &form, PayerId payer, DBBatch &batch, const QString &notSaved = {}) {
  if (!batch.Failed()) work::records().returnsWritten(payer, form.code);
  return notSaved.isEmpty() ? Finish(form, batch) : Outcome(batch, notSaved, Status::Failed);
}

QString *Field(ScreenValues &v, formtable::Source source) {
  switch (source) {
    case formtable::Source::IDClient: return &v.IDClient;
    case formtable::Source::FedID: return &v.FedID;
    case formtable::Source::Payer: return &v.Payer;
    case formtable::Source::Payer2: return &v.Payer2;
    case formtable::Source::Address1: return &v.Address1;
    case formtable::Source::Address2: return &v.Address2;
    case formtable::Source::E_CSZ: return &v.E_CSZ;
    case formtable::Source::E_Phone: return &v.E_Phone;
    case formtable::Source::SSN: return &v.SSN;
    case formtable::Source::FName: return &v.FName;
    case formtable::Source::LName: return &v.LName;
    case formtable::Source::MI: return &v.MI;
    case formtable::Source::Suffix: return &v.Suffix;
    case formtable::Source::Name2: return &v.Name2;
    case formtable::Source::Address: return &v.Address;
    case formtable::Source::Address2Line: return &v.EE_Address2;
    case formtable::Source::CSZ: return &v.CSZ;
    case formtable::Source::Acct: return &v.Acct;
    case formtable::Source::State1: return &v.State1;
    case formtable::Source::StateID1: return &v.StateID1;
    case formtable::Source::State2: return &v.State2;
    case formtable::Source::StateID2: return &v.StateID2;
    default: return nullptr;
  }
}

}  // namespace

QVariant Stored(const formtable::Box &b, const QString &text) {
  switch (b.kind) {
    case formtable::Kind::Escaped: return stored::Esc(text);
    case formtable::Kind::Amount: return AmountText(text);
    case formtable::Kind::Number: return text.trimmed().toInt();
    case formtable::Kind::Date: return Text(text.trimmed());
    case formtable::Kind::FullDate:
      if (b.nullWhenEmpty && text.trimmed().isEmpty()) return QVariant();
      return Text(text.trimmed());
    default: return Text(text);
  }
}

namespace {

// The keys that select a stored return: its payer, its payee and its number
// (a type that keeps one return per payee leaves the number empty).
bool HasKeys(const formtable::Entry &form, const ScreenValues &v) {
  return v.CompanyID > 0 && v.PersID > 0 && (!v.IDClient.isEmpty() || !form.numbersReturns());
}

// The return's row: the keys that select it.
const QString kThisReturn = QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?");
sql::Params ThisReturn(const ScreenValues &v) { return {v.CompanyID, v.PersID, Text(v.IDClient)}; }

}  // namespace

void TakeSources(const formtable::Entry &form, ReturnValues &v) {
  for (const formtable::Box &b : form.boxes) {
    const QString text = v.Box(b.column);
    if (b.source == formtable::Source::CompanyID) v.CompanyID = text.trimmed().toLongLong();
    if (b.source == formtable::Source::PersID) v.PersID = text.trimmed().toInt();
    if (QString *field = Field(v, b.source)) *field = b.source == formtable::Source::IDClient ? text.trimmed() : text;
  }
  const formtable::Source states[2][2] = {{formtable::Source::State1, formtable::Source::StateID1}, {formtable::Source::State2, formtable::Source::StateID2}};
  for (size_t i = 0; i < form.stateLines.size() && i < 2; ++i) {
    *Field(v, states[i][0]) = v.Box(form.stateLines[i].state);
    *Field(v, states[i][1]) = v.Box(form.stateLines[i].id);
  }
}

namespace {

bool IsCorrected(const formtable::Box &b) { return b.column.compare(QLatin1String("CORRECTED"), Qt::CaseInsensitive) == 0; }

// Where Complete reads a form's values, found once for a form of the form
// table, as every row of an import is asked (a form made over from an
// entry has them found at each call): each box's column in capitals, the
// first box of each box's column (whose value is the column's), and those
// of the CORRECTED mark and the completion date.
struct CompletePlaces {
  std::vector<QString> columns;
  std::vector<qsizetype> first;
  qsizetype corrected = -1, date = -1;
};
CompletePlaces PlacesOfComplete(const formtable::Entry &f) {
  CompletePlaces p;
  p.columns.reserve(f.boxes.size());
  for (const formtable::Box &b : f.boxes) p.columns.push_back(b.column.toUpper());
  const auto firstOf = [&](const QString &column) {
    const auto at = std::find(p.columns.begin(), p.columns.end(), column);
    return at == p.columns.end() ? qsizetype(-1) : qsizetype(at - p.columns.begin());
  };
  for (const QString &c : p.columns) p.first.push_back(firstOf(c));
  p.corrected = firstOf(QStringLiteral("CORRECTED"));
  if (!f.completeDate.isEmpty()) p.date = firstOf(f.completeDate.toUpper());
  return p;
}
const FoundInForm<CompletePlaces> kCompletePlaces;

// Complete of the values: the CORRECTED mark's, the completion date's and
// each box's (by its place), each asked only where the rule reads it.
template <typename Corrected, typename Date, typename Box>
bool CompleteOf(const formtable::Entry &form, const Corrected &correctedValue, const Date &dateValue,
                const Box &boxValue) {
  const bool corrected = !correctedValue().isEmpty();
  if (!form.completeDate.isEmpty()) {
    if (corrected) return true;
    if (!dates::Read(dateValue()).isValid()) return false;
  }
  if (form.dataEveryBox) {
    if (corrected) return true;
    bool any = false;
    for (std::size_t i = 0; i < form.boxes.size(); ++i) {
      const formtable::Box &b = form.boxes[i];
      if (!b.data || IsCorrected(b)) continue;
      if (!Held(form, b, boxValue(i))) return false;
      any = true;
    }
    return any;
  }
  for (std::size_t i = 0; i < form.boxes.size(); ++i)
    if (form.boxes[i].data && Held(form, form.boxes[i], boxValue(i))) return true;
  return false;
}

}  // namespace

bool Held(const formtable::Entry &form, const formtable::Box &b, const QString &text) {
  if (b.kind == formtable::Kind::FullDate || b.kind == formtable::Kind::Date) return dates::Read(text).isValid();
  if (text.isEmpty()) return false;  // as every rule below reads it
  if (!form.dataByValue)
    return form.dataEveryBox ? !text.trimmed().isEmpty() : !text.isEmpty() && text != QLatin1String("0");
  if (b.kind != formtable::Kind::Amount) return !text.trimmed().isEmpty();
  // Read past its commas, as the amount is read everywhere.
  return richconst::LeadingAmount(text) != 0.0;
}

bool Complete(const formtable::Entry &form, const BoxValue &valueOf) {
  std::optional<CompletePlaces> made;
  const CompletePlaces &places = kCompletePlaces.In(form, PlacesOfComplete, made);
  return CompleteOf(
      form, [&] { return valueOf(QStringLiteral("CORRECTED")); },
      [&] { return valueOf(form.completeDate.toUpper()); }, [&](std::size_t i) { return valueOf(places.columns[i]); });
}

bool CompleteAt(const formtable::Entry &form, const BoxValueAt &valueAt) {
  std::optional<CompletePlaces> made;
  const CompletePlaces &places = kCompletePlaces.In(form, PlacesOfComplete, made);
  const auto at = [&](qsizetype place) { return place < 0 ? QString() : valueAt(std::size_t(place)); };
  return CompleteOf(
      form, [&] { return at(places.corrected); }, [&] { return at(places.date); },
      [&](std::size_t i) { return valueAt(std::size_t(places.first[i])); });
}

bool HasData(const formtable::Entry &form, const ReturnValues &v) {
  return Complete(form, [&v](const QString &column) { return v.box.value(column); });
}

QStringList CompletenessColumns(const formtable::Entry &form) {
  QStringList columns;
  for (const formtable::Box &b : form.boxes)
    if (b.data || IsCorrected(b) || b.column.compare(form.completeDate, Qt::CaseInsensitive) == 0)
      if (!columns.contains(b.column.toUpper())) columns << b.column.toUpper();
  return columns;
}

bool HasEntry(const formtable::Entry &form, const ReturnValues &v) {
  for (const formtable::Box &b : form.boxes)
    if (b.entered && !v.Box(b.column).trimmed().isEmpty()) return true;
  return false;
}

QString UpdatedMessage(const QString &displayName) { return displayName + QStringLiteral(" form updated."); }
QString AddedMessage(const QString &displayName) { return QStringLiteral("New %1 form added.").arg(displayName); }
QString DeletedMessage(const QString &displayName) { return displayName + QStringLiteral(" form deleted."); }
QString RestoredMessage(const QString &displayName) { return displayName + QStringLiteral(" form restored."); }
QString NotSavedMessage(const QString &displayName) {
  return SaveFailure(QStringLiteral("The %1 form could not be saved").arg(displayName));
}
QString NoRecipientMessage(const QString &displayName, bool employee) {
  return QStringLiteral("The new %1 could not be added, so the %2 form was not saved. Nothing was changed; please try "
                        "again.")
      .arg(employee ? QStringLiteral("employee") : QStringLiteral("recipient"), displayName);
}

SaveRules HiddenMarkKept(const QString &table, const QString &column) {
  SaveRules rules;
  rules.afterUpdate = [table, column](DBBatch &batch, const ReturnValues &v) {
    batch.Run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?")
                  .arg(sql::quoteIdentifier(table), sql::quoteIdentifier(column)),
              QStringLiteral("Update ") + table, {v.Box(column), v.CompanyID, v.PersID, v.IDClient});
  };
  return rules;
}

Result InsertReturn(const formtable::Entry &form, ReturnValues &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return NotKept(form);
  // The screen's insert also keeps the account number.
  formtable::Entry withAccount = form;
  for (auto it = withAccount.create.begin(); it != withAccount.create.end(); ++it)
    if (it->source == formtable::Source::E_Phone) {
      const formtable::Box *acct = form.BoxOf(QStringLiteral("ACCT_NO"));
      if (acct) withAccount.create.insert(it + 1, {acct->column, formtable::Source::Acct});
      break;
    }
  const QString before = v.IDClient;
  if (Create(withAccount, v)) {
    // A return added is one the e-file has not sent.
    DBBatch batch;
    RenewEfileLog(batch, form, v);
    if (batch.Commit()) return Result::Done();
  }
  v.IDClient = before;
  return NotKept(form);
}

Result UpdateReturn(const formtable::Entry &form, const ReturnValues &v, const SaveRules &rules) {
  if (!HasKeys(form, v)) return NotKept(form, Status::NotFound);
  // A return's own save: its own copy of the payer and the recipient. The
  // recipient's copies in his other returns, his TIN among them, are his
  // one save's (rules.recipient). The payer's are
  // his save's alone: a return's screen changes none of his facts (its
  // payer boxes are headings, filled from his record or the copy stored),
  // so a copy that differs from his record is an old one, which goes
  // neither into his record nor into his other returns.
  const work::FactWriter writer(work::Scope::ReturnSave);
  const QString table = form.table();
  const QString tin = form.tinColumn;
  DBBatch batch;
  if (rules.beforeUpdate) rules.beforeUpdate(batch, v);

  QStringList sets;
  sql::Params params;
  for (const formtable::Box &b : form.boxes) {
    if (b.group == formtable::Group::Hidden) continue;
    // A date box holding no valid date leaves the stored one as it is; an
    // emptied box empties it.
    if (b.kind == formtable::Kind::FullDate && !v.Box(b.column).trimmed().isEmpty() &&
        !dates::Read(v.Box(b.column)).isValid())
      continue;
    sets << b.column + QStringLiteral(" = ?");
    // Payer and recipient boxes are read as the shared steps read them.
    params << Stored(b, b.source == formtable::Source::Empty ? v.Box(b.column) : TypedText(b.source, v));
  }
  // The row is found under the TIN it was stored with; a TIN changed on it
  // is his, which his one save hands to his record and every return of his
  // (rules.recipient). One an earlier version stored without its copy of
  // the payer's TIN is found by its keys, and takes the copy now.
  const QString storedTin = v.HeldTin.isEmpty() ? v.SSN : v.HeldTin;
  const sql::Params keys{Text(storedTin), v.PersID, Text(v.IDClient), v.CompanyID, Text(v.FedID)};
  params << keys;
  const QString where = QStringLiteral(" WHERE IFNULL(%1, '') = ? AND PERSID = ? AND ID_CLIENT = ? AND COMPFEDID = ? AND "
                                       "IFNULL(FEDERALID, '') IN (?, '')")
                            .arg(tin);
  // The row as it stood before the save: a save that leaves it, and the
  // recipient's record, as they stood changes nothing the e-file sends, so
  // it leaves the payer's e-file log row (his Filed mark among it) alone.
  const auto before = RowAsStored(QStringLiteral("SELECT rowid, * FROM %1").arg(table) + where + QStringLiteral(" LIMIT 1"), keys);
  if (!batch.Run(QStringLiteral("UPDATE %1 SET ").arg(table) + sets.join(QStringLiteral(", ")) + where,
                 QStringLiteral("Update ") + form.code, params))
    return Finish(form, batch);
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Finish(form, batch, Status::NotFound);
  }

  bool recipientWritten = false;
  if (!batch.Failed() && rules.recipient) {
    const sql::ChangeMark mark = sql::changeMarkOf(db().Connection());
    const Result handed = rules.recipient(v);
    recipientWritten = !(sql::changeMarkOf(db().Connection()) == mark);
    if (!handed.ok()) {
      batch.Fail();
      batch.Commit();
      return handed.status == Status::Refused ? handed : NotKept(form, handed.status);
    }
  }
  RecordControlID(batch, form.code, v);

  // The counting mark: FINISHED, or YEAR 'X' on the W-2 family.
  const bool byYear = form.finishedByYear;
  const QString mark = byYear ? QStringLiteral("YEAR") : QStringLiteral("FINISHED");
  const QString label = QStringLiteral("Set %1 Switch").arg(mark);
  const QString thisRow = QStringLiteral(" WHERE %1 = ? AND PERSID = ? AND ID_CLIENT = ? AND COMPFEDID = ?").arg(tin);
  const sql::Params rowParams = {Text(v.SSN), v.PersID, Text(v.IDClient), v.CompanyID};
  // The switch is on while the payee holds a return of the form, and this
  // one stays stored, finished or not: an unfinished one is listed too.
  SetFormSwitch(batch, form.code, v, true);
  if (HasData(form, v)) {
    batch.Run(QStringLiteral("UPDATE %1 SET %2").arg(table, byYear ? QStringLiteral("YEAR = 'X'")
                                                                   : QStringLiteral("FINISHED = -1")) +
                  thisRow,
              label, rowParams);
  } else {
    batch.Run(QStringLiteral("UPDATE %1 SET %2, PRINTED = 0")
                      .arg(table, byYear ? QStringLiteral("YEAR = ''") : QStringLiteral("FINISHED = 0")) +
                  thisRow,
              label, rowParams);
  }

  PurgeVoid(batch, form.code, v.CompanyID, v.PersID, v.IDClient);
  if (rules.afterUpdate) rules.afterUpdate(batch, v);
  const bool unchanged = !recipientWritten && before &&
                         SameRow(before, RowAsStored(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(table),
                                                     {before->front()}));
  if (!unchanged) RenewEfileLog(batch, form, v);
  return Noted(form, v.CompanyID, batch);
}

Result SaveNewRecipient(const formtable::Entry &form, ReturnValues &v, RecipientRow row, const SaveRules &rules) {
  const ReturnValues before = v;
  // A new recipient with his first return, and his city line from it.
  const work::FactWriter writer(work::Scope::ReturnNewPayee);
  DBBatch batch;
  const auto fail = [&](Result r) {
    batch.Fail();
    batch.Commit();
    v.PersID = before.PersID;
    v.IDClient = before.IDClient;
    v.HeldTin = before.HeldTin;
    return r;
  };
  if (v.CompanyID <= 0) return fail(NotKept(form));

  if (row == RecipientRow::Insert) {
    const auto next = payees::NextPersID(v.CompanyID);
    if (!next) return fail(NotKept(form));
    v.PersID = *next;
    // No return without its payee.
    if (!InsertEmp(form, v)) return fail(NotSaved(NoRecipientMessage(form.displayName, form.employeesNoun)));
  } else if (v.PersID <= 0) {
    return fail(NotKept(form));
  }

  // "APPLIED FOR" (or no TIN) names no one in the pool: it matches other
  // recipients' entries, which must neither lend their address nor go.
  const bool fromPool = !v.SSN.trimmed().isEmpty() && v.SSN.compare(kAppliedFor, Qt::CaseInsensitive) != 0;
  // A row inserted just now holds no return but this one: his address is
  // written as the screen and the pool give it. One who exists has
  // returns his save judges: what the screen shows of him goes there.
  const bool inserted = row == RecipientRow::Insert;
  SaveRules own = rules;
  if (inserted) own.recipient = nullptr;
  if (inserted && rules.poolAddressLast) UpdatePersonAddress(batch, v);
  if (inserted && fromPool) CopyRecipientCSZ(batch, v);
  if (batch.Failed() || !Create(form, v)) return fail(NotKept(form));
  v.HeldTin = v.SSN;  // the new row carries the TIN already
  const Result saved = UpdateReturn(form, v, own);
  if (!saved.ok()) return fail(saved);
  RenewEfileLog(batch, form, v);  // a return added is one the e-file has not sent
  if (inserted && !rules.poolAddressLast) UpdatePersonAddress(batch, v);
  if (fromPool) DeletePoolRecipient(batch, v.SSN);
  if (!batch.Commit()) return fail(NotKept(form));
  return Result::Done();
}

Result MarkVoid(const formtable::Entry &form, const ReturnValues &v, bool voided) {
  // Its failure names what was asked: the delete or the undelete.
  const QString failed = SaveFailure((voided ? QStringLiteral("The %1 form could not be deleted")
                                             : QStringLiteral("The %1 form could not be restored"))
                                         .arg(form.displayName));
  if (!HasKeys(form, v)) return NotSaved(failed, Status::NotFound);
  DBBatch batch;
  if (!batch.Run(QStringLiteral("UPDATE %1 SET VOID = ?").arg(form.table()) + kThisReturn,
                 (voided ? QStringLiteral("Void ") : QStringLiteral("Undelete ")) + form.code,
                 {voided ? QStringLiteral("X") : QStringLiteral(""), v.CompanyID, v.PersID, Text(v.IDClient)}))
    return Outcome(batch, failed, Status::Failed);
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Outcome(batch, failed, Status::NotFound);
  }
  PurgeVoid(batch, form.code, v.CompanyID, v.PersID, v.IDClient);
  // A form whose Delete cleared the recipient's switch sets it again for a
  // complete return.
  if (!voided && form.switchResetOnDelete && HasData(form, v)) SetFormSwitch(batch, form.code, v, true);
  RenewEfileLog(batch, form, v);
  return Noted(form, v.CompanyID, batch, failed);
}

Result RemoveReturn(const formtable::Entry &form, const ReturnValues &v) {
  if (!HasKeys(form, v)) return NotKept(form, Status::NotFound);
  DBBatch batch;
  if (!batch.Run(QStringLiteral("DELETE FROM %1").arg(form.table()) + kThisReturn, QStringLiteral("Delete ") + form.code,
                 {v.CompanyID, v.PersID, Text(v.IDClient)}))
    return Finish(form, batch);
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return Finish(form, batch, Status::NotFound);
  }
  if (CountPayeeReturns(batch, form, v) == 0) SetFormSwitch(batch, form.code, v, false);
  RenewEfileLog(batch, form, v);
  return Noted(form, v.CompanyID, batch);
}

bool StoredVoid(const formtable::Entry &form, const ScreenValues &v) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT VOID FROM %1").arg(form.table()) + kThisReturn,
                     ThisReturn(v)))
    return false;
  const bool isVoid = !snap->eof() && snap->text(QStringLiteral("VOID")) == QLatin1String("X");
  db().CloseSnap(snap);
  return isVoid;
}

bool MarkNotPrinted(DBBatch &batch, const formtable::Entry &form, PayerId payer, qint64 persId,
                    const QString &idClient) {
  if (payer <= 0 || persId <= 0) return false;
  QString text = QStringLiteral("UPDATE ") + form.table() + QStringLiteral(" SET PRINTED = 0 WHERE COMPFEDID = ? AND PERSID = ?");
  sql::Params params{payer, persId};
  if (form.printedReset == formtable::PrintedReset::Return) {
    text += QStringLiteral(" AND ID_Client = ?");
    params << idClient;
  }
  if (!batch.Run(text, QStringLiteral("Reset Printed"), params)) return false;
  work::records().returnsWritten(payer, form.code);
  return true;
}

bool ClearSwitch(DBBatch &batch, const formtable::Entry &form, PayerId payer, qint64 persId) {
  if (payer <= 0) return false;
  if (!batch.Run(QStringLiteral("UPDATE PERSON SET ") + form.switchColumn() +
                     QStringLiteral(" = 0 WHERE PersID = ? AND CompanyID = ?"),
                 QStringLiteral("ReSet Tax Switch"), {persId, payer}))
    return false;
  work::records().returnsWritten(payer, form.code);
  return true;
}

std::optional<QString> PayerReturnsFrom(const formtable::Entry &form, PayerId payer, const QString &alias,
                                        qint64 *payerRows) {
  const QString table = form.table();
  // The table's count is the engine's count of its pages' cells; the
  // payer's, of his index entries, neither reads a row. Where no other
  // payer holds a row (two seeks of the index tell), his count is the
  // table's and his entries are not counted one by one.
  const QString text = QStringLiteral("SELECT (SELECT COUNT(*) FROM %1), CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE "
                                      "COMPFEDID < ?1) OR EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID > ?1) THEN "
                                      "(SELECT COUNT(*) FROM %1 WHERE COMPFEDID = ?1) END")
                           .arg(table);
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, text, {payer})) return std::nullopt;
  const qint64 all = snap->eof() ? 0 : snap->value(0).toLongLong();
  const qint64 his = snap->eof() ? 0 : snap->value(1).isNull() ? all : snap->value(1).toLongLong();
  const bool most = !snap->eof() && his * 2 > all;
  db().CloseSnap(snap);
  if (payerRows) *payerRows = his;
  const QString named = alias.isEmpty() ? table : table + QLatin1Char(' ') + alias;
  return most ? named + QStringLiteral(" NOT INDEXED") : named;
}

}  // namespace formdata
