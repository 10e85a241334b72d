#include "forms/w2c/w2csave.h"

#include <QStringList>

#include "data/statements.h"
#include "data/nextnumbers.h"
#include "forms/formdata/saveresult.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "people/payeesave.h"
#include "totals/w3cbuild.h"
#include "work/factguard.h"
#include "work/records.h"

namespace w2c {

namespace {

using formdata::ReturnValues;
using result::Result;

const formtable::Entry &Form() { return *formtable::Find(QStringLiteral("W2C")); }
const QString kThisRow = QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?");
sql::Params ThisRow(const ReturnValues &v) { return {v.CompanyID, v.PersID, v.IDClient}; }

Result Finish(DBBatch &batch) { return formdata::Outcome(batch, formdata::NotSavedMessage(Form().displayName)); }
Result Refused(result::Status status = result::Status::Failed) {
  return formdata::NotSaved(formdata::NotSavedMessage(Form().displayName), status);
}

bool IsKey(const formtable::Box &b) { return b.group == formtable::Group::Hidden && b.source != formtable::Source::Empty; }

// The year corrected the stored row holds; nothing when it cannot be read.
std::optional<QString> StoredYear(DBBatch &batch, const ReturnValues &v) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT YR_CORR FROM W2C") + kThisRow, ThisRow(v))) {
    batch.Fail();
    return std::nullopt;
  }
  const QString year = snap->eof() ? QString() : snap->text(QStringLiteral("YR_CORR"));
  db().CloseSnap(snap);
  return year;
}

// The payee's switch: set while he holds any correction, completed or
// not, so that each one stored is listed.
void KeepSwitch(DBBatch &batch, const ReturnValues &v) {
  batch.Run(QStringLiteral("UPDATE PERSON SET W2C = CASE WHEN EXISTS (SELECT 1 FROM W2C WHERE COMPFEDID = ? AND "
                           "PERSID = ?) THEN -1 ELSE 0 END WHERE CompanyID = ? AND PersID = ?"),
            QStringLiteral("Set W2C Switch"), {v.CompanyID, v.PersID, v.CompanyID, v.PersID});
}

// The W-3c of each year touched, once.
void RebuildYears(DBBatch &batch, PayerId companyId, QStringList years) {
  years.removeDuplicates();
  for (const QString &year : years)
    if (!batch.Failed()) totals::BuildW3C(batch, companyId, year);
}

void Write(DBBatch &batch, const ReturnValues &v, bool completed) {
  const std::optional<QString> before = StoredYear(batch, v);
  if (!before) return;
  QStringList sets;
  sql::Params params;
  for (const formtable::Box &b : Form().boxes) {
    if (IsKey(b)) continue;
    sets << b.column + QStringLiteral(" = ?");
    params << formdata::Stored(b, v.Box(b.column));
  }
  if (!batch.Run(QStringLiteral("UPDATE W2C SET ") + sets.join(QStringLiteral(", ")) + kThisRow,
                 QStringLiteral("Update W2C"), params + ThisRow(v)))
    return;
  if (batch.RowsAffected() == 0) {
    batch.Fail();
    return;
  }
  if (completed)
    batch.Run(QStringLiteral("UPDATE W2C SET YEAR = 'X'") + kThisRow, QStringLiteral("Set YEAR Switch"), ThisRow(v));
  else
    batch.Run(QStringLiteral("UPDATE W2C SET YEAR = '', PRINTED = 0") + kThisRow, QStringLiteral("ReSet YEAR Switch"),
              ThisRow(v));
  KeepSwitch(batch, v);
  RebuildYears(batch, v.CompanyID, {v.Box(QStringLiteral("YR_CORR")), *before});
}

void Insert(DBBatch &batch, ReturnValues &v) {
  if (batch.Failed()) return;
  const std::optional<QString> next = richconst::NextClientID(Form().code, QString::number(v.PersID),
                                                              QString::number(v.CompanyID), formtable::NumberedForms());
  if (!next) {
    batch.Fail();
    return;
  }
  QStringList columns = {QStringLiteral("COMPFEDID"), QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT")};
  sql::Params params = {v.CompanyID, v.PersID, *next};
  // The identity part: payer, payee, the year and form corrected.
  for (const formtable::Box &b : Form().boxes) {
    const bool identity = b.group == formtable::Group::Payer || b.group == formtable::Group::Recipient ||
                          b.column == QLatin1String("YR_CORR") || b.column == QLatin1String("FORM_CORR");
    if (!identity) continue;
    columns << b.column;
    params << formdata::Stored(b, v.Box(b.column));
  }
  columns << QStringLiteral("VOID");
  params << QString();
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  if (batch.Run(QStringLiteral("INSERT INTO W2C (%1) VALUES (%2)")
                    .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                QStringLiteral("Create W2C"), params))
    v.IDClient = *next;
}

}  // namespace

CityLine SplitCityLine(const QString &line) {
  CityLine c;
  const qsizetype comma = line.indexOf(QStringLiteral(", "));
  if (comma < 0) {
    c.city = line.trimmed();
    return c;
  }
  c.city = line.left(comma).trimmed();
  const QString rest = line.mid(comma + 2).trimmed();
  const qsizetype blank = rest.indexOf(QLatin1Char(' '));
  c.state = blank < 0 ? rest : rest.left(blank);
  c.zip = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
  if (c.zip.isEmpty()) c.state.clear();
  return c;
}

namespace {
// The payer's W-2c returns were written: noted in the unit before it ends,
// so that they are announced once the unit holding it is kept.
Result Noted(PayerId payer, DBBatch &batch) {
  if (!batch.Failed()) work::records().returnsWritten(payer, QStringLiteral("W2C"));
  return Finish(batch);
}
}  // namespace

Result InsertW2C(ReturnValues &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return Refused();
  const work::FactWriter writer(work::Scope::W2cInsert);  // a new W-2c's row, its employer and employee as typed
  const QString before = v.IDClient;
  DBBatch batch;
  Insert(batch, v);
  const Result r = Noted(v.CompanyID, batch);
  if (!r.ok()) v.IDClient = before;
  return r;
}

Result SaveW2C(ReturnValues &v, bool completed) {
  const work::FactWriter writer(work::Scope::W2cSave);  // the W-2c's own copy of its payer and employee
  if (v.CompanyID <= 0 || v.PersID <= 0) return Refused(result::Status::NotFound);
  const QString before = v.IDClient;
  DBBatch batch;
  if (v.IDClient.isEmpty()) Insert(batch, v);
  if (!batch.Failed()) Write(batch, v, completed);
  const Result r = Noted(v.CompanyID, batch);
  if (!r.ok()) v.IDClient = before;
  return r;
}

namespace {

// A further correction's employee is a stored recipient: the street and
// city line it shows go to his one save where they differ from his record
// (judged over every return of his; his record and every copy of him), in
// the correction's unit. A correction without a city line, or of another
// SSN than his record holds, leaves his record as it is.
Result ShownEmployee(const ReturnValues &v) {
  if (v.CSZ.isEmpty()) return Result::Done();
  const payees::PayeeLoad held = payees::LoadPayee(v.CompanyID, int(v.PersID));
  if (held.status == result::Status::NotFound) return Result::Done();
  if (held.status != result::Status::Ok) return Result::Failure();
  if (held.record.SSN != formdata::Text(v.SSN).toString()) return Result::Done();
  payees::PayeeRecord rec = held.record;
  const CityLine c = SplitCityLine(v.CSZ);
  rec.Address1 = v.Address.trimmed();
  rec.Address2 = v.EE_Address2.trimmed();
  rec.City = c.city;
  rec.State = c.state;
  rec.Zip = c.zip;
  const payees::PayeeRecord &h = held.record;
  if (rec.Address1 == h.Address1.trimmed() && rec.Address2 == h.Address2.trimmed() && rec.City == h.City.trimmed() &&
      rec.State == h.State.trimmed() && rec.Zip == h.Zip.trimmed())
    return Result::Done();
  const payees::PayeeSaved saved =
      payees::SavePayee(rec, h.SSN, {}, {},
                        QStringLiteral("The W-2c form is not saved: with the employee's address as it shows it, the "
                                       "employee's returns below would be refused when they are saved. Keep what they "
                                       "need here, or change those returns first."));
  switch (saved.status) {
    case payees::PayeeSaved::Status::Kept: return Result::Done();
    case payees::PayeeSaved::Status::Refused: return Result::Refusal(saved.words);
    case payees::PayeeSaved::Status::NotFound: return Result::Done();
    case payees::PayeeSaved::Status::Failed: break;
  }
  return Result::Failure();
}

}  // namespace

Result SaveNewW2C(ReturnValues &v, bool newPayee, bool completed) {
  const work::FactWriter writer(work::Scope::W2cNewPayee);  // a new employee with his first W-2c
  if (v.CompanyID <= 0) return Refused();
  const ReturnValues kept = v;
  DBBatch batch;
  if (newPayee) {
    const std::optional<int> persId = payees::NextPersID(v.CompanyID);
    if (!persId) return Refused();
    v.PersID = *persId;
    const QString last = richconst::EscapeQuotes(v.LName), first = richconst::EscapeQuotes(v.FName);
    const QString list = richconst::ComposedListLine(v.SSN, last, first, v.MI, QString());
    // His street lines and city line go in with the names: a new employee
    // holds no other return (one saved without a city line keeps his street).
    const CityLine c = SplitCityLine(v.CSZ);
    const bool city = !v.CSZ.isEmpty();
    batch.Run(QStringLiteral("INSERT INTO PERSON (CompanyID, Comp_ID, SSN, NameList, Name2, PersID, LName, FName, "
                             "MName, SUFFIX, Address2, Address1, City, State, Zip) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?)"),
              QStringLiteral("Person.InsertEmpW2C"),
              {v.CompanyID, formdata::Text(v.FedID), formdata::Text(v.SSN), list, v.PersID, last, first,
               formdata::Text(v.MI), formdata::Text(v.Suffix), stored::Esc(v.EE_Address2), stored::Esc(v.Address),
               city ? QVariant(stored::Esc(c.city)) : QVariant(), city ? formdata::Text(c.state) : QVariant(),
               city ? formdata::Text(c.zip) : QVariant()});
  }
  if (v.PersID <= 0) batch.Fail();
  if (!newPayee && !batch.Failed()) {
    const Result shown = ShownEmployee(v);
    if (!shown.ok()) {
      batch.Fail();
      batch.Commit();
      v = kept;
      return shown.status == result::Status::Refused ? shown : Refused(shown.status);
    }
  }
  Insert(batch, v);
  if (!batch.Failed()) Write(batch, v, completed);
  const Result r = Noted(v.CompanyID, batch);
  if (!r.ok()) v = kept;
  return r;
}

Result DeleteW2C(const ReturnValues &v, bool deleted) {
  if (v.CompanyID <= 0 || v.PersID <= 0 || v.IDClient.isEmpty()) return Refused(result::Status::NotFound);
  DBBatch batch;
  if (deleted) {
    const std::optional<QString> year = StoredYear(batch, v);
    batch.Run(QStringLiteral("DELETE FROM W2C") + kThisRow, QStringLiteral("Delete W2C"), ThisRow(v));
    KeepSwitch(batch, v);
    if (year) RebuildYears(batch, v.CompanyID, {*year});
  } else {
    KeepSwitch(batch, v);
  }
  return Noted(v.CompanyID, batch);
}

}  // namespace w2c
