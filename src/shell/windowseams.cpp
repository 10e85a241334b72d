/*
 * Fills four tables of functions, the shell's seams, the dialogs' seams and the rollover and
 * selection hooks, so that other code can open windows without including their headers. The
 * shell's table is passed in; the other three are reached through their own accessors. The
 * functions capture nothing and ask for the main window when they run, so they can be installed
 * before it exists.
 */
#include "shell/windowseams.h"

#include "data/globals.h"
#include "data/processvalues.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/seams.h"
#include "selection/frmsearch.h"
#include "selection/selectionseams.h"
#include "shell/frminstructions.h"
#include "shell/frmmain.h"
#include "shell/frmopen.h"
#include "shell/frmquickhelp.h"
#include "shell/frmtutorial.h"
#include "rollover/ui/dispatcher.h"
#include <QLineEdit>
#include "shell/htmlhelp.h"
#include "shell/menutooltips.h"
#include "shell/seams.h"

namespace shell {

namespace {

// Asked anew at each call; null while there is no main window.
QWidget *background() { return frmMain::Instance() ? frmMain::Instance()->Background() : nullptr; }

// What every Help command does: the topic page in the help window "Main".
void showHelpTopic(const QString &topic) {
  // The display call takes no arguments and relies on what was set before it, so help file, window
  // and topic must come first.
  HTMLHelp &h = htmlHelp();
  h.CHMFile(h.HHSetHelpFile(1));
  h.HHWindow(QStringLiteral("Main"));
  h.HHTopicURL(topic);
  h.HHDisplayTopicURL();
}

}  // namespace

void InstallWindows(Seams &s) {
  s.ShowQuickHelp = [] { frmQuickHelp::Show(background()); };
  s.ShowOpenWindow = [](bool repair) {
    frmOpen::Show(repair ? frmOpen::Mode::Repair : frmOpen::Mode::Open, frmMain::Instance());
  };
  s.ShowInstructions = [] {
    frmMain *main = frmMain::Instance();
    // The form code is read when the window is asked for, so the instructions match the form in
    // work at that moment.
    if (main) frmInstructions::Show(main->WorkArea(), main->Context()->formCode());
  };
  s.ShowSearch = [] { frmSearch::Show(frmMain::Instance() ? frmMain::Instance()->WorkArea() : nullptr); };
  s.HookMenuSelect = [] { modMenuToolTip::HookMenuSelect(); };
  s.ShowPriorYearSearch = [] { rollover::ui::SearchOnRequest(); };
  // The second argument is true exactly when no path was given.
  s.ShowPriorYearImport = [](const QString &path) { rollover::ui::hooks().showImport(path, path.isEmpty()); };
  s.ShowSiblingImportWizard = [] { rollover::ui::hooks().showWizard(); };
  // The search requests of this run are counted by the main window.
  rollover::ui::Hooks &r = rollover::ui::hooks();
  // The count travels as text. Without a main window it reads as "0", and a count written then is
  // dropped.
  r.readRunCounter = [] { return frmMain::Instance() ? frmMain::Instance()->SearchRuns() : QStringLiteral("0"); };
  r.writeRunCounter = [](const QString &value) {
    if (frmMain::Instance()) frmMain::Instance()->SetSearchRuns(value);
  };
  s.UnhookMenuSelect = [] { modMenuToolTip::UnhookMenuSelect(); };

  dialogs::Seams &d = dialogs::seams();
  d.ShowTutorial = [] { frmTutorial::Show(background()); };
  d.OfferTutorial = [] { frmTutorial::Offer(background()); };
  d.ShowHelpTopic = showHelpTopic;
  d.SetTutorialTab = [](int tab) { frmTutorial::TurnTo(tab); };

  // The selection window offers the guide when it loads and turns it.
  selection::Hooks &h = selection::hooks();
  h.showTutorialIfWanted = [] {
    Globals::ShowTutorialIfWanted();
  };
  h.setTutorialTab = [](int tab) { frmTutorial::TurnTo(tab); };
}

}  // namespace shell
