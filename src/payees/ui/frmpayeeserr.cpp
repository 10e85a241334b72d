/*
 * Shows the rows an import refused, picked first by payer and then by file type, and lets the user
 * preview or delete the list shown. Control runs down a chain: filling the payers selects the
 * first one, which fills its file types, which selects the first type, which fills the grid and
 * the total. A user's choice in either list enters the same chain further down. Deleting starts it
 * again from the top. One window at a time is tracked through a shared pointer, and a window that
 * has been closed counts as gone even before it is destroyed.
 */
#include "payees/ui/frmpayeeserr.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "data/richconst.h"
#include "data/savefailure.h"
#include "data/ui/windowplacement.h"
#include "dialogs/seams.h"
#include "dialogs/namewidth.h"
#include "payers/payerlist.h"
#include "dialogs/windows.h"
#include "payees/importerrors.h"
#include "payees/ui/seams.h"
#include "platform/prompt.h"

namespace payees_ui {

namespace {

const QString kTitle = QStringLiteral("Import Data Error List");
const QString kMsgReadFailed = QStringLiteral("The error list could not be read. Please try again.");
const SaveFailure kMsgDeleteFailed{QStringLiteral("The error list could not be deleted")};

// The QPointer turns null by itself when the window is destroyed, so callers never get a dangling
// pointer from here.
QPointer<frmPayeesErr> &slot() {
  static QPointer<frmPayeesErr> window;
  return window;
}

}  // namespace

// Returns null when no window was made, when it has been destroyed, or when its frame is hidden.
frmPayeesErr *frmPayeesErr::Loaded() {
  // A closed window waits hidden for its deletion; it is no longer loaded.
  if (slot() && dialogs::FrameOf(slot())->isHidden()) return nullptr;
  return slot().data();
}

// Makes a window only if none is loaded. If a closed one still awaits deletion, the slot moves on
// to the new window, and the old one's later destruction does not clear it. The window is shown
// before Form_Load, which measures and resizes its frame.
frmPayeesErr *frmPayeesErr::Load() {
  if (!Loaded()) {
    slot() = new frmPayeesErr;
    dialogs::seams().ShowInMain(slot());
    slot()->Form_Load();
  }
  return slot();
}

frmPayeesErr::frmPayeesErr() {
  setObjectName(QStringLiteral("frmPayeesErr"));
  // Closing destroys the window, so a later Load starts with a new one and reads the lists again.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Imported Data Error List"));

  auto *grid = new QGridLayout(this);
  cboCompany = new QComboBox(this);
  cboCompany->setObjectName(QStringLiteral("cboCompany"));
  dialogs::WidenForName(cboCompany, QString(), payerlist::kNameLength);
  txtCompName = new QLineEdit(this);
  txtCompName->setObjectName(QStringLiteral("txtCompName"));
  txtCompName->installEventFilter(this);
  cboList = new QComboBox(this);
  cboList->setObjectName(QStringLiteral("cboList"));
  // The labels are made without a parent; the grid, already installed on this window, gives them
  // one.
  grid->addWidget(new QLabel(QStringLiteral("Payer/Company:")), 0, 0);
  grid->addWidget(cboCompany, 0, 1);
  grid->addWidget(txtCompName, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Error List:")), 1, 0);
  grid->addWidget(cboList, 1, 1);

  // The TIN and why the row was refused come first, where they are read
  // without scrolling.
  grdError = new QTableWidget(0, 12, this);
  grdError->setObjectName(QStringLiteral("grdError"));
  // The order here must match the cells array in cboList_Click, which fills the columns by
  // position.
  grdError->setHorizontalHeaderLabels({QStringLiteral("TIN"), QStringLiteral("Reason"), QStringLiteral("First Name"),
                                       QStringLiteral("Middle Name"), QStringLiteral("Last Name"),
                                       QStringLiteral("Name 2"), QStringLiteral("Address 1"),
                                       QStringLiteral("Address 2"), QStringLiteral("City"), QStringLiteral("State"),
                                       QStringLiteral("Zip Code"), QStringLiteral("Telephone")});
  // The refused rows are shown, not edited: nothing would keep an edit.
  grdError->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdError->verticalHeader()->hide();
  grid->addWidget(grdError, 2, 0, 1, 3);

  lblCount = new QLabel(this);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
  cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
  cmdPrint = new QPushButton(QStringLiteral("View / Print"), this);
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdClose = new QPushButton(QStringLiteral("&Close"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(lblCount);
  bottom->addStretch();
  for (QPushButton *b : {cmdDelete, cmdPrint, cmdClose}) bottom->addWidget(b);
  grid->addLayout(bottom, 3, 0, 1, 3);
  resize(dialogs::TwipsToPixels(11000), dialogs::TwipsToPixels(6000));

  // QComboBox::activated reports the user's choices, not setCurrentIndex. The fill methods
  // therefore call the click handlers themselves after selecting an entry.
  connect(cboCompany, &QComboBox::activated, this, [this] { cboCompany_Click(); });
  connect(cboList, &QComboBox::activated, this, [this] { cboList_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmPayeesErr::Form_Load() {
  // Has to come first: filling the grid sizes its columns to their contents, and the widths added
  // up below are those.
  FillPayerList();
  if (QWidget *main = dialogs::FindWindow(QStringLiteral("frmMain"))) {
    QMdiArea *area = main->findChild<QMdiArea *>();
    // Wide enough for the list's columns, as far as the main window allows;
    // never narrower than it opens.
    if (area) {
      // Adds up what surrounds the columns: the scroll bar, the grid's frame on both sides and the
      // layout's margins. The row header is hidden and takes no room.
      int wanted = grdError->verticalScrollBar()->sizeHint().width() + 2 * grdError->frameWidth() +
                   layout()->contentsMargins().left() + layout()->contentsMargins().right();
      for (int c = 0; c < grdError->columnCount(); ++c) wanted += grdError->columnWidth(c);
      const int room = area->width() - 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) - 8;
      const int width = qMin(room, wanted);
      // The frame grows by the difference, so its own borders are kept. With a window 700 wide in
      // a frame of 710, wanted 1300 and room 1000, width is 1000 and the frame becomes 1010.
      if (width > this->width()) dialogs::FrameOf(this)->resize(dialogs::FrameOf(this)->width() + width - this->width(),
                                                                dialogs::FrameOf(this)->height());
    }
    // Centred after the resize, since the position depends on the final size.
    richconst::CenterFormInMain(this, area);
  }
}



// Empties the payer list before reading, so a failed read leaves it empty, and cmdDelete_Click
// relies on that count.
void frmPayeesErr::FillPayerList() {
  cboCompany->clear();
  txtCompName->clear();
  const auto list = payees::PayersWithImportErrors();
  if (list.status != result::Status::Ok) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  // The payer's key goes with its entry, never into its text.
  for (const auto &p : list.payers) cboCompany->addItem((p.name + QLatin1Char(' ') + p.name2).trimmed(), p.companyId);
  if (cboCompany->count() > 0) {
    cboCompany->setCurrentIndex(0);
    cboCompany_Click();
  }
}

void frmPayeesErr::ClearGrid() { grdError->setRowCount(0); }

void frmPayeesErr::cboCompany_Click() {
  const int at = cboCompany->currentIndex();
  if (at < 0) return;
  // The key stored with the entry identifies the payer, so two payers shown under the same name
  // stay apart.
  payer_ = cboCompany->itemData(at).toLongLong();
  txtCompName->setText(cboCompany->itemText(at));
  // Rows of the previous payer go now, because the new payer may have no file types and then
  // cboList_Click is not reached.
  ClearGrid();
  FillFileTypeList();
}

void frmPayeesErr::FillFileTypeList() {
  cboList->clear();
  const auto types = payees::ImportErrorFileTypes(PayerNumber());
  if (types.status != result::Status::Ok) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  cboList->addItems(types.types);
  if (cboList->count() == 0) {
    cboList->setCurrentIndex(-1);
    return;
  }
  cboList->setCurrentIndex(0);
  cboList_Click();
}

void frmPayeesErr::cboList_Click() {
  const QString fileType = cboList->currentText();
  if (fileType.isEmpty()) return;
  const auto list = payees::ImportErrorList(PayerNumber(), fileType);
  ClearGrid();
  if (list.status != result::Status::Ok) {
    lblCount->clear();
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  // The rows must exist before setItem can place cells in them. The grid owns the items and
  // deletes them when ClearGrid drops the rows.
  grdError->setRowCount(int(list.rows.size()));
  for (int r = 0; r < list.rows.size(); ++r) {
    const auto &row = list.rows[r];
    const QString cells[] = {row.ssn,      row.notes,    row.firstName, row.midName, row.lastName, row.empName2,
                             row.address1, row.address2, row.city,      row.state,   row.zip,      row.phone};
    for (int c = 0; c < 12; ++c) grdError->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  grdError->resizeColumnsToContents();
  lblCount->setText(QStringLiteral("Total: ") + QString::number(list.rows.size()));
}

void frmPayeesErr::cmdDelete_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  if (cboCompany->currentText().isEmpty() || cboList->currentText().isEmpty()) return;
  if (prompt::msgBox(QStringLiteral("Are you sure to delete this recipient/payee's Error List?"),
                     prompt::YesNo | prompt::Critical, kTitle) != prompt::Yes)
    return;
  if (!payees::DeleteImportErrorList(PayerNumber(), cboList->currentText()))
    prompt::msgBox(kMsgDeleteFailed, prompt::OKOnly | prompt::Critical, kTitle);
  // Runs after a failed delete too, so the screen shows what is stored. The selection returns to
  // the first payer, not the one just worked on.
  FillPayerList();
  // With no payer left, or after a failed read, cboCompany_Click did not run, so the old file
  // types and rows are still showing and are cleared here.
  if (cboCompany->count() == 0) {
    // Nothing left to show.
    payer_ = 0;
    cboList->clear();
    ClearGrid();
  }
  lblCount->clear();
}

void frmPayeesErr::cmdPrint_Click() {
  if (cboCompany->currentText().isEmpty()) {
    prompt::msgBox(QStringLiteral("Please select the payer/company that \r\nyou would like to view its "
                                  "payees/recipients list."),
                   prompt::OKOnly | prompt::Information, kTitle);
    return;
  }
  const QString fileType = cboList->currentText();
  if (fileType.isEmpty()) return;
  // The query exists from here until the delete below, so the preview must have read it by the
  // time its call returns.
  if (!payees::CreateErrorInfoQuery(PayerNumber(), fileType)) {
    prompt::msgBox(kMsgReadFailed, prompt::OKOnly | prompt::Critical, kTitle);
    return;
  }
  seams().PreviewListReport(payees::ErrorReportFile(fileType), payees::kErrorInfoQuery);
  payees::DeleteErrorInfoQuery();
}

void frmPayeesErr::cmdClose_Click() { dialogs::Unload(this); }

// The selection waits for the event loop because Qt's own handling of the focus or mouse click
// comes after this filter and would undo it. Trailing blanks stay outside it: a four-letter name
// followed by two spaces has four characters selected. The event itself is passed on.
bool frmPayeesErr::eventFilter(QObject *watched, QEvent *event) {
  if (watched == txtCompName && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, txtCompName,
                       [this] { txtCompName->setSelection(0, int(txtCompName->text().trimmed().size())); });
  return QWidget::eventFilter(watched, event);
}

}  // namespace payees_ui
