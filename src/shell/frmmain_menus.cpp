// The main window's menus: one table gives every menu and item with its
// control name and caption; items whose windows are built elsewhere run
// their command through the shell's seams.
#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/worktables.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "shell/frmabout.h"
#include "shell/frmarchive.h"
#include "shell/frmmain.h"
#include "shell/seams.h"

namespace {

enum Flags : int {
  Shown = 0,
  Hidden = 1,    // never shown, issues no command
  Disabled = 2,  // disabled when the window is built
  Separator = 4,
  Checkable = 8,
};

struct MenuDef {
  const char *name;
  const char *caption;
  int flags;
  struct Item {
    const char *name;
    const char *caption;
    int flags;
  };
  std::initializer_list<Item> items;
};

// Menu titles carry mnemonics, so Alt and a letter open them.
const std::initializer_list<MenuDef> kMenus = {
    {"mnuFile", "&File", Shown, {{"mnuExit", "Exit", Shown}}},
    {"mnuView",
     "&View",
     Hidden | Disabled,
     {{"mnuVtool", "&Toolbar", Checkable}, {"mnuVstatus", "&StatusBar", Checkable}}},
    {"mnuData",
     "&Payers && Recipients",
     Shown,
     {{"mnuMasterFiles", "Manage Payers && Recipients", Shown},
      {"mnuPayeeErr", "View Import Error List", Shown},
      {"mnuComp", "Co&mpany/Payer", Hidden | Disabled},
      {"mnuEmploy", "&Employee/Payee", Hidden | Disabled}}},
    {"mnuTaxForm",
     "&Tax Forms",
     Shown,
     {{"mnuNonEmpForm", "Nonemployee Forms:", Shown}, {"mnu1098", "1098", Shown},
      {"mnu1098E", "1098-E", Shown},                 {"mnu1098T", "1098-T", Shown},
      {"mnuSepTax1", "-", Separator},                {"mnu1099A", "1099-A", Shown},
      {"mnu1099B", "1099-B", Shown},                 {"mnu1099C", "1099-C", Shown},
      {"mnu1099CAP", "1099-CAP", Shown},             {"mnu1099DIV", "1099-DIV", Shown},
      {"mnu1099G", "1099-G", Shown},                 {"mnu1099INT", "1099-INT", Shown},
      {"MNU1099LTC", "1099-LTC", Shown},             {"mnu1099MISC", "1099-MISC", Shown},
      {"mnu1099OID", "1099-OID", Shown},             {"mnu1099PATR", "1099-PATR", Shown},
      {"mnu1099Q", "1099-Q", Shown},                 {"mnu1099R", "1099-R", Shown},
      {"mnu1099S", "1099-S", Shown},                 {"mnu1099MSA", "1099-SA", Shown},
      {"mnuSepTax2", "-", Separator},                {"mnuW2G", "W-2G", Shown},
      {"mnuSepTax3", "-", Separator},                {"mnu3921", "3921", Shown},
      {"mnu3922", "3922", Shown},                    {"mnuSepTax4", "-", Separator},
      {"mnu5498", "5498", Shown},                    {"mnu5498ESA", "5498-ESA", Shown},
      {"mnu5498MSA", "5498-SA", Shown},              {"mnuSepTax5", "-", Separator},
      {"mnuEmpForms", "Employee Forms:", Shown},     {"mnuW2", "W-2", Shown},
      {"mnuW2C", "W-2C", Shown},                     {"mnuSepTax6", "-", Separator},
      {"mnuTransmittalForms", "Transmittal Forms:", Shown}, {"mnu1096", "1096", Shown},
      {"mnuW3", "W-3", Shown},                       {"mnuW3C", "W-3C", Shown}}},
    {"mnuPrint", "P&rint Forms", Shown, {{"mnuTaxPrint", "Print Tax Forms", Shown}}},
    {"mnuEfile",
     "&E-File",
     Shown,
     {{"mnuEfileAccount", "Create an E-file Account", Disabled},
      {"mnuElectronicFiling", "E-file My Forms", Disabled},
      {"mnuEfileProgress", "Submit Forms In Progress", Disabled},
      {"mnuEfileSite", "Check Status of E-filed Forms", Disabled},
      {"mnuBenefit", "Benefits of E-file", Shown}}},
    {"mnuReports", "Rep&orts", Shown, {{"mnuPayerInfo", "Run Payers && Recipients Reports", Shown}}},
    {"mnuMaintenance",
     "&Utilities",
     Shown,
     {{"mnuImportLastYear", "Import Prior Year Payer && Recipient Data", Shown},
      {"mnuImportCurrentYear", "Import Current Year Tax Forms", Shown},
      {"mnuBakRes", "Backup/Restore Database", Shown},
      {"mnuTaxPrinter", "Printer Setup for Vantrel Program", Shown},
      {"mnuUpdate", "Check For Updates", Shown},
      {"mnuBak", "Backup Data", Hidden | Disabled},
      {"mnuRestore", "Restore Data", Hidden | Disabled},
      {"mnuOpen", "Open Database", Hidden},
      {"mnuRepair", "Repair Database", Hidden},
      {"mnuCompact", "Compact Database", Hidden | Disabled}}},
    {"mnuOtherServices", "Other Services", Hidden | Disabled, {}},
    {"mnuHelp",
     "&Help",
     Shown,
     {{"mnuCont", "Vantrel Help", Shown},
      {"mnuTutorial", "User Guide", Shown},
      {"mnuVideo", "How-To Video", Shown},
      {"mnuInstructions", "Tax Form Instructions", Shown},
      {"mnuRequest", "Request for Extension", Shown},
      {"mnuBrindleTaxForms", "About This Program", Shown}}},
};

// Headings and empty handlers: chosen, they do nothing.
const QStringList kNoCommand = {QStringLiteral("mnuNonEmpForm"), QStringLiteral("mnuEmpForms"),
                                QStringLiteral("mnuTransmittalForms"), QStringLiteral("mnuComp"),
                                QStringLiteral("mnuEmploy")};


// Commands whose windows are the main window's own.
const std::map<QString, void (frmMain::*)()> &ownCommands() {
  static const std::map<QString, void (frmMain::*)()> own = {
      {QStringLiteral("mnuExit"), &frmMain::mnuExit_Click},
      {QStringLiteral("mnuVtool"), &frmMain::mnuVtool_Click},
      {QStringLiteral("mnuVstatus"), &frmMain::mnuVstatus_Click},
      {QStringLiteral("mnuBenefit"), &frmMain::mnuBenefit_Click},
      {QStringLiteral("mnuBakRes"), &frmMain::mnuBakRes_Click},
      {QStringLiteral("mnuBak"), &frmMain::mnuBak_Click},
      {QStringLiteral("mnuRestore"), &frmMain::mnuBakRes_Click},
      {QStringLiteral("mnuOpen"), &frmMain::mnuOpen_Click},
      {QStringLiteral("mnuRepair"), &frmMain::mnuRepair_Click},
      {QStringLiteral("mnuCompact"), &frmMain::mnuCompact_Click},
      {QStringLiteral("mnuCont"), &frmMain::mnuCont_Click},
      {QStringLiteral("mnuTutorial"), &frmMain::mnuTutorial_Click},
      {QStringLiteral("mnuInstructions"), &frmMain::mnuInstructions_Click},
      {QStringLiteral("mnuBrindleTaxForms"), &frmMain::mnuBrindleTaxForms_Click},
      {QStringLiteral("mnuClose"), &frmMain::mnuClose_Click},
  };
  return own;
}

}  // namespace

void frmMain::RunCommand(const QString &name) {
  if (kNoCommand.contains(name)) return;
  if (const auto it = ownCommands().find(name); it != ownCommands().end()) {
    (this->*(it->second))();
  } else {
    shell::RunMenuCommand(name);
  }
}

void frmMain::BuildMenus() {
  // A hidden menu or item is never shown: it belongs to its menu (so its
  // enabled state can still be set) but is not placed in it.
  for (const MenuDef &m : kMenus) {
    auto *menu = new QMenu(QString::fromLatin1(m.caption), menuBar());
    menu->setObjectName(QString::fromLatin1(m.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(m.name));
    menu->menuAction()->setEnabled(!(m.flags & Disabled));
    if (!(m.flags & Hidden)) menuBar()->addMenu(menu);
    for (const auto &item : m.items) {
      const QString name = QString::fromLatin1(item.name);
      QAction *action = nullptr;
      if (item.flags & Separator) {
        action = menu->addSeparator();
      } else {
        action = new QAction(QString::fromLatin1(item.caption), menu);
        if (!(item.flags & Hidden)) menu->addAction(action);
      }
      action->setObjectName(name);
      action->setEnabled(!(item.flags & Disabled));
      action->setCheckable(item.flags & Checkable);
      if (item.flags & (Separator | Hidden)) continue;
      connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
    }
  }
}

QAction *frmMain::MenuItem(const QString &name) const {
  for (QAction *a : menuBar()->findChildren<QAction *>(name)) return a;
  for (QMenu *m : menuBar()->findChildren<QMenu *>())
    if (m->objectName() == name) return m->menuAction();
  return nullptr;
}

QMenu *frmMain::Menu(const QString &name) const { return menuBar()->findChild<QMenu *>(name); }

void frmMain::mnuBakRes_Click() { frmArchive::Show(); }

void frmMain::mnuCont_Click() { dialogs::seams().ShowHelpTopic(QStringLiteral("TOC.htm")); }

void frmMain::mnuTutorial_Click() {
  Globals::TutorialClosed = false;
  dialogs::seams().ShowTutorial();
  shell::seams().ShowQuickHelp();
}

void frmMain::mnuInstructions_Click() {
  dialogs::Unload(QStringLiteral("frmDataList"));
  shell::seams().ShowInstructions();
}

void frmMain::mnuBrindleTaxForms_Click() { frmAbout::Show(); }

void frmMain::mnuBenefit_Click() {
  dialogs::UnloadAllExcept({QStringLiteral("frmQuickHelp"), QStringLiteral("frmBackground")});
  shell::seams().ShowEfileGuide();
  QCoreApplication::processEvents();
  frmRollOverMsg *w = frmRollOverMsg::Load();
  w->setWindowTitle(QStringLiteral("Benefits of E-file"));
  w->picTestPrint->hide();
  w->picEfileMsg->move(dialogs::TwipsToPixels(30), w->picEfileMsg->y());
  w->picEfileMsg->show();
  w->picEfileMsg->raise();
  dialogs::PlaceWindow(w, 5000, 700);
}

void frmMain::mnuVtool_Click() {
  PnlToolBar->setVisible(!PnlToolBar->isVisible());
  MenuItem(QStringLiteral("mnuVtool"))->setChecked(PnlToolBar->isVisible());
  QCoreApplication::processEvents();
}

void frmMain::mnuVstatus_Click() {
  PnlStatusBox->setVisible(!PnlStatusBox->isVisible());
  MenuItem(QStringLiteral("mnuVstatus"))->setChecked(PnlStatusBox->isVisible());
}

namespace Globals {

void SetDatabaseOpenState(int state) {
  frmMain *m = frmMain::Instance();
  if (!m) return;
  const QStringList formButtons = {QStringLiteral("cmdW2"),    QStringLiteral("cmdW3"),    QStringLiteral("cmd1098"),
                                   QStringLiteral("cmd1099B"), QStringLiteral("cmdDIV"),   QStringLiteral("cmdINT"),
                                   QStringLiteral("cmdMISC"),  QStringLiteral("cmd1099R"), QStringLiteral("cmd1099S"),
                                   QStringLiteral("cmd1096")};
  const QStringList dataMenus = {QStringLiteral("mnuData"),        QStringLiteral("mnuTaxForm"), QStringLiteral("mnuPrint"),
                                 QStringLiteral("mnuEfile"),       QStringLiteral("mnuReports"), QStringLiteral("mnuHelp"),
                                 QStringLiteral("mnuMaintenance"), QStringLiteral("mnuOtherServices")};
  if (state == -1) {
    m->setWindowTitle(appinfo::kAppTitle + QStringLiteral(" - [ ") + db().GetDBName() + QStringLiteral(" ]"));
    m->MenuItem(QStringLiteral("mnuOpen"))->setEnabled(false);
    m->Button(QStringLiteral("butopen"))->setEnabled(false);
    m->MenuItem(QStringLiteral("mnuRepair"))->setEnabled(false);
    for (const auto &name : dataMenus) m->MenuItem(name)->setEnabled(true);
    for (const auto &name : formButtons) {
      m->Button(name)->setEnabled(true);
      m->Button(name)->setVisible(true);
    }
    HideWorkTables();
    QCoreApplication::processEvents();
    UnhideFormTables();
    QCoreApplication::processEvents();
    ProbeDatabase();
    return;
  }
  m->MenuItem(QStringLiteral("mnuOpen"))->setEnabled(true);
  m->MenuItem(QStringLiteral("mnuRepair"))->setEnabled(true);
  for (const char *name : {"butHelp", "butCompanies", "butemployees"}) m->Button(QString::fromLatin1(name))->setEnabled(false);
  for (const char *name : {"butHelp", "butPrint", "butCompanies", "butemployees"})
    m->Button(QString::fromLatin1(name))->setVisible(false);
  m->MenuItem(QStringLiteral("mnuView"))->setEnabled(false);
  for (const auto &name : dataMenus) m->MenuItem(name)->setEnabled(false);
  for (const auto &name : formButtons) {
    m->Button(name)->setEnabled(false);
    m->Button(name)->setVisible(false);
  }
}

}  // namespace Globals
