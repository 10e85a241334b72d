#pragma once
// The reports screen "Payers & Recipients Reports": the user picks one of
// four list reports, narrows it to a payer and a return type, picks a sort
// order and runs it with "View / Print"; "Export" writes the chosen payer's
// (or every payer's) payers and payees to comma-separated text or a
// workbook. A child window of the main window; one at a time.
#include <QWidget>

#include "reports/reportdata.h"
#include "reports/ui/recipientbox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace reports {
struct ReportForm;
}
namespace richconst {
struct KeyedList;
}

namespace reports_ui {

class frmPrintCriteria : public QWidget {
  Q_OBJECT
 public:
  // The loaded window, loading and showing it (in the main window) when it
  // is not; loading closes the other working windows.
  static frmPrintCriteria *Load();
  // The loaded window, or null.
  static frmPrintCriteria *Loaded();

  QComboBox *cboReports = nullptr, *cboPayer = nullptr, *cboRecipient = nullptr, *cboTaxForms = nullptr,
            *cboSort = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdPreview = nullptr, *cmdClose = nullptr, *cmdExport = nullptr;
  QCheckBox *chkFormat = nullptr;

  void cboReports_Click();
  void cboPayer_Click();
  void cboRecipient_Click();
  void cboTaxForms_Click();
  void cmdPreview_Click();
  void cmdHelp_Click();
  void cmdClose_Click();
  void cmdExport_Click();

  // The choices a report reads: the payer picked (nothing for "All
  // Payers"; -1, no payer, before a pick) and the sort text.
  reports::Choice CurrentChoice() const;

 private:
  // The recipient box's entries: "All Recipients" (or "NONE") and the
  // payer's payees, read as the box shows them.
  RecipientBoxModel *recipients_ = nullptr;
  frmPrintCriteria();
  void Form_Load();
  void BuildControls();
  void FillReportList();
  void FillPayerList();
  void FillFormList();
  void FillRecipientList();
  void Reset(QComboBox *box, bool enabled);
  QString ReportKind() const;
  QString SortText() const;
  bool AllRecipients() const;

  // Report runs (frmprintcriteria_run.cpp).
  void RunMasterLists();
  void RunPayerInfo();
  void RunSummary(const reports::ReportForm &form);
  void RunTotals(const reports::ReportForm &form);
  // Previews a built report; tells the user when there was nothing to show.
  void Show(reports::Built built, const QString &reportName, const richconst::KeyedList *keyed = nullptr);

  // The export (frmprintcriteria_export.cpp): one file; false when the
  // export ends there.
  bool ExportFile(const QString &table, bool csv);
  QString ProposedPayerFile() const;

  int payerKey_ = -1;     // CompanyID picked; 0 for "All Payers", -1 before a pick
  QString payerText_;     // the payer's entry text, "All Payers"
};

}  // namespace reports_ui
