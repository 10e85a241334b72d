#include "selection/frmdatalist.h"

#include <algorithm>

#include "dialogs/boxstart.h"
#include "dialogs/namewidth.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "data/globals.h"
#include "dialogs/boxstart.h"
#include "data/richconst_text.h"
#include "data/ui/writtenfirst.h"
#include "data/processvalues.h"
#include "forms/formscreen.h"
#include "forms/table/table.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "selection/frmdatalist_internal.h"
#include "selection/listwidgets.h"
#include "payers/payerlist.h"
#include "selection/saveclick.h"
#include "data/statements.h"
#include "selection/selectionseams.h"
#include "work/records.h"

using selection::detail::Vars;

namespace selection::detail {

WindowVariables &Vars() {
  static WindowVariables v;
  return v;
}

QString ItemTin(const RowListView *list, int row) { return list->dataAt(row, kTinRole).toString(); }
int ItemNumber(const RowListView *list, int row) { return list->dataAt(row, kNumberRole).toInt(); }
int RowOfPayee(const RowListView *list, const QString &tin, int persId) {
  for (int i = 0; i < list->count(); ++i)
    if (ItemTin(list, i).trimmed() == tin && (persId <= 0 || ItemNumber(list, i) == persId)) return i;
  return -1;
}

}  // namespace selection::detail

using namespace selection::detail;

namespace {

QPointer<frmDataList> g_window;

const QColor kLightGrey(224, 224, 224);

void Place(QWidget *w, int left, int top, int width, int height) {
  w->setGeometry(platform::TwipsToPixels(left), platform::TwipsToPixels(top), platform::TwipsToPixels(width),
                 platform::TwipsToPixels(height));
}

QFont ListFont(bool bold = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9);
  f.setBold(bold);
  return f;
}

void SetEnabledAll(std::initializer_list<QWidget *> widgets, bool on) {
  for (QWidget *w : widgets) w->setEnabled(on);
}

}  // namespace

// ---------------------------------------------------------------- window

QString frmDataList::SaveCaptionOf(SaveMode mode) {
  switch (mode) {
    case SaveMode::Update: return QStringLiteral("&Update");
    case SaveMode::Edit: return QStringLiteral("&Edit");
    case SaveMode::Save: break;
  }
  return QStringLiteral("&Save");
}

QString frmDataList::DeleteCaptionOf(DeleteMode mode) {
  switch (mode) {
    case DeleteMode::Undelete: return QStringLiteral("Undelete");
    case DeleteMode::Cancel: return QStringLiteral("&Cancel");
    case DeleteMode::Delete: break;
  }
  return QStringLiteral("&Delete");
}

frmDataList *frmDataList::Loaded() { return g_window.data(); }

frmDataList *frmDataList::Load(QMdiArea *area) {
  if (g_window) return g_window;
  auto *window = new frmDataList;
  g_window = window;
  if (area) {
    window->subWindow_ = area->addSubWindow(window);
    window->subWindow_->setWindowTitle(window->windowTitle());
    // The activation is handled once the event that caused it is done, so
    // that a pick which gives the screen the focus ends with the counts the
    // deactivation shows.
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow *activated) {
      // Null while the main window itself is inactive (a message box, another
      // program): the work area's windows keep their state.
      if (!activated) return;
      QTimer::singleShot(0, window, [window, active = QPointer<QMdiSubWindow>(activated)] {
        if (window->unloading_ || !active) return;
        window->SetActive(active == window->subWindow_);
      });
    });
  } else {
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->Form_Load();
  return window;
}

void frmDataList::SearchFor(const QString &tin, int persId) {
  // A payee saved while a return is being added is looked up in the top
  // list, which holds the new recipient; a recipient picked by his TIN who
  // is listed only among the filed returns (he has his return already) is
  // picked there, his return shown.
  // Several payees of the payer share the TIN (a number below 0 names
  // none): the new return is no one's yet, so the entry ends and the lists,
  // which a new entry holds still, show them for a pick that starts the
  // return of the one picked.
  const bool several = persId < 0;
  if (Session().buttons().del == DeleteMode::Cancel && several) {
    CancelEntry();
    // They are looked for where they are listed: with a return to begin
    // (above) where any is, else among the filed returns.
    (RowOfPayee(lstEmployee_, tin, 0) >= 0 || RowOfPayee(lstFinishedW2_, tin, 0) < 0 ? optTop_ : optBottom_)
        ->setChecked(true);
  }
  if (Session().buttons().del == DeleteMode::Cancel) {
    const bool filedOnly = persId > 0 && RowOfPayee(lstEmployee_, tin, persId) < 0 &&
                           RowOfPayee(lstFinishedW2_, tin, persId) >= 0;
    (filedOnly ? optBottom_ : optTop_)->setChecked(true);
  }
  // The search box shows what the user searched for, not the TIN looked up
  // for the screen.
  const QString shown = txtSearch_->text();
  txtSearch_->setText(tin);
  searchPersId_ = persId;
  const QScopedValueRollback<bool> keepPayer(searchKeepsPayer_, several);
  {
    // The screen asked about its unsaved edits before the payee screen
    // opened: the answer stands for the lookup, which asks nothing more.
    const QScopedValueRollback<bool> letGo(unsavedLetGo_, true);
    RunCommand(&frmDataList::cmdSearch_Click);
  }
  searchPersId_ = 0;
  txtSearch_->setText(shown);
}

void frmDataList::ShowAskedReturn(const ReturnKey &key) {
  const formtable::Entry *type = Type();
  if (!type || type->transmittal || !PayerChosen() || key.isNull()) return;
  // The payee is found by his number, never by his TIN, which another
  // payee of the payer may share.
  RestoreBottomList();
  for (int i = 0; i < lstFinishedW2_->count(); ++i) {
    if (ItemNumber(lstFinishedW2_, i) != key.persId) continue;
    SelectFinished(i);
    // A pick the screen's unsaved edits kept from going ahead shows nothing else.
    if (Session().picks().lower() && Session().picks().lowerRow == i) Session().showReturn(key);
    return;
  }
  prompt::msgBox(QStringLiteral("This return is no longer stored for the payer."), prompt::Exclamation, Title());
}

void frmDataList::Unload() {
  frmDataList *w = g_window.data();
  if (!w || w->unloading_) return;
  if (w->subWindow_)
    w->subWindow_->close();
  else
    w->close();
}

bool frmDataList::OpenForForm(QMdiArea *area, const QString &formCode, FormScreen *screen, WorkContext *context) {
  const formtable::Entry *type = formtable::Find(formCode);
  const QString title = type ? type->displayName : formCode;
  const auto any = payerlist::AnyPayer();
  if (!any || !*any) {
    prompt::msgBox(QStringLiteral("You must create at least one payer before you can create a tax form."),
                   prompt::Critical, title);
    return false;
  }
  Unload();
  frmDataList *w = Load(area);
  w->SetContext(context);
  w->SetForm(formCode);
  if (type && type->transmittal) w->ShowPayerInWork();
  w->SetScreen(screen);
  if (w->subWindow_) {
    w->subWindow_->show();
    area->setActiveSubWindow(w->subWindow_);
  } else {
    w->show();
  }
  // The buttons and counts are set for the form now, not when the work
  // area's activation reaches the window later; that one then finds it done.
  w->SetActive(true);
  if (screen && screen->Window()) {
    QWidget *frame = w->subWindow_ ? static_cast<QWidget *>(w->subWindow_) : w;
    QWidget *beside = screen->Window();
    QWidget *placed = beside->parentWidget() && qobject_cast<QMdiSubWindow *>(beside->parentWidget())
                          ? beside->parentWidget()
                          : beside;
    const int x = frame->width() + platform::TwipsToPixels(5);
    placed->move(x, 0);
    // The screen takes the rest of the work area, so that a form reads
    // across and down without scrolling.
    const int room = area->viewport()->width() - x;
    placed->resize(std::max(room, placed->width()), std::max(area->viewport()->height(), frame->height()));
    placed->show();
    w->Session().emptyScreen();
  }
  if (type && !type->transmittal) w->ChoosePayerInWork();
  return true;
}

void frmDataList::ChoosePayerInWork() {
  const PayerId payer = Session().payer();
  const int at = payer > 0 ? cboCompany_->findData(payer) : -1;
  if (at < 0) return;
  const formtable::Entry *type = Type();
  // A form for employers only asks for a payer with an EIN; one without it
  // is left for the user to choose, who is then told why he cannot be.
  if (type && type->needsEin && !payerlist::HasFederalId(payer)) return;
  {
    const QSignalBlocker block(cboCompany_);
    cboCompany_->setCurrentIndex(at);
  }
  cboCompany_->ShowText(cboCompany_->itemText(at));
  cboCompany_Click();
}

bool frmDataList::PayerChosen() const {
  return !txtCompany_->text().isEmpty() && txtCompany_->text() != kSelectPayer;
}

frmDataList::frmDataList(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmDataList"));
  setWindowTitle(QStringLiteral("Payer and Recipient Selection"));
  BuildControls();
}

frmDataList::~frmDataList() {
  // A screen left open must not reach the window or its session once gone.
  if (FormScreen *screen = Screen()) {
    screen->SetSession(nullptr);
    screen->follow(nullptr);
  }
  // The context's session outlives the window; a window opened since has
  // its own screen there.
  if (screen_ && Session().screen() == screen_) Session().setScreen(nullptr);
}

void frmDataList::SetForm(const QString &formCode) {
  lblForm_ = formCode;
  Session().chooseForm(formCode);
  // A window opened on a form lists nothing of it yet.
  Session().forgetListing();
}

void frmDataList::ResetVariables() { Vars() = WindowVariables{}; }

void frmDataList::BuildControls() {
  const auto label = [this](const QString &text, bool blue, bool bold) {
    auto *l = new QLabel(text, this);
    l->setFont(ListFont(bold));
    if (blue) l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
  };
  lblCompany_ = label(QStringLiteral("Payer/Company:"), true, true);
  Place(lblCompany_, 60, 50, 2055, 210);
  cboCompany_ = new selection::PayerCombo(this);
  cboCompany_->setFont(ListFont());
  Place(cboCompany_, 60, 330, 4160, 330);
  // The payer box shows the whole name of a payer, and the lists and the
  // window widen with it.
  const int wider = dialogs::WidenForName(cboCompany_, payerlist::EntryLead(QStringLiteral("0000")), payerlist::kNameLength);
  txtCompany_ = new QLineEdit(this);
  txtCompany_->setObjectName(QStringLiteral("txtCompany"));
  txtCompany_->setReadOnly(true);
  txtCompany_->setFrame(false);
  txtCompany_->setAttribute(Qt::WA_TransparentForMouseEvents);
  txtCompany_->setFont(ListFont());
  txtCompany_->hide();
  dialogs::ShowStartWhenCut(txtCompany_);
  Place(txtCompany_, 90, 365, 3790, 250);
  txtCompany_->resize(txtCompany_->width() + wider, txtCompany_->height());
  label2_ = label(QStringLiteral("Sort Recipients:  "), false, true);
  Place(label2_, 60, 840, 1545, 255);
  cboSort_ = new QComboBox(this);
  cboSort_->setPlaceholderText(kSortPrompt);
  Place(cboSort_, 1650, 780, 2560, 330);
  txtSearch_ = new QLineEdit(kSearchPrompt, this);
  txtSearch_->setObjectName(QStringLiteral("txtSearch"));
  Place(txtSearch_, 120, 1200, 2400, 330);
  cmdSearch_ = new QPushButton(QStringLiteral("Search"), this);
  Place(cmdSearch_, 2680, 1200, 1500, 375);
  optTop_ = new QRadioButton(QStringLiteral("Top Window"), this);
  optTop_->setChecked(true);
  Place(optTop_, 480, 1600, 1500, 215);
  optBottom_ = new QRadioButton(QStringLiteral("Bottom Window"), this);
  Place(optBottom_, 2280, 1600, 1700, 215);
  lblEmployees_ = label(QStringLiteral("Recipients/Payees without Forms filed:"), true, true);
  Place(lblEmployees_, 80, 2040, 4035, 225);
  lstEmployee_ = new selection::RecipientList(this);
  lstEmployee_->setObjectName(QStringLiteral("lstEmployee"));
  lstEmployee_->setToolTip(QStringLiteral("Recipients/Payees without Forms filed"));
  lstEmployee_->setFont(ListFont());
  topRows_ = new RecipientModel(true, this);
  lstEmployee_->setModel(topRows_);
  Place(lstEmployee_, 20, 2300, 4160, 2535);
  lstEmployee_->resize(lstEmployee_->width() + wider, lstEmployee_->height());
  pnlCount1_ = new QLabel(this);
  pnlCount1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlCount1_->setAlignment(Qt::AlignCenter);
  Place(pnlCount1_, 15, 4905, 4155, 270);
  pnlCount1_->resize(pnlCount1_->width() + wider, pnlCount1_->height());
  label1_ = label(QStringLiteral("Recipients/Payees with Forms filed:"), true, true);
  Place(label1_, 80, 5440, 4035, 225);
  lstFinishedW2_ = new selection::RecipientList(this);
  lstFinishedW2_->setObjectName(QStringLiteral("lstFinishedW2"));
  lstFinishedW2_->setToolTip(QStringLiteral("Recipients/Payees with Forms filed"));
  lstFinishedW2_->setFont(ListFont());
  bottomRows_ = new RecipientModel(false, this);
  lstFinishedW2_->setModel(bottomRows_);
  lstFinishedW2_->setStyleSheet(QStringLiteral("color: green;"));
  Place(lstFinishedW2_, 20, 5700, 4160, 2535);
  lstFinishedW2_->resize(lstFinishedW2_->width() + wider, lstFinishedW2_->height());
  pnlCount2_ = new QLabel(this);
  pnlCount2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlCount2_->setAlignment(Qt::AlignCenter);
  Place(pnlCount2_, 15, 8340, 4155, 270);
  pnlCount2_->resize(pnlCount2_->width() + wider, pnlCount2_->height());
  cmdDelete_ = new QPushButton(this);
  Place(cmdDelete_, 45, 8685, 1380, 375);
  cmdSave_ = new QPushButton(this);
  Place(cmdSave_, 1425, 8685, 1380, 375);
  new selection::SaveClickKeeper(cmdSave_, [this]() -> QWidget * { return screenWindow_.data(); });
  for (auto *list : {lstEmployee_, lstFinishedW2_})
    new selection::PickClickKeeper(list, [this]() -> QWidget * { return screenWindow_.data(); });
  cmdNew_ = new QPushButton(QStringLiteral("&New"), this);
  Place(cmdNew_, 2805, 8685, 1380, 375);
  FollowSession(ownSession_);
  // The lower list's entries and selection, as the session's Delete reads
  // them; its selection model also speaks while the list's own signals are
  // blocked.
  QAbstractItemModel *lower = lstFinishedW2_->model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(lower, signal, this, &frmDataList::TellLowerList);
  connect(lower, &QAbstractItemModel::modelReset, this, &frmDataList::TellLowerList);
  connect(lstFinishedW2_->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmDataList::TellLowerList);
  SetMode({});

  // A pick in the drop-down; Enter after typing the beginning of a payer is
  // taken in eventFilter.
  connect(cboCompany_, qOverload<int>(&QComboBox::activated), this, [this] { cboCompany_Click(); });
  cboCompany_->lineEdit()->installEventFilter(this);
  connect(cboSort_, qOverload<int>(&QComboBox::activated), this, [this] { cboSort_Click(); });
  txtSearch_->installEventFilter(this);
  connect(cmdSearch_, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
  connect(lstEmployee_, &selection::RecipientList::picked, this, [this] { lstEmployee_Click(); });
  connect(lstFinishedW2_, &selection::RecipientList::picked, this, [this] { lstFinishedW2_Click(); });
  connect(cmdNew_, &QPushButton::clicked, this, [this] { RunCommand(&frmDataList::cmdNew_Click); });
  connect(cmdSave_, &QPushButton::clicked, this, [this] { RunCommand(&frmDataList::cmdSave_Click); });
  connect(cmdDelete_, &QPushButton::clicked, this, [this] { RunCommand(&frmDataList::cmdDelete_Click); });
  // Anything written makes the lists read before out of date; connected
  // first, so a refill that follows the same announcement counts as fresh.
  const auto stale = [this] { listsStale_ = true; };
  connect(&work::records(), &work::Records::returnsChanged, this, stale);
  connect(&work::records(), &work::Records::payeeChanged, this, stale);
  connect(&work::records(), &work::Records::payerChanged, this, stale);
  connect(&work::records(), &work::Records::returnsChanged, this, &frmDataList::ReturnsWritten);
  connect(&work::records(), &work::Records::payerChanged, this, &frmDataList::PayerWritten);
}

QComboBox *frmDataList::cboCompany() const { return cboCompany_; }
RowListView *frmDataList::lstEmployee() const { return lstEmployee_; }
RowListView *frmDataList::lstFinishedW2() const { return lstFinishedW2_; }


FormScreen *frmDataList::Screen() const { return screenWindow_ ? screen_ : nullptr; }

void frmDataList::SetScreen(FormScreen *screen) {
  if (screenWindow_) disconnect(screenWindow_, &QObject::destroyed, this, nullptr);
  screen_ = screen;
  screenWindow_ = screen ? screen->Window() : nullptr;
  Session().setScreen(screenWindow_ ? screen : nullptr);
  // The session works on no screen once the screen's window is gone; a
  // window going after another took the work over leaves the new one's.
  if (screenWindow_)
    connect(screenWindow_, &QObject::destroyed, this, [this, screen] {
      if (Session().screen() == screen) Session().setScreen(nullptr);
    });
  if (screen) {
    screen->SetSession(&Session());
    screen->follow(&Session());
  }
}

const formtable::Entry *frmDataList::Type() const { return formtable::Find(lblForm_); }

bool frmDataList::HasPayer() const {
  const QString t = txtCompany_->text();
  return !t.isEmpty() && t != kSelectPayer;
}

QString frmDataList::Title() const {
  const auto *type = Type();
  return type ? type->displayName : lblForm_;
}

void frmDataList::ShowButtons(Buttons mode) {
  cmdSave_->setText(SaveCaptionOf(mode.save));
  cmdDelete_->setText(DeleteCaptionOf(mode.del));
  // Undelete reads red while the button can be pressed; a disabled button
  // keeps the grey of every disabled button.
  QPalette p = cmdDelete_->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    p.setColor(group, QPalette::ButtonText,
               mode.del == DeleteMode::Undelete ? QColor(255, 0, 0)
                                                : QApplication::palette().color(group, QPalette::ButtonText));
  p.setColor(QPalette::Disabled, QPalette::ButtonText,
             QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
  cmdDelete_->setPalette(p);
}

void frmDataList::ShowPicks(const work::Picks &picks) {
  if (picks.upper())
    optTop_->setChecked(true);
  else if (picks.lower())
    optBottom_->setChecked(true);
}

void frmDataList::TellLowerList() {
  Session().setLowerList(lstFinishedW2_->count(), lstFinishedW2_->currentRow() >= 0);
}

void frmDataList::Busy(bool on) {
  if (on == busy_) return;
  busy_ = on;
  if (on)
    QApplication::setOverrideCursor(Qt::BusyCursor);
  else
    QApplication::restoreOverrideCursor();
}

void frmDataList::RunCommand(void (frmDataList::*command)()) {
  if (commandRunning_) return;  // a second click while the first still runs
  const OwnWork own(this);
  commandRunning_ = true;
  QPointer<frmDataList> self(this);
  (this->*command)();
  if (self) commandRunning_ = false;
}


void frmDataList::EnableSearch(bool on) { SetEnabledAll({txtSearch_, optTop_, optBottom_}, on); }

void frmDataList::EnableBrowsing(bool on) {
  SetEnabledAll({lstEmployee_, lstFinishedW2_, cboCompany_, txtCompany_}, on);
  // A transmittal never leaves its lists for an entry: its sort and search
  // stay as its own rules set them (Form_Activate, the payer choice), which
  // a Save that turns browsing back on does not overrule.
  const auto *type = Type();
  if (on && (!type || type->transmittal)) return;
  cboSort_->setEnabled(on);
  EnableSearch(on);
  cmdSearch_->setEnabled(on);
}

void frmDataList::ShowFailure(const QString &text) {
  Busy(false);
  prompt::msgBox(text, prompt::Exclamation, Title());
}

// ---------------------------------------------------------------- lifecycle

void frmDataList::Form_Load() {
  auto &v = Vars();
  // As wide as its payer box needs (see BuildControls).
  setFixedSize(platform::TwipsToPixels(4290) + std::max(0, cboCompany_->width() - platform::TwipsToPixels(4160)),
               platform::TwipsToPixels(9500));
  if (subWindow_) {
    subWindow_->adjustSize();
    subWindow_->move(0, 0);
  } else {
    move(0, 0);
  }
  cmdSave_->setEnabled(false);
  cmdNew_->setEnabled(false);
  FillPayerList();
  cboSort_->clear();
  cboSort_->addItems({payees::kSortTin, payees::kSortFirstName, payees::kSortLastName, payees::kSortCompanyName});
  cboSort_->setCurrentIndex(-1);
  cmdDelete_->setEnabled(false);
  EnableSearch(false);
  cboSort_->setEnabled(false);
  payerlist::DeleteRecipientDupes();
  SetPayerText(kSelectPayer);
  txtCompany_->show();
  topRows_->clear();
  bottomRows_->clear();
  topCopy_.clear();
  bottomCopy_.clear();
  pnlCount1_->clear();
  pnlCount2_->clear();
  QPalette p = palette();
  p.setColor(QPalette::Window, kLightGrey);
  setPalette(p);
  setAutoFillBackground(true);
  v.bProceed = true;
  if (selection::hooks().showTutorialIfWanted) selection::hooks().showTutorialIfWanted();
  if (!Globals::TutorialClosed && selection::hooks().setTutorialTab) selection::hooks().setTutorialTab(3);
}

void frmDataList::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (on)
    Form_Activate();
  else
    Form_Deactivate();
}

void frmDataList::Form_Activate() {
  const auto *type = Type();
  const bool transmittal = !type || type->transmittal;
  if (!transmittal) {
    cmdNew_->setEnabled(true);
    cboSort_->setEnabled(true);
    EnableSearch(true);
  } else {
    SetEnabledAll({cmdDelete_, cmdNew_, cboSort_}, false);
    EnableSearch(false);
  }
  if (txtCompany_->text() == kSelectPayer) EnableSearch(false);
  ShowCounts();
  if (Session().buttons().del == DeleteMode::Cancel) {
    SetEnabledAll({cmdNew_, cboSort_}, false);
    EnableSearch(false);
  }
}

void frmDataList::Form_Deactivate() {
  FillPayerList();
  if (txtCompany_->text().isEmpty()) SetPayerText(kSelectPayer);
  ShowCounts();
}

void frmDataList::closeEvent(QCloseEvent *event) {
  if (!unloading_) {
    unloading_ = true;
    // A screen the user keeps open to save its edits keeps this window
    // with it: its Save is here.
    if (!Form_Unload()) {
      unloading_ = false;
      event->ignore();
      return;
    }
  }
  // The controls go; a later reference loads a new window, which works on
  // the session from then on.
  if (g_window == this) g_window = nullptr;
  disconnect(&Session(), nullptr, this, nullptr);
  event->accept();
}

bool frmDataList::Form_Unload() {
  bool closed = true;
  Trapped(
      [&] {
        FormScreen *screen = Screen();
        if (selection::hooks().unloadOtherWindows)
          selection::hooks().unloadOtherWindows(screen);
        else if (screenWindow_)
          closed = screenWindow_->close();
      },
      [] {});
  Busy(false);
  return closed;
}

bool frmDataList::eventFilter(QObject *watched, QEvent *event) {
  if (watched == cboCompany_->lineEdit()) {
    // A click on the payer's text opens the list of payers, as a click on
    // the arrow does; typing the beginning of a payer still goes into the box.
    // It opens once the button is let go, which would otherwise close it
    // again at once.
    if (event->type() == QEvent::MouseButtonRelease && cboCompany_->isEnabled() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      cboCompany_->showPopup();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      txtCompany_->hide();
      const int key = static_cast<QKeyEvent *>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        cboCompany_Click();
        return true;
      }
    }
    if (event->type() == QEvent::FocusOut && !cboCompany_->currentText().isEmpty()) txtCompany_->show();
  } else if (watched == txtSearch_) {
    if (event->type() == QEvent::FocusIn) {
      if (txtSearch_->text().isEmpty()) txtSearch_->setText(kSearchPrompt);
      txtSearch_->selectAll();
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(event)->key();
      if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && FillRecipientLists()) ShowCounts();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- lists

// Both lists are counted alike: each panel tells its own list's rows, and
// the place of the row picked in it, by the type's one noun.
QString frmDataList::CountNoun() const {
  const auto *type = Type();
  return type && type->employeesNoun ? QStringLiteral("employee") : QStringLiteral("recipient");
}

void frmDataList::ShowCount(QLabel *panel, RowListView *list) {
  const int n = list->count();
  const int row = list->currentRow();
  const QString counted = richconst::Counted(n, CountNoun());
  panel->setText(row >= 0 && row < n && list->isRowSelected(row) ? QString::number(row + 1) + QStringLiteral(" of ") + counted
                                                                  : counted);
}

void frmDataList::ShowCounts() {
  if (lstEmployee_->count() > 0) ShowCount(pnlCount1_, lstEmployee_);
  if (lstFinishedW2_->count() > 0) ShowCount(pnlCount2_, lstFinishedW2_);
}

void frmDataList::FillPayerList() {
  QSignalBlocker block(cboCompany_);
  cboCompany_->clear();
  const auto entries = payerlist::Entries();
  if (!entries) return;
  for (const auto &e : *entries) cboCompany_->addItem(e.text, e.companyId);
  cboCompany_->setCurrentIndex(-1);
  cboCompany_->ShowText(QString());
}

bool frmDataList::FillRecipientLists() {
  if (Session().payer() == 0) return true;
  const PayerId key = Session().payer();
  // Transmittals keep their lists. Every other fill replaces them once the
  // new entries are read: a fill that fails (a full disk refusing the work
  // table) says so and leaves the lists, and the pick the screen shows, as
  // they were; only another payer's or form's lists go.
  const bool another = listedPayer_ != key || listedForm_ != lblForm_;
  std::optional<payees::RecipientRowLists> lists =
      ReadLists(key, QStringLiteral("The recipient lists could not be read again"));
  if (!lists) {
    if (another) ClearLists();
    return false;
  }
  if (lists->filled) ShowLists(std::move(*lists));
  return true;
}

namespace {
// The innermost read ahead alive.
frmDataList::ListsReadAhead *g_readAhead = nullptr;
}  // namespace

std::optional<payees::RecipientRowLists> frmDataList::ReadLists(PayerId payer, const QString &failed) {
  const QString sort = cboSort_->currentIndex() >= 0 ? cboSort_->currentText() : kSortPrompt;
  if (g_readAhead)
    if (auto ahead = g_readAhead->take(payer, lblForm_, sort)) return ahead;
  return ReadListsOf(payer, lblForm_, sort, failed);
}

std::optional<payees::RecipientRowLists> frmDataList::ReadListsOf(PayerId payer, const QString &formCode,
                                                                 const QString &sort, const QString &failed) {
  payees::RecipientRowLists lists;
  const auto *type = formtable::Find(formCode);
  if (!richconst::WrittenFirst(
          [&] {
            lists = payees::ReadRecipientLists(payer, formCode, sort);
            return lists.status == result::Status::Ok;
          },
          failed, type ? type->displayName : formCode))
    return std::nullopt;
  return lists;
}

frmDataList::ListsReadAhead::~ListsReadAhead() {
  if (held_ && g_readAhead == this) g_readAhead = outer_;
}

bool frmDataList::ListsReadAhead::read(const QString &formCode, PayerId payer) {
  const formtable::Entry *type = formtable::Find(formCode);
  if (!type || type->transmittal || payer <= 0 || held_) return true;
  if (type->needsEin && !payerlist::HasFederalId(payer)) return true;
  std::optional<payees::RecipientRowLists> lists =
      ReadListsOf(payer, formCode, kSortPrompt,
                  QStringLiteral("The %1 form could not be opened, as the payer's recipient lists could not be read")
                      .arg(type->displayName));
  if (!lists) return false;
  payer_ = payer;
  formCode_ = formCode;
  lists_ = std::move(lists);
  mark_ = sql::changeMarkOf(db().Connection());
  outer_ = g_readAhead;
  g_readAhead = this;
  held_ = true;
  return true;
}

std::optional<payees::RecipientRowLists> frmDataList::ListsReadAhead::take(PayerId payer, const QString &formCode,
                                                                           const QString &sort) {
  if (!lists_ || payer != payer_ || formCode != formCode_ || sort != kSortPrompt ||
      !(sql::changeMarkOf(db().Connection()) == mark_))
    return std::nullopt;
  std::optional<payees::RecipientRowLists> out = std::move(lists_);
  lists_.reset();
  return out;
}

void frmDataList::ShowLists(payees::RecipientRowLists lists) {
  ClearLists();
  topCopy_ = std::move(lists.upper);
  bottomCopy_ = std::move(lists.lower);
  topRows_->setRows(topCopy_);
  bottomRows_->setRows(bottomCopy_);
  listsStale_ = false;
  listedPayer_ = Session().payer();
  listedForm_ = lblForm_;
  listedMark_ = sql::changeMarkOf(db().Connection());
}

frmDataList::OwnWork::OwnWork(frmDataList *window) : window_(window) { ++window->ownWork_; }

frmDataList::OwnWork::~OwnWork() {
  if (window_) --window_->ownWork_;
}

void frmDataList::PayerWritten(PayerId payer) {
  if (unloading_ || payer <= 0 || payer != Session().payer()) return;
  FillPayerList();
  const int at = cboCompany_->findData(payer);
  if (at < 0) return;
  const QString text = cboCompany_->itemText(at);
  {
    const QSignalBlocker block(cboCompany_);
    cboCompany_->setCurrentIndex(at);
  }
  cboCompany_->ShowText(text);
  ShowPayerText(text);
  txtCompanyName_ = text;
  Session().putPayerInWork(payer, text);
}

void frmDataList::ReturnsWritten(PayerId payer, const QString &formCode) {
  // The window's own saves, deletes and clean-ups read the lists themselves.
  if (ownWork_ > 0 || busy_ || unloading_) return;
  const formtable::Entry *type = Type();
  if (!type || type->transmittal || payer <= 0 || Session().payer() != payer) return;
  if (!formCode.isEmpty() && formCode != lblForm_) return;
  struct Pick {
    QString tin;
    int number = -1;
  };
  const auto pickOf = [](const RowListView *list) {
    const int row = list->currentRow();
    return row >= 0 && list->isRowSelected(row) ? Pick{ItemTin(list, row).trimmed(), ItemNumber(list, row)} : Pick{};
  };
  const Pick top = pickOf(lstEmployee_), bottom = pickOf(lstFinishedW2_);
  if (!FillRecipientLists()) return;
  ShowCounts();
  const auto keep = [&](RowListView *list, const Pick &pick, QLabel *panel) {
    if (pick.tin.isEmpty()) return;
    for (int i = 0; i < list->count(); ++i) {
      if (ItemTin(list, i).trimmed() != pick.tin || ItemNumber(list, i) != pick.number) continue;
      {
        const QSignalBlocker block(list);
        list->setCurrentRow(i);
      }
      ShowCount(panel, list);
      return;
    }
  };
  keep(lstEmployee_, top, pnlCount1_);
  keep(lstFinishedW2_, bottom, pnlCount2_);
}

void frmDataList::SetPayerKey(PayerId key) {
  Session().putPayerInWork(key, txtCompany_->text());
}

void frmDataList::ShowPayerText(const QString &text) {
  txtCompany_->setText(text);
  txtCompany_->setCursorPosition(0);
}

void frmDataList::ShowPayerInWork() {
  const PayerId payer = Session().payer();
  const QString text = payer != 0 ? Session().payerText() : kSelectPayer;
  ShowPayerText(text);
  txtCompany_->show();
  // Without a payer only the 1096 asks for one in the payer list as well.
  const formtable::Entry *type = Type();
  if (payer != 0) {
    // His entry is the list's current one, so that the focus leaving the
    // box does not take the text shown for a payer typed in and choose him
    // again, emptying what the command built.
    const QSignalBlocker block(cboCompany_);
    cboCompany_->setCurrentIndex(cboCompany_->findData(payer));
  }
  if (payer != 0 || (type && type->summarisedOn1096)) cboCompany_->ShowText(text);
  if (payer != 0) SetPayerKey(payer);
}

void frmDataList::SetPayerText(const QString &text) {
  ShowPayerText(text);
  // While the window asks for a payer, none is in work.
  if (text == kSelectPayer) Session().dropPayer();
}

void frmDataList::SetContext(WorkContext *context) {
  disconnect(&Session(), nullptr, this, nullptr);
  context_ = context;
  // The window begins its work on the session: no screen, no picks, the
  // buttons as they start.
  FollowSession(Session());
  if (context) context->beginWindow();
}

void frmDataList::FollowSession(work::Session &session) {
  connect(&session, &work::Session::buttonsChanged, this, &frmDataList::ShowButtons);
  connect(&session, &work::Session::failed, this, &frmDataList::ShowFailure);
  connect(&session, &work::Session::picksChanged, this, &frmDataList::ShowPicks);
  connect(&session, &work::Session::deleteAsked, this, [this] { RunCommand(&frmDataList::cmdDelete_Click); });
  // The screen's keys run a button's command only while it could be clicked.
  connect(&session, &work::Session::saveAsked, this, [this] {
    if (cmdSave_->isEnabled()) RunCommand(&frmDataList::cmdSave_Click);
  });
  connect(&session, &work::Session::newAsked, this, [this] {
    if (cmdNew_->isEnabled()) RunCommand(&frmDataList::cmdNew_Click);
  });
  connect(&session, &work::Session::searchAsked, this, &frmDataList::SearchFor);
  connect(&session, &work::Session::returnAsked, this, &frmDataList::ShowAskedReturn);
  connect(&session, &work::Session::workEnded, this, [] { Unload(); });
  // While a transmittal is in work its screen says what the lists show and
  // the counts under them; the window shows it.
  const auto transmittal = [this] {
    const formtable::Entry *type = Type();
    return type && type->transmittal;
  };
  connect(&session, &work::WorkInHand::listedChanged, this,
          [this, transmittal](const QStringList &upper, const QStringList &lower) {
            if (!transmittal()) return;
            ClearLists();
            topRows_->setRows(payees::RecipientRows::Texts(upper));
            bottomRows_->setRows(payees::RecipientRows::Texts(lower));
          });
  connect(&session, &work::WorkInHand::listCaptionsChanged, this,
          [this, transmittal](const QString &upper, const QString &lower) {
            if (!transmittal()) return;
            pnlCount1_->setText(upper);
            pnlCount2_->setText(lower);
          });
  connect(&session, &work::WorkInHand::saveOffered, this, [this, transmittal] {
    if (transmittal()) cmdSave_->setEnabled(true);
  });
  // A transmittal that finds nothing of the payer to show puts him out of
  // work: the window asks for a payer again.
  connect(&session, &work::WorkInHand::payerChanged, this, [this, transmittal](PayerId payer) {
    if (payer == 0 && transmittal()) ShowPayerText(kSelectPayer);
  });
}

void frmDataList::RefillIfWritten() {
  if (listsStale_ || listedPayer_ != Session().payer()) {
    cboSort_Click();
    return;
  }
  // The lists read last, shown afresh: as after a refill, neither keeps a pick.
  topRows_->setRows(topCopy_);
  bottomRows_->setRows(bottomCopy_);
}

void frmDataList::ClearLists() {
  listsStale_ = true;
  topRows_->clear();
  bottomRows_->clear();
  topCopy_.clear();
  bottomCopy_.clear();
  topMarks_.clear();
  bottomMarks_.clear();
}

void frmDataList::RestoreTopList() {
  if (topRows_->holds(topCopy_))
    lstEmployee_->setCurrentRow(-1);
  else
    topRows_->setRows(topCopy_);
}

void frmDataList::RestoreBottomList() {
  if (bottomRows_->holds(bottomCopy_))
    lstFinishedW2_->setCurrentRow(-1);
  else
    bottomRows_->setRows(bottomCopy_);
}

void frmDataList::SelectIn(RowListView *list, int index, void (frmDataList::*handler)()) {
  if (index < 0 || index >= list->count()) {
    QSignalBlocker block(list);
    list->setCurrentRow(-1);
    list->clearSelection();
    return;
  }
  if (list->currentRow() == index && list->isRowSelected(index)) return;
  {
    QSignalBlocker block(list);
    list->setCurrentRow(index);
  }
  (this->*handler)();
}

void frmDataList::SelectEmployee(int index) { SelectIn(lstEmployee_, index, &frmDataList::lstEmployee_Click); }
void frmDataList::SelectFinished(int index) { SelectIn(lstFinishedW2_, index, &frmDataList::lstFinishedW2_Click); }

bool frmDataList::SortHeldLists() {
  if (listsStale_ || Session().payer() == 0 || listedPayer_ != Session().payer() || listedForm_ != lblForm_ ||
      !(sql::changeMarkOf(db().Connection()) == listedMark_))
    return false;
  const auto group = payees::GroupOf(lblForm_);
  if (!group || *group == payees::RecipientGroup::Transmittal) return false;
  const QString option = cboSort_->currentIndex() >= 0 ? cboSort_->currentText() : kSortPrompt;
  const auto order = payees::OrderOf(option);
  payees::RecipientRows upper = topCopy_, lower = bottomCopy_;
  if (!upper.sortBy(order) || !lower.sortBy(order)) return false;
  // As after a fill: the old entries go first, no pick, no search marks.
  ClearLists();
  topCopy_ = std::move(upper);
  bottomCopy_ = std::move(lower);
  topRows_->setRows(topCopy_);
  bottomRows_->setRows(bottomCopy_);
  listsStale_ = false;
  return true;
}

void frmDataList::cboSort_Click() {
  const OwnWork own(this);
  Trapped([&] {
    if (!SortHeldLists()) FillRecipientLists();
  }, [this] { Busy(false); });
}

// ---------------------------------------------------------------- public members

