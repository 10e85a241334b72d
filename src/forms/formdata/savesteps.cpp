/*
 * Runs the writes that accompany the save of a return: state and account numbers, form switches,
 * the e-file log and the payee's address. Writes go through the caller's DBBatch, while reads use
 * db() directly and mark the batch failed when they cannot be done. Nothing here commits; the
 * caller does, and must heed a failed batch. Table and column names are joined into the SQL text,
 * whereas screen values are bound.
 */
#include "forms/formdata/savesteps.h"

#include <QList>

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "data/richconst_common.h"
#include "data/richconst_text.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace formdata {

namespace {

const QString kTaxYear = QStringLiteral("2014");
const QString kFirstFiling = QStringLiteral("OO");

QVariant Text(const QString &text) { return stored::Plain(text); }

// One value read inside the batch; the batch fails when it cannot be read.
QVariant ReadOne(DBBatch &batch, const QString &statement, const sql::Params &params) {
  // A failed batch reads nothing. The invalid value returned here and after a failed read becomes
  // 0 with toInt, so callers must ask batch.Failed() before they use it.
  if (batch.Failed()) return {};
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, statement, params)) {
    batch.Fail();
    return {};
  }
  QVariant value;
  if (!snap->eof()) value = snap->value(0);
  db().CloseSnap(snap);
  return value;
}

}  // namespace

// Decides by whether the payer has a row for the state, not by the number in it. With a row
// present and replace false nothing is written; with replace true the stored number gives way to
// stateId, even a blank one.
void RecordStateID(DBBatch &batch, const ScreenValues &v, const QString &state, const QString &stateId, bool replace) {
  if (state.trimmed().isEmpty() || batch.Failed()) return;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = ? AND State = ?"),
                     {v.CompanyID, Text(state)})) {
    batch.Fail();
    return;
  }
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  if (!found) {
    batch.Run(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("New State ID"),
              {Text(v.FedID), stored::Esc(replace ? v.Payer : v.Payer.trimmed()), Text(state), Text(stateId),
               v.CompanyID});
  } else if (replace) {
    batch.Run(QStringLiteral("UPDATE StateID SET StateID = ? WHERE CompanyID = ? AND State = ?"),
              QStringLiteral("Update State ID"), {Text(stateId), v.CompanyID, Text(state)});
  }
}

void RecordControlID(DBBatch &batch, const QString &formCode, const ScreenValues &v) {
  batch.Run(QStringLiteral("DELETE FROM ControlID WHERE CompanyID = ? AND PersID = ? AND ClientID = ? AND TaxForm = ?"),
            QStringLiteral("Reset ControlID"), {v.CompanyID, v.PersID, Text(v.IDClient), formCode});
  if (v.Acct.trimmed().isEmpty()) return;
  batch.Run(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                           "VALUES (?, ?, ?, ?, ?)"),
            QStringLiteral("Record ControlID"), {v.CompanyID, v.PersID, Text(v.IDClient), formCode, v.Acct});
}

void SetFormSwitch(DBBatch &batch, const QString &formCode, const ScreenValues &v, bool on) {
  // A column name cannot be bound as a parameter, so formCode goes into the text as a quoted
  // identifier; it must name a PERSON column.
  batch.Run(QStringLiteral("UPDATE PERSON SET ") + sql::quoteIdentifier(formCode) +
                QStringLiteral(" = ? WHERE SSN = ? AND PersID = ? AND CompanyID = ?"),
            (on ? QStringLiteral("Set ") : QStringLiteral("ReSet ")) + formCode + QStringLiteral(" Switch"),
            {on ? -1 : 0, Text(v.SSN), v.PersID, v.CompanyID});
}

int CountPayeeReturns(DBBatch &batch, const formtable::Entry &form, const ScreenValues &v) {
  // Each shape names its recipient's TIN column (R_SSN, EE_SSN, D_SSN, PO_SSN).
  const QVariant n = ReadOne(batch,
                             QStringLiteral("SELECT COUNT(*) FROM ") + form.table() + QStringLiteral(" WHERE ") +
                                 sql::quoteIdentifier(form.shape.tin) +
                                 QStringLiteral(" = ? AND PERSID = ? AND COMPFEDID = ?"),
                             {Text(v.SSN), v.PersID, v.CompanyID});
  // Void returns are counted too. -1 keeps a failed read apart from a real 0, which would mean a
  // payee without returns.
  return batch.Failed() ? -1 : n.toInt();
}

// The order matters: list the payees with void rows, delete those rows, then clear switches. Once
// the rows are gone, nothing would tell whose switches to look at.
void PurgeVoid(DBBatch &batch, const QString &formCode, PayerId companyId, int keepPersId, const QString &keepIdClient) {
  if (batch.Failed()) return;
  const QString table = returntables::Quoted(formCode);
  const QString voided = QStringLiteral(" WHERE COMPFEDID = ? AND VOID = 'X' AND NOT (PERSID = ? AND ID_CLIENT = ?)");
  const sql::Params keys{companyId, keepPersId, Text(keepIdClient)};
  QList<int> payees;
  {
    // The keys are read to the end before the rows go.
    std::unique_ptr<sql::ForwardCursor> rows;
    if (!db().OpenForward(rows, QStringLiteral("SELECT DISTINCT PERSID FROM ") + table + voided, keys)) {
      batch.Fail();
      return;
    }
    // An error while stepping arrives as an exception, unlike one at opening. It is turned into a
    // failed batch, so that a list read halfway never leads to the delete.
    try {
      for (; !rows->eof(); rows->moveNext()) payees << rows->value(0).toInt();
    } catch (const sql::Error &) {
      batch.Fail();
      return;
    }
  }
  if (payees.isEmpty()) return;
  batch.Run(QStringLiteral("DELETE FROM ") + table + voided, QStringLiteral("Delete VOID record"), keys);
  // NOT EXISTS is tested after the delete. If payee 7 had void returns 1 and 2 and return 1 is the
  // one kept, return 2 goes, return 1 is still found and the switch stays on.
  for (int persId : payees)
    batch.Run(QStringLiteral("UPDATE PERSON SET ") + sql::quoteIdentifier(formCode) +
                  QStringLiteral(" = 0 WHERE CompanyID = ? AND PersID = ? AND NOT EXISTS (SELECT 1 FROM ") + table +
                  QStringLiteral(" WHERE COMPFEDID = ? AND PERSID = ?)"),
              QStringLiteral("ReSet ") + formCode + QStringLiteral(" Switch"), {companyId, persId, companyId, persId});
  if (!batch.Failed()) work::records().returnsWritten(companyId, formCode);
}

QString EfileAgency(const formtable::Entry &form) {
  switch (form.efile) {
    case formtable::EFile::None: return {};
    case formtable::EFile::SSA: return QStringLiteral("SSA");
    default: return QStringLiteral("IRS");
  }
}

void ResetEfileLog(DBBatch &batch, const QString &formCode, PayerId companyId, const QString &payerName,
                   const QString &agency) {
  // The new row carries no Filed mark: a return added or changed since the
  // last upload must be offered for e-filing again. Returns already sent
  // keep their own EFILE mark, so they are not sent twice.
  // A row that stands as it would be written already is kept: a save or an
  // import that leaves the log as it is writes nothing into it.
  const QVariant name = stored::Esc(payerName);
  // IS NOT counts a null column as different, where <> would give null and let the row stay. The
  // rowid test removes duplicates: of two matching rows with rowids 4 and 9, only 4 stays.
  batch.Run(QStringLiteral("DELETE FROM EfileLog WHERE CompanyID = ? AND TaxForm = ? AND (Filed <> 0 OR "
                           "PayerName IS NOT ? COLLATE BINARY OR Pay_Year IS NOT ? OR FileIndicator IS NOT ? OR "
                           "Agency IS NOT ? COLLATE BINARY OR rowid <> (SELECT MIN(rowid) FROM EfileLog WHERE "
                           "CompanyID = ? AND TaxForm = ?))"),
            QStringLiteral("Reset EFileLog"),
            {companyId, formCode, name, kTaxYear, kFirstFiling, agency, companyId, formCode});
  // Must follow the DELETE: run first, it would be held back by an outdated row that the DELETE
  // then removes, leaving no row for the form.
  batch.Run(QStringLiteral("INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) "
                           "SELECT ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM EfileLog WHERE CompanyID = ? "
                           "AND TaxForm = ?)"),
            QStringLiteral("Create EFileLog Record"),
            {companyId, name, formCode, kTaxYear, kFirstFiling, agency, companyId, formCode});
}

void CopyRecipientCSZ(DBBatch &batch, const ScreenValues &v) {
  struct Kind {
    const char *type;
    const char *sets;
  };
  // Each column takes the pool entry's value; the country parts are fixed.
  static const Kind kinds[] = {
      {"USA", "City = (SELECT City FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'USA'), "
              "State = (SELECT State FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'USA'), "
              "Zip = (SELECT Zip FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'USA')"},
      {"Other", "City = (SELECT City FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Other'), "
                "PROVINCE = (SELECT State FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Other'), "
                "POSTALCODE = (SELECT Zip FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Other'), "
                "COUNTRYCODE = 'OC', COUNTRYNAME = 'Other Countries'"},
      {"Canada", "City = (SELECT City FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Canada'), "
                 "PROVINCE = (SELECT State FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Canada'), "
                 "POSTALCODE = (SELECT Zip FROM Recipient r WHERE r.SSN = PERSON.SSN AND r.AddressType = 'Canada'), "
                 "COUNTRYCODE = 'CA', COUNTRYNAME = 'Canada'"},
  };
  // EXISTS keeps a type without a pool entry from writing: its subqueries would give null and wipe
  // the city. With only a Canada entry, the first two updates change no row and the third fills
  // the address.
  for (const Kind &k : kinds)
    batch.Run(QStringLiteral("UPDATE PERSON SET ") + QLatin1String(k.sets) +
                  QStringLiteral(" WHERE CompanyID = ? AND PersID = ? AND SSN = ? AND EXISTS (SELECT 1 FROM Recipient "
                                 "r WHERE r.SSN = PERSON.SSN AND r.AddressType = ?)"),
              QStringLiteral("Person.InsertEmpCSZ"),
              {v.CompanyID, v.PersID, Text(v.SSN), QLatin1String(k.type)});
}

CityLineParts SplitCityLine(const QString &line) {
  CityLineParts parts;
  const QString comma = QStringLiteral(", ");
  parts.city = richconst::NextToken(line, comma);
  // Passes no line, so it goes on from where the call above stopped; another NextToken call in
  // between would lose the rest.
  const QString rest = richconst::NextToken({}, {});
  const int blank = rest.indexOf(QLatin1Char(' '));
  parts.state = blank < 0 ? rest : rest.left(blank);
  // "Albany, NY 12207" leaves rest "NY 12207": blank is 2, state "NY", and mid(3) gives "12207".
  // With rest "NY" alone, mid(3) lies past the end and gives an empty ZIP, so the next line clears
  // the state.
  parts.zip = rest.mid(parts.state.size() + 1).trimmed();
  if (parts.zip.isEmpty()) parts.state.clear();
  return parts;
}

void UpdatePersonAddress(DBBatch &batch, const ScreenValues &v) {
  // An empty line leaves the stored address alone, but a line without a ZIP code such as "Albany,
  // NY" overwrites the stored state and ZIP as well.
  if (v.CSZ.isEmpty()) return;
  const CityLineParts p = SplitCityLine(v.CSZ);
  batch.Run(QStringLiteral("UPDATE PERSON SET City = ?, State = ?, Zip = ? WHERE CompanyID = ? AND PersID = ? AND "
                           "SSN = ?"),
            QStringLiteral("Person.InsertEmpCSZ"),
            {stored::Esc(p.city), Text(p.state), Text(p.zip), v.CompanyID, v.PersID, Text(v.SSN)});
}

// The TIN is the whole key: its entries of each address type go, whichever payer is in work.
// CopyRecipientCSZ reads these rows, so it has to run earlier.
void DeletePoolRecipient(DBBatch &batch, const QString &tin) {
  batch.Run(QStringLiteral("DELETE FROM Recipient WHERE SSN = ?"), QStringLiteral("Delete RECIPIENT record"),
            {Text(tin)});
}

}  // namespace formdata
