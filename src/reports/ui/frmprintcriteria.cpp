/*
 * Builds the reports window and lets each pick open the next control: report, payer, recipient,
 * form, then sort and View / Print. The payer pick is kept in payerKey_ and payerText_; the other
 * choices are read back from the boxes when a report or export starts. Load creates, shows and
 * then fills the window, in that order, and hands out the same one until it is closed. Picking a
 * report starts the chain again, so a payer chosen earlier does not carry over.
 */
#include "reports/ui/frmprintcriteria.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>

#include "payers/payerlist.h"
#include "payees/payeelist.h"
#include "data/statements.h"
#include "data/globals.h"
#include "data/richconst.h"
#include "data/ui/windowplacement.h"
#include "dialogs/namewidth.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "platform/dropdownlists.h"
#include "platform/prompt.h"
#include "reports/reportforms.h"

namespace reports_ui {

namespace {

const QString kTitle = QStringLiteral("Payers & Recipients Reports");
// cmdPreview_Click compares the picked report with these four texts written out again, so changing
// one here alone leaves View / Print doing nothing for it.
const QString kMaster = QStringLiteral("Master Database Report");
const QString kPayerInfo = QStringLiteral("Payer/Recipient Report");
const QString kSummary = QStringLiteral("Summary Report");
const QString kTotals = QStringLiteral("Totals Report");
const QString kAllPayers = QStringLiteral("All Payers");
const QString kAllRecipients = QStringLiteral("All Recipients");
const QString kNone = QStringLiteral("NONE");
const QString kNoSort = QStringLiteral("Select Sort Option");
const QString kReadFailed = QStringLiteral("The list could not be read. Please try again.");

// Holds the one window. The pointer turns null by itself when the window is deleted, so nothing
// here has to clear it.
QPointer<frmPrintCriteria> &slot() {
  static QPointer<frmPrintCriteria> window;
  return window;
}

int Px(int twips) { return dialogs::TwipsToPixels(twips); }

}  // namespace

frmPrintCriteria *frmPrintCriteria::Loaded() {
  // A closed window waits hidden for its deletion; it is no longer loaded.
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

frmPrintCriteria *frmPrintCriteria::Load() {
  // A closed window still waiting for its deletion counts as absent, so a new one takes over the
  // slot. Form_Load comes after the showing because it ends by centring the window within the main
  // window.
  if (!Loaded()) {
    slot() = new frmPrintCriteria;
    dialogs::seams().ShowInMain(slot());
    slot()->Form_Load();
  }
  return slot();
}

frmPrintCriteria::frmPrintCriteria() {
  setObjectName(QStringLiteral("frmPrintCriteria"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kTitle);
  dialogs::PaintGreyFace(this);
  BuildControls();
}

// Lays the window out from fixed positions in twips, which Px turns into pixels; a new control
// needs its measures in twips too.
void frmPrintCriteria::BuildControls() {
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPointSizeF(8.25);
  labelFont.setBold(true);
  QFont boxFont(QStringLiteral("Arial"));
  boxFont.setPointSizeF(9);
  const auto label = [&](const char *text, int top, int width) {
    auto *l = new QLabel(QString::fromLatin1(text), this);
    l->setFont(labelFont);
    l->setGeometry(Px(240), Px(top), Px(width), Px(225) + 2);
  };
  // The boxes are picked from, not typed into: a typed text led nowhere.
  const auto combo = [&](const char *name, const char *prompt, int top, int width) {
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(boxFont);
    c->setPlaceholderText(QString::fromLatin1(prompt));
    c->setGeometry(Px(240), Px(top), Px(width), Px(345));
    c->setMaxVisibleItems(16);
    return c;
  };
  const auto button = [&](const char *name, const char *caption, int left, int top) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(boxFont);
    b->setGeometry(Px(left), Px(top), Px(1335), Px(405));
    return b;
  };
  label("Select Report to Run", 255, 2535);
  cboReports = combo("cboReports", "Select Report", 560, 3855);
  label("Select Payer (Company)", 1215, 2535);
  cboPayer = combo("cboPayer", "Select Payer", 1520, 3855);
  label("Select Recipient (Payee)", 2175, 2535);
  cboRecipient = combo("cboRecipient", "Select Recipient(s)", 2480, 3855);
  // The payer and recipient boxes show a whole name after its TIN ("12-3456789   "
  // and "123-45-6789 :  "), the other boxes as wide as they, the window with them.
  const int wider = std::max(dialogs::WidenForName(cboPayer, QStringLiteral("12-3456789   "), payerlist::kNameLength),
                             dialogs::WidenForName(cboRecipient, QStringLiteral("123-45-6789 :  "), payees::kNameLength));
  // The larger of the two extra widths goes to all three boxes and to the window: an extra of 40
  // pixels makes each of them 40 wider.
  for (QComboBox *box : {cboPayer, cboRecipient, cboReports})
    box->resize(Px(3855) + wider, box->height());
  // A payer's payees are many: the box shows its model of them, one row
  // height, none read, made or measured but those shown.
  recipients_ = new RecipientBoxModel(this);
  // Its list drops down below the box as every list does, but no wider
  // than the box: widening it would measure every payee at each opening.
  QStyle *dropDown = platform::dropDownListStyle(QStyleFactory::create(style()->name()), false);
  // A widget does not own the style set on it, so the window is made its parent and deletes it.
  dropDown->setParent(this);
  cboRecipient->setStyle(dropDown);
  cboRecipient->setModel(recipients_);
  if (auto *list = qobject_cast<QListView *>(cboRecipient->view())) list->setUniformItemSizes(true);
  // The dropped-down list scrolls by its bar, which a list made for the
  // menu form has turned off.
  cboRecipient->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  label("Select Form to Run Summary or Totals Report", 3135, 4695);
  cboTaxForms = combo("cboTaxForms", "Select Form", 3440, 2900);
  label("Sort Report by", 4095, 2400);
  cboSort = combo("cboSort", "Select Sort Option", 4400, 2900);
  chkFormat = new QCheckBox(QStringLiteral("Save in CSV format (if checked)"), this);
  chkFormat->setObjectName(QStringLiteral("chkFormat"));
  chkFormat->setFont(boxFont);
  chkFormat->setToolTip(QStringLiteral("Export to MS Excel if unchecked."));
  chkFormat->setChecked(true);
  // The check box has a row of its own, so that its caption shows whole;
  // Export stands below it, beside the commands' row.
  chkFormat->setGeometry(Px(240), Px(4860), Px(3855), Px(345));
  cmdExport = button("cmdExport", "&Export", 2880, 5260);
  cmdExport->setToolTip(QStringLiteral("Export data in MS Excel or CSV format"));
  cmdHelp = button("cmdHelp", "&Help", 120, 5760);
  cmdPreview = button("cmdPreview", "View / Print", 1500, 5760);
  cmdClose = button("cmdClose", "Close", 2880, 5760);
  setFixedSize(Px(4305) + wider, Px(6240));

  // The activated signal comes from the user's picks and not from setCurrentIndex, so a handler
  // that resets other boxes does not set off their handlers. It also comes when the same entry is
  // picked again, which lets a second pick of a report start over.
  connect(cboReports, &QComboBox::activated, this, [this] { cboReports_Click(); });
  connect(cboPayer, &QComboBox::activated, this, [this] { cboPayer_Click(); });
  connect(cboRecipient, &QComboBox::activated, this, [this] { cboRecipient_Click(); });
  connect(cboTaxForms, &QComboBox::activated, this, [this] { cboTaxForms_Click(); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
}

// Fills the boxes, then disables the later ones and View / Print until a pick opens them. Export
// stays enabled, and before a payer is picked it covers every payer.
void frmPrintCriteria::Form_Load() {
  FillReportList();
  FillPayerList();
  FillFormList();
  cboSort->clear();
  cboSort->addItems({QStringLiteral("TIN"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                     QStringLiteral("Company Name")});
  cboSort->setCurrentIndex(-1);
  for (QWidget *w : {static_cast<QWidget *>(cboPayer), static_cast<QWidget *>(cboRecipient),
                     static_cast<QWidget *>(cboTaxForms), static_cast<QWidget *>(cboSort),
                     static_cast<QWidget *>(cmdPreview)})
    w->setEnabled(false);
  if (QWidget *main = dialogs::FindWindow(QStringLiteral("frmMain")))
    richconst::CenterFormInMain(this, main->findChild<QMdiArea *>());
}

void frmPrintCriteria::FillReportList() {
  cboReports->clear();
  cboReports->addItems({kMaster, kPayerInfo, kSummary, kTotals});
  cboReports->setCurrentIndex(-1);
}

void frmPrintCriteria::FillPayerList() {
  cboPayer->clear();
  // Key 0 marks all payers, and cboPayer_Click tests for it. The entry is added before the read,
  // so after a failed read it stands alone in the box.
  cboPayer->addItem(kAllPayers, 0);
  const auto payers = payerlist::ByName();
  if (!payers) {
    prompt::msgBox(kReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  for (const payerlist::Listed &p : *payers) {
    // Either way the name starts after 13 characters: "12-3456789" with three spaces or
    // "123-45-6789" with two. The entry text later becomes the proposed name of the payer export
    // file.
    const QString tin = p.ein.isEmpty() ? p.ssn + QStringLiteral("  ") : p.ein + QStringLiteral("   ");
    cboPayer->addItem(tin + p.name + QLatin1Char(' ') + p.name2, int(p.companyId));
  }
  cboPayer->setCurrentIndex(-1);
}

void frmPrintCriteria::FillFormList() {
  cboTaxForms->clear();
  // cmdPreview_Click finds the form again by this display name, not by the code stored beside it,
  // so the entry must show the name unchanged.
  for (const reports::ReportForm &f : reports::ReportForms()) cboTaxForms->addItem(f.displayName(), f.code);
  cboTaxForms->setCurrentIndex(-1);
}

void frmPrintCriteria::FillRecipientList() {
  // showPayer clears the model before it reads, so a failure leaves the box empty. After a good
  // read nothing is picked yet, even where NONE is the one entry.
  if (!recipients_->showPayer(payerKey_, kAllRecipients, kNone)) {
    prompt::msgBox(kReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  cboRecipient->setCurrentIndex(-1);
}

void frmPrintCriteria::Reset(QComboBox *box, bool enabled) {
  box->setCurrentIndex(-1);
  box->setEnabled(enabled);
}

QString frmPrintCriteria::ReportKind() const { return cboReports->currentText(); }

QString frmPrintCriteria::SortText() const {
  return cboSort->currentIndex() < 0 ? kNoSort : cboSort->currentText();
}

bool frmPrintCriteria::AllRecipients() const { return cboRecipient->currentText() == kAllRecipients; }

reports::Choice frmPrintCriteria::CurrentChoice() const {
  reports::Choice c;
  // No pick (-1, as the Master Database Report leaves the box) and "All
  // Payers" (0) both name no payer: the whole file.
  if (payerKey_ > 0) c.payer = payerKey_;
  c.sort = SortText();
  return c;
}

// Only the Master Database Report can run straight away, so it alone gets the sort box and View /
// Print here. The other three open the payer box and wait for a pick.
void frmPrintCriteria::cboReports_Click() {
  const QString kind = ReportKind();
  const bool master = kind == kMaster, info = kind == kPayerInfo;
  const bool byForm = kind == kSummary || kind == kTotals;
  if (!master && !info && !byForm) return;
  Reset(cboPayer, !master);
  // The key goes back together with the box; otherwise an export would still be narrowed to the
  // payer picked before.
  payerKey_ = -1;
  payerText_.clear();
  Reset(cboRecipient, false);
  recipients_->clear();
  Reset(cboTaxForms, false);
  // A sort picked for the master report stays picked for the Payer/Recipient Report; the form
  // reports begin without one.
  if (byForm) cboSort->setCurrentIndex(-1);
  cboSort->setEnabled(master);
  cmdPreview->setEnabled(master);
}

void frmPrintCriteria::cboPayer_Click() {
  const int index = cboPayer->currentIndex();
  if (index < 0) return;
  payerKey_ = cboPayer->itemData(index).toInt();
  const bool all = payerKey_ == 0;
  payerText_ = all ? kAllPayers : cboPayer->currentText();
  // "All Payers" is the only entry: no payer was listed or the read failed. The pick leads no
  // further and View / Print stays disabled.
  if (cboPayer->count() == 1) {
    cboRecipient->setEnabled(false);
    cboTaxForms->setEnabled(false);
    return;
  }
  const QString kind = ReportKind();
  if (kind != kPayerInfo && kind != kSummary && kind != kTotals) return;
  if (kind == kPayerInfo || all) {
    // Reads no payees: the model shows its first entry alone, and setting the disabled box to it
    // is what makes AllRecipients true.
    recipients_->showFirstOnly(kAllRecipients);
    cboRecipient->setCurrentIndex(0);
    cboRecipient->setEnabled(false);
    if (kind == kPayerInfo) {
      cboSort->setEnabled(true);
      cmdPreview->setEnabled(true);
      cboSort->setFocus();
    } else {
      cboTaxForms->setEnabled(true);
    }
    return;
  }
  cboRecipient->setEnabled(true);
  FillRecipientList();
  cboRecipient->setFocus();
  // A newly picked payer drops the form chosen for the last one, so View / Print waits for a form
  // again.
  Reset(cboTaxForms, false);
  cmdPreview->setEnabled(false);
}

void frmPrintCriteria::cboRecipient_Click() {
  // Row 0 is the model's own first entry, so this test reads no payee texts.
  if (cboRecipient->count() > 0 && cboRecipient->itemText(0) == kNone) {
    Reset(cboTaxForms, false);
    cboSort->setEnabled(false);
    cmdPreview->setEnabled(false);
    return;
  }
  const QString kind = ReportKind();
  if (kind != kSummary && kind != kTotals) return;
  cboTaxForms->setEnabled(true);
  cboTaxForms->setFocus();
  cboSort->setEnabled(AllRecipients());
  // View / Print waits for the form: a report without one shows nothing.
  cmdPreview->setEnabled(cboTaxForms->currentIndex() >= 0);
}

// After "All Payers" the recipient box is disabled and its handler does not run, so this pick is
// what opens the sort box.
void frmPrintCriteria::cboTaxForms_Click() {
  cboSort->setEnabled(AllRecipients());
  cmdPreview->setEnabled(cboTaxForms->currentIndex() >= 0);
}

void frmPrintCriteria::cmdHelp_Click() {
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(QStringLiteral("Reports.htm"));
}

void frmPrintCriteria::cmdClose_Click() { dialogs::Unload(this); }

}  // namespace reports_ui
