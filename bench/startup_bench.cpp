// Start-up to the main window: a program folder whose prior-year search has
// settled (it found nothing on an earlier start, as on every start after
// the first), the main window loaded (database opened and checked, open
// state, work-table marks) and shown, and its first activation (schema
// upkeep and the one-time steps) done. The search itself runs beside the
// program and is measured by bench_rollover's walk. One start per
// repetition; the median of ten is the figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "payees/ui/menucommands.h"
#include "platform/programfolder.h"
#include "closedprompts.h"
#include "platform/prompt.h"
#include "platform/settings.h"
#include "shell/formwindows.h"
#include "shell/frmmain.h"
#include "shell/payerwindows.h"
#include "shell/seams.h"
#include "benchwritecheck.h"

namespace {

void BM_StartUpToTheMainWindow(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(VANTREL_BASE_DB), dir.filePath(appinfo::kDatabaseFile));
    QFile::setPermissions(dir.filePath(appinfo::kDatabaseFile), QFile::ReadOwner | QFile::WriteOwner);
    platform::useSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    platform::setProgramFolder(dir.path());
    DBObj::Instance().DatabaseName(dir.filePath(appinfo::kDatabaseFile));
    if (!DBObj::Instance().OpenDB() ||
        db().Execute(QStringLiteral("INSERT INTO PriorVersionLocation VALUES ('NoName', 'Location', 'None Found');"),
                     QStringLiteral("Settle the search")))
      state.SkipWithError("the search could not be settled");
    DBObj::DestroyInstance();
    state.ResumeTiming();

    auto main = std::make_unique<frmMain>();
    if (!main->MDIForm_Load()) state.SkipWithError("the main window did not load");
    main->show();
    QApplication::processEvents();
    main->MDIForm_Activate();
    QApplication::processEvents();

    state.PauseTiming();
    main.reset();
    DBObj::DestroyInstance();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ClosedPrompts closed;
  prompt::setHandler(&closed);
  payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
  shell::InstallPayerWindows();
  shell::InstallFormWindows();
  return bench::RunUnderWriteCheck(argc, argv);
}
