// Inserts through DBObj.Execute with bound values, against the same rows
// through raw sqlite3 calls, and single Execute calls outside a transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/settings.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "platform/transaction.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

// Rows per iteration, shared by the three insert benchmarks, so their times and items per second
// compare directly.
constexpr int kRows = 10000;

// Builds an encrypted-or-plain choice-free scratch file through sql::Database, closes it, and only
// then hands its path to a fresh DBObj, so no earlier instance or second connection takes part.
// The destructor's body runs before the members are destroyed, so the DBObj instance goes before
// dir removes the folder under it. PERSON has no key or index: later iterations insert the same
// IDs again without conflict, and the table simply grows.
struct Fixture {
  QTemporaryDir dir;
  QString path;
  Fixture() {
    platform::useSettingsFile(dir.filePath("settings.ini"));
    path = dir.filePath("bench.mdb");
    auto d = sql::Database::create(path, appinfo::DatabasePassword());
    d->execScript(
        "CREATE TABLE SQLErrors (\"When\" DATETIME, Entry INTEGER, CalledFrom TEXT(50), SQLNum INTEGER, "
        "strSQL TEXT(100), Procedure TEXT(50), Err INTEGER, Error TEXT(100), PartOf INTEGER);"
        "CREATE TABLE PERSON (ID INTEGER, SSN TEXT(11) COLLATE NOCASE, NAME TEXT(50) COLLATE NOCASE, "
        "AMT TEXT(20) COLLATE NOCASE);");
    d->close();
    DBObj::DestroyInstance();
    DBObj::Instance().DatabaseName(path);
    DBObj::Instance().OpenDB();
  }
  ~Fixture() { DBObj::DestroyInstance(); }
};

// Both routes prepare this one text, so they differ in the calls around it and not in the SQL.
// Values are given in the order ID, SSN, NAME, AMT.
const char *kInsert = "INSERT INTO PERSON (ID, SSN, NAME, AMT) VALUES (?, ?, ?, ?)";

void BM_ExecuteInTransaction(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging(work::Scope::Arranging);  // its rows go into a table named PERSON
  for (auto _ : state) {
    // Made inside the loop, so each iteration times one begin, 10,000 inserts and one commit, as
    // the raw version does.
    sql::Transaction tx(*db().GetDBHandle());
    for (int i = 0; i < kRows; ++i)
      db().Execute(kInsert, "bench", {i, QStringLiteral("123-45-6789"), QStringLiteral("Payee name"), QStringLiteral("1234.56")});
    tx.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteInTransaction(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging(work::Scope::Arranging);  // its rows go into a table named PERSON
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    // Prepared once per iteration, which spreads the cost of parsing over all 10,000 rows.
    sqlite3_prepare_v2(h, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_int(st, 1, i);
      // SQLITE_STATIC lets sqlite use the text without copying it, which holds here because string
      // literals live as long as the program.
      sqlite3_bind_text(st, 2, "123-45-6789", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, "Payee name", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 4, "1234.56", -1, SQLITE_STATIC);
      sqlite3_step(st);
      // A stepped statement must be reset before it takes new bindings; without this the next
      // row's binds would be refused.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// With no transaction open around the loop, sqlite commits each insert by itself, so one iteration
// pays for 10,000 commits where the others pay for one.
void BM_ExecuteEachOnItsOwn(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging(work::Scope::Arranging);  // its rows go into a table named PERSON
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i)
      db().Execute(kInsert, "bench", {i, QStringLiteral("123-45-6789"), QStringLiteral("Payee name"), QStringLiteral("1234.56")});
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The open of a file holding n recipients, their TINs as the screens write
// them and one in ten with the digits alone the first time (the open's
// upkeep finds them through the TIN index and writes only those; every
// later open finds none).
void BM_OpenOfAFileOfRecipients(benchmark::State &state) {
  const int n = int(state.range(0));
  QTemporaryDir dir;
  platform::useSettingsFile(dir.filePath("settings.ini"));
  const QString path = dir.filePath("recipients.mdb");
  {
    auto d = sql::Database::create(path, appinfo::DatabasePassword());
    d->execScript(
        "CREATE TABLE SQLErrors (\"When\" DATETIME, Entry INTEGER, CalledFrom TEXT(50), SQLNum INTEGER, "
        "strSQL TEXT(100), Procedure TEXT(50), Err INTEGER, Error TEXT(100), PartOf INTEGER);"
        "CREATE TABLE PERSON (CompanyID INTEGER, PersID INTEGER, SSN TEXT(11) COLLATE NOCASE DEFAULT '', "
        "CHKSSN BOOLEAN NOT NULL DEFAULT -1, LNAME TEXT(40) COLLATE NOCASE, ADDRESS1 TEXT(40) COLLATE NOCASE);"
        "CREATE INDEX PERSON_SSN ON PERSON (SSN);"
        "CREATE TABLE Recipient (TempID INTEGER, SSN TEXT(11) COLLATE NOCASE DEFAULT '');"
        "CREATE INDEX Recipient_SSN ON Recipient (SSN);");
    sql::Transaction tx(*d);
    for (int i = 0; i < n; ++i) {
      // For i = 12345 the digits are 400012345 and the TIN is 400-01-2345; for i = 12340 it stays
      // 400012340, without dashes. Every TIN is distinct.
      const QString digits = QStringLiteral("%1").arg(400000000 + i, 9, 10, QLatin1Char('0'));
      const QString tin = i % 10 == 0 ? digits : digits.left(3) + '-' + digits.mid(3, 2) + '-' + digits.mid(5);
      d->exec("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, ADDRESS1) VALUES (1, ?, ?, 'Recipient', '1 Main St')",
              {i + 1, tin});
    }
    tx.commit();
    d->close();
  }
  DBObj::DestroyInstance();
  DBObj::Instance().DatabaseName(path);
  DBObj::Instance().OpenDB();  // the first open mends the one in ten
  // Drops the instance so that the first timed pass also starts with nothing open.
  DBObj::DestroyInstance();
  for (auto _ : state) {
    // The path is set on every pass, as the instance that held it was destroyed at the end of the
    // pass before.
    DBObj::Instance().DatabaseName(path);
    if (!DBObj::Instance().OpenDB()) state.SkipWithError("the file did not open");
    // Only the open is measured; closing happens with the clock stopped.
    state.PauseTiming();
    DBObj::DestroyInstance();
    state.ResumeTiming();
  }
}

}  // namespace

// The two sizes, 30 times apart, show how far the open's time grows with the file.
BENCHMARK(BM_OpenOfAFileOfRecipients)->Arg(10000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExecuteInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteEachOnItsOwn)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}
