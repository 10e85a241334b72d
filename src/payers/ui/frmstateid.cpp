/*
 * Keeps one modal window at a time in which a payer's state IDs are listed, looked up, saved and
 * deleted. Open fills in the payer's key and two hidden labels, reads the grid and runs the window
 * until it closes. Leaving the state box completes the typed state and looks up its number, and
 * the outcome sets the ID box, the Save caption and whether Delete can be pressed. Save and Delete
 * then work from what the boxes hold at that moment, and read the grid again once the write is
 * through.
 */
#include "payers/ui/frmstateid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "data/savefailure.h"
#include "dialogs/pastenote.h"
#include "dialogs/wholetext.h"
#include "dialogs/windows.h"
#include "payers/stateids.h"
#include "payers/ui/payerscreen.h"
#include "payers/ui/seams.h"
#include "platform/prompt.h"

namespace {

// The pointer turns null by itself when the window is destroyed, so a closed window is neither
// found by Loaded nor used again by Open.
QPointer<frmStateID> &slot() {
  static QPointer<frmStateID> w;
  return w;
}

// The caption only tells the user whether a number is already stored; cmdSave_Click makes the same
// call under either one.
const QString kSave = QStringLiteral("&Save");
const QString kUpdate = QStringLiteral("&Update");

}  // namespace

frmStateID *frmStateID::Loaded() { return slot().data(); }

// The parent counts only when the window is built here; one still open keeps its own. The key must
// be set before Refresh, which lists by it. ShowModal comes last because the window deletes itself
// on closing, so w must not be used after it.
void frmStateID::Open(PayerId companyId, const QString &tin, const QString &name, QWidget *payerScreen) {
  if (!slot()) slot() = new frmStateID(payerScreen);
  frmStateID *w = slot().data();
  w->companyId_ = companyId;
  w->lblFedID->setText(tin);
  // An empty name leaves the label as it was.
  if (!name.isEmpty()) w->lblCoName->setText(name);
  if (payerScreen)
    w->move(payerScreen->x() - dialogs::TwipsToPixels(2000), payerScreen->y() - dialogs::TwipsToPixels(500));
  w->Refresh();
  payers_ui::seams().ShowModal(w);
}

frmStateID::frmStateID(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmStateID"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setWindowTitle(QStringLiteral("State ID"));

  cboState = new QComboBox(this);
  cboState->setObjectName(QStringLiteral("cboState"));
  cboState->setEditable(true);
  // Typed text is neither added to the list on Enter nor completed while typing; cboState_Click
  // does the matching by prefix instead.
  cboState->setInsertPolicy(QComboBox::NoInsert);
  cboState->setCompleter(nullptr);
  cboState->setMaxVisibleItems(16);
  cboState->addItems(payers_ui::ListFromTable(QStringLiteral("States"), QStringLiteral("State")));
  // Filling an empty combo box selects its first entry, so the selection is taken off again and
  // the window starts with no state.
  cboState->setCurrentIndex(-1);
  cboState->setEditText(QString());
  // Focus events may reach the combo box or the edit line inside it, so both are watched.
  cboState->installEventFilter(this);
  cboState->lineEdit()->installEventFilter(this);
  txtStateID = new QLineEdit(this);
  txtStateID->setObjectName(QStringLiteral("txtStateID"));
  txtStateID->setMaxLength(20);
  txtStateID->installEventFilter(this);
  dialogs::TellCutPastes(txtStateID, QStringLiteral("The state ID"));
  auto button = [this](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them.
    b->setAutoDefault(false);
    return b;
  };
  cmdSave = button("cmdSave", kSave);
  cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
  cmdClose = button("cmdClose", QStringLiteral("&Close"));
  // Stays off until a lookup finds a stored number to delete.
  cmdDelete->setEnabled(false);
  gridStateID = new QTableWidget(0, 2, this);
  gridStateID->setObjectName(QStringLiteral("gridStateID"));
  gridStateID->setHorizontalHeaderLabels({QStringLiteral("State"), QStringLiteral("StateID")});
  gridStateID->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridStateID->verticalHeader()->hide();
  gridStateID->horizontalHeader()->setStretchLastSection(true);
  // The two labels are not shown; they carry the payer's number and name from Open to
  // cmdSave_Click.
  lblFedID = new QLabel(this);
  lblFedID->setObjectName(QStringLiteral("lblFedID"));
  lblFedID->hide();
  lblCoName = new QLabel(this);
  lblCoName->setObjectName(QStringLiteral("lblCoName"));
  lblCoName->hide();

  auto *grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("State:"), this), 0, 0);
  grid->addWidget(cboState, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("State ID:"), this), 1, 0);
  grid->addWidget(txtStateID, 1, 1);
  grid->addWidget(gridStateID, 2, 0, 1, 3);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(cmdSave);
  buttons->addWidget(cmdDelete);
  buttons->addWidget(cmdClose);
  grid->addLayout(buttons, 3, 0, 1, 3);

  // This signal comes from the user's choice and not from setCurrentIndex, so the handler can set
  // the index without calling itself again.
  connect(cboState, &QComboBox::activated, this, [this] { cboState_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, &frmStateID::cmdSave_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmStateID::cmdDelete_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmStateID::cmdClose_Click);
}

bool frmStateID::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == cboState || watched == cboState->lineEdit()) && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Switching to another window or opening the drop-down list is not leaving the box. A lookup
    // then would replace an ID being typed with the stored one or with nothing.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) cboState_LostFocus();
  } else if (watched == txtStateID && event->type() == QEvent::FocusIn) {
    // Selecting waits for the event loop, since the mouse press that brought the focus would place
    // the cursor afterwards and undo the selection.
    QTimer::singleShot(0, txtStateID, [this] { txtStateID->selectAll(); });
  }
  return QDialog::eventFilter(watched, event);
}

void frmStateID::Refresh() {
  const payers::StateIdList list = payers::ListStateIDs(companyId_);
  gridStateID->setRowCount(0);
  for (const auto &row : list.rows) {
    const int r = gridStateID->rowCount();
    gridStateID->insertRow(r);
    gridStateID->setItem(r, 0, new QTableWidgetItem(row.State));
    gridStateID->setItem(r, 1, new QTableWidgetItem(row.StateID));
  }
}

// Turns a typed beginning into the first entry that starts with it: with the entries "", "NC" and
// "NY", typing "n" gives index 1 and the text "NC". Index 0 is the blank entry and -1 means no
// match; both leave the text as typed.
void frmStateID::cboState_Click() {
  const int i = payers_ui::FindPrefix(cboState, cboState->currentText());
  if (i > 0) {
    cboState->setCurrentIndex(i);
    cboState->setEditText(cboState->itemText(i));
  }
}

// The text is completed before the lookup, so that "n" is looked up as the full entry it stands
// for. An empty box keeps the ID and buttons as they are.
void frmStateID::cboState_LostFocus() {
  if (cboState->currentText().isEmpty()) return;
  cboState_Click();
  const payers::StateIdLookup found = payers::LookupStateID(companyId_, cboState->currentText());
  switch (found.status) {
    case result::Status::Ok:
      dialogs::ShowWhole(txtStateID, found.stateId);
      cmdSave->setText(kUpdate);
      cmdDelete->setEnabled(true);
      break;
    case result::Status::NotFound:
      dialogs::ShowWhole(txtStateID, QString());
      cmdSave->setText(kSave);
      cmdDelete->setEnabled(false);
      break;
    // Any other outcome tells nothing about a stored number, so the boxes and buttons stay
    // unchanged.
    default: break;
  }
}

void frmStateID::cmdSave_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  // A number without a state would be written into every state line that
  // has no state.
  const QString state = cboState->currentText().trimmed();
  // IsKnownState also answers false when the States table cannot be read, so that case ends in the
  // same message and nothing is written.
  if (state.isEmpty() || !payers_ui::IsKnownState(state)) {
    prompt::msgBox(payers_ui::kProperState, prompt::Information, payers_ui::kPayerData);
    cboState->setFocus();
    return;
  }
  const result::Result result =
      payers::SaveStateID(companyId_, lblFedID->text(), lblCoName->text(), state, txtStateID->text());
  if (!result.ok()) {
    prompt::msgBox(SaveFailure(QStringLiteral("The state ID could not be saved")),
                   prompt::Critical, payers_ui::kPayerData);
    // The boxes keep what was entered, so the user can try again without retyping.
    return;
  }
  cmdSave->setText(kSave);
  dialogs::ShowWhole(txtStateID, QString());
  cboState->setCurrentIndex(-1);
  cboState->setEditText(QString());
  Refresh();
}

void frmStateID::cmdDelete_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  const result::Result result = payers::DeleteStateID(companyId_, cboState->currentText(), txtStateID->text());
  // Only a failed write stops here; any other status goes on to read the grid again and empty the
  // ID box.
  if (result.status == result::Status::Failed) {
    prompt::msgBox(SaveFailure(QStringLiteral("The state ID could not be deleted")),
                   prompt::Critical, payers_ui::kPayerData);
    return;
  }
  Refresh();
  // The state stays chosen while its number is cleared, so a new number for it can be typed and
  // saved straight away.
  dialogs::ShowWhole(txtStateID, QString());
  cmdDelete->setEnabled(false);
  cmdSave->setText(kSave);
}

void frmStateID::cmdClose_Click() { close(); }
