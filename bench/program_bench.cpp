// The running program at N recipients, offscreen: started as its own start
// starts it (the same set-up, the main window loaded, shown and activated)
// on a program folder whose payer holds N payees (a W-2 for every odd one,
// a 1099-MISC for every even one, N/50 of last year's pool recipients, the
// country list filled), then used from its menus as a person would:
//
// - BM_ProgramSelection: Tax Forms, 1099-MISC; the payer typed and Enter
//   pressed (both lists filled), three picks in each list, a sort by last
//   name.
// - BM_ProgramReports: Reports, Run Payers & Recipients Reports; the summary
//   report, the payer picked (the recipient list), its popup opened and
//   scrolled to its end, the 1099-MISC form, then View to the preview's
//   first page.
// - BM_ProgramImportW2: File, Import Current Year Tax Forms, on a payer of
//   no payees; the payer picked, the W2 template, the count typed, Import
//   clicked, the workbook of N W-2 rows (street and ZIP, wages, the state)
//   chosen in the file prompt, the outcome's messages answered, the screen
//   closed. The workbook, like the fixture, is made by a process of its own
//   (`--make-book`) and kept in the temporary folder.
// - BM_ProgramImportW2Ods, ...Xls, ...Text (and ...XlsxAtXlsLimit, the
//   .xlsx at the .xls's rows): the same import of the same rows from each
//   kind of file (the .ods and .xls made from the .xlsx by LibreOffice, the
//   .xls at its limit of 65,535 rows; the text file
//   tab-delimited with a line of headings, chosen in the screen's text
//   option and loaded through its wizard), with the peak before the import
//   (`open_hwm_mb`), through it (`import_hwm_mb`) and what the process
//   holds once the screen is closed (`after_rss_mb`, after the import gave
//   back what it held, before the benchmark's own count of the W-2s).
// - BM_ProgramImportW2OneRefused: the .xlsx import of rows one of which
//   (the middle one, its SSN short of a digit) is refused: the rows are
//   staged and checked in the staging table rather than posted as read.
// - BM_ProgramImportW2Refused/N/road: rows every one of which is refused
//   and listed: road 0 an .xlsx whose rows each hold one wage that is no
//   amount, 1 the same rows as text, 2 text whose amounts are quoted, read
//   with the wizard's default qualifier ({none}), so every amount of every
//   row is refused with its quotes; road 3 the .xlsx of road 0 imported
//   twice, the second import measured. The user's file before, between and
//   after (`file_before_mb`, `file_first_mb`, `file_after_mb`: its pages,
//   `free_after_mb` of them free) is counted on every import.
// - BM_ProgramMasterPayers/N/W: Payers & Recipients, Manage Payers &
//   Recipients over N recipients, the payer chosen and his list scrolled
//   to its end, then a recipient's View/Edit and Save (W 1); W 0 the same
//   recipient's Save alone, his screen opened with no such window.
// - BM_ProgramStart/N: the program's start to its main window shown and
//   activated on the fixture of N payees (the whole-file check beside it);
//   `process_cpu_s` is every thread's, through the main window's close.
// - BM_ProgramRestore/N: File's Restore, on the empty fixture, of a backup
//   that is the fixture of N payees: the backup chosen in the file prompt,
//   checked and put in place, the message answered.
// - BM_ProgramRestoreCheckAlone/N: the Restore's floor beside the empty
//   backup's Restore: the engine's whole check of the same backup alone
//   (plain sqlite3 calls, the program's key, page size and cache; the key
//   derived before the count), no program code.
// - BM_ProgramBackup/N: File's Backup of the fixture of N payees: the
//   file closed and compacted, its copy written where the save prompt
//   says and proven whole, the message answered.
// - BM_ProgramImport1099MiscOverHeld/N/4: after the W-2s, the floor's
//   other half for the road where one recipient in ten moves: the moved
//   recipients' rewrite alone (MovedRewriteAlone), no import.
// - BM_ProgramImportW2OverHeld/N/6: after the W-2s, the Overwrite's
//   emptying of the payer's W-2s alone (EmptyingAlone), no import: beside
//   the same rows into an empty payer, what the Overwrite of them
//   (BM_ProgramImportW2Overwrite) must do more.
//
// TRACE_SQL=io lists each statement of the counted step that read or wrote
// over 50 of the file's pages, with its counts and the thread's CPU in it.
//
// QT_QPA_PLATFORM=xcb runs it on the X server of DISPLAY instead of
// offscreen. Memory is the whole process' peak resident set (VmHWM) after
// each step, from the program's start: nothing else ran in the process before it, as
// the fixture is made by a process of its own (`--make-fixture`) and kept
// in the temporary folder for the runs that follow. CPU is the program's
// thread's, from the kernel's schedstat; an import's user and system time,
// page faults and bytes read and written are counted beside it
// (StepUsage). BENCH_PAIR_FILE makes a CPU pair's counted steps start
// together (MeetPair).
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <ctime>
#include <unistd.h>
#include <sys/resource.h>
#include <memory>
#include <string>
#include <utility>

#include <sqlite3.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "app/program.h"
#include "benchbooks.h"
#include "benchmemory.h"
#include "benchpayer.h"
#include "benchphase.h"
#include "benchtrace.h"
#include "closedprompts.h"
#include "platform/sqlcursor.h"
#include "platform/sqlengine.h"
#include "platform/sqlfilekey.h"
#include "selectionsteps.h"
#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/richconst_database.h"
#include "data/ui/reportrunners.h"
#include "data/ui/rowlistview.h"
#include "data/statements.h"
#include "efile/referencerows.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "import/runimport.h"
#include "import/ui/frmdataimportprep.h"
#include "import/ui/frmimporttextfile.h"
#include "forms/table/table.h"
#include "payees/payeerecord.h"
#include "payees/ui/frmemployees.h"
#include "payees/ui/payeescreen.h"
#include "payers/payerrecord.h"
#include "payers/ui/frmmasterpayers.h"
#include "platform/filereader/client.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "platform/bulkjournal.h"
#include "data/dbbatch.h"
#include "previewwatch.h"
#include "reports/ui/frmprintcriteria.h"
#include "selection/frmdatalist.h"
#include "shell/frmmain.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

// TRACE_SQL=io: each statement of the counted work that read pages from
// the file (each deciphered) or wrote them, over 50 in all, with its counts,
// its time and the thread's CPU from its first step to its end (a
// statement run while another's rows are read is counted in both); the
// counts are the connection's, since the last statement. After each, the
// process's resident memory and its peak, the heap in use and the engine's
// own part of it (its page caches above all): what room a pass's cache has
// below the peak where it runs.
void TraceStatementPages() {
  sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
  int miss = 0, write = 0, most = 0;
  sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &miss, &most, 1);
  sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_WRITE, &write, &most, 1);
  sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, [](unsigned type, void *, void *p, void *x) {
    const double cpu = StatementCpuMs(type, p);
    if (cpu < 0) return 0;
    sqlite3 *d = sqlite3_db_handle(static_cast<sqlite3_stmt *>(p));
    int read = 0, written = 0, top = 0;
    sqlite3_db_status(d, SQLITE_DBSTATUS_CACHE_MISS, &read, &top, 1);
    sqlite3_db_status(d, SQLITE_DBSTATUS_CACHE_WRITE, &written, &top, 1);
    if (read + written <= 50) return 0;
    const struct mallinfo2 heap = mallinfo2();
    sqlite3_int64 engine = 0, engineMost = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &engine, &engineMost, 0);
    fprintf(stderr, "%8.1f ms %8.1f ms CPU read %6d written %6d  rss %5.1f peak %5.1f heap %5.1f engine %5.1f MB  %.300s\n",
            double(*static_cast<sqlite3_int64 *>(x)) / 1e6, cpu, read, written, ResidentMb(), HighWaterMb(),
            double(heap.uordblks + heap.hblkhd) / 1048576.0, double(engine) / 1048576.0,
            sqlite3_sql(static_cast<sqlite3_stmt *>(p)));
    return 0;
  }, nullptr);
}

// Under callgrind started with --instr-atstart=no, the counting begins at
// the measured import: the imports and the start before it run at full
// speed (their counts are not wanted). Nothing elsewhere. The trace of
// pages (TRACE_SQL=io) starts there too.
void CountFromHere() {
#if __has_include(<valgrind/callgrind.h>)
  CALLGRIND_START_INSTRUMENTATION;
#endif
  if (qgetenv("TRACE_SQL") == "io" && db().GetDBHandle()) TraceStatementPages();
}

QString FixturePath(int n) {
  return QDir::temp().filePath(QStringLiteral("vantrel-program-bench-%1.mdb").arg(n));
}

// The fixture's database, made in a process of its own.
int MakeFixture(const QString &path, int n) {
  QTemporaryDir dir;
  platform::useSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
  const QString work = dir.filePath(appinfo::kDatabaseFile);
  QFile::copy(QStringLiteral(VANTREL_BASE_DB), work);
  QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
  DBObj::Instance().DatabaseName(work);
  if (!DBObj::Instance().OpenDB()) return 1;
  InsertBenchPayer();
  const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
  {
    sql::Database &d = *db().GetDBHandle();
    sql::Transaction tx(d);
    for (int i = 1; i <= n; ++i) {
      const QString ssn = QStringLiteral("%1-%2-%3")
                              .arg(100 + i % 800, 3, 10, QLatin1Char('0'))
                              .arg(10 + i % 89, 2, 10, QLatin1Char('0'))
                              .arg(i % 10000, 4, 10, QLatin1Char('0'));
      const bool misc = i % 2 == 0;
      const QString first = QStringLiteral("First%1").arg(i % 97), last = QStringLiteral("Last%1").arg(i % 389);
      d.exec("INSERT INTO PERSON (CompanyID, PersID, SSN, FNAME, LNAME, NAME2, ADDRESS1, CITY, STATE, ZIP, CHKSSN, "
             "[1099MISC], W2) VALUES (1, ?, ?, ?, ?, '', '1 Elm', 'Dover', 'DE', '19901', -1, ?, ?)",
             {i, ssn, first, last, misc ? -1 : 0, misc ? 0 : -1});
      if (misc)
        d.exec("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, P_NAME, RENTS, "
               "NONEE_COM, FINISHED, VOID) VALUES (1, ?, '1', ?, ?, ?, 'Bench Payer', ?, '12.50', -1, '')",
               {i, ssn, first, last, QStringLiteral("%1.%2").arg(1000 + i % 5000).arg(i % 100, 2, 10, QLatin1Char('0'))});
      else
        d.exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, YEAR) VALUES (1, ?, '1', ?, 'X')", {i, ssn});
    }
    InsertRecipientPool(d, n);
    // The prior-year search settled, as on every start after the first.
    d.exec("INSERT INTO PriorVersionLocation VALUES ('NoName', 'Location', 'None Found')");
    tx.commit();
  }
  if (!efile::FillSSACountry()) return 1;
  DBObj::DestroyInstance();
  QFile::remove(path);
  return QFile::copy(work, path) ? 0 : 1;
}

// The program folder of one run: the fixture's database and settings of
// its own.
struct ProgramFolder {
  QTemporaryDir dir;
  bool ready = false;
  explicit ProgramFolder(int n) {
    const QString fixture = FixturePath(n);
    if (!QFile::exists(fixture)) {
      QProcess maker;
      maker.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--make-fixture"), fixture, QString::number(n)});
      if (!maker.waitForFinished(600000) || maker.exitCode() != 0) return;
    }
    const QString path = dir.filePath(appinfo::kDatabaseFile);
    if (!QFile::copy(fixture, path)) return;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    platform::useSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    platform::setProgramFolder(dir.path());
    // The report layouts the program folder ships.
    richconst::SetReportFolder(QStringLiteral(VANTREL_REPORTS_DIR));
    ready = true;
  }
};


// The main window as the program's start opens it.
std::unique_ptr<frmMain> StartMainWindow() {
  auto main = std::make_unique<frmMain>();
  if (!main->MDIForm_Load()) return nullptr;
  main->showMaximized();
  QApplication::processEvents();
  main->MDIForm_Activate();
  QApplication::processEvents();
  return main;
}

bool Trigger(frmMain &main, const char *name) {
  QAction *action = main.findChild<QAction *>(QString::fromLatin1(name));
  if (!action || !action->isEnabled()) return false;
  action->trigger();
  QApplication::processEvents();
  return true;
}

void Choose(QComboBox *box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
  QApplication::processEvents();
}

void BM_ProgramSelection(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder folder(n);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    auto main = StartMainWindow();
    if (!main) {
      state.SkipWithError("the main window did not load");
      break;
    }
    state.counters["start_hwm_mb"] = HighWaterMb();
    if (!Trigger(*main, "mnu1099MISC") || !frmDataList::Loaded()) {
      state.SkipWithError("the selection window did not open");
      break;
    }
    frmDataList *w = frmDataList::Loaded();
    state.counters["open_hwm_mb"] = HighWaterMb();
    auto *upper = w->findChild<QListView *>(QStringLiteral("lstEmployee"));
    auto *lower = w->findChild<QListView *>(QStringLiteral("lstFinishedW2"));
    const Phase payer = Timed([&] { TypeBenchPayer(w); });
    const int upperRows = upper->model()->rowCount(), lowerRows = lower->model()->rowCount();
    if (upperRows != n / 2 + n / 50 || lowerRows != n / 2) {
      fprintf(stderr, "listed %d + %d\n", upperRows, lowerRows);
      state.SkipWithError("the lists are not full");
      break;
    }
    state.counters["payer_s"] = payer.wall;
    state.counters["payer_cpu_s"] = payer.cpu;
    state.counters["payer_hwm_mb"] = HighWaterMb();
    EngineCounters(state, "payer");
    Phase picks;
    for (QListView *list : {upper, lower})
      for (int row : {3, list->model()->rowCount() / 2, list->model()->rowCount() - 2}) {
        const Phase p = Timed([&] { ClickRow(list, row); });
        picks.cpu = std::max(picks.cpu, p.cpu);
      }
    const Phase sort = Timed([&] { SortByLastName(w); });
    state.counters["pick_cpu_s"] = picks.cpu;
    state.counters["sort_cpu_s"] = sort.cpu;
    state.counters["peak_hwm_mb"] = HighWaterMb();
    frmDataList::Unload();
    QApplication::processEvents();
    main.reset();
    DBObj::DestroyInstance();
  }
}
BENCHMARK(BM_ProgramSelection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ProgramReports(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder folder(n);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    auto main = StartMainWindow();
    if (!main) {
      state.SkipWithError("the main window did not load");
      break;
    }
    state.counters["start_hwm_mb"] = HighWaterMb();
    reports_ui::frmPrintCriteria *w = nullptr;
    if (!Trigger(*main, "mnuPayerInfo") || !(w = reports_ui::frmPrintCriteria::Loaded())) {
      state.SkipWithError("the reports screen did not open");
      break;
    }
    state.counters["open_hwm_mb"] = HighWaterMb();
    Choose(w->cboReports, w->cboReports->findText(QStringLiteral("Summary Report")));
    const Phase payer = Timed([&] { Choose(w->cboPayer, w->cboPayer->findData(1)); });
    state.counters["payer_s"] = payer.wall;
    state.counters["payer_cpu_s"] = payer.cpu;
    state.counters["payer_hwm_mb"] = HighWaterMb();
    EngineCounters(state, "payer");
    // The recipient box's popup opened and dragged to its end, and closed.
    const Phase popup = Timed([&] { w->cboRecipient->showPopup(); });
    const Phase scroll = Timed([&] {
      QScrollBar *bar = w->cboRecipient->view()->verticalScrollBar();
      for (int i = 1; i <= 20; ++i) {
        bar->setValue(bar->maximum() / 20 * i);
        QApplication::processEvents();
      }
      w->cboRecipient->hidePopup();
    });
    state.counters["popup_cpu_s"] = popup.cpu;
    state.counters["scroll_cpu_s"] = scroll.cpu;
    state.counters["listed"] = w->cboRecipient->model()->rowCount();
    Choose(w->cboRecipient, 0);
    Choose(w->cboTaxForms, w->cboTaxForms->findText(QStringLiteral("1099-MISC")));
    if (!w->cmdPreview->isEnabled()) {
      state.SkipWithError("View is not offered");
      break;
    }
    PreviewWatch watch;
    double firstCpu = 0;
    const SchedTimes before = SchedTimes::Now();
    watch.atFirst = [&] { firstCpu = SchedTimes::Now().running - before.running; };
    watch.start();
    w->cmdPreview->click();
    watch.stop();
    state.counters["first_page_s"] = watch.firstPage;
    state.counters["first_page_cpu_s"] = firstCpu;
    state.counters["peak_hwm_mb"] = HighWaterMb();
    main.reset();
    DBObj::DestroyInstance();
  }
}
BENCHMARK(BM_ProgramReports)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A recipient's Save and what it leaves to the event loop (the windows
// shown again painted), counted alone under callgrind by its name.
[[gnu::noinline]] void TimedRecipientSave(QPushButton *save) {
  QTest::mouseClick(save, Qt::LeftButton);
  QApplication::processEvents();
}

// Payers & Recipients, Manage Payers & Recipients, over N recipients: the
// payer chosen (his list shown), the list scrolled to its end in twenty
// steps, then a recipient in the middle of it opened by View/Edit, his
// street typed anew and Save clicked (W 1). W 0 is the save alone: the
// same recipient's screen opened as the window opens it, with no window
// listing his payer's recipients, each from an emptied engine cache. The
// peaks: the window with its list
// (`list_hwm_mb`), through the save (`peak_hwm_mb`); `save_cpu_s` the
// save's CPU, `TimedRecipientSave` its instructions.
void BM_ProgramMasterPayers(benchmark::State &state) {
  const int n = int(state.range(0));
  const bool window = state.range(1) != 0;
  for (auto _ : state) {
    ProgramFolder folder(n);
    auto main = folder.ready ? StartMainWindow() : nullptr;
    if (!main) {
      state.SkipWithError("the program did not start");
      break;
    }
    state.counters["start_hwm_mb"] = HighWaterMb();
    const int persId = n / 2 + 1;
    if (window) {
      frmMasterPayers *m = nullptr;
      if (!Trigger(*main, "mnuMasterFiles") || !(m = frmMasterPayers::Loaded())) {
        state.SkipWithError("the window did not open");
        break;
      }
      const Phase payer = Timed([&] { Choose(m->cboCompany, m->cboCompany->findData(1)); });
      state.counters["payer_cpu_s"] = payer.cpu;
      state.counters["list_hwm_mb"] = HighWaterMb();
      if (m->lstEmployee->count() != n) {
        fprintf(stderr, "listed %d\n", m->lstEmployee->count());
        state.SkipWithError("the list is not full");
        break;
      }
      QScrollBar *bar = m->lstEmployee->verticalScrollBar();
      for (int i = 1; i <= 20; ++i) {
        bar->setValue(bar->maximum() / 20 * i);
        QApplication::processEvents();
      }
      state.counters["scrolled_hwm_mb"] = HighWaterMb();
      const int row = int(m->lstEmployee->model()->match(m->lstEmployee->model()->index(0, 0), Qt::UserRole, persId, 1,
                                                         Qt::MatchExactly)
                              .value(0)
                              .row());
      m->lstEmployee->setCurrentRow(row);
      m->lstEmployee_Click();
    }
    bool saved = false;
    Phase save;
    QTimer::singleShot(0, [&] {
      auto *w = qobject_cast<payees_ui::frmEmployees *>(QApplication::activeModalWidget());
      if (!w) return;
      w->txtAddress1->selectAll();
      QTest::keyClicks(w->txtAddress1, QStringLiteral("2 Oak Ave"));
      // Both roads save from the same engine cache, none: the window's list
      // read shrinks the cache to what a pass needs (its memory), so its
      // pages are read again by the save, as they would be after any long read.
      if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
      CountFromHere();
      save = Timed([&] { TimedRecipientSave(w->cmdSave); });
      saved = true;
      if (QApplication::activeModalWidget() == w) w->close();
    });
    if (window) {
      frmMasterPayers::Loaded()->cmdRecipientEdit->click();
    } else {
      payees_ui::OpenPayeeScreen(1, persId, {}, main.get());
    }
    QApplication::processEvents();
    const QString street =
        db().GetDBHandle()->scalar("SELECT ADDRESS1 FROM PERSON WHERE CompanyID = 1 AND PersID = ?", {persId}).toString();
    if (!saved || street != QLatin1String("2 Oak Ave")) {
      fprintf(stderr, "saved %d, street \"%s\"\n", int(saved), street.toUtf8().constData());
      state.SkipWithError("the recipient was not saved");
      break;
    }
    state.counters["save_s"] = save.wall;
    state.counters["save_cpu_s"] = save.cpu;
    state.counters["peak_hwm_mb"] = HighWaterMb();
    state.counters["after_rss_mb"] = ResidentMb();
    main.reset();
    DBObj::DestroyInstance();
  }
}
BENCHMARK(BM_ProgramMasterPayers)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// XlsxOneRefused: the .xlsx's rows, the one in the middle with an SSN
// short of a digit, which the import refuses and lists. XlsxRefused and
// TextRefused: every row's wages no amount; TextQuoted: every amount in
// quotes, which the wizard's default qualifier leaves in the cell.
// XlsxOneRenamed: the .xlsx's rows, the one in the middle under another
// first name, which an import over the same W-2s refuses as his TIN's
// held recipient's.
enum class BookKind { Xlsx, Ods, Xls, Text, XlsxOneRefused, XlsxOneRenamed, XlsxRefused, TextRefused, TextQuoted };

bool IsText(BookKind kind) {
  return kind == BookKind::Text || kind == BookKind::TextRefused || kind == BookKind::TextQuoted;
}

const char *Extension(BookKind kind) {
  switch (kind) {
    case BookKind::Ods: return "ods";
    case BookKind::Xls: return "xls";
    case BookKind::Text:
    case BookKind::TextRefused:
    case BookKind::TextQuoted: return "txt";
    case BookKind::Xlsx:
    case BookKind::XlsxOneRefused:
    case BookKind::XlsxOneRenamed:
    case BookKind::XlsxRefused: break;
  }
  return "xlsx";
}

QString BookPath(int rows, BookKind kind = BookKind::Xlsx) {
  const QString suffix = kind == BookKind::XlsxOneRefused                                     ? QStringLiteral("-refused")
                         : kind == BookKind::XlsxOneRenamed                                   ? QStringLiteral("-renamed")
                         : kind == BookKind::XlsxRefused || kind == BookKind::TextRefused ? QStringLiteral("-allrefused")
                         : kind == BookKind::TextQuoted                                     ? QStringLiteral("-quoted")
                                                                                            : QString();
  return QDir::temp().filePath(QStringLiteral("vantrel-program-bench-w2s-%1%2.%3")
                                   .arg(rows)
                                   .arg(suffix)
                                   .arg(QLatin1String(Extension(kind))));
}

// The row of `rows` that the refused workbook's SSN is short in.
int RefusedRow(int rows) { return rows / 2 + 1; }

// The W-2 rows' amounts (their columns as W2Cell gives them).
bool AmountCell(int c) { return c == 11 || c == 12 || c == 13 || c == 15; }

// A cell of the rows of `kind`: every row refused where the kind says.
QString KindCell(BookKind kind, int r, int c) {
  if ((kind == BookKind::XlsxRefused || kind == BookKind::TextRefused) && c == 11) return QStringLiteral("52,000.5O");
  if (kind == BookKind::TextQuoted && AmountCell(c)) return u'"' + W2Cell(r, c) + u'"';
  return W2Cell(r, c);
}

// The rows stored by an import of the rows of `kind`.
int StoredOf(BookKind kind, int rows) {
  switch (kind) {
    case BookKind::XlsxOneRefused:
    case BookKind::XlsxOneRenamed: return rows - 1;
    case BookKind::XlsxRefused:
    case BookKind::TextRefused:
    case BookKind::TextQuoted: return 0;
    default: return rows;
  }
}

// The W-2 rows of `rows` lines as a tab-delimited text file, its first line
// the headings, the cells as the workbook holds them.
bool MakeText(const QString &path, int rows, BookKind kind) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray line;
  for (int r = 0; r <= rows; ++r) {
    line.clear();
    for (int c = 0; c < kW2SheetColumns; ++c) {
      if (c > 0) line += '\t';
      line += (r == 0 ? UnnamedHeading(c) : KindCell(kind, r, c)).toUtf8();
    }
    line += '\n';
    if (f.write(line) != line.size()) return false;
  }
  return true;
}

// The W-2 workbook of `rows` rows, made by a process of its own (the
// workbook's writer holds every cell until it closes); an .ods or .xls is
// the .xlsx saved again by LibreOffice, as a user's own program would.
bool EnsureBook(int rows, BookKind kind = BookKind::Xlsx) {
  const QString path = BookPath(rows, kind);
  if (QFile::exists(path)) return true;
  if (IsText(kind))
    return MakeText(path + QStringLiteral(".part"), rows, kind) && QFile::rename(path + QStringLiteral(".part"), path);
  if (kind != BookKind::Xlsx && kind != BookKind::XlsxOneRefused && kind != BookKind::XlsxOneRenamed &&
      kind != BookKind::XlsxRefused) {
    if (!EnsureBook(rows)) return false;
    // A profile of its own, at a path without spaces (it is given as a URL).
    QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("vantrel-bench-office-XXXXXX")));
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("-env:UserInstallation=%1").arg(QUrl::fromLocalFile(profile.path()).toString()),
                  QStringLiteral("--convert-to"),
                  QLatin1String(Extension(kind)), QStringLiteral("--outdir"), QDir::tempPath(), BookPath(rows)});
    return office.waitForFinished(1800000) && QFile::exists(path);
  }
  QProcess maker;
  maker.start(QCoreApplication::applicationFilePath(),
              {kind == BookKind::XlsxOneRefused   ? QStringLiteral("--make-book-refused")
               : kind == BookKind::XlsxOneRenamed ? QStringLiteral("--make-book-renamed")
               : kind == BookKind::XlsxRefused  ? QStringLiteral("--make-book-allrefused")
                                                : QStringLiteral("--make-book"),
               path, QString::number(rows)});
  return maker.waitForFinished(600000) && maker.exitCode() == 0 && QFile::exists(path);
}

// The file prompt answered with the workbook, every message with OK (and
// kept, to tell what the screen said), a choice with its button `choice`
// where one is given (the first: Overwrite, asked of a payer with returns).
class BookPrompts : public prompt::Handler {
 public:
  explicit BookPrompts(QString path, int choice = -1) : path_(std::move(path)), choice_(choice) {}
  prompt::Reply ask(const prompt::Request &request) override {
    prompt::Reply r;
    if (request.kind == prompt::Kind::OpenFile || request.kind == prompt::Kind::SaveFile) {
      r.text = path_;
      ++files;
    } else {
      if (request.kind == prompt::Kind::Choice && choice_ >= 0) r.answer = choice_;
      messages << request.text;
    }
    return r;
  }
  // The next file asked for, and the button of the choices after it.
  void Next(QString path, int choice) {
    path_ = std::move(path);
    choice_ = choice;
  }
  int files = 0;
  QStringList messages;

 private:
  QString path_;
  int choice_;
};

// The prompts every benchmark answers as if closed.
ClosedPrompts &Closed() {
  static ClosedPrompts closed;
  return closed;
}

// A handler of the prompts for as long as the scope lives.
struct PromptsScope {
  explicit PromptsScope(prompt::Handler &h) { prompt::setHandler(&h); }
  ~PromptsScope() { prompt::setHandler(&Closed()); }
  PromptsScope(const PromptsScope &) = delete;
  PromptsScope &operator=(const PromptsScope &) = delete;
};

// The whole process' CPU time (every thread of it) and that of the helper
// processes it waited for (the workbook's reader), in seconds.
struct ProcessCpu {
  double self = 0, children = 0;
  static ProcessCpu Now() {
    rusage s{}, c{};
    getrusage(RUSAGE_SELF, &s);
    getrusage(RUSAGE_CHILDREN, &c);
    const auto seconds = [](const rusage &u) {
      return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    return {seconds(s), seconds(c)};
  }
};

// The counted step's main thread apart: its user and system time, the page
// faults it took and the times the kernel took its CPU from it, and the
// bytes the process read and wrote through read and write calls (its file,
// its journals, its temporary files): a step whose CPU is over its
// instructions shows here whether the kernel's work moved or its own.
struct StepUsage {
  ThreadUsage thread;
  double read = 0, written = 0;
  static StepUsage Now() { return {ThreadUsage::Now(), ReadMb(), WrittenMb()}; }
  void Count(benchmark::State &state, const char *step, const StepUsage &before) const {
    const ThreadUsage u = thread.since(before.thread);
    const std::string s(step);
    state.counters[s + "_user_s"] = u.user;
    state.counters[s + "_sys_s"] = u.sys;
    state.counters[s + "_minflt"] = double(u.minorFaults);
    state.counters[s + "_nivcsw"] = double(u.involuntary);
    state.counters[s + "_read_mb"] = read - before.read;
    state.counters[s + "_written_mb"] = written - before.written;
  }
};

// A CPU pair's processes (a held road and its floor, bench/goals.sh) start
// at the same moment, but a held road's counted step follows an import of
// its own that its floor does not make: left alone, the floor's step runs
// beside the road's first import and the road's step beside none of its
// pair, each under another load of the machine. With BENCH_PAIR_FILE set,
// the road (BENCH_PAIR_ROLE=lead) makes that file as its counted step
// starts and the pair's other processes (follow) wait for it before their
// own, so the steps share the machine at the same moment. `step_at_s` is
// when the step started (seconds of the epoch), to show that they did.
void MeetPair(benchmark::State &state) {
  const QString file = qEnvironmentVariable("BENCH_PAIR_FILE");
  if (!file.isEmpty()) {
    if (qgetenv("BENCH_PAIR_ROLE") == "lead") {
      QFile mark(file);
      if (mark.open(QIODevice::WriteOnly)) mark.close();
    } else {
      // Not longer than a road's first import could take.
      QElapsedTimer waited;
      waited.start();
      while (!QFile::exists(file) && waited.elapsed() < 180000) usleep(2000);
    }
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  state.counters["step_at_s"] = double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

qint64 Count(const char *query) {
  sqlite3_stmt *st = nullptr;
  sqlite3_prepare_v2(sql::Engine::handle(*db().GetDBHandle()), query, -1, &st, nullptr);
  const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_finalize(st);
  return n;
}

// The user's file as it stands (its pages, the free ones among them), in MB.
double FileMb() { return double(Count("PRAGMA page_count") * Count("PRAGMA page_size")) / 1e6; }

// With `overwrite`, the rows are imported twice, the second time over the
// payer's own returns and recipients (the screen's Overwrite), and the
// peak is the second import's. With `add`, the payer holds one W-2 of a
// TIN the rows do not name, and the rows are added to it (the screen's
// Add): the road of a second batch.
void ProgramImport(benchmark::State &state, BookKind kind, bool overwrite = false, bool add = false) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    if (!EnsureBook(n, kind)) {
      state.SkipWithError("no workbook");
      break;
    }
    ProgramFolder folder(0);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    auto main = StartMainWindow();
    if (!main) {
      state.SkipWithError("the main window did not load");
      break;
    }
    if (add) {
      sqlite3 *h = sql::Engine::handle(*db().GetDBHandle());
      const work::FactWriter arranging(work::Scope::Arranging);  // the bench arranges its file, the payers' and recipients' facts among it
      if (sqlite3_exec(h,
                       "INSERT INTO PERSON (CompanyID, PersID, SSN, CHKSSN, FNAME, LNAME, NAMELIST, ADDRESS1, CITY, "
                       "STATE, ZIP, W2) VALUES (1, 1, '999-00-0001', -1, 'Held', 'Lee', 'Lee, Held', '1 Elm', 'Dover', "
                       "'DE', '19901', -1); INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, WAGES, YEAR, VOID) "
                       "VALUES (1, 1, '1', '999-00-0001', '10.00', 'X', '')",
                       nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("the held W-2 was not stored");
        break;
      }
    }
    state.counters["start_hwm_mb"] = HighWaterMb();
    state.counters["file_before_mb"] = FileMb();
    BookPrompts prompts(BookPath(n, kind), overwrite ? 0 : add ? 1 : -1);
    const PromptsScope answering(prompts);
    // The screen is modal: it is used from its own event loop.
    bool opened = false;
    QString panel;
    Phase import;
    ProcessCpu cpu;
    QTimer::singleShot(0, [&] {
      auto *w = qobject_cast<imports_ui::frmDataImportPrep *>(QApplication::activeModalWidget());
      if (!w) return;
      opened = true;
      state.counters["open_hwm_mb"] = HighWaterMb();
      QComboBox *payer = w->cboCompany;
      payer->setFocus();
      QTest::keyClick(payer, Qt::Key_Down);
      if (w->PayerKey() == 0) {
        payer->setCurrentIndex(payer->findData(1));
        w->cboCompany_Click();
      }
      w->cboTaxForm->setCurrentIndex(w->cboTaxForm->findText(QStringLiteral("W2")));
      w->cboTaxForm_Click();
      if (IsText(kind)) {
        w->optASCII->click();
        // The text file's wizard, once it is shown: tab-delimited, its first
        // line the headings.
        auto *poll = new QTimer(w);
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
          auto *wizard = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
          if (!wizard) return;
          poll->stop();
          poll->deleteLater();
          wizard->optDelimiter[0]->click();
          if (!wizard->chkFirstRow->isChecked()) wizard->chkFirstRow->click();
          QTest::mouseClick(wizard->cmdFinish, Qt::LeftButton);
        });
        poll->start();
      }
      w->txtExcelRecord->clear();
      QTest::keyClicks(w->txtExcelRecord, QString::number(n));
      if (overwrite) {
        const Phase first = Timed([&] { QTest::mouseClick(w->cmdImport, Qt::LeftButton); });
        state.counters["first_cpu_s"] = first.cpu;
        state.counters["first_hwm_mb"] = HighWaterMb();
        state.counters["file_first_mb"] = FileMb();
        ResetHighWater();
      }
      MeetPair(state);
      const ProcessCpu before = ProcessCpu::Now();
      const StepUsage usage = StepUsage::Now();
      CountFromHere();
      import = Timed([&] { QTest::mouseClick(w->cmdImport, Qt::LeftButton); });
      StepUsage::Now().Count(state, "import", usage);
      const ProcessCpu after = ProcessCpu::Now();
      cpu = {after.self - before.self, after.children - before.children};
      panel = w->SSPanel->text();
      state.counters["import_hwm_mb"] = HighWaterMb();
      QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    });
    if (!Trigger(*main, "mnuImportCurrentYear") || !opened) {
      state.SkipWithError("the import screen did not open");
      break;
    }
    // What the program holds once the screen is closed, before the count
    // below reads pages of its own.
    QApplication::processEvents();
    const double afterRss = ResidentMb();
    const qint64 stored = Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1");
    if (prompts.files != (overwrite ? 2 : 1) || stored != StoredOf(kind, n) + (add ? 1 : 0)) {
      fprintf(stderr, "%lld W-2s stored, %d files asked for; the screen said \"%s\"\n", stored, prompts.files,
              panel.toUtf8().constData());
      for (const QString &m : prompts.messages) fprintf(stderr, "  message: %s\n", m.toUtf8().constData());
      // The first rows the import refused, and why.
      sqlite3_stmt *st = nullptr;
      sqlite3_prepare_v2(sql::Engine::handle(*db().GetDBHandle()),
                         "SELECT SSN, NOTES FROM TempPayeeErr ORDER BY rowid LIMIT 5", -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW)
        fprintf(stderr, "  refused: %s: %s\n", reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
      sqlite3_finalize(st);
      state.SkipWithError("the rows were not imported");
      break;
    }
    state.counters["import_s"] = import.wall;
    state.counters["import_cpu_s"] = import.cpu;
    state.counters["process_cpu_s"] = cpu.self;
    state.counters["reader_cpu_s"] = cpu.children;
    state.counters["messages"] = double(prompts.messages.size());
    EngineCounters(state, "import");
    state.counters["peak_hwm_mb"] = HighWaterMb();
    state.counters["after_rss_mb"] = afterRss;
    state.counters["file_after_mb"] = FileMb();
    state.counters["free_after_mb"] = double(Count("PRAGMA freelist_count") * Count("PRAGMA page_size")) / 1e6;
    main.reset();
    DBObj::DestroyInstance();
  }
}
void BM_ProgramImportW2(benchmark::State &state) { ProgramImport(state, BookKind::Xlsx); }
BENCHMARK(BM_ProgramImportW2)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2Ods(benchmark::State &state) { ProgramImport(state, BookKind::Ods); }
BENCHMARK(BM_ProgramImportW2Ods)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2Xls(benchmark::State &state) { ProgramImport(state, BookKind::Xls); }
BENCHMARK(BM_ProgramImportW2Xls)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2XlsxAtXlsLimit(benchmark::State &state) { ProgramImport(state, BookKind::Xlsx); }
BENCHMARK(BM_ProgramImportW2XlsxAtXlsLimit)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2Text(benchmark::State &state) { ProgramImport(state, BookKind::Text); }
BENCHMARK(BM_ProgramImportW2Text)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2OneRefused(benchmark::State &state) { ProgramImport(state, BookKind::XlsxOneRefused); }
BENCHMARK(BM_ProgramImportW2OneRefused)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2Refused(benchmark::State &state) {
  constexpr BookKind kRoads[] = {BookKind::XlsxRefused, BookKind::TextRefused, BookKind::TextQuoted,
                                 BookKind::XlsxRefused};
  ProgramImport(state, kRoads[state.range(1)], state.range(1) == 3);
}
BENCHMARK(BM_ProgramImportW2Refused)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
void BM_ProgramImportW2Overwrite(benchmark::State &state) { ProgramImport(state, BookKind::Xlsx, true); }
BENCHMARK(BM_ProgramImportW2Overwrite)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_ProgramImportW2Add(benchmark::State &state) { ProgramImport(state, BookKind::Xlsx, false, true); }
BENCHMARK(BM_ProgramImportW2Add)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The main window's start, apart for callgrind's toggle.
__attribute__((noinline)) std::unique_ptr<frmMain> TimedStart() { return StartMainWindow(); }

void BM_ProgramStart(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder folder(n);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    state.counters["file_mb"] = double(QFileInfo(folder.dir.filePath(appinfo::kDatabaseFile)).size()) / 1e6;
    const ProcessCpu before = ProcessCpu::Now();
    std::unique_ptr<frmMain> main;
    const Phase start = Timed([&] { main = TimedStart(); });
    const ProcessCpu shown = ProcessCpu::Now();
    if (!main) {
      state.SkipWithError("the main window did not load");
      break;
    }
    state.counters["start_s"] = start.wall;
    state.counters["start_cpu_s"] = start.cpu;
    state.counters["shown_process_cpu_s"] = shown.self - before.self;
    main.reset();
    DBObj::DestroyInstance();
    // With the whole-file check beside the window, ended or let go.
    state.counters["process_cpu_s"] = ProcessCpu::Now().self - before.self;
    state.counters["peak_hwm_mb"] = HighWaterMb();
  }
}
BENCHMARK(BM_ProgramStart)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One File step, Backup or Restore, on the main window started over the
// folder in place, its file prompt answered by `file`: counted from the
// step's call to its end, "<what>_s", "<what>_cpu_s" and the backup's size
// beside the process's CPU and peak. False, with the step's words on
// stderr and `failed` as the run's error, where what it told is not what it
// tells when it has done its work.
bool RunFileStep(benchmark::State &state, const QString &file, void (*step)(), const char *what, const char *failed,
                 bool (*done)(const QStringList &told), bool fileOfItsOwnSalt = false) {
  auto main = StartMainWindow();
  if (!main) {
    state.SkipWithError("the main window did not load");
    return false;
  }
  // A backup the program made has a salt of its own, whose key no open of
  // the working file derived; the empty fixture's backup is a copy of the
  // very file in use, so the key its open kept would serve it: let that go.
  if (fileOfItsOwnSalt) sql::FileKey::forgetDerived();
  BookPrompts prompts(file);
  const PromptsScope answering(prompts);
  const ProcessCpu before = ProcessCpu::Now();
  CountFromHere();
  const Phase timed = Timed(step);
  const ProcessCpu after = ProcessCpu::Now();
  if (prompts.files != 1 || !done(prompts.messages)) {
    for (const QString &m : prompts.messages) fprintf(stderr, "  message: %s\n", m.toUtf8().constData());
    state.SkipWithError(failed);
    return false;
  }
  state.counters["backup_mb"] = double(QFileInfo(file).size()) / 1e6;
  state.counters[std::string(what) + "_s"] = timed.wall;
  state.counters[std::string(what) + "_cpu_s"] = timed.cpu;
  state.counters["process_cpu_s"] = after.self - before.self;
  state.counters["peak_hwm_mb"] = HighWaterMb();
  main.reset();
  DBObj::DestroyInstance();
  return true;
}

// The Restore itself, apart for callgrind's toggle.
__attribute__((noinline)) void TimedRestore() { richconst::RestoreDatabase(); }

void BM_ProgramRestore(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder backup(n);  // made first: its fixture, copied as the backup
    if (!backup.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    const QString kept = backup.dir.filePath(QStringLiteral("backup.bkp"));
    if (!QFile::rename(backup.dir.filePath(appinfo::kDatabaseFile), kept)) {
      state.SkipWithError("no backup");
      break;
    }
    ProgramFolder folder(0);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    if (!RunFileStep(state, kept, TimedRestore, "restore", "the backup was not restored", [](const QStringList &told) {
          return told.size() == 1 && told.first().startsWith(QStringLiteral("The database has been restored"));
        }, true))
      break;
  }
}
BENCHMARK(BM_ProgramRestore)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The engine's whole check of a backup alone, apart for callgrind's toggle:
// the one statement, on a connection whose key is already derived.
__attribute__((noinline)) QByteArray TimedWholeCheckAlone(sqlite3 *h) {
  QByteArray result;
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    result = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
  else
    result = sqlite3_errmsg(h);
  sqlite3_finalize(st);
  return result;
}

// The Restore's floor beside its empty backup's: the engine's whole check
// of the same backup by plain sqlite3 calls, keyed as the program keys it,
// its page size found as the program's open finds it, its first read (the
// key's one derivation, which the Restore of an empty backup pays too)
// before the count, and the 64 MB cache the program's check reads in.
void BM_ProgramRestoreCheckAlone(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder backup(n);
    if (!backup.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    const QString path = backup.dir.filePath(appinfo::kDatabaseFile);
    const QByteArray key = appinfo::DatabasePassword();
    sqlite3 *h = nullptr;
    int pageSize = 0;
    const Phase open = Timed([&] {
      if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
          sqlite3_key(h, key.constData(), int(key.size())) != SQLITE_OK)
        return;
      for (const int size : {sql::Database::kPageSize, sql::Database::kOldPageSize}) {
        const QByteArray set = "PRAGMA cipher_page_size = " + QByteArray::number(size);
        if (sqlite3_exec(h, set.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
          pageSize = size;
          break;
        }
      }
      sqlite3_exec(h, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    });
    if (!pageSize) {
      sqlite3_close_v2(h);
      state.SkipWithError("the backup does not open with the program's key");
      break;
    }
    CountFromHere();
    QByteArray result;
    const Phase check = Timed([&] { result = TimedWholeCheckAlone(h); });
    int misses = 0, most = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &misses, &most, 0);
    sqlite3_close_v2(h);
    if (result != "ok") {
      fprintf(stderr, "  check: %s\n", result.constData());
      state.SkipWithError("the backup is not whole");
      break;
    }
    state.counters["backup_mb"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["page_size"] = pageSize;
    state.counters["pages_read"] = misses;
    state.counters["open_cpu_s"] = open.cpu;
    state.counters["check_s"] = check.wall;
    state.counters["check_cpu_s"] = check.cpu;
    state.counters["peak_hwm_mb"] = HighWaterMb();
  }
}
BENCHMARK(BM_ProgramRestoreCheckAlone)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The Backup itself, apart for callgrind's toggle.
__attribute__((noinline)) void TimedBackup() { richconst::BackupDatabase(); }

void BM_ProgramBackup(benchmark::State &state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    ProgramFolder folder(n);
    if (!folder.ready) {
      state.SkipWithError("no fixture");
      break;
    }
    const QString made = folder.dir.filePath(QStringLiteral("made.bkp"));
    if (!RunFileStep(state, made, TimedBackup, "backup", "no backup was made", [](const QStringList &told) {
          return !told.isEmpty() && told.last().contains(QStringLiteral("database has been saved as"));
        }))
      break;
  }
}
BENCHMARK(BM_ProgramBackup)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The 1099-MISC workbook of `rows` rows naming the W-2 workbook's people,
// every tenth abroad at another address (`moved`) or each at the address
// the W-2 rows give him, made by a process of its own.
QString MiscBookPath(int rows, bool moved = true) {
  return QDir::temp().filePath(
      QStringLiteral("vantrel-program-bench-misc%1-%2.xlsx").arg(moved ? QString() : QStringLiteral("-home")).arg(rows));
}
bool EnsureMiscBook(int rows, bool moved = true) {
  const QString path = MiscBookPath(rows, moved);
  if (QFile::exists(path)) return true;
  QProcess maker;
  maker.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(moved ? "--make-book-misc" : "--make-book-misc-home"), path, QString::number(rows)});
  return maker.waitForFinished(600000) && maker.exitCode() == 0 && QFile::exists(path);
}
int MakeMiscBook(const QString &path, int rows, bool moved) {
  const imports::ImportType *type = imports::FindImportType(QStringLiteral("1099MISC"));
  if (!type || !type->module()) return 1;
  const imports::ModuleDef &m = *type->module();
  std::vector<QString> names(std::size_t(m.sheetColumns));
  for (const imports::StageColumn &c : m.columns)
    if (c.sheet > 0) names[std::size_t(c.sheet - 1)] = c.name;
  MakeBook(path + QStringLiteral(".part"), type->sheet.toUtf8().constData(), m.sheetColumns,
           [&](int r, int c) { return MiscCellOf(r, names[std::size_t(c)], moved); }, rows);
  return QFile::rename(path + QStringLiteral(".part"), path) ? 0 : 1;
}

// The moved recipients' rewrite alone, the floor of the 1099-MISC import
// over the same people's W-2s beside the import into an empty payer: what
// that import must write of the one recipient in ten who moved abroad, and
// no more. Their rows are found first (MovedRows, not counted: the import
// into an empty payer looks every TIN up too); then in one unit through
// the program's connection (its cipher, its write check), under the
// import's journal and page cache as the import writes them, each moved
// recipient's PERSON row is given his new address by its rowid and each of
// his W-2s its copies of his street and city line by its rowid
// (MovedRewriteAlone, counted). `rewrite_cpu_s` its CPU.
struct MovedRows {
  std::vector<qint64> persons, w2s;
};
MovedRows FindMovedRows(int n) {
  MovedRows rows;
  for (int r = 10; r <= n; r += 10) {
    std::unique_ptr<sql::ForwardCursor> found;
    if (!db().OpenForward(found, QStringLiteral("SELECT rowid, PersID FROM PERSON WHERE CompanyID = 1 AND SSN = ?"),
                          {Ssn(r)}) ||
        found->eof())
      return {};
    rows.persons.push_back(found->integer(0));
    const qint64 persId = found->integer(1);
    found.reset();
    if (!db().OpenForward(found, QStringLiteral("SELECT rowid FROM W2 WHERE COMPFEDID = 1 AND PERSID = ?"), {persId}))
      return {};
    for (; !found->eof(); found->moveNext()) rows.w2s.push_back(found->integer(0));
  }
  return rows;
}
[[gnu::noinline]] bool MovedRewriteAlone(const MovedRows &rows) {
  if (rows.persons.empty()) return false;
  const formtable::Entry &w2 = *formtable::Find(QStringLiteral("W2"));
  payees::PayeeRecord moved;
  moved.Address1 = MiscCellOf(10, QStringLiteral("ADDR_LN1"), true);
  moved.City = MiscCellOf(10, QStringLiteral("CITY"), true);
  moved.Province = MiscCellOf(10, QStringLiteral("PROVINCE"), true);
  moved.PostalCode = MiscCellOf(10, QStringLiteral("POSTALCODE"), true);
  moved.CountryCode = MiscCellOf(10, QStringLiteral("COUNTRYCODE"), true);
  moved.CountryName = QStringLiteral("CANADA");
  QStringList sets;
  sql::Params values;
  for (const QString &street : w2.shape.streets) {
    sets << sql::quoteIdentifier(street) + QStringLiteral(" = ?");
    values << (sets.size() == 1 ? moved.Address1 : QString());
  }
  sets << sql::quoteIdentifier(w2.cityLine()) + QStringLiteral(" = ?");
  values << payees::ComposeCityLine(moved);
  const QString person = QStringLiteral("UPDATE PERSON SET ADDRESS1 = ?, ADDRESS2 = '', CITY = ?, STATE = '', ZIP = '', "
                                        "PROVINCE = ?, POSTALCODE = ?, COUNTRYCODE = ?, COUNTRYNAME = ? WHERE rowid = ?");
  const QString copies = QStringLiteral("UPDATE W2 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?");
  const work::FactWriter writer(work::Scope::ImportPost);  // the recipients' and their returns' copies, as the import's post writes them
  sql::Database &d = *db().GetDBHandle();
  const sql::BulkJournalScope journal(d);
  const sql::PageCacheScope cache(d, imports::kImportCacheKib);
  try {
    sql::Transaction tx(d);
    for (const qint64 rowid : rows.persons)
      d.exec(person, {moved.Address1, moved.City, moved.Province, moved.PostalCode, moved.CountryCode,
                      moved.CountryName, rowid});
    for (const qint64 rowid : rows.w2s) {
      sql::Params params = values;
      params << rowid;
      d.exec(copies, params);
    }
    work::records().payeesSaved(1);
    work::records().returnCopiesWritten(1);
    tx.commit();
  } catch (const sql::Error &) {
    return false;
  }
  return true;
}

// The Overwrite's emptying of the payer's W-2s alone: what an import that
// replaces them does to them before its rows go in, and no more, as it
// does it: its own step (imports::EmptyReturns) in one unit of work under
// the import's journal and page cache, the unit kept. `emptying_cpu_s`
// its CPU.
[[gnu::noinline]] bool EmptyingAlone() {
  sql::Database &d = *db().GetDBHandle();
  const sql::BulkJournalScope journal(d);
  const sql::PageCacheScope cache(d, imports::kImportCacheKib);
  const work::FactWriter writer(work::Scope::ImportPost);  // the returns the rows would replace, as the import's post takes them
  DBBatch batch;
  return imports::EmptyReturns(batch, *imports::FindImportType(QStringLiteral("W2"))->module(), 1) && batch.Commit();
}

// The commonest second import of a year through the import screen, beside
// the same rows into an empty payer: the W-2 workbook imported first on
// the same screen, then the measured import (its peak, its CPU). Roads: 0
// the measured import alone (the pair's floor); 1 after the W-2s of the
// same people, the same W-2 rows added again (Add); 2 after them, another
// type for the same people (the 1099-MISC workbook of the same rows); 3
// after them, the same people's 1099-MISCs at the addresses they hold (no
// one moves: none of their W-2s is written again); 4 after them, the
// moved recipients' rewrite alone (MovedRewriteAlone), no import; W-2s
// only, 5 after them, the same W-2 rows again one of which is refused (the
// middle one, under another first name than his TIN's held recipient's),
// so every row is checked in the staging table over the held recipients;
// 6 after them, the Overwrite's emptying of his W-2s alone (EmptyingAlone),
// no import.
void ProgramImportOverHeld(benchmark::State &state, const char *code) {
  const int n = int(state.range(0));
  const int road = int(state.range(1));
  const bool misc = QByteArray(code) == "1099MISC";
  const bool moved = road != 3;
  for (auto _ : state) {
    const bool oneRefused = road == 5;
    if (!EnsureBook(n) || (oneRefused && !EnsureBook(n, BookKind::XlsxOneRenamed)) ||
        (misc && !EnsureMiscBook(n, moved))) {
      state.SkipWithError("no workbook");
      break;
    }
    ProgramFolder folder(0);
    auto main = folder.ready ? StartMainWindow() : nullptr;
    if (!main) {
      state.SkipWithError("the program did not start");
      break;
    }
    const QString measured = misc ? MiscBookPath(n, moved) : BookPath(n, oneRefused ? BookKind::XlsxOneRenamed : BookKind::Xlsx);
    BookPrompts prompts(road > 0 ? BookPath(n) : measured, -1);
    const PromptsScope answering(prompts);
    bool opened = false, rewritten = false;
    QString panel;
    Phase import;
    ProcessCpu cpu;
    QTimer::singleShot(0, [&] {
      auto *w = qobject_cast<imports_ui::frmDataImportPrep *>(QApplication::activeModalWidget());
      if (!w) return;
      opened = true;
      QComboBox *payer = w->cboCompany;
      payer->setFocus();
      QTest::keyClick(payer, Qt::Key_Down);
      if (w->PayerKey() == 0) {
        payer->setCurrentIndex(payer->findData(1));
        w->cboCompany_Click();
      }
      const auto choose = [&](const char *form) {
        w->cboTaxForm->setCurrentIndex(w->cboTaxForm->findText(QLatin1String(form)));
        w->cboTaxForm_Click();
        w->txtExcelRecord->clear();
        QTest::keyClicks(w->txtExcelRecord, QString::number(n));
      };
      if (road > 0) {
        choose("W2");
        const Phase first = Timed([&] { QTest::mouseClick(w->cmdImport, Qt::LeftButton); });
        state.counters["first_cpu_s"] = first.cpu;
        state.counters["first_hwm_mb"] = HighWaterMb();
        state.counters["file_first_mb"] = FileMb();
        // Added to the payer's W-2s (the second of the choices asked).
        prompts.Next(measured, misc ? -1 : 1);
      }
      if (road == 6) {
        if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
        ResetHighWater();
        MeetPair(state);
        const StepUsage usage = StepUsage::Now();
        CountFromHere();
        bool emptied = false;
        const Phase emptying = Timed([&] { emptied = EmptyingAlone(); });
        StepUsage::Now().Count(state, "emptying", usage);
        state.counters["emptying_cpu_s"] = emptying.cpu;
        state.counters["emptying_hwm_mb"] = HighWaterMb();
        rewritten = emptied;
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        return;
      }
      if (road == 4) {
        const MovedRows rows = FindMovedRows(n);
        if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
        ResetHighWater();
        MeetPair(state);
        const StepUsage usage = StepUsage::Now();
        CountFromHere();
        bool written = false;
        const Phase rewrite = Timed([&] { written = MovedRewriteAlone(rows); });
        StepUsage::Now().Count(state, "rewrite", usage);
        state.counters["rewrite_cpu_s"] = rewrite.cpu;
        state.counters["rewrite_hwm_mb"] = HighWaterMb();
        rewritten = written;
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        return;
      }
      choose(code);
      if (sql::Database *d = db().GetDBHandle()) d->releaseCache();
      ResetHighWater();
      MeetPair(state);
      const ProcessCpu before = ProcessCpu::Now();
      const StepUsage usage = StepUsage::Now();
      CountFromHere();
      import = Timed([&] { QTest::mouseClick(w->cmdImport, Qt::LeftButton); });
      StepUsage::Now().Count(state, "import", usage);
      const ProcessCpu after = ProcessCpu::Now();
      cpu = {after.self - before.self, after.children - before.children};
      panel = w->SSPanel->text();
      state.counters["import_hwm_mb"] = HighWaterMb();
      QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    });
    if (!Trigger(*main, "mnuImportCurrentYear") || !opened) {
      state.SkipWithError("the import screen did not open");
      break;
    }
    QApplication::processEvents();
    if (road == 6) {
      if (!rewritten || Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1") != 0) {
        state.SkipWithError("the W-2s were not emptied");
        break;
      }
      main.reset();
      DBObj::DestroyInstance();
      continue;
    }
    if (road == 4) {
      if (!rewritten || Count("SELECT COUNT(*) FROM PERSON WHERE CompanyID = 1 AND COUNTRYCODE = 'CA'") != n / 10) {
        state.SkipWithError("the moved recipients were not written");
        break;
      }
      main.reset();
      DBObj::DestroyInstance();
      continue;
    }
    const qint64 stored = Count(misc ? "SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1"
                                     : "SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1");
    if (prompts.files != (road > 0 ? 2 : 1) || stored != (road == 1 ? 2 * n : road == 5 ? 2 * n - 1 : n)) {
      fprintf(stderr, "%lld returns stored, %d files asked for; the screen said \"%s\"\n", stored, prompts.files,
              panel.toUtf8().constData());
      for (const QString &m : prompts.messages) fprintf(stderr, "  message: %s\n", m.toUtf8().constData());
      // The first rows the import refused, and why.
      sqlite3_stmt *st = nullptr;
      sqlite3_prepare_v2(sql::Engine::handle(*db().GetDBHandle()),
                         "SELECT SSN, NOTES FROM TempPayeeErr ORDER BY rowid LIMIT 5", -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW)
        fprintf(stderr, "  refused: %s: %s\n", reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
      sqlite3_finalize(st);
      state.SkipWithError("the rows were not imported");
      break;
    }
    state.counters["import_s"] = import.wall;
    state.counters["import_cpu_s"] = import.cpu;
    state.counters["process_cpu_s"] = cpu.self;
    state.counters["reader_cpu_s"] = cpu.children;
    state.counters["messages"] = double(prompts.messages.size());
    state.counters["peak_hwm_mb"] = HighWaterMb();
    main.reset();
    DBObj::DestroyInstance();
  }
}
void BM_ProgramImportW2OverHeld(benchmark::State &state) { ProgramImportOverHeld(state, "W2"); }
BENCHMARK(BM_ProgramImportW2OverHeld)
    ->ArgsProduct({{10000, 100000, 300000}, {0, 1, 5, 6}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
void BM_ProgramImport1099MiscOverHeld(benchmark::State &state) { ProgramImportOverHeld(state, "1099MISC"); }
BENCHMARK(BM_ProgramImport1099MiscOverHeld)
    ->ArgsProduct({{10000, 100000, 300000}, {0, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
  // Offscreen unless a platform is asked for (xcb, for the program under
  // an X server).
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--make-fixture") == 0)
    return MakeFixture(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]).toInt());
  if (argc == 4 && std::strcmp(argv[1], "--make-book") == 0) {
    const QString path = QString::fromLocal8Bit(argv[2]);
    MakeBook(path + QStringLiteral(".part"), "y14W2", kW2SheetColumns, W2Cell, QString::fromLatin1(argv[3]).toInt());
    return QFile::rename(path + QStringLiteral(".part"), path) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "--make-book-allrefused") == 0) {
    const QString path = QString::fromLocal8Bit(argv[2]);
    MakeBook(path + QStringLiteral(".part"), "y14W2", kW2SheetColumns,
             [](int r, int c) { return KindCell(BookKind::XlsxRefused, r, c); }, QString::fromLatin1(argv[3]).toInt());
    return QFile::rename(path + QStringLiteral(".part"), path) ? 0 : 1;
  }
  if (argc == 4 && (std::strcmp(argv[1], "--make-book-misc") == 0 || std::strcmp(argv[1], "--make-book-misc-home") == 0))
    return MakeMiscBook(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]).toInt(),
                        std::strcmp(argv[1], "--make-book-misc") == 0);
  // One input the benchmarks keep in the temporary folder, made before
  // several of them run at once (each would make a missing one itself):
  // `--make-input KIND ROWS`, KIND a book's name below or "fixture".
  if (argc == 4 && std::strcmp(argv[1], "--make-input") == 0) {
    const QByteArray name(argv[2]);
    const int rows = QString::fromLatin1(argv[3]).toInt();
    if (name == "fixture") {
      ProgramFolder folder(rows);
      return folder.ready ? 0 : 1;
    }
    if (name == "misc") return EnsureMiscBook(rows) ? 0 : 1;
    if (name == "mischome") return EnsureMiscBook(rows, false) ? 0 : 1;
    const std::pair<const char *, BookKind> kinds[] = {
        {"xlsx", BookKind::Xlsx},          {"ods", BookKind::Ods},
        {"xls", BookKind::Xls},            {"text", BookKind::Text},
        {"refused", BookKind::XlsxOneRefused}, {"renamed", BookKind::XlsxOneRenamed}, {"allrefused", BookKind::XlsxRefused},
        {"textrefused", BookKind::TextRefused}, {"quoted", BookKind::TextQuoted}};
    for (const auto &[n, kind] : kinds)
      if (name == n) return EnsureBook(rows, kind) ? 0 : 1;
    fprintf(stderr, "no input named %s\n", argv[2]);
    return 2;
  }
  if (argc == 4 && (std::strcmp(argv[1], "--make-book-refused") == 0 || std::strcmp(argv[1], "--make-book-renamed") == 0)) {
    const QString path = QString::fromLocal8Bit(argv[2]);
    const int rows = QString::fromLatin1(argv[3]).toInt();
    const bool renamed = std::strcmp(argv[1], "--make-book-renamed") == 0;
    MakeBook(path + QStringLiteral(".part"), "y14W2", kW2SheetColumns,
             [refused = RefusedRow(rows), renamed](int r, int c) {
               if (r == refused && c == 0 && renamed) return QStringLiteral("Other%1").arg(r);
               return r == refused && c == 4 && !renamed ? W2Cell(r, c).chopped(1) : W2Cell(r, c);
             },
             rows);
    return QFile::rename(path + QStringLiteral(".part"), path) ? 0 : 1;
  }
  // Workbooks are read by the helper the build puts beside the program.
  filereader::SetHelperProgram(QStringLiteral(VANTREL_FILEREADER));
  app::InstallProgram();
  prompt::setHandler(&Closed());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
