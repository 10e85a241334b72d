// "View / Print": builds the chosen report's data, previews it and removes
// what it built again.
#include <QApplication>
#include <QComboBox>
#include <QCursor>

#include "data/ui/reportrunners.h"
#include "platform/prompt.h"
#include "reports/masterlists.h"
#include "reports/modpayerinfo.h"
#include "reports/reportforms.h"
#include "reports/ui/frmprintcriteria.h"

namespace reports_ui {

namespace {

const QString kTitle = QStringLiteral("Payers & Recipients Reports");
const QString kNoData = QStringLiteral("There is no data for this report.");
const QString kFailed =
    QStringLiteral("The data for this report could not be prepared, so the report was not run. Please try again.");

// The busy pointer while a report's data is built.
class Busy {
 public:
  // Override pointers stack, so each one set must be taken off once; the destructor does that
  // however the block ends. The runs below close the block before Show, so previews and messages
  // come up without the busy pointer.
  Busy() { QApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
  ~Busy() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void frmPrintCriteria::Show(reports::Built built, const QString &reportName, const richconst::KeyedList *keyed) {
  switch (built) {
    case reports::Built::Ready:
      // Only the summary passes a keyed list; the other reports are previewed by their file name
      // alone.
      if (keyed) richconst::PreviewListReport(reportName, *keyed);
      else richconst::PreviewListReport(reportName);
      break;
    case reports::Built::Empty: prompt::msgBox(kNoData, prompt::OKOnly | prompt::Information, kTitle); break;
    case reports::Built::Failed: prompt::msgBox(kFailed, prompt::OKOnly | prompt::Critical, kTitle); break;
  }
}

void frmPrintCriteria::cmdPreview_Click() {
  const QString kind = ReportKind();
  if (kind == QLatin1String("Master Database Report")) {
    RunMasterLists();
  } else if (kind == QLatin1String("Payer/Recipient Report")) {
    RunPayerInfo();
  } else if (kind == QLatin1String("Summary Report") || kind == QLatin1String("Totals Report")) {
    const reports::ReportForm *form = reports::ReportFormByText(cboTaxForms->currentText());
    // Without a picked form, or with a text that matches no display name, nothing is run.
    if (!form) return;
    if (kind == QLatin1String("Summary Report")) RunSummary(*form);
    else RunTotals(*form);
  }
}

void frmPrintCriteria::RunMasterLists() {
  // The two lists run one after the other and independently: an empty or failed payer list still
  // lets the payee list be built and shown. Each query is dropped after its own Show, whatever the
  // build gave.
  reports::Built payers, payees;
  {
    Busy busy;
    payers = reports::BuildMasterPayers(SortText());
  }
  Show(payers, QStringLiteral("payerlist.rpt"));
  reports::DropQuery(reports::kMasterPayer);
  {
    Busy busy;
    payees = reports::BuildMasterPayees(SortText());
  }
  Show(payees, QStringLiteral("payeelist.rpt"));
  reports::DropQuery(reports::kMasterPayee);
}

void frmPrintCriteria::RunPayerInfo() {
  reports::Built built;
  {
    Busy busy;
    built = reports::BuildPayerInfo(CurrentChoice());
  }
  Show(built, QStringLiteral("payerinfo.rpt"));
  reports::DropQuery(reports::kPayerInfo);
}

void frmPrintCriteria::RunSummary(const reports::ReportForm &form) {
  // Without a sort the summary lists by TIN, and the box says so.
  if (cboSort->currentIndex() < 0) cboSort->setCurrentIndex(cboSort->findText(QStringLiteral("TIN")));
  // Taken after the sort box is set, so the choice holds "TIN" and not "Select Sort Option". The
  // same choice goes to both query calls, so they are built for the same payer and sort.
  const reports::Choice choice = CurrentChoice();
  reports::Built built;
  {
    Busy busy;
    built = modPayerInfo::CreateInfoQuery(form, choice);
  }
  // A long list shows its first page before all its rows are sorted.
  const auto keyed = modPayerInfo::InfoQuery(form, choice, richconst::kRowKey);
  // Without a keyed query this list is empty and Show gets a null pointer instead. It is a local,
  // so it lives until Show has returned.
  const richconst::KeyedList list{keyed ? keyed->text : QString(), keyed ? keyed->params : sql::Params()};
  Show(built, form.summaryReport, keyed ? &list : nullptr);
  modPayerInfo::ClearInfoQuery(form);
}

void frmPrintCriteria::RunTotals(const reports::ReportForm &form) {
  reports::Built built;
  {
    Busy busy;
    // Unlike the summary, the totals fill in no sort, so the choice may carry "Select Sort
    // Option".
    built = modPayerInfo::CreatePayerTotals(form, CurrentChoice());
  }
  Show(built, form.totalsReport);
  modPayerInfo::ClearPayerTotals(form);
}

}  // namespace reports_ui
