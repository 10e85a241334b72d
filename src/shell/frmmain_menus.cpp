// The main window's menus: one table gives every menu and item with its
// control name and caption; items whose windows are built elsewhere run
// their command through the shell's seams.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <string_view>
#include <vector>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "data/processvalues.h"
#include "data/worktables.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "forms/table/menu.h"
#include "forms/table/typetables.h"
#include "shell/frmabout.h"
#include "shell/commandregistry.h"
#include "shell/frmarchive.h"
#include "shell/frmmain.h"
#include "shell/menutipplace.h"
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
    // Said as the item's tip while it is disabled: why it cannot be chosen.
    const char *whyOff = nullptr;
  };
  std::initializer_list<Item> items;
};

// Menu titles and items carry mnemonics, so Alt and letters reach every
// command from the keyboard.
const std::initializer_list<MenuDef> kMenus = {
    {"mnuFile", "&File", Shown, {{"mnuExit", "E&xit", Shown}}},
    {"mnuView",
     "&View",
     Hidden | Disabled,
     {{"mnuVtool", "&Toolbar", Checkable}, {"mnuVstatus", "&StatusBar", Checkable}}},
    {"mnuData",
     "&Payers && Recipients",
     Shown,
     {{"mnuMasterFiles", "&Manage Payers && Recipients", Shown},
      {"mnuPayeeErr", "View Import &Error List", Shown},
      {"mnuComp", "Co&mpany/Payer", Hidden | Disabled},
      {"mnuEmploy", "&Employee/Payee", Hidden | Disabled}}},
    // Its items are the return types and transmittals of the form table.
    {"mnuTaxForm", "&Tax Forms", Shown, {}},
    {"mnuPrint", "P&rint Forms", Shown, {{"mnuTaxPrint", "&Print Tax Forms", Shown}}},
    {"mnuEfile",
     "&E-File",
     Shown,
     {{"mnuEfileAccount", "&Create an E-file Account", Disabled, "Your e-file account has been created."},
      {"mnuElectronicFiling", "&E-file My Forms", Disabled,
       "Create your e-file account first: E-File, Create an E-file Account."},
      {"mnuEfileProgress", "&Submit Forms In Progress", Disabled,
       "Available once forms have been uploaded to e-file."},
      {"mnuEfileSite", "Check S&tatus of E-filed Forms", Disabled,
       "Available once forms have been uploaded to e-file."},
      {"mnuBenefit", "&Benefits of E-file", Shown}}},
    {"mnuReports", "Rep&orts", Shown, {{"mnuPayerInfo", "&Run Payers && Recipients Reports", Shown}}},
    {"mnuMaintenance",
     "&Utilities",
     Shown,
     {{"mnuImportLastYear", "Import &Prior Year Payer && Recipient Data", Shown},
      {"mnuImportCurrentYear", "Import &Current Year Tax Forms", Shown},
      {"mnuBakRes", "&Backup/Restore Database", Shown},
      {"mnuTaxPrinter", "Printer &Setup for Vantrel Program", Shown},
      {"mnuUpdate", "Check For &Updates", Shown},
      {"mnuBak", "Backup Data", Hidden | Disabled},
      {"mnuRestore", "Restore Data", Hidden | Disabled},
      {"mnuOpen", "Open Database", Hidden},
      {"mnuRepair", "Repair Database", Hidden},
      {"mnuCompact", "Compact Database", Hidden | Disabled}}},
    {"mnuOtherServices", "Other Services", Hidden | Disabled, {}},
    {"mnuHelp",
     "&Help",
     Shown,
     {{"mnuCont", "Vantrel &Help", Shown},
      {"mnuTutorial", "User &Guide", Shown},
      {"mnuVideo", "How-To &Video", Shown},
      {"mnuInstructions", "Tax Form &Instructions", Shown},
      {"mnuRequest", "Request for E&xtension", Shown},
      {"mnuBrindleTaxForms", "&About This Program", Shown}}},
};

// What stands before each group of the Tax Forms menu: a separator, a
// heading, or both.
struct GroupStart {
  formtable::MenuGroup group;
  const char *separator;  // nullptr: none
  const char *heading, *caption;  // nullptr: none
};

const GroupStart kGroupStarts[] = {
    {formtable::MenuGroup::Form1098, nullptr, "mnuNonEmpForm", "Nonemployee Forms:"},
    {formtable::MenuGroup::Form1099, "mnuSepTax1", nullptr, nullptr},
    {formtable::MenuGroup::W2G, "mnuSepTax2", nullptr, nullptr},
    {formtable::MenuGroup::StockOption, "mnuSepTax3", nullptr, nullptr},
    {formtable::MenuGroup::Form5498, "mnuSepTax4", nullptr, nullptr},
    {formtable::MenuGroup::Employee, "mnuSepTax5", "mnuEmpForms", "Employee Forms:"},
    {formtable::MenuGroup::Transmittal, "mnuSepTax6", "mnuTransmittalForms", "Transmittal Forms:"},
};

// An item as the menu is built from it.
struct BuiltItem {
  QString name, caption;
  int flags;
  QString whyOff{};
};

// A type's menu caption with its access key: the first character after the
// last hyphen ("1099-&MISC", "W-&2G"), or the first one ("&1098"). Types
// that share a key are reached by pressing it again.
QString MenuCaption(const QString &displayName) {
  QString caption = displayName;
  caption.insert(displayName.lastIndexOf(QLatin1Char('-')) + 1, QLatin1Char('&'));
  return caption;
}

// The items of the Tax Forms menu: each group's start, then its types.
std::vector<BuiltItem> TaxFormItems() {
  std::vector<BuiltItem> out;
  formtable::MenuGroup group = formtable::MenuGroup::None;
  for (const formtable::Entry *e : formtable::MenuOrder()) {
    if (e->menuGroup != group) {
      group = e->menuGroup;
      for (const GroupStart &g : kGroupStarts) {
        if (g.group != group) continue;
        if (g.separator) out.push_back({QString::fromLatin1(g.separator), QStringLiteral("-"), Separator});
        if (g.heading) out.push_back({QString::fromLatin1(g.heading), QString::fromLatin1(g.caption), Shown});
      }
    }
    out.push_back({e->menuItem, MenuCaption(e->displayName), Shown});
  }
  return out;
}

std::vector<BuiltItem> Items(const MenuDef &m) {
  if (m.name == std::string_view("mnuTaxForm")) return TaxFormItems();
  std::vector<BuiltItem> out;
  for (const auto &item : m.items)
    out.push_back({QString::fromLatin1(item.name), QString::fromLatin1(item.caption), item.flags,
                   item.whyOff ? QString::fromLatin1(item.whyOff) : QString()});
  return out;
}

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
  // Every command goes by the one runner, which leaves the screen first
  // where the command replaces it.
  (void)shell::RunCommand(name, [this, name] {
    if (kNoCommand.contains(name)) return;
    if (const auto it = ownCommands().find(name); it != ownCommands().end()) {
      (this->*(it->second))();
    } else {
      shell::RunMenuCommand(name);
    }
  });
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
    shell::PlaceTipsBeside(menu);
    for (const BuiltItem &item : Items(m)) {
      const QString &name = item.name;
      QAction *action = nullptr;
      if (item.flags & Separator) {
        action = menu->addSeparator();
      } else {
        action = new QAction(item.caption, menu);
        if (!(item.flags & Hidden)) menu->addAction(action);
      }
      action->setObjectName(name);
      action->setEnabled(!(item.flags & Disabled));
      action->setCheckable(item.flags & Checkable);
      if (item.flags & (Separator | Hidden)) continue;
      if (!item.whyOff.isEmpty()) {
        // A disabled command says why it cannot be chosen.
        const auto tell = [action, why = item.whyOff](bool enabled) { action->setToolTip(enabled ? QString() : why); };
        tell(action->isEnabled());
        connect(action, &QAction::enabledChanged, action, tell);
        menu->setToolTipsVisible(true);
      }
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

void frmMain::mnuInstructions_Click() { shell::seams().ShowInstructions(); }

void frmMain::mnuBrindleTaxForms_Click() { frmAbout::Show(); }

void frmMain::mnuBenefit_Click() {
  shell::seams().ShowEfileGuide();
  frmRollOverMsg *w = frmRollOverMsg::Load();
  w->setWindowTitle(QStringLiteral("Benefits of E-file"));
  w->ShowFace(frmRollOverMsg::Face::Efile);
  dialogs::PlaceWindow(w, 5000, 700);
}

void frmMain::mnuVtool_Click() {
  PnlToolBar->setVisible(!PnlToolBar->isVisible());
  MenuItem(QStringLiteral("mnuVtool"))->setChecked(PnlToolBar->isVisible());
}

void frmMain::mnuVstatus_Click() {
  PnlStatusBox->setVisible(!PnlStatusBox->isVisible());
  MenuItem(QStringLiteral("mnuVstatus"))->setChecked(PnlStatusBox->isVisible());
}

namespace Globals {

void SetDatabaseOpenState(int state) {
  frmMain *m = frmMain::Instance();
  if (!m) return;
  // The forms' toolbar buttons an open database shows.
  QStringList formButtons;
  for (const formtable::Entry *type : formtable::MenuOrder())
    if (!type->toolButton.name.isEmpty() && type->toolButton.shownWhenOpen) formButtons << type->toolButton.name;
  const QStringList dataMenus = {QStringLiteral("mnuData"),        QStringLiteral("mnuTaxForm"), QStringLiteral("mnuPrint"),
                                 QStringLiteral("mnuEfile"),       QStringLiteral("mnuReports"), QStringLiteral("mnuHelp"),
                                 QStringLiteral("mnuMaintenance"), QStringLiteral("mnuOtherServices")};
  if (state == -1) {
    m->setWindowTitle(appinfo::kAppTitle + QStringLiteral(" - [ ") + DBObj::Instance().GetDBName() + QStringLiteral(" ]"));
    m->MenuItem(QStringLiteral("mnuOpen"))->setEnabled(false);
    m->Button(QStringLiteral("butopen"))->setEnabled(false);
    m->MenuItem(QStringLiteral("mnuRepair"))->setEnabled(false);
    for (const auto &name : dataMenus) m->MenuItem(name)->setEnabled(true);
    for (const auto &name : formButtons) {
      m->Button(name)->setEnabled(true);
      m->Button(name)->setVisible(true);
    }
    // The tables each return type keeps are named by the form table.
    const Globals::TypeTables types{formtable::PrintTables(), formtable::StagingTables(), formtable::ExportTables()};
    Globals::HideWorkTables(types);
    Globals::UnhideFormTables(types);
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
