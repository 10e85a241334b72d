// The roll-over at size: all payers from last year's database (50 payers,
// 10,000 payees, 20,000 account numbers, read from a SQLite file), the
// export wizard's import of 8 files of 5,000 lines, and the disk walk over
// 20,000 folders.
#include <benchmark/benchmark.h>

#include "benchpayer.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include "platform/prioryear/source.h"
#include "rollover/exportfiles.h"
#include "rollover/priordb.h"
#include "rollover/search.h"

namespace {

void sqliteExec(sqlite3 *db, const QString &sql) { sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr); }

QString writePriorYear(const QString &path) {
  sqlite3 *db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqliteExec(db, "BEGIN");
  sqliteExec(db, "CREATE TABLE Company (CompanyID INTEGER, OFFICECODE, Comp_ID, E_SSN, Name, Name2, Address1, City, "
                 "State, Zip, SelComp INTEGER)");
  sqliteExec(db, "CREATE TABLE Person (CompanyID INTEGER, PersID INTEGER, Comp_ID, SSN, CHKSSN INTEGER, LName, FName, "
                 "Address1, City, State, Zip)");
  sqliteExec(db, "CREATE TABLE StateID (Comp_ID, CompName, State, StateID)");
  sqliteExec(db, "CREATE TABLE FormAlignment (FormName, UpDown, LeftRight, SecondForm)");
  sqliteExec(db, "CREATE TABLE Recipient (TempID INTEGER, SSN, LastName)");
  for (const rollover::PriorTable &t : rollover::PriorTables()) {
    if (!t.name.startsWith("W2013") || t.source == "Company" || t.source == "Person") continue;
    if (t.source == "StateID" || t.source == "FormAlignment" || t.source == "Recipient") continue;
    sqliteExec(db, "CREATE TABLE \"" + t.source + "\" (COMPFEDID INTEGER, PERSID INTEGER, ID_CLIENT, " +
                       (t.source == "W2" ? "CONTR_NO" : "ACCT_NO") + ")");
  }
  for (int c = 1; c <= 50; ++c)
    sqliteExec(db, QString("INSERT INTO Company VALUES (%1, '0001', '12-34567%2', '', 'PAYER %1', '', '1 Main', 'City', "
                           "'IL', '62701', 0)")
                       .arg(c)
                       .arg(c, 2, 10, QChar('0')));
  for (int p = 1; p <= 10000; ++p) {
    const int c = (p - 1) / 200 + 1;
    sqliteExec(db, QString("INSERT INTO Person VALUES (%1, %2, '', '400-10-%3', -1, 'LAST%2', 'FIRST', '1 St', 'City', "
                           "'IL', '62701')")
                       .arg(c)
                       .arg(p)
                       .arg(p % 9999 + 1, 4, 10, QChar('0')));
    sqliteExec(db, QString("INSERT INTO \"1099INT\" VALUES (%1, %2, '1', 'I%2')").arg(c).arg(p));
    sqliteExec(db, QString("INSERT INTO W2 VALUES (%1, %2, '1', 'W%2')").arg(c).arg(p));
  }
  sqliteExec(db, "COMMIT");
  sqlite3_close(db);
  return path;
}

void BM_AllCompaniesFromSqlite(benchmark::State &state) {
  BenchPayerFolder folder;
  const QString path = writePriorYear(folder.dir.filePath("W2013.mdb"));
  for (auto _ : state) {
    rollover::LinkPreviousData(*prioryear::open(path));
    rollover::ImportRequest all;
    all.path = path;
    if (rollover::ImportPriorYear(all)) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_AllCompaniesFromSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WizardEightFiles(benchmark::State &state) {
  BenchPayerFolder folder;
  const QString exports = folder.dir.filePath("exports");
  QDir().mkpath(exports);
  for (const rollover::ExportFile &f : rollover::ExportFiles()) {
    QFile file(exports + "/" + f.fileName);
    file.open(QIODevice::WriteOnly);
    file.write("TITLES\r\n");
    for (int i = 1; i <= 5000; ++i)
      file.write(QString("12-34567%1,\"PAYER, %1\",,1 RD,,CITY,IL,60601,,3125551234,400-%2-%3,LAST,FIRST,A,False,2 ST,,"
                         "CITY,IL,60602,,ACCT%4\r\n")
                     .arg(i % 50, 2, 10, QChar('0'))
                     .arg(10 + i % 80)
                     .arg(i, 4, 10, QChar('0'))
                     .arg(i)
                     .toLatin1());
  }
  for (auto _ : state)
    if (rollover::ImportExportFolder(exports).outcome != rollover::WizardImport::Imported)
      state.SkipWithError("import failed");
}
BENCHMARK(BM_WizardEightFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkTwentyThousandFolders(benchmark::State &state) {
  QTemporaryDir dir;
  for (int a = 0; a < 100; ++a)
    for (int b = 0; b < 199; ++b) QDir().mkpath(dir.filePath(QString("d%1/e%2").arg(a).arg(b)));
  std::atomic<bool> stop{false};
  for (auto _ : state)
    benchmark::DoNotOptimize(rollover::Walk({dir.path()}, {rollover::kDatabaseFile, rollover::kExporterFile}, stop));
}
BENCHMARK(BM_WalkTwentyThousandFolders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
