// Imports: the 1098-T, 1099-B and 3922 imports of 10,000 rows into a payer
// with 5,000 payees, a recipients list of 10,000 rows and 10,000 W-2s read from
// .xlsx and posted for one payer, the whole W-2 and 1099-MISC imports of
// 10,000 and 100,000 .xlsx rows (read, check, post, the rows staged as they
// are read; every tenth 1099-MISC recipient abroad, the country list filled) each beside its floors (the reader alone; the workbook read and
// the returns, recipients and transmittal it leaves inserted), and 100,000
// lines of delimited text loaded into a staging table. Peak memory
// (resident) is given with each; run one benchmark per process
// (--benchmark_filter) for a peak of its own.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdlib>
#include <map>

#include "benchbooks.h"
#include "benchmemory.h"
#include "benchpayer.h"
#include "benchtrace.h"
#include "data/richconst.h"
#include "efile/referencerows.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/importtypes.h"
#include "import/recipients.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "import/textload.h"
#include "platform/bulkjournal.h"
#include "platform/filereader/client.h"
#include "platform/sheet/sheetreader.h"
#include "platform/sqlengine.h"
#include "sheetrows.h"
#include "benchwritecheck.h"
#include "work/factguard.h"

namespace {

constexpr int kRows = 10000;

double PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

QList<QStringList> Read(const QString &path, const QString &sheet, int columns) {
  QList<QStringList> rows;
  sheet::ReadSheet(path, sheet, kRows + 1, columns, [&](int i, const QStringList &cells) {
    if (i > 0) rows << cells;
  });
  return rows;
}

struct Books : BenchPayerFolder {
  QString recipients, w2;
  Books() {
    recipients = MakeBook(dir.filePath("list.xlsx"), "RecipientList", 16, [](int r, int c) {
      switch (c) {
        case 0: return Ssn(r);
        case 1: return QStringLiteral("First%1").arg(r);
        case 3: return QStringLiteral("Last");
        case 6: return QStringLiteral("1 Main St");
        case 8: return QStringLiteral("Aurora");
        case 9: return QStringLiteral("IL");
        case 10: return QStringLiteral("60505");
        case 14: return QStringLiteral("5551234567");
        default: return QString();
      }
    }, kRows);
    w2 = MakeBook(dir.filePath("w2.xlsx"), "y14W2", kW2SheetColumns, W2Cell, kRows);
  }
};

void BM_ReadRecipientsXlsx(benchmark::State &state) {
  Books b;
  for (auto _ : state) benchmark::DoNotOptimize(Read(b.recipients, QStringLiteral("RecipientList"), 16));
  state.counters["peak_rss_mb"] = PeakMb();
}
BENCHMARK(BM_ReadRecipientsXlsx)->Unit(benchmark::kMillisecond);

void BM_PostRecipients(benchmark::State &state) {
  Books b;
  const QList<QStringList> rows = Read(b.recipients, QStringLiteral("RecipientList"), 16);
  for (auto _ : state)
    if (!imports::ImportRecipientRows(*imports::LoadImportPayer(1), false, sheetrows::Of(rows), {}).imported())
      state.SkipWithError("import failed");
  state.counters["peak_rss_mb"] = PeakMb();
}
BENCHMARK(BM_PostRecipients)->Unit(benchmark::kMillisecond);

// The recipients list of 10,000 rows added over the payer's 10,000
// recipients of the same TINs and names, each holding a W-2 (the W-2
// workbook's people), whom it moves from Peoria to Aurora: each is judged
// over his W-2 and takes the list's address on his record and his W-2.
// Argument: 0 the same list into an empty payer (the pair's floor), 1 over
// the held ones. Only the list's import is counted
// (callgrind --toggle-collect='*ImportRecipientRows*').
void BM_RecipientsListOverHeld(benchmark::State &state) {
  Books b;
  const bool held = state.range(0) == 1;
  if (held) {
    const QList<QStringList> w2 = Read(b.w2, QStringLiteral("y14W2"), 54);
    imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), *imports::LoadImportPayer(1), false, {}};
    if (!imports::ImportReturnRows(request, sheetrows::Of(w2), {}).imported()) {
      state.SkipWithError("the held W-2s were not stored");
      return;
    }
  }
  const QList<QStringList> rows = Read(b.recipients, QStringLiteral("RecipientList"), 16);
  if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
  for (auto _ : state) {
    const imports::ImportOutcome out =
        imports::ImportRecipientRows(*imports::LoadImportPayer(1), true, sheetrows::Of(rows), {});
    if (!out.imported() || out.counts.total != kRows) state.SkipWithError("import failed");
  }
  state.counters["peak_rss_mb"] = PeakMb();
  sql::Database &d = *db().GetDBHandle();
  if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND CITY = 'Aurora'")).toInt() != kRows ||
      (held && d.scalar(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE EMP_CITY LIKE 'Aurora,%'")).toInt() != kRows))
    state.SkipWithError("the recipients did not move");
}
BENCHMARK(BM_RecipientsListOverHeld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadW2Xlsx(benchmark::State &state) {
  Books b;
  for (auto _ : state) benchmark::DoNotOptimize(Read(b.w2, QStringLiteral("y14W2"), 54));
  state.counters["peak_rss_mb"] = PeakMb();
}
BENCHMARK(BM_ReadW2Xlsx)->Unit(benchmark::kMillisecond);

// Check, post and the W-3: the import after the workbook was read.
void BM_ImportW2Rows(benchmark::State &state) {
  Books b;
  const QList<QStringList> rows = Read(b.w2, QStringLiteral("y14W2"), 54);
  imports::ImportRequest request{imports::FindImportType(QStringLiteral("W2")), *imports::LoadImportPayer(1), false, {}};
  for (auto _ : state)
    if (!imports::ImportReturnRows(request, sheetrows::Of(rows), {}).imported()) state.SkipWithError("import failed");
  state.counters["peak_rss_mb"] = PeakMb();
}
BENCHMARK(BM_ImportW2Rows)->Unit(benchmark::kMillisecond);

// A workbook of `rows` returns of an import type, each row's cells named
// by staging column (a row number and the column name give the value).
QString TypeBook(const QString &path, const imports::ImportType &type, int rows,
                 const std::function<QString(int row, const QString &column)> &cell) {
  const imports::ModuleDef &m = *type.module();
  std::vector<QString> names(std::size_t(m.sheetColumns));
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0) names[std::size_t(c.sheet - 1)] = c.name;
  return MakeBookApart(path, type.sheet.toUtf8().constData(), m.sheetColumns,
                       [&](int r, int c) { return cell(r, names[std::size_t(c)]); }, rows);
}


struct TypeBookFixture : BenchPayerFolder {
  const imports::ImportType *type;
  int rows;
  QString book;
  // `reordered`: the W-2 book's first row names the template's columns,
  // the first and the third in each other's places, and its cells stand
  // under their names (the rows imported are the same).
  TypeBookFixture(const char *code, int n, bool reordered = false)
      : type(imports::FindImportType(QString::fromLatin1(code))), rows(n) {
    // The country list as the program's first start fills it.
    efile::FillSSACountry();
    const auto swapped = [](int c) { return c == 0 ? 2 : c == 2 ? 0 : c; };
    const QStringList titles = imports::TemplateColumns(*type->module());
    if (type->code == QLatin1String("W2") && reordered)
      book = MakeBookApart(
          dir.filePath("book.xlsx"), "y14W2", kW2SheetColumns, [&](int r, int c) { return W2Cell(r, swapped(c)); },
          rows, [&](int c) { return titles.value(swapped(c)); });
    else if (type->code == QLatin1String("W2"))
      book = MakeBookApart(dir.filePath("book.xlsx"), "y14W2", kW2SheetColumns, W2Cell, rows);
    else
      book = TypeBook(dir.filePath("book.xlsx"), *type, rows, MiscCell);
  }
  // As the import screen reads it: by the type's reading, its first row
  // judged for where each column stands.
  bool Read(const std::function<void(const QStringList &)> &row) const {
    return sheet::ReadSheet(book, type->sheet, rows + 1, type->module()->sheetColumns,
                            [&](int i, const QStringList &cells) {
                              if (i > 0) row(cells);
                            },
                            type->module()->SheetReading())
        .ok();
  }
};

// TRACE_SQL=1 lists each statement of the import that took over 5 ms, with
// the peak memory after it; TRACE_SQL=sum lists every statement text run,
// how often and its time in all, at the end; TRACE_SQL=io each statement
// that read pages from the file (decrypting each) or wrote them, over 200
// in all, with its counts; TRACE_SQL=peak each statement after which the
// peak rose.
std::map<QByteArray, std::pair<int, double>> &StatementTimes() {
  static std::map<QByteArray, std::pair<int, double>> times;
  return times;
}
void TraceSlowStatements() {
  if (qgetenv("TRACE_SQL") == "sum") {
    StatementTimes();  // made before the list is printed at exit, so it goes after
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *x) {
      auto &[runs, ms] = StatementTimes()[QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).left(150)];
      ++runs;
      ms += double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
      return 0;
    }, nullptr);
    std::atexit([] {
      for (const auto &[sql, t] : StatementTimes())
        if (t.second > 5) fprintf(stderr, "%8.1f ms %7d  %s\n", t.second, t.first, sql.constData());
    });
  } else if (qgetenv("TRACE_SQL") == "cpu") {
    // The thread's CPU from each statement's first step to its end, summed
    // by statement text (a statement run while another's rows are read is
    // counted in both).
    StatementTimes();
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
                     [](unsigned type, void *, void *p, void *) {
      if (const double cpu = StatementCpuMs(type, p); cpu >= 0) {
        auto &[runs, ms] = StatementTimes()[QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).left(150)];
        ++runs;
        ms += cpu;
      }
      return 0;
    }, nullptr);
    std::atexit([] {
      for (const auto &[sql, t] : StatementTimes())
        if (t.second > 0.5) fprintf(stderr, "%8.1f ms %7d  %s\n", t.second, t.first, sql.constData());
    });
  } else if (qgetenv("TRACE_SQL") == "io") {
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *x) {
      sqlite3 *h = sqlite3_db_handle(static_cast<sqlite3_stmt *>(p));
      int miss = 0, write = 0, m = 0;
      sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &miss, &m, 1);
      sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_WRITE, &write, &m, 1);
      const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
      if (miss + write > 200) fprintf(stderr, "%8.1f ms miss %6d write %6d  %.200s\n", ms, miss, write, sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
      return 0;
    }, nullptr);
  } else if (qgetenv("TRACE_SQL") == "peak") {
    // Each statement after which the peak stood half a megabyte higher
    // than after the statement before, with its rise.
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *) {
      static double last = HighWaterMb();
      const double now = HighWaterMb();
      if (qgetenv("TRACE_SQL_EVERY") == "1") {
        const struct mallinfo2 heap = mallinfo2();
        fprintf(stderr, "  %6.1f MB peak %6.1f MB now %6.1f MB in use  %.120s\n", now, ResidentMb(),
                double(heap.uordblks + heap.hblkhd) / 1048576.0, sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
      }
      if (now - last >= 0.5)
        fprintf(stderr, "%+6.1f MB to %6.1f MB (%6.1f MB held now)  %.200s\n", now - last, now, ResidentMb(),
                sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
      last = std::max(last, now);
      return 0;
    }, nullptr);
  } else if (qgetenv("TRACE_SQL") == "engine") {
    // Each statement during which the engine's own memory (its page cache,
    // journals of statements, temporary b-trees) stood a megabyte higher
    // than at its end, or higher than in any statement before.
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *) {
      static sqlite3_int64 most = 0;
      sqlite3_int64 now = 0, highest = 0;
      sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 1);
      if (highest - now >= (1 << 20) || highest > most + (1 << 19))
        fprintf(stderr, "engine %6.1f MB highest, %6.1f MB at the end  %.200s\n", double(highest) / 1048576.0,
                double(now) / 1048576.0, sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
      most = std::max(most, highest);
      return 0;
    }, nullptr);
  } else if (qEnvironmentVariableIsSet("TRACE_SQL")) {
    sqlite3_trace_v2(sql::Engine::handle(*db().GetDBHandle()), SQLITE_TRACE_PROFILE, [](unsigned, void *, void *p, void *x) {
      const double ms = double(*static_cast<sqlite3_int64 *>(x)) / 1e6;
      if (ms > 5)
        fprintf(stderr, "%8.1f ms %6.1f MB  %.220s\n", ms, HighWaterMb(), sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
      return 0;
    }, nullptr);
  }
}

// The engine's own memory at its highest since the reset (its page cache,
// journals of statements, temporary b-trees), in MB.
void ResetEngineHighWater() {
  sqlite3_int64 now = 0, highest = 0;
  sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 1);
}
double EngineHighWaterMb() {
  sqlite3_int64 now = 0, highest = 0;
  sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 0);
  return double(highest) / 1048576.0;
}

// The import the clock counts, apart so a profile can count it alone
// (callgrind --toggle-collect='*TimedImport*').
[[gnu::noinline]] imports::ImportOutcome TimedImport(const imports::ImportRequest &request,
                                                     const imports::RowSource &source) {
  return imports::ImportReturnRows(request, source, {});
}

// The import screen's road: the sheet read row by row straight into the
// staging table, then checked and posted. Argument: the rows.
void ImportXlsx(benchmark::State &state, const char *code, bool reordered = false) {
  const TypeBookFixture f(code, int(state.range(0)), reordered);
  imports::ImportRequest request{f.type, *imports::LoadImportPayer(1), false, {}};
  ResetHighWater();
  TraceSlowStatements();
  const double before = HighWaterMb();
  const double written = WrittenMb();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &row) { return f.Read(row); };
    const imports::ImportOutcome out = TimedImport(request, source);
    if (!out.imported() || out.counts.total != f.rows)
      state.SkipWithError(("import failed: " + out.failedStep).toUtf8().constData());
    state.counters["post_ms"] = double(out.postMs);
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["written_mb"] = WrittenMb() - written;
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["hwm_before_mb"] = before;
}

// The reader alone over the same workbook, each row let go as it comes.
void StreamXlsx(benchmark::State &state, const char *code) {
  const TypeBookFixture f(code, int(state.range(0)));
  ResetHighWater();
  for (auto _ : state) {
    int seen = 0;
    f.Read([&](const QStringList &) { ++seen; });
    if (seen != f.rows) state.SkipWithError("rows missing");
  }
  state.counters["peak_hwm_mb"] = HighWaterMb();
}

// The rows an import leaves in one table, each value as sqlite3 gave it.
struct TableRows {
  QByteArray insert;  // INSERT INTO table (columns) VALUES (?, ...)
  std::vector<std::vector<QByteArray>> rows;
  std::vector<std::vector<int>> types;
};

TableRows Snapshot(sqlite3 *h, const QString &table, const QString &where) {
  TableRows t;
  sqlite3_stmt *st = nullptr;
  const QByteArray select = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(table, where).toUtf8();
  sqlite3_prepare_v2(h, select.constData(), -1, &st, nullptr);
  const int n = sqlite3_column_count(st);
  QStringList names, marks;
  for (int i = 0; i < n; ++i) {
    names << u'[' + QString::fromUtf8(sqlite3_column_name(st, i)) + u']';
    marks << QStringLiteral("?");
  }
  t.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')).toUtf8();
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<QByteArray> row(static_cast<std::size_t>(n));
    std::vector<int> type(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      type[std::size_t(i)] = sqlite3_column_type(st, i);
      const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
      row[std::size_t(i)] = QByteArray(text ? text : "", sqlite3_column_bytes(st, i));
    }
    t.rows.push_back(std::move(row));
    t.types.push_back(std::move(type));
  }
  sqlite3_finalize(st);
  return t;
}

// Inserts row `i` of `t` with its prepared statement; false when it fails.
bool InsertRow(sqlite3_stmt *st, const TableRows &t, std::size_t i) {
  const std::vector<QByteArray> &row = t.rows[i];
  for (std::size_t c = 0; c < row.size(); ++c) {
    const int at = int(c) + 1;
    switch (t.types[i][c]) {
      case SQLITE_NULL: sqlite3_bind_null(st, at); break;
      case SQLITE_INTEGER: sqlite3_bind_int64(st, at, row[c].toLongLong()); break;
      case SQLITE_FLOAT: sqlite3_bind_double(st, at, row[c].toDouble()); break;
      default: sqlite3_bind_text(st, at, row[c].constData(), int(row[c].size()), SQLITE_STATIC);
    }
  }
  const bool done = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_reset(st);
  return done;
}

[[gnu::noinline]] bool TimedFloor(const TypeBookFixture &f, const std::vector<TableRows> &tables);

// The floor's work for each row read: its returns and recipients inserted
// (a type of its own, not a lambda of TimedFloor, so a profile counting
// TimedFloor counts it too).
struct FloorRow {
  const std::vector<TableRows> &tables;
  const std::vector<sqlite3_stmt *> &inserts;
  std::size_t &i;
  bool &ok;
  const std::vector<qsizetype> &compared;  // the cells the type's own save rules compare as amounts
  double &amounts;
  void operator()(const QStringList &cells) const {
    for (const qsizetype c : compared) amounts += richconst::LeadingAmount(cells.value(c));
    for (std::size_t t = 0; t + 1 < tables.size(); ++t)
      if (i < tables[t].rows.size()) ok = InsertRow(inserts[t], tables[t], i) && ok;
    ++i;
  }
};

// The least the W-2's own save rules need of a row: the amounts they
// compare (box 1 with the household minimum, boxes 3 to 7 with each other
// and the year's figures) read as numbers. The sheet's places of them.
std::vector<qsizetype> ComparedCells(const imports::ImportType &type) {
  std::vector<qsizetype> out;
  if (type.code != QLatin1String("W2")) return out;
  for (const imports::StageColumn &c : type.module()->columns)
    for (const char *box : {"BOX1", "BOX3", "BOX4", "BOX5", "BOX6", "BOX7"})
      if (c.name == QLatin1String(box) && c.sheet > 0) out.push_back(c.sheet - 1);
  return out;
}

// The import's floor: the same workbook read by the same reader and the
// rows the import leaves (the returns, the recipients and the
// transmittal) inserted as they come, by one prepared sqlite3 statement a
// table in one transaction, into a fresh copy of the same database with a
// rollback journal and the import's page cache. The rows are taken from an
// import of the workbook made before the clock starts, in another folder.
// A W-2 row's amounts its save rules compare are read as numbers too.
void ImportFloor(benchmark::State &state, const char *code) {
  const TypeBookFixture f(code, int(state.range(0)));
  std::vector<TableRows> tables;
  {
    imports::ImportRequest request{f.type, *imports::LoadImportPayer(1), false, {}};
    if (!imports::ImportReturnRows(request, [&](const std::function<void(const QStringList &)> &row) {
          return f.Read(row);
        }, {}).imported()) {
      state.SkipWithError("import failed");
      return;
    }
    sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
    const QString transmittal = f.type->transmittal == imports::Transmittal::W3 ? QStringLiteral("W3")
                                                                                 : QStringLiteral("[1096]");
    tables.push_back(Snapshot(h, f.type->table(), QStringLiteral("COMPFEDID = 1")));
    tables.push_back(Snapshot(h, QStringLiteral("PERSON"), QStringLiteral("CompanyID = 1")));
    tables.push_back(Snapshot(h, transmittal, QStringLiteral("COMPFEDID = 1")));
  }
  const BenchPayerFolder fresh;  // the database as the import found it
  ResetHighWater();
  const double written = WrittenMb();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state)
    if (!TimedFloor(f, tables)) state.SkipWithError("insert failed");
  const SchedTimes end = SchedTimes::Now();
  state.counters["written_mb"] = WrittenMb() - written;
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["peak_hwm_mb"] = HighWaterMb();
}

// One pass of the floor, apart so a profile can count it alone
// (callgrind --toggle-collect='*TimedFloor*').
[[gnu::noinline]] bool TimedFloor(const TypeBookFixture &f, const std::vector<TableRows> &tables) {
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  {
    const work::FactWriter writing(work::Scope::Arranging);  // the floor writes the rows the import's post leaves, as the post does
    const sql::BulkJournalScope journal(*db().GetDBHandle());
    const sql::PageCacheScope cache(*db().GetDBHandle(), 131072);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt *> inserts;
    for (const TableRows &t : tables) {
      sqlite3_stmt *st = nullptr;
      sqlite3_prepare_v2(h, t.insert.constData(), -1, &st, nullptr);
      inserts.push_back(st);
    }
    std::size_t i = 0;
    bool ok = true;
    const std::vector<qsizetype> compared = ComparedCells(*f.type);
    double amounts = 0;
    f.Read(FloorRow{tables, inserts, i, ok, compared, amounts});
    benchmark::DoNotOptimize(amounts);
    for (std::size_t t = 0; t < tables.size(); ++t)  // what the rows read do not reach
      for (std::size_t r = t + 1 < tables.size() ? i : 0; r < tables[t].rows.size(); ++r)
        ok = InsertRow(inserts[t], tables[t], r) && ok;
    for (sqlite3_stmt *st : inserts) sqlite3_finalize(st);
    ok = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    return ok;
  }
}

void BM_ImportW2Xlsx(benchmark::State &state) { ImportXlsx(state, "W2"); }
BENCHMARK(BM_ImportW2Xlsx)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
// A book whose first row puts two of the template's columns in each
// other's places: each row handed on in the template's order.
void BM_ImportW2XlsxReordered(benchmark::State &state) { ImportXlsx(state, "W2", true); }
BENCHMARK(BM_ImportW2XlsxReordered)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_StreamW2Xlsx(benchmark::State &state) { StreamXlsx(state, "W2"); }
BENCHMARK(BM_StreamW2Xlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_W2ImportFloor(benchmark::State &state) { ImportFloor(state, "W2"); }
BENCHMARK(BM_W2ImportFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Import1099MiscXlsx(benchmark::State &state) { ImportXlsx(state, "1099MISC"); }
BENCHMARK(BM_Import1099MiscXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Stream1099MiscXlsx(benchmark::State &state) { StreamXlsx(state, "1099MISC"); }
BENCHMARK(BM_Stream1099MiscXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_1099MiscImportFloor(benchmark::State &state) { ImportFloor(state, "1099MISC"); }
BENCHMARK(BM_1099MiscImportFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The recipients a payer holds before the import, as a payer that rolls
// its recipients over year after year holds them: `stored` of them, made
// by the type's own import of rows `first`, `first` + 1, ... of the
// workbook's kind, and left without returns.
void StoreRecipients(const imports::ImportType &type, int stored, int first) {
  if (stored == 0) return;
  const imports::ModuleDef &m = *type.module();
  std::vector<QString> names(std::size_t(m.sheetColumns));
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0) names[std::size_t(c.sheet - 1)] = c.name;
  QList<QStringList> rows;
  for (int r = first; r < first + stored; ++r) {
    QStringList row(m.sheetColumns);
    for (int c = 0; c < m.sheetColumns; ++c)
      row[c] = type.code == QLatin1String("W2") ? W2Cell(r, c) : MiscCell(r, names[std::size_t(c)]);
    rows << row;
  }
  imports::ImportRequest request{&type, *imports::LoadImportPayer(1), false, {}};
  if (!imports::ImportReturnRows(request, sheetrows::Of(rows), {}).imported()) std::abort();
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM %1").arg(type.table()), QStringLiteral("Bench recipients"));
  batch.Run(QStringLiteral("UPDATE PERSON SET %1 = 0").arg(imports::Quoted(type.code)), QStringLiteral("Bench recipients"));
  batch.Commit();
}

// The import screen's road (as ImportXlsx) into a payer that already holds
// recipients: the sheet's upper half names recipients it holds (they take
// the rows' addresses), its lower half new ones. Arguments: the rows, the
// recipients held (at least half the rows, or none: 0 is the pair's floor,
// the same import into an empty payer).
void ImportIntoStored(benchmark::State &state, const char *code) {
  const TypeBookFixture f(code, int(state.range(0)));
  const int stored = int(state.range(1));
  StoreRecipients(*f.type, stored, f.rows / 2 + 1);
  // The engine's pages of the held recipients, read and written as they
  // were made, are the fixture's, not the import's.
  if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
  imports::ImportRequest request{f.type, *imports::LoadImportPayer(1), false, {}};
  ResetHighWater();
  ResetEngineHighWater();
  state.counters["start_rss_mb"] = ResidentMb();
  TraceSlowStatements();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &row) { return f.Read(row); };
    const imports::ImportOutcome out = TimedImport(request, source);
    if (!out.imported() || out.counts.total != f.rows)
      state.SkipWithError(("import failed: " + out.failedStep).toUtf8().constData());
    state.counters["post_ms"] = double(out.postMs);
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["engine_peak_mb"] = EngineHighWaterMb();
  const auto recipients = db().GetDBHandle()->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"));
  if (recipients.toInt() != (stored > 0 ? stored + f.rows / 2 : f.rows)) state.SkipWithError("recipients miscounted");
}
void BM_W2ImportIntoStored(benchmark::State &state) { ImportIntoStored(state, "W2"); }
BENCHMARK(BM_W2ImportIntoStored)
    ->ArgsProduct({{20000}, {0, 10000, 30000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
void BM_1099MiscImportIntoStored(benchmark::State &state) { ImportIntoStored(state, "1099MISC"); }
// Beside those, the rows at each size into as many held recipients, and
// into an empty payer.
BENCHMARK(BM_1099MiscImportIntoStored)
    ->ArgsProduct({{20000}, {0, 10000, 30000, 100000}})
    ->Args({10000, 0})
    ->Args({10000, 10000})
    ->Args({100000, 0})
    ->Args({100000, 100000})
    ->Args({300000, 0})
    ->Args({300000, 300000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The commonest second import of a year, beside the same rows into an
// empty payer: the payer holds what an earlier import of the same people
// left. Arguments: the rows, and the road:
//   0  the empty payer (the pair's floor);
//   1  one W-2 held, of a TIN the rows do not name, the rows added to it
//      (the road the program's own Add benchmark takes);
//   2  the same people's W-2s held, from the W-2 workbook of as many rows:
//      a 1099-MISC import is another type for them, a W-2 import (Add)
//      the same rows added again;
//   3  the same W-2 rows held, imported again over them (Overwrite).
// Only the last import is counted (callgrind --toggle-collect='*TimedImport*').
void ImportOverHeld(benchmark::State &state, const char *code) {
  const TypeBookFixture f(code, int(state.range(0)));
  const int road = int(state.range(1));
  const imports::ImportType *w2 = imports::FindImportType(QStringLiteral("W2"));
  const auto untimed = [&](const QString &book, bool append) {
    imports::ImportRequest request{w2, *imports::LoadImportPayer(1), append, {}};
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &row) {
      return sheet::ReadSheet(book, w2->sheet, f.rows + 1, w2->module()->sheetColumns,
                              [&](int i, const QStringList &cells) {
                                if (i > 0) row(cells);
                              })
          .ok();
    };
    return imports::ImportReturnRows(request, source, {}).imported();
  };
  bool held = true;
  if (road == 1) {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    held = sqlite3_exec(sql::Engine::handle(*db().GetDBHandle()),
                        "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                        "STATE, ZIP, W2) VALUES (1, 1, '999-00-0001', -1, 'Held', 'Lee', 'Lee, Held', '1 Elm', 'Dover', "
                        "'DE', '19901', -1); INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) "
                        "VALUES (1, 1, '1', '999-00-0001', '10.00', 'X', '')",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
  } else if (road >= 2) {
    QString book = f.book;
    if (f.type != w2) book = MakeBookApart(f.dir.filePath("held.xlsx"), "y14W2", kW2SheetColumns, W2Cell, f.rows);
    held = untimed(book, false);
  }
  if (!held) {
    state.SkipWithError("the held returns were not stored");
    return;
  }
  const qint64 recipientsBefore =
      db().GetDBHandle()->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")).toLongLong();
  if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
  imports::ImportRequest request{f.type, *imports::LoadImportPayer(1), road == 1 || (road == 2 && f.type == w2), {}};
  ResetHighWater();
  ResetEngineHighWater();
  state.counters["start_rss_mb"] = ResidentMb();
  TraceSlowStatements();
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const imports::RowSource source = [&](const std::function<void(const QStringList &)> &row) { return f.Read(row); };
    const imports::ImportOutcome out = TimedImport(request, source);
    if (!out.imported() || out.counts.total != f.rows)
      state.SkipWithError(("import failed: " + out.failedStep).toUtf8().constData());
    state.counters["post_ms"] = double(out.postMs);
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  state.counters["runq_wait_s"] = end.waiting - start.waiting;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  state.counters["engine_peak_mb"] = EngineHighWaterMb();
  const qint64 recipients =
      db().GetDBHandle()->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1")).toLongLong();
  if (recipients != (road >= 2 ? recipientsBefore : recipientsBefore + f.rows))
    state.SkipWithError("recipients miscounted");
}
void BM_W2ImportOverHeld(benchmark::State &state) { ImportOverHeld(state, "W2"); }
BENCHMARK(BM_W2ImportOverHeld)
    ->ArgsProduct({{10000, 100000, 300000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
void BM_1099MiscImportOverHeld(benchmark::State &state) { ImportOverHeld(state, "1099MISC"); }
BENCHMARK(BM_1099MiscImportOverHeld)
    ->ArgsProduct({{10000, 100000, 300000}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 40,000 1099-MISC rows naming 10,000 recipients four times each, their
// rows spread through the sheet (row r names recipient r * 7919 modulo
// 10,000, none abroad): the new recipients' pass meets each recipient's
// rows apart.
// Argument: 0 every row passes (the rows posted from memory), 1 the last
// row is refused for its TIN (the rows staged and posted from the table).
void BM_1099MiscRepeatedRecipients(benchmark::State &state) {
  BenchPayerFolder f;
  const imports::ImportType *type = imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type->module();
  std::vector<QString> names(std::size_t(m.sheetColumns));
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0) names[std::size_t(c.sheet - 1)] = c.name;
  constexpr int kRecipients = 10000, kRepeated = 40000;
  QList<QStringList> rows;
  for (int r = 0; r < kRepeated; ++r) {
    // None abroad (the country list is not read here).
    const int recipient = int((qint64(r) * 7919) % kRecipients) * 10 + 1;
    QStringList row(m.sheetColumns);
    for (int c = 0; c < m.sheetColumns; ++c) row[c] = MiscCell(recipient, names[std::size_t(c)]);
    if (state.range(0) == 1 && r == kRepeated - 1)
      for (int c = 0; c < m.sheetColumns; ++c)
        if (names[std::size_t(c)] == QLatin1String("TIN")) row[c] = QStringLiteral("12345");
    rows << row;
  }
  imports::ImportRequest request{type, *imports::LoadImportPayer(1), false, {}};
  const SchedTimes start = SchedTimes::Now();
  for (auto _ : state) {
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    if (!out.imported() || out.counts.total != kRepeated - int(state.range(0)))
      state.SkipWithError(("import failed: " + out.failedStep + " " + QString::number(out.counts.total)).toUtf8().constData());
    state.counters["post_ms"] = double(out.postMs);
  }
  const SchedTimes end = SchedTimes::Now();
  state.counters["cpu_s"] = end.running - start.running;
  const auto recipients = db().GetDBHandle()->scalar(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1"));
  if (recipients.toInt() != kRecipients) state.SkipWithError("recipients miscounted");
}
BENCHMARK(BM_1099MiscRepeatedRecipients)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TextIntoStaging100k(benchmark::State &state) {
  BenchPayerFolder f;
  const QString path = f.dir.filePath("w2.txt");
  {
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    for (int r = 0; r < 100000; ++r)
      out.write(QStringLiteral("First%1\tA\tLast\t\t%2\t1 Main\t\tPeoria\tIL\t61602\t\t52000.50\t4000\n")
                    .arg(r)
                    .arg(Ssn(r))
                    .toUtf8());
  }
  const QStringList w2Columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  for (auto _ : state) {
    DBBatch batch;  // undone at the end of each pass
    const imports::TextLoad load =
        imports::LoadDelimitedText(batch, path, QStringLiteral("y14W2"), w2Columns, u'\t', {},
                                   imports::FindModule(QStringLiteral("W2"))->TextBreaks(), false, {});
    if (!load.ok || load.rows != 100000) state.SkipWithError("load failed");
  }
  state.counters["peak_rss_mb"] = PeakMb();
}
BENCHMARK(BM_TextIntoStaging100k)->Unit(benchmark::kMillisecond);

// The 1098-T and 3922 (posted by TIN) and 1099-B (posted by TIN and name) imports of
// 10,000 rows into a payer that already has 5,000 payees, half of whom the
// rows name again. The time of the whole import (check and post), and the
// post's own as post_ms.
void FamilyImport(benchmark::State &state, const char *code) {
  BenchPayerFolder f;
  {
    const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
    DBBatch batch;
    for (int r = 0; r < 5000; ++r)
      batch.Run(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, NAMELIST) VALUES (1, ?, "
                               "?, ?, 'LAST', '', ?)"),
                QStringLiteral("Bench payees"),
                {r + 1, Ssn(r * 2), QStringLiteral("FIRST%1").arg(r * 2),
                 Ssn(r * 2) + QStringLiteral("   LAST, FIRST%1").arg(r * 2)});
    batch.Commit();
  }
  const imports::ImportType *type = imports::FindImportType(QString::fromLatin1(code));
  if (!type || !type->module()) {
    state.SkipWithError("no such import");
    return;
  }
  const imports::ModuleDef &m = *type->module();
  QList<QStringList> rows;
  for (int r = 0; r < kRows; ++r) {
    QStringList row(m.sheetColumns);
    const auto set = [&](const char *column, const QString &value) {
      for (const imports::StageColumn &c : m.columns)
        if (c.name == QLatin1String(column) && c.sheet > 0) row[c.sheet - 1] = value;
    };
    set("FIRSTNAME", QStringLiteral("First%1").arg(r));
    set("LASTNAME", QStringLiteral("Last"));
    set("TIN", Ssn(r));
    set("ADDR_LN1", QStringLiteral("1 Main St"));
    set("CITY", QStringLiteral("Peoria"));
    set("STATE", QStringLiteral("IL"));
    set("ZIP", QStringLiteral("61602"));
    set("BOX1", QStringLiteral("1,250.00"));
    set("BOX1D", QStringLiteral("1,250.00"));
    set("BOX1A", QStringLiteral("1,250.00"));
    set("BOX1C", QStringLiteral("3/1/2014"));
    set("FORM8949", QStringLiteral("A"));
    // A form whose box 1 is a date takes one.
    for (const imports::DateColumn &d : m.dates)
      if (d.column == QLatin1String("BOX1")) set("BOX1", QStringLiteral("3/1/2014"));
    rows << row;
  }
  imports::ImportRequest request{type, *imports::LoadImportPayer(1), true, {}};
  double postMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      DBBatch batch;
      batch.Run(QStringLiteral("DELETE FROM PERSON WHERE PersID > 5000"), QStringLiteral("Bench reset"));
      batch.Run(QStringLiteral("DELETE FROM %1").arg(type->table()), QStringLiteral("Bench reset"));
      batch.Commit();
    }
    state.ResumeTiming();
    const imports::ImportOutcome out = imports::ImportReturnRows(request, sheetrows::Of(rows), {});
    if (!out.imported() || out.counts.total != kRows) state.SkipWithError("import failed");
    postMs += double(out.postMs);
  }
  state.counters["post_ms"] = benchmark::Counter(postMs, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_mb"] = PeakMb();
}
void BM_Import1098TRows(benchmark::State &state) { FamilyImport(state, "1098T"); }
BENCHMARK(BM_Import1098TRows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import1099BRows(benchmark::State &state) { FamilyImport(state, "1099B"); }
BENCHMARK(BM_Import1099BRows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import3922Rows(benchmark::State &state) { FamilyImport(state, "3922"); }
BENCHMARK(BM_Import3922Rows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import1099DIVRows(benchmark::State &state) { FamilyImport(state, "1099DIV"); }
BENCHMARK(BM_Import1099DIVRows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import1099RRows(benchmark::State &state) { FamilyImport(state, "1099R"); }
BENCHMARK(BM_Import1099RRows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import5498Rows(benchmark::State &state) { FamilyImport(state, "5498"); }
BENCHMARK(BM_Import5498Rows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import1099MISCRows(benchmark::State &state) { FamilyImport(state, "1099MISC"); }
BENCHMARK(BM_Import1099MISCRows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import5498SARows(benchmark::State &state) { FamilyImport(state, "5498SA"); }
BENCHMARK(BM_Import5498SARows)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Import5498ESARows(benchmark::State &state) { FamilyImport(state, "5498ESA"); }
BENCHMARK(BM_Import5498ESARows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A workbook whose column B works out column A: `=A{r}+1` on each of its
// rows, as a writer that works nothing out leaves them (each result 0, the
// book asking to be worked out), read through the reader's helper as an
// import reads it. Counted: the rows handed on, the helper's peak
// (the largest child's), and the refusal's length where it is refused.
void BM_ReadFormulaBookXlsx(benchmark::State &state) {
  const int n = int(state.range(0));
  const QString path = QDir::temp().filePath(QStringLiteral("vantrel-formulas-%1.xlsx").arg(n));
  if (!QFile::exists(path)) {
    const QByteArray file = path.toUtf8();
    lxw_workbook *book = workbook_new(file.constData());
    lxw_worksheet *ws = workbook_add_worksheet(book, "S");
    for (int r = 0; r < n; ++r) {
      worksheet_write_number(ws, lxw_row_t(r), 0, double(r), nullptr);
      const QByteArray f = QStringLiteral("=A%1+1").arg(r + 1).toUtf8();
      worksheet_write_formula(ws, lxw_row_t(r), 1, f.constData(), nullptr);
    }
    workbook_close(book);
  }
  for (auto _ : state) {
    qint64 rows = 0;
    QString last;
    const sheet::ReadResult r = sheet::ReadSheet(path, QStringLiteral("S"), n, 2, [&](int, const QStringList &cells) {
      ++rows;
      last = cells.value(1);
    });
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["rows"] = double(rows);
    state.counters["helper_peak_mb"] = double(children.ru_maxrss) / 1024.0;
    state.counters["refused"] = r.ok() ? 0 : 1;
    state.counters["refusal_chars"] = double(r.error.size());
    if (!r.ok()) fprintf(stderr, "refused: %s\n", r.error.toUtf8().constData());
    else fprintf(stderr, "last row's B: %s\n", last.toUtf8().constData());
  }
}
BENCHMARK(BM_ReadFormulaBookXlsx)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Workbooks and last year's files are read by the helper beside the
// program; the benchmarks stand apart from the program folder.
const bool kHelperSet = [] {
  filereader::SetHelperProgram(QStringLiteral(VANTREL_FILEREADER));
  return true;
}();

int main(int argc, char **argv) { return bench::RunUnderWriteCheck(argc, argv); }
