/*
 * Lets the user choose a form and then recipients of one payer or several whole payers, and runs
 * the e-file for them. The form code in txtLink_ and the payer chosen drive the queries that fill
 * the lists, whose rows carry the keys that a selection is later turned back into. A click in a
 * list marks it as the active one, and Select All, E-File and Reset go by that mark, the mode and
 * the selection. cmdEfile_Click settles unanswered uploads first, then passes one request to
 * RunEfile and shows its result, with problems going to frmEfileProblems. The lists are read again
 * after a run, a reset or an announced change of the records, and loading_ holds activation and
 * such changes off until Form_Load is done.
 */
#include "efile/ui/frmtaxefile.h"

#include <QSet>
#include <utility>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QHash>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/ui/rowlistview.h"
#include "data/ui/rowsmodel.h"
#include "data/statements.h"
#include "data/savefailure.h"
#include "data/globals.h"
#include "data/keys.h"
#include "data/ui/writtenfirst.h"
#include "worksession/ui/workcontext.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/namewidth.h"
#include "payers/payerlist.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "efile/efilelog.h"
#include "efile/service/efileforms.h"
#include "efile/service/efilemarks.h"
#include "efile/service/efilerun.h"
#include "efile/service/requestlog.h"
#include "efile/service/servicesite.h"
#include "efile/service/storedaccount.h"
#include "efile/service/uploadrecord.h"
#include "efile/tablesetup.h"
#include "efile/ui/efileui.h"
#include "efile/ui/frmefiledlist.h"
#include "efile/ui/frmefileguide.h"
#include "efile/ui/frmefileproblems.h"
#include "work/records.h"
#include "efile/ui/frmwebbrowser.h"
#include "payers/ui/seams.h"
#include "platform/prompt.h"
#include "platform/transaction.h"

namespace efile_ui {

namespace {

// Turns null when the window deletes itself on close, so that the next Load builds and fills a new
// one.
QPointer<frmTaxEfile> &slot() {
  static QPointer<frmTaxEfile> w;
  return w;
}

// The same role in which QComboBox::addItem stores its data, so findData and currentData on
// cboPayer work with it as well as the list models do.
constexpr int kKeyRole = Qt::UserRole;       // payer key, or payee key of a return
constexpr int kClientRole = Qt::UserRole + 1;  // a return's ID_CLIENT
// Counted in returns, not in payees: a payee with three returns of the form takes three of the 75.
constexpr int kLimit = 75;
const QString kSelectAll = QStringLiteral("Select All");
const QString kAccountNeeded =
    QStringLiteral("Create your e-file account first (E-File, Create an E-file Account), then choose the form to e-file.");
// The caption of cmdSelectAll is also its state: cmdSelectAll_Click compares it with this text to
// decide between selecting and clearing. Whatever drops a selection therefore has to set the
// caption back to kSelectAll.
const QString kUnselect = QStringLiteral("Unselect");
// Stands in the editable sort box until an order is chosen; cmdEfile_Click replaces it with "TIN"
// before a run for a single payer.
const QString kSortBy = QStringLiteral("Sort by");
const QString kLimitMessage = QStringLiteral("You can only select up to 75 recipients at a time when e-filing.");

void info(const QString &text, const QString &title = kEfileTitle) {
  prompt::msgBox(text, prompt::OKOnly | prompt::Information, title);
}

// An entry of the lists: its text and keys (a payer's key alone, or a
// return's payee and ID_CLIENT).
struct Keyed {
  QString text;
  qint64 key = 0;
  QString client;
};
using KeyedRows = RowsModel<Keyed>;

// The cast holds only for lists made by multiList, which gives each one a KeyedRows model.
KeyedRows *RowsOf(const RowListView *list) { return static_cast<KeyedRows *>(list->model()); }
void ClearList(RowListView *list) { RowsOf(list)->clear(); }

RowListView *multiList(QWidget *parent, const char *name, bool blue) {
  auto *l = new RowListView(parent);
  l->setModel(new KeyedRows(
      [](const Keyed &k, int role) -> QVariant {
        switch (role) {
          case Qt::DisplayRole: return k.text;
          case kKeyRole: return k.key;
          case kClientRole: return k.client;
          default: return {};
        }
      },
      l));
  l->setObjectName(QLatin1String(name));
  l->setSelectionMode(QAbstractItemView::MultiSelection);
  if (blue) l->setStyleSheet(QStringLiteral("color: blue"));
  return l;
}

void setText(QLabel *l, const QString &t) {
  l->setText(t);
  // Draws at once. RunEfile reports its progress through this label while the click handler is
  // still running, and an ordinary update would wait for the event loop.
  l->repaint();
}

}  // namespace

frmTaxEfile *frmTaxEfile::Loaded() { return slot().data(); }

frmTaxEfile *frmTaxEfile::Load() {
  if (!slot()) {
    slot() = new frmTaxEfile;
    dialogs::seams().ShowInMain(slot());
    if (!slot()->parentWidget()) slot()->show();
    // Runs once for each window built, after it was shown. A later Load only raises the open
    // window and leaves its form, payer and selection alone.
    slot()->Form_Load();
  }
  slot()->raise();
  return slot();
}

frmTaxEfile::frmTaxEfile() {
  setObjectName(QStringLiteral("frmTaxEfile"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kEfileTitle);
  BuildControls();
  // A payer, recipient or return saved anywhere (a mend from the problem
  // list among them) shows here as saved once its unit is announced.
  const auto due = [this] { followDue_ = true; };
  // Any number of changes in one unit set the same flag, so the lists are read once at the
  // announcement and not once a record.
  connect(&work::records(), &work::Records::payerChanged, this, due);
  connect(&work::records(), &work::Records::payeeChanged, this, due);
  connect(&work::records(), &work::Records::returnsChanged, this, due);
  connect(&work::records(), &work::Records::announced, this, [this] {
    if (std::exchange(followDue_, false)) FollowRecords();
  });
}

// The lists read again as the file holds them, each keeping the entries
// the user had selected.
void frmTaxEfile::FollowRecords() {
  // Form_Load fills the lists itself, and before a form is chosen there is nothing to read them
  // by.
  if (loading_ || txtLink_.isEmpty()) return;
  const auto picked = [](const RowListView *list) {
    QSet<QString> keys;
    for (const int row : list->selectedRows()) {
      const Keyed *k = RowsOf(list)->rowAt(row);
      // Entries are remembered by key because a new read can move them to other rows. Payee 12
      // with return 3 gives "12|3" and payer 12 gives "12|"; the bar keeps payee 1 with return 23
      // from looking like payee 12 with return 3.
      keys << QString::number(k->key) + QLatin1Char('|') + k->client;
    }
    return keys;
  };
  const auto pickAgain = [](RowListView *list, const QSet<QString> &keys) {
    for (int row = 0; row < list->count(); ++row) {
      const Keyed *k = RowsOf(list)->rowAt(row);
      if (keys.contains(QString::number(k->key) + QLatin1Char('|') + k->client)) list->setRowSelected(row, true);
    }
  };
  RowListView *const lists[] = {lstPayees, lstEfiled, lstPayers, lstPayersEfiled};
  QSet<QString> kept[4];
  // Has to be done for all four lists before the first is read again, as new rows do not keep the
  // selection.
  for (int i = 0; i < 4; ++i) kept[i] = picked(lists[i]);
  if (optMultiple->isChecked()) {
    DisplayAvailPayers();
    DisplayPayersEfiled();
  } else if (PayerKey() > 0) {
    // The payer's own name as saved, his entry still the one chosen.
    const PayerId payer = PayerKey();
    LoadPayers();
    // Setting the index from code does not emit activated, so cboPayer_Click does not run and the
    // lists are refilled by the direct call below, only if the payer is still found.
    cboPayer->setCurrentIndex(cboPayer->findData(payer, kKeyRole));
    if (PayerKey() == payer) cboSort_Click();
  }
  for (int i = 0; i < 4; ++i) pickAgain(lists[i], kept[i]);
}

frmTaxEfile::~frmTaxEfile() = default;

void frmTaxEfile::BuildControls() {
  auto *top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QStringLiteral("Select the form you would like to e-file:"), this));
  auto *formRow = new QHBoxLayout;
  formRow->addWidget(new QLabel(QStringLiteral("Select Form:  "), this));
  cboTaxForms = new QComboBox(this);
  cboTaxForms->setObjectName(QStringLiteral("cboTaxForms"));
  cboTaxForms->setMaxVisibleItems(16);
  formRow->addWidget(cboTaxForms, 1);
  top->addLayout(formRow);
  top->addWidget(new QLabel(QStringLiteral("Make sure you have reviewed all forms  prior to e-filing to avoid mistakes."), this));
  auto *modes = new QHBoxLayout;
  optMultiple = new QRadioButton(QStringLiteral("Multiple Payers"), this);
  optMultiple->setObjectName(QStringLiteral("optMultiple"));
  optSingle = new QRadioButton(QStringLiteral("Single Payer"), this);
  optSingle->setObjectName(QStringLiteral("optSingle"));
  modes->addWidget(optMultiple);
  modes->addWidget(optSingle);
  top->addLayout(modes);

  picSingle = new QWidget(this);
  picSingle->setObjectName(QStringLiteral("picSingle"));
  auto *single = new QVBoxLayout(picSingle);
  auto *payerRow = new QHBoxLayout;
  payerRow->addWidget(new QLabel(QStringLiteral("   Select Payer:   "), picSingle));
  cboPayer = new QComboBox(picSingle);
  cboPayer->setObjectName(QStringLiteral("cboPayer"));
  cboPayer->setToolTip(QStringLiteral("Click the Drop-Down arrow to select a payer."));
  dialogs::WidenForName(cboPayer, QString(), payerlist::kNameLength);
  payerRow->addWidget(cboPayer, 1);
  single->addLayout(payerRow);
  auto *sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel(QStringLiteral("   Recipients/Payees:"), picSingle));
  cboSort = new QComboBox(picSingle);
  cboSort->setObjectName(QStringLiteral("cboSort"));
  cboSort->setEditable(true);
  sortRow->addWidget(cboSort, 1);
  single->addLayout(sortRow);
  single->addWidget(new QLabel(QStringLiteral("Recipients without forms e-filed:"), picSingle));
  lstPayees = multiList(picSingle, "lstPayees", false);
  single->addWidget(lstPayees);
  single->addWidget(new QLabel(QStringLiteral("Recipients with forms e-filed:"), picSingle));
  lstEfiled = multiList(picSingle, "lstEfiled", true);
  single->addWidget(lstEfiled);
  top->addWidget(picSingle, 1);

  picMultiple = new QWidget(this);
  picMultiple->setObjectName(QStringLiteral("picMultiple"));
  auto *multiple = new QVBoxLayout(picMultiple);
  multiple->addWidget(new QLabel(QStringLiteral("Payers without forms e-filed:"), picMultiple));
  lstPayers = multiList(picMultiple, "lstPayers", false);
  multiple->addWidget(lstPayers);
  multiple->addWidget(new QLabel(QStringLiteral("Payers with forms e-filed:"), picMultiple));
  lstPayersEfiled = multiList(picMultiple, "lstPayersEfiled", true);
  multiple->addWidget(lstPayersEfiled);
  top->addWidget(picMultiple, 1);

  // The notes under the lists stand in room kept for the most each says:
  // the counts (five lines), or the count chosen or why nothing is listed
  // in their place; the run's word (three lines); the limit. The lists
  // above never move as a note comes, goes or grows.
  auto *notes = new QGridLayout;
  notes->setContentsMargins(0, 0, 0, 0);
  auto label = [&](const char *name, int row, int lines, const QString &style = {}) {
    auto *l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!style.isEmpty()) l->setStyleSheet(style);
    // Applies the style sheet first. Otherwise the height would be worked out from the default
    // font and not from the monospace one of lblAnalysis.
    l->ensurePolished();
    // Five lines at a spacing of 15 with no margin give 5 * 15 + 0 + 2 = 77 pixels, whatever the
    // label says later.
    l->setFixedHeight(lines * l->fontMetrics().lineSpacing() + 2 * l->margin() + 2);
    // The width of the text is ignored, so a long note wraps and does not widen the window.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QSizePolicy kept = l->sizePolicy();
    // A hidden widget normally gives up its place in the layout. Keeping it is what stops the
    // lists from moving when a note is hidden.
    kept.setRetainSizeWhenHidden(true);
    l->setSizePolicy(kept);
    notes->addWidget(l, row, 0);
    return l;
  };
  // This label and the next two share the same grid cell, so showing one means hiding the others;
  // showCount, ShowEfileCounts and cboPayer_Click switch between them.
  lblMessage = label("lblMessage", 0, 5);
  lblAnalysis = label("lblAnalysis", 0, 5, QStringLiteral("color: red; font-family: monospace"));
  lblCount = label("lblCount", 0, 5, QStringLiteral("color: blue"));
  lblEfileMsg = label("lblEfileMsg", 1, 3);
  lblMaximumEfile = label("lblMaximumEfile", 2, 2, QStringLiteral("color: red"));
  top->addLayout(notes);

  auto *buttons = new QHBoxLayout;
  auto button = [&](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    buttons->addWidget(b);
    return b;
  };
  cmdHelp = button("cmdHelp", QStringLiteral("Help"));
  cmdReset = button("cmdReset", QStringLiteral("Reset"));
  cmdReset->setToolTip(QStringLiteral(" Move highlighted payee(s) from the bottom list to the top list. "));
  cmdSelectAll = button("cmdSelectAll", kSelectAll);
  cmdSelectAll->setToolTip(QStringLiteral("Select ALL employees/payees from the list."));
  cmdEfile = button("cmdEfile", QStringLiteral("E-File"));
  cmdExit = button("cmdExit", QStringLiteral("Close"));
  top->addLayout(buttons);
  lstEfiled->setToolTip(QStringLiteral(" List of payee(s)/employee(s) have exported for E-file. "));

  // The signals activated and clicked come only from the user. Code that sets an index or checks a
  // button must call the handler itself, as OpenOnWorkInHand and Form_Load do.
  connect(cboTaxForms, &QComboBox::activated, this, [this] { cboTaxForms_Click(); });
  connect(cboPayer, &QComboBox::activated, this, [this] { cboPayer_Click(); });
  connect(cboSort, &QComboBox::activated, this, [this] { cboSort_Click(); });
  connect(optSingle, &QRadioButton::clicked, this, [this] { optSingle_Click(); });
  connect(optMultiple, &QRadioButton::clicked, this, [this] { optMultiple_Click(); });
  connect(lstPayees, &RowListView::picked, this, [this] { lstPayees_Click(); });
  connect(lstEfiled, &RowListView::picked, this, [this] { lstEfiled_Click(); });
  connect(lstPayers, &RowListView::picked, this, [this] { lstPayers_Click(); });
  connect(lstPayersEfiled, &RowListView::picked, this, [this] { lstPayersEfiled_Click(); });
  connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
  connect(cmdEfile, &QPushButton::clicked, this, [this] { cmdEfile_Click(); });
  connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// ---- Opening, activation, closing

void frmTaxEfile::Form_Load() {
  // Until this is cleared, event() skips Form_Activate and FollowRecords returns at once, so
  // neither works on half-filled lists.
  loading_ = true;
  dialogs::PlaceWindow(this, 50, 10);
  ClearScreen();
  cboTaxForms->clear();
  cboTaxForms->addItem(QString());
  for (const auto &f : efileservice::EfileForms()) cboTaxForms->addItem(f.caption);
  cboSort->clear();
  cboSort->addItems({QStringLiteral("TIN"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                     QStringLiteral("Company Name")});
  cboSort->setEditText(kSortBy);
  // The record tables start each opening afresh; the log and the account stay.
  const result::Result setUp = efile::SetUpEfileTables();
  if (!setUp.ok()) prompt::msgBox(setUp.message, prompt::OKOnly | prompt::Critical, kEfileTitle);
  EnablePayerControls(false);
  EnableRecipientControls(false);
  optSingle->setEnabled(false);
  optMultiple->setEnabled(false);
  optSingle->setChecked(true);
  optSingle_Click();
  lblAnalysis->clear();
  // Must follow optSingle_Click, which enables these buttons through EnableRecipientControls.
  cmdReset->setEnabled(false);
  cmdEfile->setEnabled(false);
  cmdSelectAll->setEnabled(false);  // nothing listed to select before a form is chosen
  setText(lblEfileMsg, QString());
  // Each table is emptied only if it exists. The first letter picks the description passed along:
  // P for PayeeCntErr, T for TempPayeeErr.
  for (const char *t : {"PayeeCntErr", "TempPayeeErr"})
    if (db().TableExists(QLatin1String(t)))
      db().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)),
                   t[0] == 'P' ? QStringLiteral("Clear off PayeeCntErr table") : QStringLiteral("Reset TempPayeeErr table"));
  // Asked before OpenOnWorkInHand fills the lists, so that forms the user now marks as e-filed
  // already appear on that side.
  SettlePendingUploads();
  // The stored account is read only when no user ID is held yet.
  if (txtUserID_.trimmed().isEmpty()) txtUserID_ = efileservice::LoadAccountIds().userId;
  ShowAccountNeeded();
  lblMaximumEfile->setText(QStringLiteral("Note:  Maximum amount of recipients allowed to e-file at a time is 75."));
  lblMaximumEfile->show();
  OpenOnWorkInHand();
  loading_ = false;
}

void frmTaxEfile::OpenOnWorkInHand() {
  const WorkContext *work = WorkContext::Of(this);
  // The form box is disabled while there is no account, and a form must not be chosen past it from
  // here.
  if (!work || !cboTaxForms->isEnabled()) return;
  const efileservice::EfileForm *form = efileservice::FormByCode(work->formCode());
  const int formRow = form ? cboTaxForms->findText(form->caption, Qt::MatchExactly) : -1;
  // The form in work may be none that can be e-filed. The screen then opens with no form chosen.
  if (formRow < 0) return;
  // Read first, because cboTaxForms_Click writes its choice to this same work context.
  const PayerId payer = work->payer();
  cboTaxForms->setCurrentIndex(formRow);
  cboTaxForms_Click();
  const int payerRow = payer > 0 ? cboPayer->findData(payer, kKeyRole) : -1;
  // A payer without this form leaves the form chosen and the payer open.
  if (payerRow < 0) return;
  cboPayer->setCurrentIndex(payerRow);
  cboPayer_Click();
}

void frmTaxEfile::SetUserID(const QString &userId) {
  txtUserID_ = userId;
  ShowAccountNeeded();
}

// Without an account no form can be chosen; the screen says why.
void frmTaxEfile::ShowAccountNeeded() {
  // An ID made of blanks counts as no account.
  const bool account = !txtUserID_.trimmed().isEmpty();
  cboTaxForms->setEnabled(account);
  const QString why = account ? QString() : kAccountNeeded;
  cboTaxForms->setToolTip(why);
  // Touches only its own note: with an account it clears the label if that note still stands
  // there, and without one it writes only into an empty label. A caption set by a run is left
  // alone either way.
  if (account ? lblEfileMsg->text() == kAccountNeeded : lblEfileMsg->text().isEmpty()) setText(lblEfileMsg, why);
}

bool frmTaxEfile::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && !loading_) Form_Activate();
  return QWidget::event(e);
}

void frmTaxEfile::Form_Activate() {
  if (optSingle->isChecked()) {
    // Read before the buttons are set by the lists, since without a payer E-File and Reset have
    // nothing to work on even if rows are present.
    const bool payer = cboPayer->currentIndex() >= 0;
    SetButtonsForLists();
    if (!payer) {
      cmdReset->setEnabled(false);
      cmdEfile->setEnabled(false);
    }
    // A visible lblMessage means that the payer chosen has no records of this form, which
    // outweighs what the lists suggest.
    if (lblMessage->isVisible()) cmdEfile->setEnabled(false);
  } else if (optMultiple->isChecked()) {
    SetButtonsForLists();
    if (lblMessage->isVisible()) lstPayersEfiled->setEnabled(false);
  }
}

// Select All, E-File and Reset by what the lists of the mode hold.
void frmTaxEfile::SetButtonsForLists() {
  RowListView *open = optSingle->isChecked() ? lstPayees : lstPayers;
  RowListView *filed = optSingle->isChecked() ? lstEfiled : lstPayersEfiled;
  // Select All and E-File need a row in either list, Reset needs one in the e-filed list: with 3
  // open and 0 e-filed rows the first two are on and Reset is off.
  if (open->count() == 0 && filed->count() == 0) {
    cmdSelectAll->setEnabled(false);
    cmdEfile->setEnabled(false);
    cmdReset->setEnabled(false);
  } else if (filed->count() == 0) {
    cmdSelectAll->setEnabled(true);
    cmdEfile->setEnabled(true);
    cmdReset->setEnabled(false);
  } else {
    cmdSelectAll->setEnabled(true);
    cmdEfile->setEnabled(true);
    cmdReset->setEnabled(true);
  }
}

void frmTaxEfile::ClearScreen() {
  // Qt keeps the checked button of an exclusive group checked. Taking optSingle out of the group
  // for a moment lets both buttons be cleared.
  optSingle->setAutoExclusive(false);
  optSingle->setChecked(false);
  optMultiple->setChecked(false);
  optSingle->setAutoExclusive(true);
  cboPayer->clear();
  chosenPayer_ = 0;
  cboSort->setEditText(kSortBy);
  for (RowListView *l : {lstPayees, lstEfiled, lstPayers, lstPayersEfiled}) ClearList(l);
  picMultiple->hide();
  PayeesListActive = EfiledListActive = false;
}

// Shares the payer box, the sort box and the three buttons with EnableRecipientControls. Where one
// call turns its set off and the other turns its set on, the later call decides for the shared
// ones.
void frmTaxEfile::EnablePayerControls(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{cboPayer, cboSort, lstPayers, lstPayersEfiled, cmdEfile, cmdReset,
                                                      cmdSelectAll})
    w->setEnabled(on);
  cmdSelectAll->setText(kSelectAll);
}

void frmTaxEfile::EnableRecipientControls(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{cboPayer, cboSort, lstPayees, lstEfiled, cmdEfile, cmdReset,
                                                      cmdSelectAll})
    w->setEnabled(on);
  // The lists of the mode are being changed, so no selection is left for "Unselect" to clear.
  cmdSelectAll->setText(kSelectAll);
}

void frmTaxEfile::closeEvent(QCloseEvent *event) {
  QWidget::closeEvent(event);
}

void frmTaxEfile::cmdExit_Click() {
  frmEfiledList::Unload();
  frmEfileGuide::Unload();
  Globals::ShowTutorialIfWanted();
  if (!Globals::TutorialClosed) dialogs::seams().SetTutorialTab(0);
  // Comes last, because closing deletes this window.
  dialogs::Unload(this);
}

// ---- Modes, lists and counts

void frmTaxEfile::optSingle_Click() {
  lblMessage->hide();
  lblMessage->clear();
  picMultiple->hide();
  ClearList(lstPayers);
  ClearList(lstPayersEfiled);
  // Off first, then on: in the other order the payer box and the buttons that both modes use would
  // end up disabled.
  EnablePayerControls(false);
  EnableRecipientControls(true);
  picSingle->show();
  ClearList(lstPayees);
  ClearList(lstEfiled);
  cboSort->setEditText(kSortBy);
  cboPayer->clear();
  // Fills the payer box but chooses none, so the recipient lists stay empty until a payer is
  // picked or RefreshLists brings the earlier one back.
  LoadPayers();
  ShowEfileCounts();
}

void frmTaxEfile::optMultiple_Click() {
  picSingle->hide();
  ClearList(lstPayees);
  ClearList(lstEfiled);
  cboSort->setEditText(kSortBy);
  cboPayer->clear();
  // The mirror image of optSingle_Click: the recipient controls go off before the payer controls
  // come on, which leaves the shared buttons enabled.
  EnableRecipientControls(false);
  picMultiple->show();
  ClearList(lstPayers);
  ClearList(lstPayersEfiled);
  EnablePayerControls(true);
  DisplayAvailPayers();
  DisplayPayersEfiled();
  ShowEfileCounts();
  info(QStringLiteral("You have selected the Multiple Payers option to e-file.  This will \r\n"
                      "automatically e-file all available recipients for the payers selected.\r\n"
                      "If you do not want to e-file all available recipients, please use \r\n"
                      "the Single Payer option."),
       QStringLiteral("Multiple Payers Selected"));
}

void frmTaxEfile::RefreshLists() {
  if (optMultiple->isChecked()) {
    DisplayAvailPayers();
    DisplayPayersEfiled();
  } else {
    LoadPayers();
    // chosenPayer_ outlives the clearing of the box, so the payer stays chosen when only the form
    // changes. If he does not have the new form, findData gives -1 and cboPayer_Click returns
    // without doing anything.
    if (chosenPayer_ > 0) cboPayer->setCurrentIndex(cboPayer->findData(chosenPayer_, kKeyRole));
    cboPayer_Click();
  }
  RefreshButtons();
}

void frmTaxEfile::RefreshButtons() {
  // Lists that are filled again have lost their selection, so none of them counts as active until
  // the user picks again.
  PayeesListActive = EfiledListActive = PayersListActive = PayersEfiledListActive = false;
  if (optSingle->isChecked()) {
    // Despite its name this reads both recipient lists again in the order chosen; the tests below
    // depend on their new counts.
    cboSort_Click();
    cmdReset->setEnabled(true);
    // Only e-filed returns are left, so there is nothing to send.
    if (lstEfiled->count() > 0 && lstPayees->count() == 0) cmdEfile->setEnabled(false);
    if (lstPayees->count() > 0) cmdEfile->setEnabled(true);
  }
  ShowEfileCounts();
}

void frmTaxEfile::ShowEfileCounts() {
  lblCount->hide();
  lblCount->clear();
  // The counts stand where the note of a payer without records does.
  lblAnalysis->setVisible(lblMessage->isHidden());
  const bool single = optSingle->isChecked();
  if (!single && !optMultiple->isChecked()) return;
  // A payee with several returns of the form is one payee: the lists show
  // returns, the counts payees, and the returns beside them when they differ.
  const auto payees = [](RowListView *list) {
    // Collects distinct payee keys, so that several returns of one payee count once.
    QSet<qint64> keys;
    for (int i = 0; i < list->count(); ++i) keys.insert(RowsOf(list)->rowAt(i)->key);
    return keys;
  };
  const int a = single ? int(payees(lstPayees).size()) : lstPayers->count();
  const int b = single ? int(payees(lstEfiled).size()) : lstPayersEfiled->count();
  // The union keeps a payee who stands in both lists from counting twice. If payee 1 has one open
  // and one e-filed return and payee 2 one open return, 2 are available and 1 is e-filed, yet the
  // total is 2. The lists hold 3 rows, which differs from 2, so the line on returns is added.
  const int all = single ? int(payees(lstPayees).unite(payees(lstEfiled)).size()) : a + b;
  const QString noun = single ? QStringLiteral("Payees") : QStringLiteral("Payers");
  QString text = QStringLiteral("Total %1:     %2\n%1 Available: %3\n%1 E-filed:   %4").arg(noun).arg(all).arg(a).arg(b);
  if (single && lstPayees->count() + lstEfiled->count() != all)
    text += QStringLiteral("\nReturns:          %1 (%2 available, %3 e-filed)")
                .arg(lstPayees->count() + lstEfiled->count())
                .arg(lstPayees->count())
                .arg(lstEfiled->count());
  // A corrected return is never ready to e-file: the screen says where it goes.
  if (single)
    if (const int corrected = efileservice::CountCorrectedForms(PayerKey(), txtLink_); corrected > 0)
      text += QStringLiteral("\nCorrected (not e-filed, print and mail them): %1").arg(corrected);
  lblAnalysis->setText(text);
}

// ---- Form and payer choice

void frmTaxEfile::cboTaxForms_Click() {
  const QString caption = cboTaxForms->currentText();
  const efileservice::EfileForm *form = efileservice::FormByCaption(caption);
  // The form's e-file tables are made before anything shown goes: where the
  // file refuses them the screen says so, and the form, payer, lists and
  // picks stay as they were.
  if (form && !richconst::WrittenFirst([&] { return efile::CreatePayeeTables(form->code); },
                                       QStringLiteral("The %1 form could not be chosen, as its e-file tables could "
                                                      "not be made")
                                           .arg(form->caption),
                                       kEfileTitle)) {
    ShowFormInWork();
    return;
  }
  // Checking the button from code does not emit clicked; for a known form the mode is set up by
  // the direct call of optSingle_Click further down.
  if (!optSingle->isChecked()) optSingle->setChecked(true);
  if (!form) {
    optSingle->setEnabled(false);
    optMultiple->setEnabled(false);
    EnableRecipientControls(true);
    picMultiple->hide();
    picSingle->show();
    ClearList(lstPayees);
    ClearList(lstEfiled);
    cboSort->setEditText(kSortBy);
    cboSort->setEnabled(false);
    cboPayer->clear();
    txtAgency_ = QStringLiteral("IRS");
    if (caption.isEmpty()) {
      // setEditText has no effect on a box that is not editable, so it is made editable just for
      // the call.
      cboTaxForms->setEditable(true);
      cboTaxForms->setEditText(QStringLiteral("Select Form"));
      cboTaxForms->setEditable(false);
    }
    return;
  }
  optSingle->setEnabled(true);
  optMultiple->setEnabled(true);
  cmdReset->setEnabled(false);
  // Must be set before optSingle_Click and RefreshLists, because the payers, recipients and counts
  // are all queried by this code.
  txtLink_ = form->code;
  if (WorkContext *context = WorkContext::Of(this)) context->chooseForm(form->code);
  txtAgency_ = efile::AgencyOf(form->code);
  optSingle_Click();
  RefreshLists();
  // Cleared after the lists are filled, so that no note about the form chosen before is left
  // standing.
  setText(lblEfileMsg, QString());
  cmdSelectAll->setText(kSelectAll);
  frmEfiledList::Unload();
}

void frmTaxEfile::ShowFormInWork() {
  const efileservice::EfileForm *shown = efileservice::FormByCode(txtLink_);
  const int row = shown ? cboTaxForms->findText(shown->caption, Qt::MatchExactly) : -1;
  // The box is only being put back to the form still held in txtLink_, so its signals are blocked
  // and this does not pass for a new choice.
  const QSignalBlocker quiet(cboTaxForms);
  if (row >= 0) {
    cboTaxForms->setCurrentIndex(row);
    return;
  }
  // No form was in work before the refused choice: the blank first entry is taken, with the prompt
  // text in its place.
  cboTaxForms->setCurrentIndex(0);
  cboTaxForms->setEditable(true);
  cboTaxForms->setEditText(QStringLiteral("Select Form"));
  cboTaxForms->setEditable(false);
}

void frmTaxEfile::LoadPayers() {
  cboPayer->clear();
  if (txtLink_.isEmpty()) return;
  for (const auto &p : efileservice::FormPayers(txtLink_)) cboPayer->addItem(p.text, p.companyId);
  // A combo box that was empty selects the first entry added to it. This undoes that, so no payer
  // is chosen without the user.
  cboPayer->setCurrentIndex(-1);
}

PayerId frmTaxEfile::PayerKey() const {
  // Zero stands for no payer. Callers test for a key above zero before they query by it.
  return cboPayer->currentIndex() >= 0 ? cboPayer->currentData(kKeyRole).toLongLong() : 0;
}

void frmTaxEfile::cboPayer_Click() {
  if (cboPayer->currentIndex() < 0) return;
  setText(lblEfileMsg, QString());
  chosenPayer_ = PayerKey();
  if (WorkContext *context = WorkContext::Of(this)) context->putPayerInWork(chosenPayer_, cboPayer->currentText());
  // Fills the recipient lists for the new payer, so it has to run before their counts are read
  // below.
  RefreshButtons();
  const bool any = lstPayees->count() > 0 || lstEfiled->count() > 0;
  // With no return of the form on either side, the lists and the sort box give way to the note in
  // lblMessage.
  for (QWidget *w : std::initializer_list<QWidget *>{lstPayees, lstEfiled, cboSort}) w->setVisible(any);
  if (any) {
    lblMessage->hide();
    lblAnalysis->show();
    cmdSelectAll->setEnabled(true);
    cmdEfile->setEnabled(true);
  } else {
    lblMessage->setText(cboTaxForms->currentText() + QStringLiteral(" records are not available for this payer!\r\n") +
                        QStringLiteral("Please select a proper tax form."));
    lblMessage->show();
    lblAnalysis->hide();
    lblAnalysis->clear();
    cmdSelectAll->setEnabled(false);
    cmdEfile->setEnabled(false);
    cmdReset->setEnabled(false);
  }
  // These last two tests correct the general enabling above. With 0 open and 3 e-filed returns
  // Reset is on and E-File is off.
  if (lstEfiled->count() > 0) cmdReset->setEnabled(true);
  if (lstEfiled->count() > 0 && lstPayees->count() == 0) cmdEfile->setEnabled(false);
}

void frmTaxEfile::cboSort_Click() {
  // An emptied sort box names no order, so the lists stay as they are.
  if (cboSort->currentText().isEmpty()) return;
  const PayerId payer = PayerKey();
  // Indexed by the filed flag: 0 holds the open returns, 1 the e-filed ones.
  QList<efileservice::RecipientLine> lines[2];
  QHash<qint64, int> returnsOf;  // over both lists
  // Two passes are needed, because a row's text depends on both lists. A payee with return 1 open
  // and return 2 e-filed counts 2, so both of his rows get their "(return ...)" suffix although
  // each list holds only one of them.
  for (const bool filed : {false, true}) {
    ClearList(filed ? lstEfiled : lstPayees);
    // Without a payer nothing is read, and the second pass sets empty rows.
    if (payer <= 0) continue;
    lines[filed] = efileservice::Recipients(payer, txtLink_, filed, cboSort->currentText());
    for (const auto &r : lines[filed]) ++returnsOf[r.key.persId];
  }
  for (const bool filed : {false, true}) {
    QVector<Keyed> rows;
    // A payee's returns are told apart by their number.
    for (const auto &r : lines[filed])
      rows.push_back({returnsOf.value(r.key.persId) > 1 ? r.text + QStringLiteral("   (return ") + r.key.idClient +
                                                             QLatin1Char(')')
                                                       : r.text,
                      r.key.persId, r.key.idClient});
    RowsOf(filed ? lstEfiled : lstPayees)->setRows(std::move(rows));
  }
}

void frmTaxEfile::DisplayAvailPayers() {
  ClearList(lstPayers);
  QVector<Keyed> rows;
  for (const auto &p : efileservice::LogPayers(txtLink_, false))
    rows.push_back({QStringLiteral("  ") + p.text, p.companyId, {}});
  RowsOf(lstPayers)->setRows(std::move(rows));
}

void frmTaxEfile::DisplayPayersEfiled() {
  ClearList(lstPayersEfiled);
  QVector<Keyed> rows;
  // The leading blanks are for display only; lstPayersEfiled_Click trims them off before it passes
  // the name on.
  for (const auto &p : efileservice::LogPayers(txtLink_, true))
    rows.push_back({QStringLiteral("  ") + p.text, p.companyId, {}});
  RowsOf(lstPayersEfiled)->setRows(std::move(rows));
}

// ---- Selection

int frmTaxEfile::SelectedCount(RowListView *list) const { return int(list->selectedRows().size()); }

// Counts payees where SelectedCount counts rows: three selected returns, two of them of the same
// payee, give 2 here and 3 there.
int frmTaxEfile::SelectedPayees(RowListView *list) const {
  QSet<qint64> payees;
  for (const int row : list->selectedRows())
    if (const Keyed *k = RowsOf(list)->rowAt(row)) payees.insert(k->key);
  return int(payees.size());
}

QList<qint64> frmTaxEfile::SelectedPayers(RowListView *list) const {
  QList<qint64> out;
  // Used on the payer lists, where the row key is the payer and a payer stands in one row.
  for (const int row : list->selectedRows()) out << RowsOf(list)->rowAt(row)->key;
  return out;
}

QList<efileservice::ReturnKey> frmTaxEfile::SelectedReturns(RowListView *list) const {
  QList<efileservice::ReturnKey> out;
  for (const int row : list->selectedRows()) {
    const Keyed *k = RowsOf(list)->rowAt(row);
    // Both parts are needed, since the payee key alone does not tell his returns apart.
    out.append({k->key, k->client});
  }
  return out;
}

bool frmTaxEfile::LimitExceeded(int total) {
  // Exactly 75 still passes and 76 is refused. The call also sets the button, so a selection cut
  // back to the limit enables E-File again.
  if (total <= kLimit) {
    cmdEfile->setEnabled(true);
    return false;
  }
  cmdEfile->setEnabled(false);
  info(kLimitMessage);
  return true;
}

namespace {

void showCount(QLabel *count, QLabel *analysis, int n, const QString &what) {
  count->setText(QString::number(n) + what);
  // The count and the totals share one place. Once nothing is selected the totals come back.
  count->setVisible(n > 0);
  analysis->setVisible(n == 0);
}

}  // namespace

void frmTaxEfile::lstPayees_Click() {
  PayeesListActive = true;
  EfiledListActive = PayersListActive = PayersEfiledListActive = false;
  // The limit goes by the rows selected, while the label shows the payees behind them, so the two
  // numbers can differ.
  const int n = SelectedCount(lstPayees);
  showCount(lblCount, lblAnalysis, SelectedPayees(lstPayees), QStringLiteral(" payee(s) selected."));
  LimitExceeded(n);
}

void frmTaxEfile::lstEfiled_Click() {
  EfiledListActive = true;
  PayeesListActive = PayersListActive = PayersEfiledListActive = false;
  const int n = SelectedCount(lstEfiled);
  showCount(lblCount, lblAnalysis, SelectedPayees(lstEfiled), QStringLiteral(" E-filed payee(s) selected."));
  // Returns already e-filed are not sent from this list, so E-File stays off while any of them is
  // selected.
  cmdEfile->setEnabled(n == 0);
}

void frmTaxEfile::lstPayers_Click() {
  PayersListActive = true;
  PayeesListActive = EfiledListActive = PayersEfiledListActive = false;
  const QList<PayerId> payers = SelectedPayers(lstPayers);
  showCount(lblCount, lblAnalysis, int(payers.size()), QStringLiteral(" payer(s) selected."));
  if (payers.isEmpty()) return;
  int total = 0;
  // A negative count is taken as 0, so that it cannot lower the total: 40, -1 and 36 add up to 76,
  // which is over the limit, and not to 75.
  for (const qint64 p : payers) total += std::max(0, efileservice::CountUnfiledForms(p, txtLink_));
  if (LimitExceeded(total)) cmdSelectAll->setText(kSelectAll);
}

void frmTaxEfile::lstPayersEfiled_Click() {
  PayersEfiledListActive = true;
  PayeesListActive = EfiledListActive = PayersListActive = false;
  const QList<PayerId> payers = SelectedPayers(lstPayersEfiled);
  showCount(lblCount, lblAnalysis, int(payers.size()), QStringLiteral(" E-filed payer(s) selected."));
  cmdEfile->setEnabled(payers.isEmpty());
  // A list opened for an earlier selection goes first. A new one opens only when exactly one payer
  // is selected.
  frmEfiledList::Unload();
  if (payers.size() != 1) return;
  const Keyed *current = RowsOf(lstPayersEfiled)->rowAt(lstPayersEfiled->currentRow());
  const PayerId payer = current ? current->key : payers.first();
  frmEfiledList::Open(payer, current ? current->text.trimmed() : QString(), txtLink_);
}

void frmTaxEfile::cmdSelectAll_Click() {
  setText(lblEfileMsg, QString());
  const bool single = optSingle->isChecked();
  RowListView *open = single ? lstPayees : lstPayers;
  RowListView *filed = single ? lstEfiled : lstPayersEfiled;
  // References to the marks of the mode in use, so that the branches below set the members
  // themselves without asking for the mode each time.
  bool &openMark = single ? PayeesListActive : PayersListActive;
  bool &filedMark = single ? EfiledListActive : PayersEfiledListActive;
  const QString openText = single ? QStringLiteral(" payee(s) selected.") : QStringLiteral(" payer(s) selected.");
  const QString filedText =
      single ? QStringLiteral(" E-filed payee(s) selected.") : QStringLiteral(" E-filed payer(s) selected.");
  if (single && cboPayer->currentIndex() < 0) {
    info(QStringLiteral("Please select a payer."));
    return;
  }
  if (cmdSelectAll->text() == kUnselect) {
    RowListView *clear = nullptr;
    // If just one list has rows, that one is cleared; with rows in both, the one marked active is.
    if (open->count() == 0 && filed->count() > 0) clear = filed;
    else if (filed->count() == 0 && open->count() > 0) clear = open;
    else if (openMark) clear = open;
    else if (filedMark) clear = filed;
    if (clear) clear->clearSelection();
    cmdEfile->setEnabled(single);
    lblAnalysis->show();
    lblCount->clear();
    lblCount->hide();
    cmdSelectAll->setText(kSelectAll);
    return;
  }
  if (openMark) open->clearSelection();
  else if (filedMark) filed->clearSelection();
  // A payer brings all his open forms, so the total is worked out before anything is selected.
  // Payers with 50 and 30 open forms make 80, and the command stops with the caption still "Select
  // All".
  if (!single && open->count() > 0) {
    int total = 0;
    for (int i = 0; i < open->count(); ++i)
      total += std::max(0, efileservice::CountUnfiledForms(RowsOf(open)->rowAt(i)->key, txtLink_));
    if (LimitExceeded(total)) {
      cmdSelectAll->setText(kSelectAll);
      return;
    }
    open->selectAll();
  }
  RowListView *chosen = nullptr;
  // An empty list leaves the other as the choice. When both have rows, the one the user last
  // picked in is taken.
  if (open->count() == 0) {
    chosen = filed;
    filedMark = true;
  } else if (filed->count() == 0) {
    chosen = open;
    openMark = true;
  } else if (openMark) {
    chosen = open;
  } else if (filedMark) {
    chosen = filed;
  } else {
    // Neither list picked in yet: Select All is for e-filing, so it takes
    // the list of those still to be e-filed.
    chosen = open;
    openMark = true;
    filedMark = false;
  }
  chosen->selectAll();
  const int n = chosen->count();
  // A payer list holds one entry a payer; a payee list one a return.
  lblCount->setText(QString::number(single ? SelectedPayees(chosen) : n) + (chosen == open ? openText : filedText));
  if (n > 0) {
    lblAnalysis->hide();
    lblCount->show();
  }
  cmdSelectAll->setText(kUnselect);
  // Only open returns count toward the limit; the e-filed list passes 0. Past 75 the rows stay
  // selected, but E-File is turned off until the selection is smaller.
  if (single) LimitExceeded(chosen == open ? n : 0);
}

// ---- E-File, Reset, Help

// Uploads sent whose answer was never recorded (the program stopped before
// the marks, or no answer came): whether the service has them is not known,
// so the user checks the account and says so before anything is sent again.
// Leaving them to be filed is what can file them twice, so the default, the
// Escape key and the close box all keep the record and ask again later.
// True when an upload is still not settled, or was settled just now.
bool frmTaxEfile::SettlePendingUploads() {
  // Read once at the start. The answers below change the stored records but not this list.
  const QList<efileservice::PendingUpload> pending = efileservice::PendingUploads();
  for (const efileservice::PendingUpload &u : pending) {
    const QString text =
        QStringLiteral("An upload of %1 %2 form(s) of %3, sent on %4, was not completed: its answer was never "
                       "recorded, so it is not known whether the e-file service received it.\r\n\r\nCheck your "
                       "e-file account before you send these forms again.\r\n\r\nYes: mark these forms as e-filed "
                       "(the service received them).\r\nNo: leave them to be e-filed (the service did not receive "
                       "them).\r\nCancel: decide later; the upload stays recorded and nothing is sent.")
            .arg(u.returns.size())
            .arg(u.formCaption, u.payerNames.join(QStringLiteral(", ")), u.sentAt);
    const int answer =
        prompt::msgBox(text, prompt::YesNoCancel | prompt::Exclamation | prompt::DefaultButton3, kEfileTitle);
    // Cancel or closing the box leaves this upload's record in place and goes on to the next, so
    // the question comes again later.
    if (answer != prompt::Yes && answer != prompt::No) continue;
    // Marking as filed needs the form, the payers and the returns, because their marks are
    // written. For not filed the record's key is enough.
    const bool ok = answer == prompt::Yes ? efileservice::SettleAsFiled(u.formCode, u.payers, u.returns, u.key)
                                          : efileservice::SettleAsNotFiled(u.key);
    if (!ok)
      prompt::msgBox(QStringLiteral("The forms of this upload could not be marked; nothing was changed."),
                     prompt::OKOnly | prompt::Critical, kEfileTitle);
  }
  // True even if every upload was settled just now. cmdEfile_Click then stops, because the
  // selection was made before the marks changed and could hold forms now marked as e-filed.
  return !pending.isEmpty();
}

void frmTaxEfile::cmdEfile_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  efileservice::TrimRequestLog(lblCount->text());
  // The note is up, so the payer chosen has no records of this form to send.
  if (lblMessage->isVisible()) return;
  // An upload left open since the screen opened (no answer came) is
  // settled first; the lists then show what is still to be filed.
  if (SettlePendingUploads()) {
    RefreshButtons();
    RefreshLists();
    cmdSelectAll->setText(kSelectAll);
    return;
  }
  efileservice::RunRequest run;
  run.formCaption = cboTaxForms->currentText();
  run.build.form = txtLink_;
  run.userId = txtUserID_;
  if (optSingle->isChecked()) {
    if (cboPayer->currentIndex() < 0) {
      info(QStringLiteral("Please select a payer you want to e-file."));
      return;
    }
    // The open list counts only while it is the active one. If the user last picked in the e-filed
    // list, nothing is taken and the message below asks for a selection.
    if (PayeesListActive) run.build.returns = SelectedReturns(lstPayees);
    if (run.build.returns.isEmpty()) {
      info(QStringLiteral("Please select recipient(s)/payee(s) you want to e-file."));
      return;
    }
    // Tested again although the lists test it on each click, because activating the window enables
    // E-File by the row counts alone.
    if (run.build.returns.size() > kLimit) {
      info(kLimitMessage);
      return;
    }
    if (cboSort->currentText() == kSortBy) cboSort->setEditText(QStringLiteral("TIN"));
    run.build.payers = {PayerKey()};
  } else {
    if (PayersListActive) run.build.payers = SelectedPayers(lstPayers);
    if (run.build.payers.isEmpty()) {
      info(QStringLiteral("Please select payer(s) you want to e-file."));
      return;
    }
  }
  // Keeps a second run from being started while this one is under way; the refresh at the end sets
  // the button anew.
  cmdEfile->setEnabled(false);
  // The problems of an earlier run are no longer this run's.
  if (frmEfileProblems *stale = frmEfileProblems::Loaded()) dialogs::Unload(stale);
  // The callback writes each stage's caption into lblEfileMsg while the run goes on.
  const efileservice::RunResult r =
      efileservice::RunEfile(run, [this](const QString &caption) { setText(lblEfileMsg, caption); });
  using Stage = efileservice::RunResult::Stage;
  // A refused build shows its findings in the problem list or in its own message, so the notices
  // are shown for the other outcomes only.
  if (!r.notices.isEmpty() && r.stage != Stage::BuildRefused)
    info(r.notices.join(QStringLiteral("\r\n")));
  switch (r.stage) {
    case Stage::BuildRefused:
      // Every problem of the selection in one list the user keeps beside the work.
      if (!r.problems.isEmpty()) {
        // The request is copied into the recheck, because run ends with this method while the
        // problem list stays open and checks the same selection after each save.
        frmEfileProblems::Open(run.formCaption, r.problems, [build = run.build] { return efileservice::CheckAgain(build); });
        break;
      }
      prompt::msgBox(r.message(), prompt::OKOnly | prompt::Critical, kEfileTitle);
      break;
    case Stage::Filed:
      info(r.message(), QStringLiteral("Upload E-file"));
      // The fields the file left blank, in the list that opens each.
      if (!r.problems.isEmpty()) frmEfileProblems::Open(run.formCaption, r.problems);
      break;
    case Stage::Cancelled: info(r.message(), QStringLiteral("Upload E-file")); break;
    case Stage::UploadRefused:
      prompt::msgBox(r.message(), prompt::OKOnly | prompt::Critical, QStringLiteral("Upload E-file"));
      break;
    default: prompt::msgBox(r.message(), prompt::OKOnly | prompt::Critical, kEfileTitle); break;
  }
  // The menu entries are enabled only if the main window has set the hook for it.
  if (r.answered) {
    if (const auto &set = payers_ui::seams().Main.SetMenuEnabled) {
      set(QStringLiteral("mnuEfileProgress"), true);
      set(QStringLiteral("mnuEfileSite"), true);
    }
    const QString page = efileservice::SecureAddress(r.checkInAddress);
    // Both addresses must be there: without a partner address, or when SecureAddress gives nothing
    // back, no page is opened.
    if (!r.partnerAddress.isEmpty() && !page.isEmpty()) frmWebBrowser::Open(page);
  }
  // Done after every outcome: returns that the run marked move to the e-filed list, and the
  // buttons follow the new counts.
  RefreshButtons();
  RefreshLists();
  lblCount->clear();
  setText(lblEfileMsg, QString());
  cmdSelectAll->setText(kSelectAll);
}

void frmTaxEfile::cmdReset_Click() {
  // A write the file refuses is told once, by this command's own failure.
  const FaultToldBySave told;
  lblMessage->hide();
  lblMessage->clear();
  cmdEfile->setEnabled(true);
  const bool single = optSingle->isChecked();
  RowListView *filed = single ? lstEfiled : lstPayersEfiled;
  // The count label is emptied whenever the totals are shown or a selection is dropped, so an
  // empty one means that nothing was picked since.
  if (filed->count() == 0 || lblCount->text().isEmpty()) return;
  const QString who = single ? QStringLiteral("payee(s)") : QStringLiteral("payer(s)");
  const QString payeesOrPayers = single ? QStringLiteral("payees") : QStringLiteral("payers");
  if (prompt::msgBox(QStringLiteral("Are you sure you want to reset the SELECTED %1?\r\n\r\nNote: Do not reset %2 "
                                    "already e-filed or duplicate filings may occur.")
                         .arg(who, payeesOrPayers),
                     prompt::YesNo | prompt::Critical | prompt::DefaultButton2, kEfileTitle) != prompt::Yes)
    return;
  bool ok = true;
  try {
    sql::Transaction tx(db().Connection());
    if (single) {
      // The count may come from a pick in the open list. Reset works on e-filed entries only, so
      // it ends here without a commit.
      if (!EfiledListActive) return;
      const PayerId payer = PayerKey();
      // After the first failure ok keeps the remaining calls from running, and the commit below is
      // not reached.
      for (const auto &r : SelectedReturns(lstEfiled)) ok = ok && efileservice::ResetEfiledForms(txtLink_, payer, r);
      // The payer's own mark and the transmittals follow the returns, so they are redone once all
      // the returns chosen are reset.
      ok = ok && efileservice::SetPayerFiled(payer, txtLink_, false) && efileservice::RebuildTransmittals(payer, txtLink_);
    } else {
      if (!PayersEfiledListActive) return;
      // No return is passed here, so the reset covers the payer and not single returns of his.
      for (const PayerId payer : SelectedPayers(lstPayersEfiled))
        ok = ok && efileservice::ResetEfiledForms(txtLink_, payer) &&
             efileservice::SetPayerFiled(payer, txtLink_, false) && efileservice::RebuildTransmittals(payer, txtLink_);
    }
    if (ok) tx.commit();
  } catch (const sql::Error &) {
    // A database error ends in the same message as a step that answered false.
    ok = false;
  }
  if (!ok)
    prompt::msgBox(SaveFailure(QStringLiteral("The e-filed marks could not be reset")), prompt::OKOnly | prompt::Critical,
                   kEfileTitle);
  // Runs after a failed reset too, so the lists show what the file really holds.
  RefreshButtons();
  RefreshLists();
  cmdSelectAll->setText(kSelectAll);
}

void frmTaxEfile::cmdHelp_Click() {
  // The help hook may be unset, and the button then does nothing.
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(QStringLiteral("Efile0.htm"));
}

}  // namespace efile_ui
