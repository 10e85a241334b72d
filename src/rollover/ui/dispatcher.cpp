/*
 * Opens the window that the stored roll-over state calls for, going through a table of replaceable
 * hooks. CheckPriorYearData reads the state, OfferFor turns it into an offer and the switch calls
 * the matching hook; only a search may put a question first, depending on the run counter. Import
 * windows call back into CheckPriorYearData when left, so the state must be written before one is
 * opened.
 */
#include "rollover/ui/dispatcher.h"

#include <QStandardPaths>

#include "dialogs/frmrollovermsg.h"
#include "data/appinfo.h"
#include "platform/drives.h"
#include "platform/prompt.h"
#include "rollover/search.h"
#include "rollover/state.h"
#include "rollover/ui/frmimport.h"
#include "rollover/ui/frmrvxwizard.h"
#include "rollover/ui/frmsearch.h"

namespace rollover::ui {

namespace {

// Lives as long as the process, so each program start counts from 0 again.
QString &runCounter() {
  static QString counter = QStringLiteral("0");
  return counter;
}

// Before the disks are walked the user is asked: a whole disk takes a
// while, and the user may know where the file is or have none.
void askThenSearch() {
  const int answer = prompt::choose(
      QStringLiteral("%1 can roll over the payers and recipients of your %2 data file (%3).")
              .arg(appinfo::kAppTitle, kThisProgram2013, kDatabaseFile) +
          QStringLiteral("\n\n") +
          QStringLiteral("Search the disks of this computer for the file now? A search of a whole disk can take "
                         "several minutes; you can go on working meanwhile.") +
          QStringLiteral("\n\n") +
          QStringLiteral("Choose Browse to locate the file yourself, or Not Now to start without last year's data "
                         "(Import Prior Year Payer & Recipient Data on the Utilities menu offers it again)."),
      {QStringLiteral("&Search"), QStringLiteral("&Browse..."), QStringLiteral("&Not Now")}, prompt::Question,
      QStringLiteral("Import Prior Year Data"));
  if (answer == 0) {
    hooks().showSearch();
    return;
  }
  // Declined (or the box closed): the start-up offer ends here.
  WriteState(kThisProgram2013, QString(), QStringLiteral("Not Now"));
  // The row is already written here: closing the import window runs the offer again, and its own
  // UPDATE changes nothing where no row exists.
  if (answer == 1)
    hooks().showImport(QString(), true);
  else
    hooks().showTutorial();
}

}  // namespace

int RunCounterValue(const QString &text) {
  int value = 0;
  for (const QChar c : text.trimmed()) {
    // Stops at the first character that is no digit: "12a" gives 12, "-3" and an empty text give
    // 0.
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
  }
  return value;
}

// Built at the first call and returned by reference, so a replaced entry stays replaced for the
// rest of the run.
Hooks &hooks() {
  static Hooks h{
      [] { frmSearch::Start(); },
      [](const QString &path, bool browse) { frmImport::ShowModal(path, browse); },
      [] { frmRVXwizard::ShowModeless(); },
      [] { Globals::ShowTutorialIfWanted(); },
      [] { return platform::fixedVolumes(); },
      [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); },
      [] { return runCounter(); },
      [](const QString &value) { runCounter() = value; },
  };
  return h;
}

// An sql::Error from ReadState goes on to the caller. The import window is modal and may run this
// function again before its hook returns, so nothing is done with the state after a hook.
void CheckPriorYearData() {
  const PriorState state = ReadState();
  switch (OfferFor(state)) {
    case Offer::Tutorial:
      hooks().showTutorial();
      break;
    case Offer::Search:
      // A search the run has had already records itself at once.
      if (RunCounterValue(hooks().readRunCounter()) < 1)
        askThenSearch();
      else
        hooks().showSearch();
      break;
    case Offer::ImportWithBrowse:
      hooks().showImport(QString(), true);
      break;
    case Offer::ImportWithPath:
      hooks().showImport(state.directory, false);
      break;
    case Offer::Wizard:
      hooks().showWizard();
      break;
    case Offer::Nothing:
      break;
  }
}

}  // namespace rollover::ui
