/*
 * Carries out menu commands, which RunMenuCommand looks up by item name in DefaultMenuCommands
 * when no registered command takes that name. A command first checks what it depends on, such as a
 * payer, a stored address or a file on disk, and either explains the problem in a message box or
 * opens a window through Call, which skips a seam nobody has installed. The e-file commands read
 * the EfileAccount table through firstRow and show the e-file guide before anything else. The
 * prior year import is the one with several outcomes, chosen from the state stored by earlier
 * runs.
 */
#include "shell/menucommands.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "payers/payerlist.h"
#include "data/appinfo.h"
#include "dialogs/opendocument.h"
#include "data/statements.h"
#include "data/globals.h"
#include "data/processvalues.h"
#include "data/richconst_common.h"
#include "data/vbconst.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/prompt.h"
#include "shell/commandregistry.h"
#include "shell/frmmain.h"
#include "shell/seams.h"
#include "shell/startup.h"
#include "shell/supportinfo.h"
#include "platform/sqlerrors.h"
#include "rollover/state.h"

namespace shell {

namespace {

const QString kPriorYearTitle = QStringLiteral("Import Prior Year Data");

// When AnyPayer has no answer to give, this counts as no payer, so mnuTaxPrint refuses instead of
// opening the print window.
bool payerExists() { return payerlist::AnyPayer().value_or(false); }

// The first row's columns as text (Null as empty); all empty when the
// statement fails or gives no row.
QStringList firstRow(const QString &statement, int columns) {
  QStringList values;
  // The list gets its full length before the query runs, so callers may take value(0) without
  // checking for failure. They cannot tell a failed read from a Null or a missing row, as all
  // three give empty text.
  for (int i = 0; i < columns; ++i) values << QString();
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, statement)) return values;
  if (!snap->eof()) {
    // Bounded by both counts: asking for 3 columns of a row with 2 fields fills the first two and
    // leaves the third empty.
    for (int i = 0; i < columns && i < snap->fieldCount(); ++i)
      values[i] = snap->value(i).isNull() ? QString() : snap->value(i).toString();
  }
  db().CloseSnap(snap);
  return values;
}

// ---- Payers & Recipients

void mnuMasterFiles() {
  Call(seams().ShowMasterPayers);
  dialogs::seams().SetTutorialTab(1);
}

// ---- Print Forms

void mnuTaxPrint() {
  if (!payerExists()) {
    prompt::msgBox(QStringLiteral("You must create at least one payer before you can print a tax form."),
                   prompt::OKOnly | prompt::Critical, QStringLiteral("Print Tax Forms"));
    // Leaving here also keeps the tutorial tab where it was; it moves to 4 only after the print
    // window has been asked for.
    return;
  }
  Call(seams().ShowTaxPrint);
  dialogs::seams().SetTutorialTab(4);
}

// ---- E-File

void mnuEfileAccount() {
  try {
    seams().ShowEfileGuide();
    // The table has to exist before the wizard opens, so it is created here when missing; an
    // existing table and its stored account are left alone.
    if (!db().TableExists(QStringLiteral("EfileAccount"))) seams().CreateEfileAccount();
    Call(seams().ShowEfileAccountWizard);
  } catch (...) {
    // Any failure ends the command quietly.
  }
}

// Opens the e-file screen whether or not an account exists, unlike OpenEfileScreens, which picks
// between that screen and the account wizard.
void mnuElectronicFiling() {
  seams().ShowEfileGuide();
  Call(seams().ShowTaxEfile);
}

QString partnerAddress() {
  return firstRow(QStringLiteral("SELECT PartnerWebAddress FROM EfileAccount;"), 1).value(0);
}

void showPartnerPage(const QString &page) {
  Call(seams().ShowWebBrowser, page);
}

}  // namespace

void OpenEfileScreens() {
  (void)RunCommand(QStringLiteral("frmRollOverMsg.cmdEfile"), [] {
    seams().ShowEfileGuide();
    // Only the exact text "-1" counts as an account already created. A value of "0", a Null, an
    // empty table or a failed read all lead to the account wizard.
    if (firstRow(QStringLiteral("SELECT AccountCreated FROM EfileAccount;"), 1).value(0) == QLatin1String("-1"))
      Call(seams().ShowTaxEfile);
    else
      Call(seams().ShowEfileAccountWizard);
  });
}

namespace {

void mnuEfileProgress() {
  seams().ShowEfileGuide();
  const QString address = partnerAddress();
  // Without a stored address FormsInProgressPage would return just "Secure/FormsInProgress.aspx",
  // with no site in front, so the command ends after the guide.
  if (address.isEmpty()) return;
  showPartnerPage(FormsInProgressPage(address));
}

void mnuEfileSite() {
  seams().ShowEfileGuide();
  showPartnerPage(partnerAddress());
}

// ---- Reports

void mnuPayerInfo() { Call(seams().ShowReports); }

// ---- Utilities

void mnuImportLastYear() {
  // Declared outside the try block because the directory it holds is still needed below, when the
  // import window is opened.
  rollover::PriorState state;
  try {
    state = rollover::ReadState();
  } catch (const sql::Error &e) {
    prompt::msgBox(QStringLiteral("The prior year import could not read what was found before.") + QLatin1Char('\n') +
                       e.text(),
                   prompt::OKOnly | prompt::Critical, kPriorYearTitle);
    // Without a readable state no menu action can be chosen, so the command stops before any
    // search or import window opens. Exceptions other than sql::Error pass on to the caller.
    return;
  }
  switch (rollover::MenuActionFor(state)) {
    case rollover::MenuAction::Search:
      Call(seams().ShowPriorYearSearch);
      break;
    case rollover::MenuAction::AskThenSearch:
      // The search found nothing: no import has run yet, so it is the
      // search that is offered again.
      if (prompt::msgBox(QStringLiteral("No prior year data file (W2013.mdb) was found when your computer was "
                                        "searched.") +
                             QLatin1Char('\n') + QStringLiteral("Do you want to search for it again?"),
                         prompt::YesNo | prompt::Question, kPriorYearTitle) != prompt::Yes)
        return;
      // A true result from Execute means failure here. The stored search result is deleted before
      // the new search opens, and if that fails the search is not started.
      if (db().Execute(QStringLiteral("DELETE FROM PriorVersionLocation;"), QStringLiteral("Clear PriorVersionLocation"))) {
        prompt::msgBox(QStringLiteral("The prior year import could not start a new search."),
                       prompt::OKOnly | prompt::Critical, kPriorYearTitle);
        return;
      }
      Call(seams().ShowPriorYearSearch);
      break;
    case rollover::MenuAction::AskThenWizard:
      // The wizard erases current data, so it opens on an explicit Yes; any other answer leaves
      // everything as it is.
      if (prompt::msgBox(QStringLiteral("Stellmart 2013 Software data has already been imported.") +
                             QStringLiteral("\n\n") +
                             QStringLiteral("If you want to run the Import Wizard again all current data will be erased.") +
                             QStringLiteral("\n\n") + QStringLiteral("Are you sure you want to run the Import again?"),
                         prompt::YesNo | prompt::Critical, kPriorYearTitle) == prompt::Yes)
        Call(seams().ShowSiblingImportWizard);
      break;
    case rollover::MenuAction::Wizard:
      Call(seams().ShowSiblingImportWizard);
      break;
    case rollover::MenuAction::ImportWindow:
      // The folder comes from the state read above, so the import window starts on the place
      // already found.
      Call(seams().ShowPriorYearImport, state.directory);
      break;
    case rollover::MenuAction::Nothing:
      break;
  }
}

void mnuImportCurrentYear() { Call(seams().ShowCurrentYearImport); }

void mnuTaxPrinter() { Call(seams().ShowTaxPrinterSetup); }

void mnuUpdate() {
  // The names are joined without a separator, so AppPath must end in one. The same holds for the
  // "Forms1" folder in mnuRequest: "C:/App/" gives "C:/App/Forms1/f8809.pdf".
  const QString client = VBConst::AppPath() + Globals::kUpdateClient;
  // The command does not wait for the update program; it only says so
  // when there is none to start.
  if (!QFileInfo(client).isFile() || !platform::startDetached(client, {QStringLiteral("/show")}, QDir::rootPath())) {
    // Reached when the file is missing or when starting it fails; the start is not attempted
    // unless the file exists.
    prompt::msgBox(QStringLiteral("The update program \"") + Globals::kUpdateClient +
                       QStringLiteral("\" could not be started from the folder \"") + VBConst::AppPath() +
                       QStringLiteral("\"."),
                   prompt::OKOnly | prompt::Exclamation, appinfo::kAppTitle);
  }
}

// ---- Help

void mnuVideo() { dialogs::OpenLink(QUrl(supportinfo::HowToVideoPage())); }

void mnuRequest() {
  const QString folder = VBConst::AppPath() + QStringLiteral("Forms1");
  const QString document = QStringLiteral("f8809.pdf");
  const QString path = folder + QLatin1Char('/') + document;
  if (!QFileInfo(path).isFile()) {
    prompt::msgBox(QStringLiteral("The form \"") + document + QStringLiteral("\" was not found in the folder \"") + folder +
                       QStringLiteral("\"."),
                   prompt::OKOnly | prompt::Exclamation, QStringLiteral("Request for Extension"));
    return;
  }
  dialogs::OpenDocument(path);
}

}  // namespace

QString FormsInProgressPage(const QString &partnerAddress) {
  // Two cuts are made because the stored address may spell the folder either way. For example
  // "x/secure/y" is cut to "x/", the second cut finds nothing more to remove, and the result is
  // "x/Secure/FormsInProgress.aspx".
  const QString cut = richconst::NextToken(partnerAddress, QStringLiteral("secure/"));
  return richconst::NextToken(cut, QStringLiteral("Secure/")) + QStringLiteral("Secure/FormsInProgress.aspx");
}

const std::map<QString, std::function<void()>> &DefaultMenuCommands() {
  // Built on the first call and shared by later ones. Keys must match the control names exactly,
  // including case, and each value must be a real function, because RunMenuCommand calls it
  // without testing it.
  static const std::map<QString, std::function<void()>> commands = {
      {QStringLiteral("mnuMasterFiles"), mnuMasterFiles},
      {QStringLiteral("mnuTaxPrint"), mnuTaxPrint},
      {QStringLiteral("mnuEfileAccount"), mnuEfileAccount},
      {QStringLiteral("mnuElectronicFiling"), mnuElectronicFiling},
      {QStringLiteral("mnuEfileProgress"), mnuEfileProgress},
      {QStringLiteral("mnuEfileSite"), mnuEfileSite},
      {QStringLiteral("mnuPayerInfo"), mnuPayerInfo},
      {QStringLiteral("mnuImportLastYear"), mnuImportLastYear},
      {QStringLiteral("mnuImportCurrentYear"), mnuImportCurrentYear},
      {QStringLiteral("mnuTaxPrinter"), mnuTaxPrinter},
      {QStringLiteral("mnuUpdate"), mnuUpdate},
      {QStringLiteral("mnuVideo"), mnuVideo},
      {QStringLiteral("mnuRequest"), mnuRequest},
  };
  return commands;
}

}  // namespace shell
