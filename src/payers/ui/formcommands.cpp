/*
 * Runs the payer-related menu commands and sets the e-file menu items from the stored account. The
 * tax form commands are built once from the form table and registered by menu item name, and each
 * asks for an existing payer when it is run, not when it is registered. CheckEfileAccount first
 * corrects the EfileAccount rows and then reads the table again, so the menus reflect what was
 * kept.
 */
#include "payers/ui/formcommands.h"

#include "dialogs/windows.h"

#include "payers/payerlist.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/globals.h"
#include "data/processvalues.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "payers/ui/frmmasterpayers.h"
#include "payers/ui/payerscreen.h"
#include "payers/ui/seams.h"
#include "platform/prompt.h"

namespace payers_ui {

namespace {

const QString kNoPayer = QStringLiteral("You must create at least one payer before you can create a tax form.");

}  // namespace

const std::vector<TaxFormCommand> &TaxFormCommands() {
  static const std::vector<TaxFormCommand> commands = [] {
    std::vector<TaxFormCommand> out;
    for (const formtable::Entry *type : formtable::MenuOrder())
      if (!type->transmittal) out.push_back({type->menuItem, type->code, type->displayName});
    return out;
  }();
  return commands;
}

// A payer list that cannot be read counts as having no payer, so the form command shows its
// message instead of opening a screen.
bool PayerExists() { return payerlist::AnyPayer().value_or(false); }

void RunTaxFormCommand(const TaxFormCommand &command) {
  if (!PayerExists()) {
    prompt::msgBox(kNoPayer, prompt::Critical, command.title);
    return;
  }
  Seams &s = seams();
  s.Selection.Show(command.formCode);
  s.Screens.ShowEntryScreen(command.formCode);
}

void mnuMasterFiles_Click() {
  frmMasterPayers::Show();
  if (!Globals::TutorialClosed) seams().TutorialToTab(1);
}

// The e-file account check -----------------------------------------------

namespace {

// The partner site is only ever reached over an encrypted connection: an
// "https://" address is kept, a plain "http://" one is upgraded, and any
// other text is no address. The account itself is never cleared for it.
QString CheckedPartnerAddress(const QString &address) {
  if (address.isEmpty() || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return address;
  if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
    return QStringLiteral("https://") + address.mid(7);
  return QString();
}

// The ninth character must be a hyphen: "12345678-1" passes, while "1234-5678" and "00000000-1" do
// not. An empty ID is not malformed, so a row without an account is not reset.
bool MalformedUserId(const QString &userId) {
  if (userId.left(8) == QLatin1String("00000000")) return true;
  return !userId.isEmpty() && (userId.size() < 9 || userId.at(8) != QLatin1Char('-'));
}

}  // namespace

// The menu items stay as they were when the rows cannot be read or the corrections cannot be
// committed. When the table does not exist, the first part is skipped and the menus are still set.
void CheckEfileAccount() {
  const QString table = QStringLiteral("EfileAccount");
  if (db().TableExists(table)) {
    Recordset snap;
    // rowid comes first because the loop takes value(0) as the key of the row to update. The
    // updates go to the same table while these rows are still being read.
    if (!db().OpenSnap(snap, sql::Hold::WrittenWhileRead,
                       QStringLiteral("SELECT rowid, UserID, PartnerWebAddress, AccountCreated FROM EfileAccount")))
      return;
    DBBatch batch;
    for (; !snap->eof(); snap->moveNext()) {
      const QString userId = stored::Text(*snap, QStringLiteral("UserID"));
      const QString partner = stored::Text(*snap, QStringLiteral("PartnerWebAddress"));
      const QVariant row = snap->value(0);
      if (MalformedUserId(userId)) {
        batch.Run(QStringLiteral("UPDATE EfileAccount SET UserID = '', PartnerWebAddress = '', AccountCreated = 0 "
                                 "WHERE rowid = ?"),
                  QStringLiteral("result::Check E-file Account"), {row});
      } else if (const QString checked = CheckedPartnerAddress(partner); checked != partner) {
        batch.Run(QStringLiteral("UPDATE EfileAccount SET PartnerWebAddress = ? WHERE rowid = ?"),
                  QStringLiteral("result::Check E-file Account"), {checked, row});
      }
    }
    db().CloseSnap(snap);
    if (!batch.Commit()) return;
  }
  // Both stay false when there is no table, no row or no answer. That leaves mnuEfileAccount
  // enabled and the other three items disabled.
  bool created = false;
  bool partner = false;
  Recordset snap;
  if (db().TableExists(table) &&
      db().OpenSnap(snap, sql::Hold::FirstRow,
                    QStringLiteral("SELECT AccountCreated, PartnerWebAddress FROM EfileAccount"))) {
    if (!snap->eof()) {
      // Only -1 counts as created; the 0 written for a malformed ID therefore enables
      // mnuEfileAccount again.
      created = snap->value(QStringLiteral("AccountCreated")).toInt() == -1;
      partner = !stored::Text(*snap, QStringLiteral("PartnerWebAddress")).isEmpty();
    }
    db().CloseSnap(snap);
  }
  const auto &set = seams().Main.SetMenuEnabled;
  set(QStringLiteral("mnuEfileAccount"), !created);
  set(QStringLiteral("mnuElectronicFiling"), created);
  set(QStringLiteral("mnuEfileProgress"), partner);
  set(QStringLiteral("mnuEfileSite"), partner);
}

void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands) {
  // Each handler holds its own copy of the command. A handler already registered under the same
  // name is replaced.
  for (const TaxFormCommand &c : TaxFormCommands()) commands[c.control] = [c] { RunTaxFormCommand(c); };
  commands[QStringLiteral("mnuMasterFiles")] = [] { mnuMasterFiles_Click(); };
}

}  // namespace payers_ui
