/*
 * Runs a single window in which a payer is chosen and its recipients are listed, searched and
 * opened for editing. payer_ is the state the rest hangs on: only cboCompany_Click gives it a key,
 * whether the payer was picked by hand, remembered, newly added or in work, and it then reads the
 * details and the recipient list. The list holds keys, and its lines are read through a model
 * callback that goes by listed_, so listed_ must be right before the model is filled. Changes
 * announced by work::records() are first noted in flags and settled together at the end of the
 * unit. Activation refills the payer box and takes the remembered payer up again, so these steps
 * must bear being repeated.
 */
#include "payers/ui/frmmasterpayers.h"

#include "payees/payeelist.h"
#include "payers/payerlist.h"
#include "payees/payeerecord.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "dialogs/wholetext.h"
#include "dialogs/boxstart.h"
#include "dialogs/listclick.h"
#include "dialogs/namewidth.h"
#include "data/statements.h"
#include "data/ui/rowlistview.h"
#include "data/processvalues.h"
#include "data/readfailure.h"
#include "data/richconst.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "data/stored.h"
#include "payers/payerrecord.h"
#include "payers/ui/frmcompany.h"
#include "payers/ui/payerlist.h"
#include "payers/ui/payerscreen.h"
#include "payers/ui/seams.h"
#include "worksession/ui/workcontext.h"
#include "platform/prompt.h"
#include "work/records.h"

namespace {

// Holds the one window. The pointer turns null by itself when the window is destroyed, so the next
// Show builds a fresh one.
QPointer<frmMasterPayers> &slot() {
  static QPointer<frmMasterPayers> w;
  return w;
}

const QString kSortHint = QStringLiteral("Select Sort Option");
// Unlike the sort hint this is real text in the box, so the search code has to compare against it
// and skip it.
const QString kSearchHint = QStringLiteral("Search for Recipient");
const QString kNoPayers = QStringLiteral("You must have at least one payer and recipient before creating forms");

// Positions and sizes in BuildControls are given in twips, 1440 to the inch, and pass through
// here.
int px(int twips) { return dialogs::TwipsToPixels(twips); }

}  // namespace

// Null while no window is open, so callers must test the result.
frmMasterPayers *frmMasterPayers::Loaded() { return slot().data(); }

// A new window is filled by Form_Load before it is shown, and only then gets its payer. One
// already open keeps its payer and is only shown again; both ways end in Form_Activate.
frmMasterPayers *frmMasterPayers::Show() {
  if (!slot()) {
    slot() = new frmMasterPayers;
    slot()->Form_Load();
    dialogs::seams().ShowInMain(slot().data());
    dialogs::PlaceWindow(slot().data(), 0, 0);
    // The window may have been closed and destroyed while it was being shown; the pointer tells.
    if (!slot()) return nullptr;
    slot()->OpenOnAPayer();
  } else {
    dialogs::FrameOf(slot().data())->show();
  }
  slot()->Form_Activate();
  return slot().data();
}

// Only builds the controls; nothing is read from the data until Form_Load. Deletion on close is
// what empties slot().
frmMasterPayers::frmMasterPayers() {
  setObjectName(QStringLiteral("frmMasterPayers"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Manage Payers and Recipients"));
  BuildControls();
}

void frmMasterPayers::BuildControls() {
  setFixedSize(px(12240), px(6840));
  dialogs::PaintGreyFace(this);
  auto place = [](QWidget *w, const char *name, int l, int t, int width, int h) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(l), px(t), px(width), px(h));
  };
  auto label = [&](const char *name, const char *text, int l, int t, int width, int h) {
    auto *lb = new QLabel(QString::fromLatin1(text), this);
    place(lb, name, l, t, width, h);
    return lb;
  };
  auto button = [&](const char *name, const char *caption, int l, int t, int width, int h, const char *tip = nullptr) {
    auto *b = new QPushButton(QString::fromLatin1(caption), this);
    place(b, name, l, t, width, h);
    if (tip) b->setToolTip(QString::fromLatin1(tip));
    return b;
  };
  auto holder = [&](const char *name) {
    auto *lb = new QLabel(this);
    lb->setObjectName(QString::fromLatin1(name));
    lb->hide();
    return lb;
  };

  cboCompany = new QComboBox(this);
  place(cboCompany, "cboCompany", 120, 900, 3500, 330);
  dialogs::WidenForName(cboCompany, QString(), payerlist::kNameLength);
  cboCompany->setEditable(true);
  // Enter on a typed text would otherwise add it as an entry with no payer key behind it.
  cboCompany->setInsertPolicy(QComboBox::NoInsert);
  // A payer's long name shows its beginning, the whole name as the tip.
  dialogs::ShowStartWhenCut(cboCompany);
  // An editable combo box brings its own completer, which would alter the text while it is typed.
  // Matching a beginning is left to cboCompany_Click.
  cboCompany->setCompleter(nullptr);
  cboCompany->setMaxVisibleItems(16);
  cboCompany->setEditText(payers_ui::kSelectPayer);
  dialogs::OpenListOnTextClick(cboCompany);
  cmdNewPayer = button("cmdNewPayer", "Add New Payer", 120, 1560, 1905, 375, "Create new company/payer");
  // The payer's name lines reach the TIN beside them: a whole name shows.
  lblPayerName = label("lblPayerName", "", 3840, 440, 4060, 300);
  lblPayerName2 = label("lblPayerName2", "", 3840, 700, 4060, 300);
  lblTINlabel = label("lblTINlabel", "TIN: ", 7920, 440, 495, 210);
  lblPayerTIN = label("lblPayerTIN", "", 8400, 440, 1815, 300);
  lblPayerAddress = label("lblPayerAddress", "", 7920, 840, 4140, 300);
  lblPayerCityStateZip = label("lblPayerCityStateZip", "", 7920, 1200, 4140, 300);
  lblPayerPhone = label("lblPayerPhone", "", 7920, 1560, 1815, 300);
  cmdPayerEdit = button("cmdPayerEdit", "View/Edit", 10620, 360, 1425, 375, "Save company/payer information");
  lblTotalRecipients = label("lblTotalRecipients", "", 3960, 1560, 3000, 270);
  Label3 = label("Label3", "Recipients/Payees:", 3840, 2160, 3000, 275);
  cboSort = new QComboBox(this);
  place(cboSort, "cboSort", 5550, 2580, 2085, 330);
  // A pick-only list: keys typed while another window opens over the
  // screen cannot land in it as text. Its hint stands while none is chosen.
  cboSort->setEditable(false);
  cboSort->setPlaceholderText(kSortHint);
  txtSearch = new QLineEdit(kSearchHint, this);
  place(txtSearch, "txtSearch", 8040, 2580, 2040, 330);
  txtSearch->hide();
  // The filter sees a key press before the box handles it, so searchErasing_ is already set when
  // textEdited arrives.
  txtSearch->installEventFilter(this);
  // textEdited comes only from the user's typing. Putting the hint back with setText therefore
  // starts no search.
  connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString &text) { txtSearch_Edited(text); });
  cmdRecipientEdit = button("cmdRecipientEdit", "View/Edit", 10620, 2880, 1425, 375);
  lstEmployee = new RowListView(this);
  // A line as the payee record keeps it; a recipient no longer stored
  // shows none.
  recipients_ = new KeyedRowsModel(
      [this](const QVector<int> &keys) -> std::optional<QStringList> {
        // The lines belong to listed_, the payer whose keys the model holds. A failed read gives
        // nullopt, which is kept apart from a recipient that is gone.
        const auto payees = payees::PayeesByKey(listed_, keys);
        if (!payees) return std::nullopt;
        QStringList texts;
        texts.reserve(keys.size());
        // Walks the records alongside the keys, so both must come in the same order. With keys 7,
        // 9, 12 and records for 7 and 12, key 7 takes record 0, key 9 meets record 12 and gets an
        // empty line, and key 12 takes record 1. One text per key keeps the rows aligned.
        qsizetype found = 0;
        for (const int key : keys)
          texts.push_back(found < payees->size() && payees->at(found).persId == key ? payees->at(found++).nameList
                                                                                    : QString());
        return texts;
      },
      this);
  lstEmployee->setModel(recipients_);
  // A search goes on from what it found only while the lines stay as they were.
  connect(recipients_, &QAbstractItemModel::modelReset, this, [this] { searched_ = {}; });
  // A line read again may now match above the row found before; going on from that row would miss
  // it.
  connect(recipients_, &QAbstractItemModel::dataChanged, this, [this] { searched_ = {}; });
  place(lstEmployee, "lstEmployee", 3960, 3020, 6135, 2730);
  // The recipient buttons stand below the list's room whether the list
  // shows or not: a payer chosen moves neither.
  cmdImport = button("cmdImport", "Import Recipients", 4080, 5880, 2775, 345, "Create new employee/payee");
  cmdNewRecipient = button("cmdNewRecipient", "Add Recipients Manually", 7200, 5880, 2775, 345, "Create new employee/payee");
  cmdClose = button("cmdClose", "Close", 9040, 6360, 1425, 375);
  cmdTaxForm = button("cmdTaxForm", "Start Filing", 10620, 6360, 1425, 375);
  cmdPayerList = button("cmdPayerList", "Payers List", 0, 0, 0, 0);
  cmdEmpList = button("cmdEmpList", "Payee List", 0, 0, 0, 0);
  cmdDelete = button("cmdDelete", "Delete", 0, 0, 0, 0);
  for (QPushButton *b : {cmdPayerList, cmdEmpList, cmdDelete}) b->hide();
  // These labels serve as storage. An empty lblNewCompany means that no newly added payer is
  // waiting to be taken up.
  lblNewCompany = holder("lblNewCompany");
  lblRecipientTIN = holder("lblRecipientTIN");
  lblPayerEIN = holder("lblPayerEIN");
  lblPayerSSN = holder("lblPayerSSN");

  // activated is sent for a choice by the user, not for setCurrentIndex, so code that sets the
  // index has to call cboCompany_Click itself.
  connect(cboCompany, &QComboBox::activated, this, [this] { cboCompany_Click(); });
  connect(cboSort, &QComboBox::activated, this, [this] { LoadRecipientList(); });
  connect(cmdNewPayer, &QPushButton::clicked, this, &frmMasterPayers::cmdNewPayer_Click);
  connect(cmdPayerEdit, &QPushButton::clicked, this, &frmMasterPayers::cmdPayerEdit_Click);
  connect(cmdNewRecipient, &QPushButton::clicked, this, &frmMasterPayers::cmdNewRecipient_Click);
  connect(cmdRecipientEdit, &QPushButton::clicked, this, &frmMasterPayers::cmdRecipientEdit_Click);
  connect(cmdImport, &QPushButton::clicked, this, &frmMasterPayers::cmdImport_Click);
  connect(cmdTaxForm, &QPushButton::clicked, this, &frmMasterPayers::cmdTaxForm_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmMasterPayers::cmdClose_Click);
  connect(cmdPayerList, &QPushButton::clicked, this, &frmMasterPayers::cmdPayerList_Click);
  connect(cmdEmpList, &QPushButton::clicked, this, &frmMasterPayers::LoadRecipientList);
  connect(cmdDelete, &QPushButton::clicked, this, &frmMasterPayers::cmdDelete_Click);
  connect(lstEmployee, &RowListView::picked, this, [this] { lstEmployee_Click(); });
  // Goes through the button, so a double click does nothing while View/Edit is disabled.
  connect(lstEmployee, &QAbstractItemView::doubleClicked, this, [this] { cmdRecipientEdit->click(); });
  // Recipients of the payer shown written elsewhere (an import, the payee
  // screen, a roll-over) are listed as they are stored now, once all the
  // changes of the unit are announced: a recipient's save reads his line
  // again in its row; anything more (recipients added or removed, an
  // import's returns, his payees saved at once) reads the list again once.
  const auto ours = [this](PayerId payer) { return payer != 0 && payer == payer_; };
  // Only notes the change. Many returns written in one unit then cost one read at the
  // announcement.
  connect(&work::records(), &work::Records::returnsChanged, this, [this, ours](PayerId payer, const QString &code) {
    if (!ours(payer)) return;
    (code.isEmpty() ? copiesDue_ : rereadDue_) = true;
  });
  // A positive number names one recipient; zero or less stands for the list as a whole.
  connect(&work::records(), &work::Records::payeeChanged, this, [this, ours](PayerId payer, qint64 persId) {
    if (!ours(payer)) return;
    if (persId > 0)
      rowsDue_.insert(persId);
    else
      rereadDue_ = true;
  });
  connect(&work::records(), &work::Records::announced, this, [this] {
    // The notes are taken and reset before anything is read, so a change noted during the reading
    // is kept for the next announcement.
    const QSet<qint64> rows = std::exchange(rowsDue_, {});
    const bool copies = std::exchange(copiesDue_, false);
    // Copies alone call for the whole list. Copies together with row 5 do not, as the row covers
    // them; row 5 together with rereadDue_ does.
    const bool whole = std::exchange(rereadDue_, false) || (copies && rows.isEmpty());
    if (payer_ == 0 || (!whole && rows.isEmpty())) return;
    // A list that could not be read is read again whole.
    if (listed_ != payer_) {
      LoadRecipientList();
      return;
    }
    // Stops at the first row that cannot be read again by itself, and the whole list is then read
    // below.
    if (!whole && std::all_of(rows.begin(), rows.end(), [this](qint64 persId) {
          return recipients_->reread(int(persId));
        }))
      return;
    LoadRecipientList();
  });
}

// Loading, activation, closing -------------------------------------------

void frmMasterPayers::Form_Load() {
  // LoadRecipientList compares these texts to find the order, so a changed wording must be changed
  // there too. The first entry is the order used when none is chosen.
  cboSort->addItems({QStringLiteral("TIN"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                     QStringLiteral("Company Name")});
  cboSort->setCurrentIndex(-1);
  PayerList();
  cboCompany->setEditText(payers_ui::kSelectPayer);
  // Until a payer is chosen the controls below have nothing to work on; cboCompany_Click enables
  // them again.
  lblTINlabel->hide();
  for (QWidget *w : std::initializer_list<QWidget *>{cmdPayerEdit, cmdRecipientEdit, cboSort, txtSearch, cmdImport,
                                                      cmdNewRecipient, cmdTaxForm})
    w->setEnabled(false);
  lstEmployee->hide();
  cmdRecipientEdit->hide();
  txtSearch->hide();
}

// Leaves the window asking for a payer when the box has no entries. A payer in work that is not in
// the box gives findData -1, and the first entry is taken instead.
void frmMasterPayers::OpenOnAPayer() {
  if (cboCompany->count() == 0) return;
  const WorkContext *work = WorkContext::Of(this);
  const PayerId inWork = work ? work->payer() : 0;
  const int i = inWork > 0 ? cboCompany->findData(inWork) : -1;
  cboCompany->setCurrentIndex(i >= 0 ? i : 0);
  cboCompany_Click();
}

// Both handlers run before the base class sees the event, and they run each time the window gains
// or loses activation, not just once.
bool frmMasterPayers::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  if (e->type() == QEvent::WindowDeactivate) Form_Deactivate();
  return QWidget::event(e);
}

void frmMasterPayers::Form_Activate() {
  // A closed window lives on until its deferred deletion, and an activation in between must not
  // fill it again.
  if (closed_) return;
  PayerList();
  // Refilling the box dropped its selection, so the payer is chosen anew, by key first. This also
  // reads his details and recipients again.
  if (payer_ != 0) TakeUp(rememberedPayer_, rememberedKey_);
  if (payer_ == 0 && lblNewCompany->text().isEmpty()) {
    ClearPayerDisplay();
    cboCompany->setEditText(payers_ui::kSelectPayer);
  }
  // A payer just added is found by name. On success cboCompany_Click empties lblNewCompany;
  // otherwise the name stays and is tried at the next activation.
  if (!lblNewCompany->text().isEmpty() && payer_ == 0) TakeUp(lblNewCompany->text());
  if (cboCompany->currentText().isEmpty()) cboCompany->setEditText(payers_ui::kSelectPayer);
  SetStartFiling();
  ShowTinLabel();
}

void frmMasterPayers::Form_Deactivate() {
  txtSearch->setText(kSearchHint);
  const QString text = cboCompany->currentText();
  if (text != payers_ui::kSelectPayer && !text.isEmpty()) {
    rememberedPayer_ = text;
    const int i = cboCompany->currentIndex();
    // The index can still point at the old entry after another text was typed. With "Acme"
    // selected and "Bolt" typed, the key kept is 0, so TakeUp goes by the name and not by the key
    // of Acme.
    rememberedKey_ = i >= 0 && cboCompany->itemText(i) == text ? cboCompany->itemData(i).toLongLong() : 0;
  }
}

void frmMasterPayers::cmdPayerList_Click() {
  // Both are read before anything is taken up, because cboCompany_Click changes payer_ and may
  // empty lblNewCompany. Tested afresh, a second branch could run after the first.
  const bool hasId = payer_ != 0;
  const bool hasNew = !lblNewCompany->text().isEmpty();
  if (hasId && hasNew) TakeUp(lblNewCompany->text());
  if (!hasId && !hasNew) {
    ClearPayerDisplay();
    cboCompany->setEditText(payers_ui::kSelectPayer);
  }
  if (hasNew && !hasId) {
    // The box is refilled first, as a payer added since the last filling is not in it yet.
    PayerList();
    TakeUp(lblNewCompany->text());
  }
  if (cboCompany->currentText().isEmpty()) cboCompany->setEditText(payers_ui::kSelectPayer);
  SetStartFiling();
  ShowTinLabel();
}

void frmMasterPayers::cmdDelete_Click() {
  // Must come before PayerList, which keeps the text of the box and would carry the old name over.
  ClearPayerDisplay();
  PayerList();
  cboCompany->setEditText(payers_ui::kSelectPayer);
  SetStartFiling();
}

// Goes by whether there are payers in the box, not by whether one is chosen.
void frmMasterPayers::SetStartFiling() {
  if (cboCompany->count() == 0) {
    cmdTaxForm->setEnabled(false);
    cmdTaxForm->setToolTip(kNoPayers);
  } else {
    cmdTaxForm->setEnabled(true);
  }
}

// Only ever shows the label; hiding it is left to ClearPayerDisplay.
void frmMasterPayers::ShowTinLabel() {
  if (!lblPayerTIN->text().isEmpty()) lblTINlabel->show();
}

void frmMasterPayers::cmdClose_Click() {
  // Inside the main window the surrounding frame is closed, and the window with it. Where FrameOf
  // gives the window itself, it is closed directly.
  if (QWidget *frame = dialogs::FrameOf(this); frame != this)
    frame->close();
  else
    close();
}

void frmMasterPayers::closeEvent(QCloseEvent *e) {
  closed_ = true;
  told_.clear();
  // Sets payer_ to 0 as well, so changes announced before the window is deleted are ignored.
  ClearPayerDisplay();
  rememberedPayer_.clear();
  rememberedKey_ = 0;
  e->accept();
}

// The payer --------------------------------------------------------------

void frmMasterPayers::PayerList() {
  // clear() empties the edit text too, so it is kept here and put back at the end. Callers get the
  // old text with no entry selected, and choose again if they need one.
  const QString text = cboCompany->currentText();
  cboCompany->clear();
  if (const auto payers = payerlist::ByName()) {
    // The key goes with the entry, never into its text.
    for (const payerlist::Listed &p : *payers)
      cboCompany->addItem((p.name + QLatin1Char(' ') + p.name2).trimmed(), p.companyId);
  } else {
    Tell(ReadFailure(QStringLiteral("The payers could not be read")));
  }
  // Adding to an empty box selects its first entry. That is undone before the text is set, since
  // clearing the index would wipe the text.
  cboCompany->setCurrentIndex(-1);
  cboCompany->setEditText(text);
}

void frmMasterPayers::TakeUp(const QString &text, PayerId key) {
  // The key comes first because two payers can share a name, and because a renamed payer no longer
  // matches the remembered text.
  int i = key == 0 ? -1 : cboCompany->findData(key);
  if (i < 0) i = cboCompany->findText(text.trimmed(), Qt::MatchFixedString);  // the whole name, any case
  if (i >= 0)
    cboCompany->setCurrentIndex(i);
  else
    cboCompany->setEditText(text);
  // If neither key nor whole name was found, the text now stands in the box, and the match by its
  // beginning is tried there.
  cboCompany_Click();
}

// The one place where a payer becomes the chosen one. The hint or an empty box changes nothing, so
// the payer shown before stays.
void frmMasterPayers::cboCompany_Click() {
  const QString text = cboCompany->currentText();
  if (text == payers_ui::kSelectPayer || text.isEmpty()) return;
  // The entry chosen, or else the first that begins with the text.
  int i = cboCompany->currentIndex();
  // The index counts only if its entry reads like the box. With "Acme" still selected and "Bo"
  // typed, the search by beginning can find "Bolt".
  if (i < 0 || cboCompany->itemText(i) != text) i = payers_ui::FindPrefix(cboCompany, text);
  if (i >= 0) {
    cboCompany->setCurrentIndex(i);
    cboCompany->setEditText(cboCompany->itemText(i));
  }
  const QString chosen = cboCompany->currentText();
  const PayerId key = i >= 0 ? cboCompany->itemData(i).toLongLong() : 0;
  // No entry matched, or it has no usable key: the window goes back to having no payer.
  if (key <= 0) {
    ClearPayerDisplay();
    cboCompany->setEditText(payers_ui::kSelectPayer);
    return;
  }
  // Set before the details and the recipients are loaded, as both read payer_.
  payer_ = key;
  // The payer chosen is the one the work goes on with: a tax form opened
  // next (Start Filing, the Tax Forms menu) opens on him.
  if (WorkContext *work = WorkContext::Of(this)) work->putPayerInWork(key, chosen);
  if (cboCompany->count() > 0) {
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPayerEdit, cmdRecipientEdit, cboSort, txtSearch, cmdImport,
                                                        cmdNewRecipient, cmdTaxForm})
      w->setEnabled(true);
  } else {
    cmdTaxForm->setEnabled(false);
  }
  ShowPayerDetails();
  LoadRecipientList();
  ShowTinLabel();
  cboSort->setFocus();
  // The new payer's name has served its purpose; left standing, it would be taken up again over a
  // later choice.
  lblNewCompany->clear();
  rememberedPayer_ = chosen;
  rememberedKey_ = key;
}

void frmMasterPayers::ShowPayerDetails() {
  const payers::PayerLoad load = payers::LoadPayer(payer_);
  if (load.status == result::Status::Failed)
    Tell(ReadFailure(QStringLiteral("The payer %1 could not be read").arg(cboCompany->currentText())));
  if (load.status == result::Status::Ok) {
    const payers::PayerRecord &p = load.record;
    // The import takes the name from these strings, and an empty lblName tells it that no payer is
    // chosen.
    lblName = p.Name;
    lblName2 = p.Name2;
    dialogs::ShowInLabel(lblPayerName, lblName);
    dialogs::ShowInLabel(lblPayerName2, lblName2);
    lblAddress1 = p.Address1;
    lblAddress2 = p.Address2;
    lblCity = p.City;
    lblState = p.State;
    lblZip = p.Zip;
    lblProvince = p.Province;
    lblPostalCode = p.PostalCode;
    lblCountryName = p.CountryName;
    countryCode = p.CountryCode;
    lblPayerPhone->setText(p.Telephone);
    lblPayerEIN->setText(p.Comp_ID);
    lblPayerSSN->setText(p.E_SSN);
    lblTINlabel->show();
  }
  // The EIN is shown where there is one, otherwise the SSN.
  lblPayerTIN->setText(!lblPayerEIN->text().isEmpty() ? lblPayerEIN->text() : lblPayerSSN->text());
  dialogs::ShowInLabel(lblPayerAddress, lblAddress1 + QStringLiteral("  ") + lblAddress2);
  // The city line as the payer's returns carry it.
  lblCityLine = lblState.isEmpty() && lblPostalCode.isEmpty()
                    ? QString()
                    : payers::CityLine(lblCity, lblState, lblZip, lblProvince, lblPostalCode, countryCode,
                                       lblCountryName);
  dialogs::ShowInLabel(lblPayerCityStateZip, lblCityLine);
}

// The recipients ---------------------------------------------------------

void frmMasterPayers::LoadRecipientList() {
  const PayerId key = payer_;
  if (key == 0) return;
  // With no order chosen the first entry, TIN, is used. Setting the index does not send activated,
  // so this does not call the method a second time.
  if (cboSort->currentIndex() < 0) cboSort->setCurrentIndex(0);
  // The rows are about to change, so the recipient chosen before no longer stands; View/Edit is
  // disabled below to match.
  recipient_ = 0;
  lblRecipientTIN->clear();
  txtSearch->setText(kSearchHint);
  const QString sort = cboSort->currentText();
  payees::PayeeOrder order = payees::PayeeOrder::Stored;
  if (sort == QLatin1String("TIN"))
    order = payees::PayeeOrder::Tin;
  else if (sort == QLatin1String("Last Name"))
    order = payees::PayeeOrder::LastName;
  else if (sort == QLatin1String("First Name"))
    order = payees::PayeeOrder::FirstName;
  else if (sort == QLatin1String("Company Name"))
    order = payees::PayeeOrder::CompanyName;
  // The recipient's key goes with his line, never into its text.
  // Read once the lines shown first can be read too.
  auto keys = payees::PayeeKeysOf(key, order);
  // Set before the keys go in, because the model's callback reads lines for listed_, and
  // readable(0) below already needs one.
  listed_ = key;
  if (keys) recipients_->setKeys(std::move(*keys));
  // Keys may be read while their lines cannot, so the first line is tried as well. A payer without
  // recipients counts as read.
  const bool payees = keys && (recipients_->rowCount() == 0 || recipients_->readable(0));
  if (!payees) {
    // No longer equal to payer_, which makes the next announced change read the whole list again.
    listed_ = 0;
    recipients_->clear();
  }
  const int count = lstEmployee->count();
  // A list that could not be read is said so, never counted as empty.
  lblTotalRecipients->setText(payees ? richconst::Counted(count, QStringLiteral("recipient"))
                                     : QStringLiteral("Recipients not read"));
  if (count > 0) {
    lstEmployee->show();
    cmdRecipientEdit->show();
    cmdRecipientEdit->setEnabled(false);
  } else {
    lstEmployee->hide();
    cmdRecipientEdit->hide();
    txtSearch->hide();
  }
  // The search box is offered from nine recipients on: 8 hide it, 9 show it.
  txtSearch->setVisible(count >= 9);
  // Told last, when the list, the count and the buttons already agree with each other.
  if (!payees)
    Tell(ReadFailure(QStringLiteral("The recipients of %1 could not be read").arg(cboCompany->currentText())));
}

// Failures are told apart by their whole text, so one about a second payer is still shown after
// one about the first.
void frmMasterPayers::Tell(const QString &failure) {
  if (told_.contains(failure)) return;
  // Noted before the box opens: closing it activates the window, which reads again, and the same
  // failure would otherwise bring up another box.
  told_ << failure;
  prompt::msgBox(failure, prompt::Exclamation, windowTitle());
}

void frmMasterPayers::lstEmployee_Click() {
  const int row = lstEmployee->currentRow();
  if (row < 0 || row >= recipients_->rowCount()) return;
  recipient_ = recipients_->keys().at(row);
  // The first 12 characters of the line are taken as the TIN. A line "12-3456789  Smith" gives
  // "12-3456789" once trimmed.
  lblRecipientTIN->setText(recipients_->textAt(row).left(12).trimmed());
  if (recipient_ != 0) cmdRecipientEdit->setEnabled(true);
}

bool frmMasterPayers::eventFilter(QObject *watched, QEvent *e) {
  if (watched == txtSearch) {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(e)->key();
      // Set anew by each key press, so an ordinary key after Backspace is searched again.
      searchErasing_ = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    }
    if (e->type() == QEvent::FocusIn) {
      txtSearch->setText(kSearchHint);
      // With the hint selected, the first key typed replaces it.
      txtSearch->selectAll();
    }
  }
  return QWidget::eventFilter(watched, e);
}

// The box is searched as it reads once the key is in it (the text a key
// press would see lacks that key); Backspace and Delete leave the highlight
// where it is.
void frmMasterPayers::txtSearch_Edited(const QString &search) {
  // The mark is used up by one edit. Erasing keeps searched_ too: after "smi" is cut to "sm",
  // typing "smo" does not begin with "smi" and is searched from the top.
  if (std::exchange(searchErasing_, false)) return;
  if (search.trimmed().isEmpty() || search.trimmed() == kSearchHint) return;
  // A text found nowhere leaves no line highlighted.
  lstEmployee->clearSelection();
  const int found = FindRecipient(search);
  if (found >= 0) {
    lstEmployee->setCurrentRow(found);
    // Treats the row found as clicked, so recipient_ and the View/Edit button follow it.
    lstEmployee_Click();
  }
}

// If "jo" was found in row 4, "jon" is looked for from row 4 on; if "jox" was found nowhere,
// "joxy" gives -1 without a search. The test for an empty searched_.text matters: every text
// begins with the empty one, so after a reset, with row -1, each search would be taken as
// hopeless.
int frmMasterPayers::FindRecipient(const QString &search) {
  // A line that holds the text typed on holds what was typed before it:
  // the search typed on goes on from the line last found, and where none
  // held the text before, none holds it now.
  const bool typedOn = !searched_.text.isEmpty() && search.startsWith(searched_.text, Qt::CaseInsensitive);
  int found = -1;
  if (!typedOn || searched_.row >= 0)
    found = recipients_->find([&](const QString &text) { return text.contains(search, Qt::CaseInsensitive); },
                              typedOn ? searched_.row : 0);
  // A miss is kept as well, since the -1 is what spares the next, longer text its search.
  searched_ = {search, found};
  return found;
}

// Brings the window back to having no payer. lblNewCompany is left alone, so a new name that was
// not found yet can be tried again.
void frmMasterPayers::ClearPayerDisplay() {
  cboCompany->setCurrentIndex(-1);
  cboCompany->setEditText(QString());
  for (QLabel *l : {lblPayerName, lblPayerName2, lblTotalRecipients, lblPayerTIN, lblPayerAddress, lblPayerCityStateZip,
                    lblPayerPhone})
    dialogs::ShowInLabel(l, QString());
  lblName.clear();
  lblName2.clear();
  lblCityLine.clear();
  // Dropping the order means the next payer's list starts by TIN again.
  cboSort->setCurrentIndex(-1);
  txtSearch->setText(kSearchHint);
  txtSearch->setEnabled(false);
  recipients_->clear();
  for (QWidget *w : std::initializer_list<QWidget *>{cmdPayerEdit, cmdRecipientEdit, cmdImport, cmdNewRecipient})
    w->setEnabled(false);
  payer_ = 0;
  recipient_ = 0;
  for (QLabel *l : {lblPayerEIN, lblPayerSSN, lblRecipientTIN}) l->clear();
  for (QString *s : {&lblAddress1, &lblAddress2, &lblCity, &lblState, &lblZip, &lblProvince, &lblPostalCode,
                     &lblCountryName, &countryCode})
    s->clear();
  lblTINlabel->hide();
}

// Opening the other screens ----------------------------------------------

void frmMasterPayers::cmdNewPayer_Click() {
  // With no payer held, the next activation takes up the name noted by NoteNewPayer, or clears the
  // window if none was noted.
  payer_ = 0;
  frmCompany::OpenForNewPayer();
}

void frmMasterPayers::cmdPayerEdit_Click() {
  const QString text = cboCompany->currentText();
  if (text == payers_ui::kSelectPayer || text.isEmpty()) return;
  frmCompany::OpenForEdit();
}

void frmMasterPayers::cmdNewRecipient_Click() {
  const QString text = cboCompany->currentText();
  if (text == payers_ui::kSelectPayer || text.isEmpty()) return;
  recipient_ = 0;
  lblRecipientTIN->clear();
  // A recipient of 0 asks for a new one; cmdRecipientEdit_Click passes the one chosen in the list.
  payers_ui::seams().ShowPayeeScreen(payer_, 0);
}

void frmMasterPayers::cmdRecipientEdit_Click() {
  const QString text = cboCompany->currentText();
  if (text == payers_ui::kSelectPayer || text.isEmpty()) return;
  txtSearch->setText(kSearchHint);
  payers_ui::seams().ShowPayeeScreen(payer_, recipient_);
}

void frmMasterPayers::cmdImport_Click() {
  if (lblName.isEmpty()) {
    prompt::msgBox(QStringLiteral("Please select a payer first."), prompt::Information,
                   QStringLiteral("Payers and Recipients"));
    return;
  }
  const QString text = cboCompany->currentText();
  if (text == payers_ui::kSelectPayer || text.isEmpty()) return;
  // Rows left in these two error tables by an earlier import are removed before the import screen
  // opens.
  db().Execute(QStringLiteral("DELETE FROM PayeeCntErr"), QStringLiteral("Clear off PayeeCntErr table"));
  db().Execute(QStringLiteral("DELETE FROM TempPayeeErr"), QStringLiteral("Reset TempPayeeErr table"));
  // Filled by position, so the values must keep the order of the struct's fields.
  payers_ui::ImportPayer payer{text,
                              payer_,
                              lblPayerTIN->text(),
                              lblName,
                              lblName2,
                              lblAddress1,
                              lblAddress2,
                              lblCityLine};
  recipient_ = 0;
  lblRecipientTIN->clear();
  payers_ui::seams().ShowImport(payer);
}

void frmMasterPayers::cmdTaxForm_Click() {
  if (cboCompany->currentText().isEmpty()) return;
  // Closing clears this window's choice, but the payer was already put in work by
  // cboCompany_Click. Deletion is deferred, so the method can still finish, and it uses no member
  // afterwards.
  cmdClose->click();
  payers_ui::seams().Main.PopupTaxFormsMenu();
}

// The details stay on the screen until the next activation or refresh finds no payer held.
void frmMasterPayers::ForgetChoice() { payer_ = 0; }

// Only notes the name. It is taken up by RefreshList, or by the next activation while no payer is
// held.
void frmMasterPayers::NoteNewPayer(const QString &name) { lblNewCompany->setText(name); }

void frmMasterPayers::PayerDeleted() {
  payer_ = 0;
  lblPayerEIN->clear();
  // Otherwise the next activation would look for the noted name, which may be that of the payer
  // just deleted.
  lblNewCompany->clear();
  cmdDelete_Click();
}

namespace payers_ui {
// Gives other screens the window through its interface alone, or null when it is not open.
PayerList *OpenPayerList() { return frmMasterPayers::Loaded(); }
}  // namespace payers_ui
