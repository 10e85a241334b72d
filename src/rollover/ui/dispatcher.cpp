#include "rollover/ui/dispatcher.h"

#include <QStandardPaths>

#include "dialogs/frmrollovermsg.h"
#include "platform/drives.h"
#include "rollover/state.h"
#include "rollover/ui/frmimport.h"
#include "rollover/ui/frmrvxwizard.h"
#include "rollover/ui/frmsearch.h"

namespace rollover::ui {

namespace {

QString &runCounter() {
  static QString counter = QStringLiteral("0");
  return counter;
}

}  // namespace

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

void CheckPriorYearData() {
  const PriorState state = ReadState();
  switch (OfferFor(state)) {
    case Offer::Tutorial:
      hooks().showTutorial();
      break;
    case Offer::Search:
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
