/*
 * Opens windows for the sweeps and sees that they are left again, so a test supplies only its own
 * checks. OpenScreen covers the form screens and hands back the selection window, which the caller
 * unloads. EachOtherWindow walks the other registry commands, comparing the loaded windows before
 * and after each one to find what it opened. OtherWindows sets hooks shared by the whole process,
 * so it must be alive while those commands run.
 */
#include "everywindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <set>

#include "dialogs/windows.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payees/ui/menucommands.h"
#include "payers/ui/seams.h"
#include "print/ui/install.h"
#include "rollover/ui/frmsearch.h"
#include "selection/frmdatalist.h"
#include "shell/commandregistry.h"
#include "shell/efilewindows.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace everywindow {

namespace {

void Settle() {
  QApplication::processEvents();
  // processEvents can leave deleteLater() requests pending, so they are delivered here for all
  // objects; otherwise a closed window could linger into the next step.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

QStringList ScreenCodes() {
  QStringList codes;
  for (const formtable::Entry &e : formtable::Every())
    if (forms::HasEntryScreen(e.code)) codes << e.code.toUpper();
  codes.sort();
  return codes;
}

frmDataList *OpenScreen(const QString &code) {
  // A code the table does not know gives null and takes the payer screens' road. A transmittal
  // such as "W3" runs the command "mnuW3".
  const formtable::Entry *form = formtable::Find(code);
  if (form && form->transmittal)
    shell::RunMenuCommand(QStringLiteral("mnu") + code.toUpper());
  else
    payers_ui::seams().Screens.ShowEntryScreen(code.toUpper());
  Settle();
  return frmDataList::Loaded();
}

// Keys must match the registry's command names exactly, case included; the sweep tests only for
// the key, and the text is for the reader.
const std::map<QString, const char *> &CommandsNotSwept() {
  static const std::map<QString, const char *> skipped = {
      {"mnuExit", "ends the program"},
      {"mnuClose", "closes the database, leaving no window"},
      {"mnuCompact", "compacts the database, leaving no window"},
      {"mnuBak", "writes a backup, opening no window of its own"},
      {"mnuVtool", "shows or hides the main window's own toolbar, as asked"},
      {"mnuVstatus", "shows or hides the main window's own status bar, as asked"},
      {"mnuComp", "a heading"},
      {"mnuEmploy", "a heading"},
      {"mnuNonEmpForm", "a heading"},
      {"mnuEmpForms", "a heading"},
      {"mnuTransmittalForms", "a heading"},
      {"mnuTaxPrinter", "the printer chooser needs the machine's printers"},
      {"mnuUpdate", "starts the update program, outside this one"},
      {"mnuEfileProgress", "opens the partner's web page"},
      {"mnuEfileSite", "opens the partner's web page"},
      {"mnuVideo", "opens a web page outside the program"},
      {"mnuRequest", "opens a document outside the program"},
      {"mnuCont", "opens the help pages"},
      {"frmMain.cmdPopupMenu", "a menu, not a window"},
      {"frmTutorial.lblSupportLink", "opens a web page outside the program"},
      {"frmTutorial.lblVideo", "opens a web page outside the program"},
      {"frmTutorial.lblEmployee", "a link of the user guide, swept with the entry screens"},
      {"frmEfileProblems.cmdPayer", "a button of the e-file problems list, not of the main window"},
      {"frmEfileProblems.cmdRecipient", "a button of the e-file problems list, not of the main window"},
      {"frmEfileProblems.cmdReturn", "a button of the e-file problems list, not of the main window"},
      {"frmRollOverMsg.cmdEfile", "a button of the notice after a print, not of the main window"},
  };
  return skipped;
}

// The rollover hooks are copied before the body replaces two of them. The documentsFolder hook
// captures this object, so it must not outlive it.
OtherWindows::OtherWindows() : rollover_(rollover::ui::hooks()) {
  payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
  shell::InstallEfileWindows();
  print_ui::InstallPrintScreen();
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  rollover::ui::hooks().documentsFolder = [this] { return documents_.path(); };
  rollover::ui::hooks().drives = [] { return QStringList(); };
}

// Runs before the members are destroyed, so no hook still points at the temporary folder when it
// is removed. Only the rollover hooks are put back.
OtherWindows::~OtherWindows() { rollover::ui::hooks() = rollover_; }

bool EachOtherWindow(frmMain &main, const Sweep &sweep) {
  for (const shell::Command &command : shell::Commands()) {
    if (!command.formCode.isEmpty() || CommandsNotSwept().count(command.name)) continue;
    SCOPED_TRACE(command.name.toStdString());
    if (sweep.before) sweep.before(command);
    std::set<QWidget *> before;
    for (QWidget *w : dialogs::LoadedWindows()) before.insert(w);
    // A window the command waits on is looked at, then closed, while it waits.
    std::set<QWidget *> modals;
    // A modal dialog blocks RunCommand in its own event loop, where this zero-interval timer still
    // fires.
    QTimer waiting;
    waiting.setInterval(0);
    QObject::connect(&waiting, &QTimer::timeout, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || modals.count(modal)) return;
      // Recorded before the look, since a look that processes events can fire the timer again for
      // the same dialog.
      modals.insert(modal);
      sweep.look(modal);
      modal->close();
    });
    waiting.start();
    main.RunCommand(command.name);
    Settle();
    for (QWidget *w : dialogs::LoadedWindows()) {
      // Dialogs already closed may be deleted by now, so the recorded pointers are only compared.
      if (before.count(w) || modals.count(w) || w == &main || !w->isVisible()) continue;
      sweep.look(w);
      Settle();
    }
    // The search's walk ends (and shows what it found) before its window closes.
    EXPECT_TRUE(QTest::qWaitFor([] { return !rollover::ui::frmSearch::Running(); }, 10000));
    Settle();
    // Kept running until here so that a dialog raised as the search ends is also looked at and
    // closed.
    waiting.stop();
    if (sweep.after) sweep.after(command);
    if (!dialogs::LeaveAllExcept({})) {
      QStringList loaded;
      for (QWidget *w : dialogs::LoadedWindows()) loaded << w->objectName();
      ADD_FAILURE() << "windows not left: " << loaded.join(QLatin1Char(' ')).toStdString();
      // Stops the whole sweep: a window left over would count as already open for the next command
      // and hide what that one opened.
      return false;
    }
    Settle();
  }
  return true;
}

}  // namespace everywindow
