#include "shell/commandregistry.h"

#include <QPointer>

#include "dialogs/windows.h"
#include "forms/formscreen.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payers/payerlist.h"
#include "selection/frmdatalist.h"
#include "shell/frmmain.h"
#include "shell/transmittalcommands.h"
#include "totals/transmittalbuild.h"

namespace shell {

namespace {

const QString kBackground = QStringLiteral("frmBackground");
const QString kTutorial = QStringLiteral("frmTutorial");
const QString kQuickHelp = QStringLiteral("frmQuickHelp");

struct Fixed {
  const char *name;
  Leaves leaves;
  const char *keeps = nullptr;  // its own window, if it has one that stays
  bool needsPayer = false;
};

const Fixed kFixed[] = {
    // File, View
    {"mnuExit", Leaves::All},
    {"mnuVtool", Leaves::Nothing},
    {"mnuVstatus", Leaves::Nothing},
    // Payers & Recipients, and the headings that do nothing
    {"mnuMasterFiles", Leaves::Work, "frmMasterPayers"},
    {"mnuPayeeErr", Leaves::Work, "frmPayeesErr"},
    {"mnuComp", Leaves::Nothing},
    {"mnuEmploy", Leaves::Nothing},
    {"mnuNonEmpForm", Leaves::Nothing},
    {"mnuEmpForms", Leaves::Nothing},
    {"mnuTransmittalForms", Leaves::Nothing},
    // Print Forms, E-File, Reports
    {"mnuTaxPrint", Leaves::Work, "frmTaxPrint", true},
    {"mnuEfileAccount", Leaves::ForEfile},
    {"mnuElectronicFiling", Leaves::ForEfile},
    {"mnuEfileProgress", Leaves::ForEfile},
    {"mnuEfileSite", Leaves::ForEfile},
    {"mnuBenefit", Leaves::ForEfile},
    {"mnuPayerInfo", Leaves::Work, "frmPrintCriteria"},
    // Utilities
    {"mnuImportLastYear", Leaves::Work},
    {"mnuImportCurrentYear", Leaves::Work, "frmDataImportPrep"},
    {"mnuBakRes", Leaves::Work, "frmArchive"},
    {"mnuRestore", Leaves::Work, "frmArchive"},
    {"mnuBak", Leaves::Work},
    {"mnuTaxPrinter", Leaves::Nothing},
    {"mnuUpdate", Leaves::Work},
    {"mnuOpen", Leaves::All},
    {"mnuRepair", Leaves::All},
    {"mnuCompact", Leaves::All},
    {"mnuClose", Leaves::All},
    // Help
    {"mnuCont", Leaves::Nothing},
    {"mnuTutorial", Leaves::Nothing},
    {"mnuVideo", Leaves::Nothing},
    {"mnuInstructions", Leaves::Selection},
    {"mnuRequest", Leaves::Nothing},
    {"mnuBrindleTaxForms", Leaves::Work, "frmAbout"},
    // The main window's own buttons
    {"frmMain.cmdFind", Leaves::Nothing},
    {"frmMain.cmdPopupMenu", Leaves::Nothing},
    // The user guide's links
    {"frmTutorial.lblSupportLink", Leaves::Nothing},
    {"frmTutorial.lblVideo", Leaves::Nothing},
    {"frmTutorial.lblEmployee", Leaves::Nothing},
    // The e-file problems list: the payer and payee screens stand over the
    // screen; a return's screen replaces it, the list staying beside it.
    {"frmEfileProblems.cmdPayer", Leaves::Nothing},
    {"frmEfileProblems.cmdRecipient", Leaves::Nothing},
    {"frmEfileProblems.cmdReturn", Leaves::Work, "frmEfileProblems"},
    // The notice after a Copy A print: "E-File"
    {"frmRollOverMsg.cmdEfile", Leaves::ForEfile},
};

std::vector<Command> build() {
  std::vector<Command> out;
  for (const Fixed &f : kFixed)
    out.push_back({QString::fromLatin1(f.name), f.leaves,
                   f.keeps ? QStringList{QString::fromLatin1(f.keeps)} : QStringList{}, f.needsPayer, QString()});
  // Each return type and transmittal of the Tax Forms menu opens its
  // screen in place of the one shown.
  for (const formtable::Entry *type : formtable::MenuOrder())
    out.push_back({type->menuItem, Leaves::Work, {}, true, type->code});
  return out;
}

QStringList staying(Leaves leaves) {
  switch (leaves) {
    case Leaves::Work: return {kBackground, kTutorial, kQuickHelp};
    case Leaves::ForEfile: return {kBackground, kQuickHelp};
    case Leaves::Nothing:
    case Leaves::Selection:
    case Leaves::All: break;
  }
  return {};
}

bool leave(const Command &command) {
  switch (command.leaves) {
    case Leaves::Nothing: return true;
    case Leaves::Selection: return dialogs::Unload(QStringLiteral("frmDataList"));
    case Leaves::Work:
    case Leaves::ForEfile:
    case Leaves::All: return dialogs::LeaveAllExcept(staying(command.leaves) + command.keeps);
  }
  return false;
}

}  // namespace

const std::vector<Command> &Commands() {
  static const std::vector<Command> commands = build();
  return commands;
}

const Command *FindCommand(const QString &name) {
  for (const Command &c : Commands())
    if (c.name == name) return &c;
  return nullptr;
}

namespace {
QString &formLeft() {
  static QString code;
  return code;
}
}  // namespace

const QString &FormLeft() { return formLeft(); }

namespace {

// The screen shown, asked about its unsaved edits ahead of a command that
// replaces it; the edits let go stay on it, unasked, until the command
// either left it or did not go on.
class AskedAhead {
 public:
  // False: the user stays with his edits.
  bool ask(const Command &command) {
    frmDataList *list = frmDataList::Loaded();
    FormScreen *screen = list && command.leaves != Leaves::Nothing ? list->Screen() : nullptr;
    if (!screen || !screen->Window()) return true;
    if (screen->DataEditted()) return false;
    screen_ = screen;
    window_ = screen->Window();
    screen->LetEditsGo(true);
    return true;
  }
  // The command did not go on: a screen still shown asks again when it is
  // next closed.
  void keep() {
    if (screen_ && window_) screen_->LetEditsGo(false);
    screen_ = nullptr;
  }

 private:
  FormScreen *screen_ = nullptr;
  QPointer<QWidget> window_;
};

// takes: the payer the window the command opens works on (formCode's
// selection window; for a transmittal the payer it totals, or none).
bool run(const Command &command, const std::function<void()> &body, const QString &formCode, PayerId takes) {
  // What is built ahead is for the screen this command opens: none is kept
  // after it, whether it went on or not.
  struct DropAhead {
    ~DropAhead() { totals::DropAhead(); }
  } const dropAhead;
  const frmDataList *list = frmDataList::Loaded();
  const QString shown = list ? list->FormCode() : QString();
  const bool nothingToLeave = command.needsPayer && !payerlist::AnyPayer().value_or(false);
  const formtable::Entry *opens = formtable::Find(formCode);
  frmDataList::ListsReadAhead ahead;
  AskedAhead asked;
  if (!nothingToLeave && opens && opens->transmittal) {
    // A transmittal's figures are built by writing: only once the user has
    // answered for the edits on screen (saved ones count in them), and
    // before the screen goes.
    if (!asked.ask(command)) return false;
    if (!BuildTransmittalAhead(formCode, takes, shown)) {
      asked.keep();
      return false;
    }
  } else if (!nothingToLeave && !formCode.isEmpty() && !ahead.read(formCode, takes)) {
    return false;
  }
  if (!nothingToLeave && !leave(command)) {
    asked.keep();
    return false;
  }
  formLeft() = shown;
  if (body) body();
  return true;
}

}  // namespace

bool RunCommand(const QString &name, const std::function<void()> &body) {
  const Command *command = FindCommand(name);
  if (!command) return false;
  const frmMain *main = frmMain::Instance();
  const PayerId inWork = main && main->Context() ? main->Context()->payer() : 0;
  const formtable::Entry *opens = formtable::Find(command->formCode);
  const frmDataList *list = frmDataList::Loaded();
  // A transmittal takes over the payer in work only from a type it totals.
  const PayerId takes = opens && opens->transmittal
                            ? TransmittalPayer(command->formCode, list ? list->FormCode() : QString(), inWork)
                            : inWork;
  return run(*command, body, command->formCode, takes);
}

bool RunCommand(const QString &name, const std::function<void()> &body, const QString &formCode, PayerId payer) {
  const Command *command = FindCommand(name);
  return command && run(*command, body, formCode, payer);
}

}  // namespace shell
