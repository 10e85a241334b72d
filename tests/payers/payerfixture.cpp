/*
 * Builds the payer, payee and return rows that the payer tests start from, and reads the database
 * back for their checks. SetUp opens the program folder's database, and Exec, Count and Text reach
 * it through Db(), so none of them works before SetUp has run. Exec holds an Arranging object
 * around its write, while Count and Text read inside writecheck::Checked. MakeFail and
 * CountUpdates plant triggers, so that a test can force a write to fail or see which return tables
 * a save touched.
 */
#include "payerfixture.h"

#include "data/statements.h"
#include "payers/returntables.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "testpayers.h"
#include "testrows.h"
#include "work/records.h"
#include "writecheck.h"

void PayerFixture::SetUp() {
  ProgramFolderTest::SetUp();
  openDatabase();
}

sql::Database &PayerFixture::Db() { return *db().GetDBHandle(); }

void PayerFixture::Exec(const QString &text, const sql::Params &params) {
  // Must be a named local: it has to live until the statement below has run, and a temporary would
  // end before it.
  const work::Records::Arranging arranging;
  Db().exec(text, params);
}

// The test's own reads see what a road left, the e-file mark among it.
qint64 PayerFixture::Count(const QString &text, const sql::Params &params) {
  return writecheck::Checked([&] { return Db().scalar(text, params).toLongLong(); });
}

// SQL NULL comes back as an empty string, so a check against "" holds for a NULL column as well as
// for an empty one.
QString PayerFixture::Text(const QString &text, const sql::Params &params) {
  return writecheck::Checked([&] { return Db().scalar(text, params).toString(); });
}

payers::PayerRecord PayerFixture::SamplePayer(int companyId) {
  payers::PayerRecord r = testrows::PayerOf(companyId);
  r.OfficeCode = QStringLiteral("0001");
  r.Email = QStringLiteral("pat@example.com");
  r.Type = QStringLiteral("941 (Regular)");
  r.Kind = QStringLiteral("None Apply");
  return r;
}

void PayerFixture::AddPayer(const payers::PayerRecord &rec) { testrows::SavePayer(rec); }

void PayerFixture::AddPerson(int companyId, int persId, const QString &ssn, const QString &first, const QString &last,
                             const QString &name2) {
  // CHKSSN follows from the place of the first dash: "123-45-6789" has it at index 3 and gives -1,
  // "12-3456789" has it at index 2 and gives 0. The size test keeps at(3) inside a short or empty
  // number.
  testrows::AddNamedPayee(companyId, persId, ssn, first, last,
                          {{QStringLiteral("NAME2"), name2},
                           {QStringLiteral("CHKSSN"), ssn.size() > 3 && ssn.at(3) == QLatin1Char('-') ? -1 : 0}});
}

void PayerFixture::AddRowsEverywhere(int companyId, int persId) {
  for (const auto &t : returntables::All()) {
    // A transmittal belongs to the payer as a whole, so its row gets no payee or client key.
    if (t.kind == returntables::Kind::Transmittal)
      testrows::Insert(t.code, {{QStringLiteral("COMPFEDID"), companyId}});
    else
      testrows::Insert(t.code, {{QStringLiteral("COMPFEDID"), companyId},
                                {QStringLiteral("PERSID"), persId},
                                {QStringLiteral("ID_CLIENT"), QStringLiteral("1")}});
  }
  Exec(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                      "VALUES (?, ?, '1', '1099MISC', 'A-1')"),
       {companyId, persId});
  Exec(QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES (?, 'x', 'x', 'IL', "
                      "'1')"),
       {companyId});
  Exec(QStringLiteral("INSERT INTO CompanyNotes (CompanyID, Notes) VALUES (?, 'note')"), {companyId});
  Exec(QStringLiteral("INSERT INTO RecipientTemp (COMPANYID, PersID, SSN) VALUES (?, ?, '123-45-6789')"),
       {companyId, persId});
  Exec(QStringLiteral("INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', ?, 'P', 'CTRL_NO', 'C-1')"),
       {companyId});
  // These three tables must exist by now; fixtures call AddOtherPayerTables before this.
  for (const char *table : {"EfileLog", "TempPayerErr", "TempPayeeErr"})
    Exec(QStringLiteral("INSERT INTO %1 (CompanyID) VALUES (?)").arg(QLatin1String(table)), {companyId});
}

void PayerFixture::AddOtherPayerTables() {
  Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS EfileLog (CompanyID INTEGER, PayerName TEXT(50), TaxForm TEXT(10))"));
  Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TempPayerErr (CompanyID INTEGER, NOTES TEXT(100))"));
  Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TempPayeeErr (CompanyID INTEGER, SSN TEXT(11), NOTES TEXT(100))"));
}

// The trigger fires per row, so a statement that matches no row still succeeds. ABORT undoes only
// the failing statement and leaves an open transaction open, so undoing the earlier writes is up
// to the code under test.
void PayerFixture::MakeFail(const QString &table, const char *what) {
  Exec(QStringLiteral("CREATE TRIGGER \"fail_%1_%2\" BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
           .arg(table, QLatin1String(what), sql::quoteIdentifier(table)));
}

// Counts different PartOf values, so several log rows that share one count once.
qint64 PayerFixture::Logged(const QString &label) {
  return Count(QStringLiteral("SELECT COUNT(DISTINCT PartOf) FROM SQLErrors WHERE CalledFrom = ?"), {label});
}

// Call it once per test, after the rows are arranged: the CREATE TABLE fails the second time, and
// earlier updates go uncounted. One row updated twice counts as two.
void PayerFixture::CountUpdates() {
  Exec(QStringLiteral("CREATE TABLE UpdatedRows (TableName TEXT)"));
  for (const auto &t : returntables::All())
    Exec(QStringLiteral("CREATE TRIGGER \"count_%1\" AFTER UPDATE ON %2 BEGIN INSERT INTO UpdatedRows VALUES ('%1'); END")
             .arg(t.code, sql::quoteIdentifier(t.code)));
}

// The name is compared as text with the code the trigger stored, so pass the code unquoted. A
// table without a trigger reads as 0.
qint64 PayerFixture::Updates(const QString &table) {
  return Count(QStringLiteral("SELECT COUNT(*) FROM UpdatedRows WHERE TableName = ?"), {table});
}
