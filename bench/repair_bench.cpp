// The repair of a damaged database of 150 MB (one payer, W-2s and their
// payees, as the program writes them): a leaf of the W-2s' rows damaged
// (argument 0), an inner page of their tree damaged (1), a page of the
// list of tables lost (2), the first page of the payees' tree damaged (3:
// their table has as many columns as two others). Each repetition repairs a fresh copy; the peak
// resident memory of the repair is the figure to compare with the file's
// size (run one case per process for a peak of its own).
// The repair of 10^5 W-2s whose payer and recipient columns were exchanged
// in the file's list of tables alone (their indexes left as they were):
// every row's keys are judged by the rows they name, each looked up once.
// The repair asked of the same file whole: its check alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "benchmemory.h"
#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/keyreferences.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "platform/sqlpages.h"
#include "platform/sqltable.h"
#include "benchwritecheck.h"

namespace {

constexpr qint64 kFileBytes = 150LL * 1024 * 1024;

const QByteArray &Key() {
  static const QByteArray key = appinfo::kShippedDatabasePassword.toUtf8();
  return key;
}

// The whole file, made once per process.
struct BigFile {
  QTemporaryDir dir;
  QString path;
  qint64 rows = 0;
  // Filled to kFileBytes, or to exactly maxRows W-2s where given.
  explicit BigFile(qint64 maxRows = 0) {
    path = dir.filePath(QStringLiteral("big.mdb"));
    QFile::copy(QStringLiteral(VANTREL_BASE_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto db = sql::Database::open(path, Key());
    QStringList columns, marks;
    QList<int> lengths;
    for (auto info = db->query(sql::Hold::Compared, QStringLiteral("PRAGMA table_info(W2)")); !info->eof();
         info->moveNext()) {
      columns << sql::quoteIdentifier(info->value(QStringLiteral("name")).toString());
      marks << QStringLiteral("?");
      const QString type = info->value(QStringLiteral("type")).toString();
      lengths << (type.startsWith(QLatin1String("TEXT(")) ? type.mid(5).chopped(1).toInt() : 0);
    }
    const QString insert =
        QStringLiteral("INSERT INTO W2 (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    db->exec(QStringLiteral("INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (1, '12-3456789', 'Payer')"));
    while (db->scalar(QStringLiteral("PRAGMA page_count")).toLongLong() * sql::Database::kPageSize < kFileBytes &&
           (maxRows == 0 || rows < maxRows)) {
      db->exec(QStringLiteral("BEGIN"));
      for (int i = 0; i < 10000 && (maxRows == 0 || rows < maxRows); ++i, ++rows) {
        sql::Params values;
        for (int c = 0; c < columns.size(); ++c) {
          if (c == 0) values << 1;
          else if (c == 1) values << rows + 1;
          else if (lengths[c] > 0) values << QStringLiteral("%1 %2").arg(rows).arg(c).left(lengths[c]).leftJustified(std::min(lengths[c], 12), QLatin1Char('x'));
          else values << 0;
        }
        db->exec(insert, values);
        db->exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, FNAME, ADDRESS1, CITY) "
                                "VALUES (1, ?, ?, ?, 'First', '1 Main Street', 'Springfield')"),
                 {rows + 1, QStringLiteral("123-45-%1").arg(rows % 10000, 4, 10, QLatin1Char('0')),
                  QStringLiteral("Last %1").arg(rows)});
      }
      db->exec(QStringLiteral("COMMIT"));
    }
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db->close();
  }
};

BigFile &Big() {
  static BigFile file;
  return file;
}

// The page the case damages.
quint32 PageToDamage(const QString &path, int which) {
  quint32 root = 0;
  {
    auto db = sql::Database::open(path, Key());
    root = quint32(db->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"),
                              {which == 3 ? QStringLiteral("PERSON") : QStringLiteral("W2")})
                       .toLongLong());
    db->close();
  }
  if (which == 3) return root;
  const sql::PageFile file(path, Key());
  std::vector<bool> seen(size_t(file.count()) + 1);
  if (which == 2) {
    file.walk(1, seen);
    QList<quint32> pages;
    for (quint32 n = 2; n < seen.size(); ++n)
      if (seen[n]) pages << n;
    return pages.value(pages.size() / 2);
  }
  QList<quint32> leaves;
  file.walk(root, seen, [&](quint32 n, const QByteArray &) { leaves << n; });
  if (which == 0) return leaves.value(leaves.size() / 2);
  const QByteArray top = file.page(root);
  return sql::PageFile::children(top, root).value(0);
}

void BM_RepairOf150MbFile(benchmark::State &state) {
  const BigFile &big = Big();
  const int which = int(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w2014.mdb"));
  const quint32 page = PageToDamage(big.path, which);
  sql::RepairNotes notes;
  double peak = 0, before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile::copy(big.path, path);
    {
      QFile f(path);
      f.open(QIODevice::ReadWrite);
      f.seek(qint64(page - 1) * sql::Database::kPageSize);
      f.write(QByteArray(sql::Database::kPageSize, which == 2 ? '\0' : '\x5A'));
    }
    ResetHighWater();
    before = HighWaterMb();
    state.ResumeTiming();
    notes = {};
    if (!sql::repairDatabaseFile(path, path + QStringLiteral(".rebuild"), Key(), &notes, QString(),
                                 basedb::ProgramSchema()))
      state.SkipWithError("the file was found whole");
    state.PauseTiming();
    peak = std::max(peak, HighWaterMb());
    state.ResumeTiming();
  }
  qint64 kept = 0, payees = 0;
  {
    auto db = sql::Database::open(path, Key());
    kept = db->scalar(QStringLiteral("SELECT count(*) FROM W2")).toLongLong();
    payees = db->scalar(QStringLiteral("SELECT count(*) FROM PERSON")).toLongLong();
  }
  state.counters["file_mb"] = double(QFile(big.path).size()) / (1024.0 * 1024.0);
  state.counters["w2_rows"] = double(big.rows);
  state.counters["w2_kept"] = double(kept);
  state.counters["payees_kept"] = double(payees);
  state.counters["unplaced"] = double(notes.unplaced.size());
  state.counters["hwm_before_mb"] = before;
  state.counters["peak_hwm_mb"] = peak;
}

void BM_RepairOfExchangedW2Keys(benchmark::State &state) {
  static BigFile big(100000);
  // COMPFEDID and PERSID exchanged in the W2 table's definition, the
  // indexes over them left naming the columns as they were.
  {
    auto db = sql::Database::open(big.path, Key());
    QString made = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'W2'")).toString();
    const auto name = [](const char *n) { return QRegularExpression(QStringLiteral("\"%1\"|\\b%1\\b").arg(QLatin1String(n))); };
    made.replace(name("COMPFEDID"), QStringLiteral("\"vt_swap\""))
        .replace(name("PERSID"), QStringLiteral("\"COMPFEDID\""))
        .replace(QStringLiteral("\"vt_swap\""), QStringLiteral("\"PERSID\""));
    {
      const sql::Database::Upkeep upkeep(*db);
      db->exec(QStringLiteral("PRAGMA writable_schema = ON"));
      db->exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = 'W2'"), {made});
    }
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db->close();
  }
  const QList<sql::SchemaObject> schema = basedb::ProgramSchema();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w2014.mdb"));
  sql::RepairNotes notes;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile::copy(big.path, path);
    state.ResumeTiming();
    notes = {};
    if (!sql::repairDatabaseFile(path, path + QStringLiteral(".rebuild"), Key(), &notes, QString(), schema, {}, {},
                                 keyrefs::ProgramReferences(schema)))
      state.SkipWithError("the file was found whole");
  }
  qint64 linked = 0;
  {
    auto db = sql::Database::open(path, Key());
    linked = db->scalar(QStringLiteral("SELECT count(*) FROM W2 WHERE COMPFEDID = 1")).toLongLong();
  }
  state.counters["w2_rows"] = double(big.rows);
  state.counters["w2_linked_to_payer"] = double(linked);
  state.counters["keys_restored"] = double(notes.keysRestored.size());
}

// The repair asked of a whole file of 10^5 W-2s: its check finds it whole
// (every index read against its table) and nothing is written.
void BM_RepairOfWholeFile(benchmark::State &state) {
  static BigFile big(100000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("w2014.mdb"));
  double peak = 0, before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile::copy(big.path, path);
    ResetHighWater();
    before = HighWaterMb();
    state.ResumeTiming();
    if (sql::repairDatabaseFile(path, path + QStringLiteral(".rebuild"), Key(), nullptr, QString(),
                                basedb::ProgramSchema()))
      state.SkipWithError("the whole file was rebuilt");
    state.PauseTiming();
    peak = std::max(peak, HighWaterMb());
    state.ResumeTiming();
  }
  state.counters["file_mb"] = double(QFile(big.path).size()) / (1024.0 * 1024.0);
  state.counters["hwm_before_mb"] = before;
  state.counters["peak_hwm_mb"] = peak;
}

}  // namespace

BENCHMARK(BM_RepairOfWholeFile)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RepairOfExchangedW2Keys)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RepairOf150MbFile)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  return bench::RunUnderWriteCheck(argc, argv);
}
