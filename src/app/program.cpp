#include "app/program.h"

#include <QApplication>

#include "app/earlierviews.h"
#include "app/registerscreens.h"
#include "app/writecheck.h"
#include "forms/entryscreen/entryseams.h"
#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "efile/tablecreators.h"
#include "forms/table/table.h"
#include "efile/ui/frmefilemsg.h"
#include "payers/payeelessreturns.h"
#include "payees/ui/menucommands.h"
#include "platform/dropdownlists.h"
#include "platform/printers.h"
#include "platform/sqldatabase.h"
#include "platform/promptdialogs.h"
#include "platform/stepdialog.h"
#include "print/ui/frmtaxprinter.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/install.h"
#include "print/ui/printruns.h"
#include "selection/frmsearch.h"
#include "shell/seams.h"
#include "shell/efilewindows.h"
#include "shell/formwindows.h"
#include "totals/earlierrows.h"
#include "shell/frmmain.h"
#include "shell/menucommands.h"
#include "shell/payerwindows.h"
#include "shell/startup.h"
#include "shell/supportinfo.h"

namespace app {

void InstallProgram() {
  QApplication::setApplicationName(appinfo::kAppTitle);
  QApplication::setApplicationVersion(supportinfo::ProgramVersion());
  prompt::setDefaultTitle(appinfo::kAppTitle);
  prompt::installDialogs();
  platform::installDropDownLists();
  steps::installStepDialog();
  // Every file, whatever its size, is read at both ends of each table at
  // the open and then checked whole on a thread of its own, every write
  // waiting for that check: the main window does not wait for it.
  sql::Database::setFullCheckLimit(0);
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  DBObj::SetProgramListRows(basedb::ProgramListRows());
  DBObj::SetTablesMadeOutsideSchema(efile::TablesMadeInFile());
  DBObj::SetLeftViews(app::EarlierViews);
  DBObj::SetReturnTables(formtable::ReturnTables());
  DBObj::SetRecipientTins(formtable::RecipientTinColumns());
  DBObj::SetRepairFollowUp(payers::FollowRepair);
  DBObj::SetEarlierFileUpkeep(totals::RebuildEveryPayersRows);
  InstallWriteCheck();
  payees_ui::RegisterMenuCommands(shell::seams().MenuCommands);
  shell::InstallPayerWindows();
  shell::InstallFormWindows();
  shell::InstallEfileWindows();
  shell::seams().ShowTaxPrinterSetup = [] {
    if (const auto name = print_ui::ChooseTaxFormPrinter(Globals::TaxFormPrinter.printerName()))
      Globals::TaxFormPrinter = platform::findPrinter(*name);
  };
  print_ui::InstallPrintScreen();
  print_ui::InstallPrintRuns([]() -> std::optional<QString> {
    if (Globals::TaxFormPrinter.isNull()) return std::nullopt;
    return Globals::TaxFormPrinter.printerName();
  });
  shell::seams().ShowTaxPrint = print_ui::ShowTaxPrint;
  entryscreen::seams().ShowPrintScreen = print_ui::ShowTaxPrint;
  print_ui::hooks().showSearch = [](const QString &sort) {
    shell::Call(shell::seams().ShowSearch);
    if (frmSearch *search = frmSearch::Loaded()) search->SetSortChoice(sort);
  };
  // Copy A printed on paper: the notice offers e-filing instead, and the
  // choice leaves the print screen for the e-file screens.
  print_ui::hooks().showEfileNotice = [](const QString &agency) {
    return efile_ui::frmEfileMsg::ShowInvitation(agency);
  };
  print_ui::hooks().openEfileScreens = shell::OpenEfileScreens;
  app::RegisterScreens();
}

}  // namespace app
