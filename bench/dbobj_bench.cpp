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

constexpr int kRows = 10000;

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

const char *kInsert = "INSERT INTO PERSON (ID, SSN, NAME, AMT) VALUES (?, ?, ?, ?)";

void BM_ExecuteInTransaction(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging;  // its rows go into a table named PERSON
  for (auto _ : state) {
    sql::Transaction tx(*db().GetDBHandle());
    for (int i = 0; i < kRows; ++i)
      db().Execute(kInsert, "bench", {i, QStringLiteral("123-45-6789"), QStringLiteral("Payee name"), QStringLiteral("1234.56")});
    tx.commit();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteInTransaction(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging;  // its rows go into a table named PERSON
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_int(st, 1, i);
      sqlite3_bind_text(st, 2, "123-45-6789", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, "Payee name", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 4, "1234.56", -1, SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExecuteEachOnItsOwn(benchmark::State &state) {
  Fixture f;
  const work::FactWriter arranging;  // its rows go into a table named PERSON
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i)
      db().Execute(kInsert, "bench", {i, QStringLiteral("123-45-6789"), QStringLiteral("Payee name"), QStringLiteral("1234.56")});
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_ExecuteInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecuteEachOnItsOwn)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}
