#include "forms/entryscreen/entryscreen.h"

#include "dialogs/boxstart.h"

#include <QComboBox>
#include <QLineEdit>

#include <QDir>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "data/statements.h"
#include "dialogs/opendocument.h"
#include "data/globals.h"
#include "payees/payeerecord.h"
#include "data/richconst.h"
#include "data/savefailure.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "forms/entryscreen/entryseams.h"
#include "forms/table/table.h"
#include "platform/desktop.h"
#include "platform/programfolder.h"
#include "platform/prompt.h"
#include "work/records.h"
#include "worksession/session.h"

namespace entryscreen {

Seams &seams() {
  static Seams s = [] {
    Seams d;
    d.ShowPayeeScreen = [](const payees_ui::PayeeScreenRequest &r) { payees_ui::ShowPayeeScreen(r); };
    d.ShowPayerScreen = [](PayerId) {};
    d.ShowPrintScreen = [] {};
    return d;
  }();
  return s;
}

void ResetSeams() {
  seams().ShowPayeeScreen = [](const payees_ui::PayeeScreenRequest &r) { payees_ui::ShowPayeeScreen(r); };
  seams().ShowPayerScreen = [](PayerId) {};
  seams().ShowPrintScreen = [] {};
}

}  // namespace entryscreen

namespace {
// A key that types a character (not Tab, not a key without text).
bool TypesCharacter(const QKeyEvent *key) {
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
  return !key->text().isEmpty();
}
}  // namespace

EntryScreen::EntryScreen(const QString &formCode, const QString &displayName, QWidget *parent)
    : QWidget(parent), view_(entryscreen::MakeView(*this)), code_(formCode), title_(displayName) {
  setObjectName(QStringLiteral("frm") + formCode);
  lblRecordUpdated_ = new QLabel(this);
  lblRecordUpdated_->setObjectName(QStringLiteral("lblRecordUpdated"));
  lblRecordUpdated_->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &EntryScreen::Timer1_Timer);
  connect(&work::records(), &work::Records::payerChanged, this, &EntryScreen::PayerSaved);
  connect(&work::records(), &work::Records::payeeChanged, this, &EntryScreen::PayeeSaved);
  connect(&work::records(), &work::Records::returnsChanged, this, &EntryScreen::ReturnsWritten);
  MakeWindowKeys();
}

// A screen deleted without closing loses its focus once its own parts are
// gone: no box's leave may run its rules then.
EntryScreen::~EntryScreen() { entryscreen::LeaveUnchecked(this); }

void EntryScreen::MakeWindowKeys() {
  using work::DeleteMode;
  using work::SaveMode;
  struct WindowKey {
    Qt::Key key;
    std::function<void(work::Session &)> run;
  };
  const auto save = [](SaveMode mode) {
    return [mode](work::Session &s) {
      if (s.buttons().save == mode) s.askSave();
    };
  };
  const WindowKey keys[] = {
      {Qt::Key_S, save(SaveMode::Save)},
      {Qt::Key_U, save(SaveMode::Update)},
      {Qt::Key_E, save(SaveMode::Edit)},
      {Qt::Key_D,
       [](work::Session &s) {
         if (s.buttons().del == DeleteMode::Delete) s.askDelete();
       }},
      {Qt::Key_N, [](work::Session &s) { s.askNew(); }},
  };
  for (const WindowKey &k : keys) {
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | k.key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, run = k.run] {
      if (work::Session *s = Session()) run(*s);
    });
  }
}

void EntryScreen::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    focusNextChild();
    return;
  }
  QWidget::keyPressEvent(event);
}

void EntryScreen::ReturnsWritten(PayerId payer, const QString &formCode) {
  if (work::records().writer() == Writer() || payer <= 0 || payer != Payer() || (!formCode.isEmpty() && formCode != code_)) return;
  const work::ReturnDocument shown = Document();
  if (shown.payer != payer || shown.key.persId <= 0 || ShownPayeeTin().trimmed().isEmpty()) return;
  // Another window's write never empties or reloads a screen that holds
  // edits: what the user typed stays, to be saved or let go by him.
  if (shown.dirty) return;
  const ReturnKey stored = ShownReturn();
  if (!stored.isNull()) {
    load(stored);
    return;
  }
  // A numbered return was stored once it has its number; a return of a
  // type that numbers none may be one not yet saved, and stays.
  if (Def().numbersReturns() && !shown.key.idClient.isEmpty()) Clear(Clearing::Payee);
}

void EntryScreen::PayerSaved(PayerId payer) {
  if (payer <= 0 || payer != Payer() || ShownPayerName().trimmed().isEmpty()) return;
  const bool unsaved = doc_.dirty;
  ShowPayer(QString());
  doc_.dirty = unsaved;
}

void EntryScreen::PayeeSaved(PayerId payer, qint64 persId) {
  if (payer <= 0 || payer != Payer() || ShownPayeeTin().trimmed().isEmpty()) return;
  if (persId <= 0 || doc_.key.persId != persId) return;
  const payees::PayeeLoad payee = payees::LoadPayee(payer, static_cast<int>(persId));
  if (payee.status != result::Status::Ok) return;
  const ReturnKey stored = ShownReturn();
  const bool unsaved = doc_.dirty;
  if (!stored.isNull()) {
    // The payee's save rewrote his returns: the stored one is read again,
    // under the TIN it now has.
    load(stored, payee.record.SSN);
    return;
  }
  SetInfo(payee.record);
  doc_.dirty = unsaved;
}

void EntryScreen::FlashCaption(const QString &caption) {
  setWindowTitle(caption);
  nFlashTicks_ = 0;
  Timer1->start();
}

bool EntryScreen::DataEditted() {
  const QLineEdit *tin = TinBox();
  if (tin && tin->text().isEmpty()) doc_.dirty = false;
  if (!doc_.dirty || !Session()) return false;
  const QString action = SaveAction(Session()->mode());
  if (action.isEmpty()) return false;
  return Msg(UnsavedQuestion(action), prompt::YesNo | prompt::Question) == prompt::Yes;
}

void EntryScreen::follow(work::WorkInHand *work) {
  if (work == Followed()) return;
  if (Followed()) disconnect(Followed(), nullptr, this, nullptr);
  KeepFollowing(work);
  if (!work) return;
  connect(work, &work::WorkInHand::payerChanged, this, [this](PayerId payer) {
    // A return of the payer shown before must not stay shown: its Save
    // would write it under this one.
    if (payer > 0 && doc_.payer > 0 && doc_.payer != payer) Clear(Clearing::Every);
  });
  connect(work, &work::WorkInHand::enteringChanged, this, [this](bool on) { EnableClosePrint(!on); });
  EnableClosePrint(!work->entering());
  connect(work, &work::WorkInHand::saveBegun, this, &EntryScreen::BeginSave);
  connect(work, &work::WorkInHand::saveEnded, this, &EntryScreen::EndSave);
  connect(work, &work::WorkInHand::currentReturnChanged, this, [this](const ReturnKey &key) {
    if (!key.isNull() && key != ShownReturn()) load(key);
  });
}

QString EntryScreen::BoxText(const QWidget *box) {
  if (const auto *edit = qobject_cast<const QLineEdit *>(box)) return edit->text();
  if (const auto *combo = qobject_cast<const QComboBox *>(box)) return combo->currentText();
  return {};
}

void EntryScreen::SetBoxText(QWidget *box, const QString &text) {
  if (auto *edit = qobject_cast<QLineEdit *>(box)) {
    if (edit->maxLength() < text.size()) edit->setMaxLength(static_cast<int>(text.size()));
    edit->setText(text);
  } else if (auto *combo = qobject_cast<QComboBox *>(box)) {
    const int at = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0)
      combo->setCurrentIndex(at);
    else
      combo->setEditText(text);
  }
}

void EntryScreen::ShowQuietly(QWidget *box, const QString &text) {
  if (auto *edit = qobject_cast<entryscreen::TextBox *>(box)) {
    edit->setTextQuietly(text);
    return;
  }
  {
    const QSignalBlocker quiet(box);
    SetBoxText(box, text);
  }
  if (auto *combo = qobject_cast<QComboBox *>(box)) dialogs::TextSetQuietly(combo->lineEdit());
  else dialogs::TextSetQuietly(qobject_cast<QLineEdit *>(box));
}

void EntryScreen::Track(QLineEdit *box) {
  connect(box, &QLineEdit::textChanged, this, [this] {
    if (const QLineEdit *tin = TinBox(); tin && !tin->text().isEmpty()) doc_.dirty = true;
  });
  // What the last save did is not said of what is typed after it.
  typedInto_ << box;
  box->installEventFilter(this);
}

void EntryScreen::Track(QComboBox *box) {
  connect(box, &QComboBox::editTextChanged, this, [this] {
    if (const QLineEdit *tin = TinBox(); tin && !tin->text().isEmpty()) doc_.dirty = true;
  });
  connect(box, &QComboBox::activated, this, [this] { ClearStatus(); });
  typedInto_ << box;
  box->installEventFilter(this);
}

void EntryScreen::ClearStatus() {
  saveNotice_.clear();
  lblRecordUpdated_->hide();
}

entryscreen::AmountBox *EntryScreen::MakeAmount(const char *name, bool tracked) {
  auto *box = new entryscreen::AmountBox(this);
  box->setObjectName(QLatin1String(name));
  box->maxTitle = title_ + QStringLiteral(" Tax");
  if (tracked) Track(box);
  return box;
}

entryscreen::MarkBox *EntryScreen::MakeMark(const char *name, bool tracked) {
  auto *box = new entryscreen::MarkBox(false, this);
  box->setObjectName(QLatin1String(name));
  if (tracked) Track(box);
  return box;
}

entryscreen::MarkBox *EntryScreen::MakeVoid(const char *name) {
  auto *box = new entryscreen::MarkBox(true, this);
  box->setObjectName(QLatin1String(name));
  connect(box, &entryscreen::MarkBox::clicked, this, [this, box] {
    if (!Session()) return;
    const QPointer<entryscreen::MarkBox> mark(box);
    const int kept = keptWrites_;
    Session()->askDelete();
    // A click that had nothing written (no return picked to delete, the
    // question answered No, the file refusing the write, an entry
    // cancelled) leaves the mark as the file holds the return shown: "X"
    // while it is stored void and Undelete is offered, nothing otherwise.
    if (mark && Session() && keptWrites_ == kept)
      SetVoid(Session()->buttons().del == work::DeleteMode::Undelete);
  });
  return box;
}

entryscreen::TextBox *EntryScreen::MakeText(const char *name, int maxLength, bool tracked, bool upper) {
  auto *box = new entryscreen::TextBox(this);
  box->setObjectName(QLatin1String(name));
  if (maxLength > 0) {
    box->setLimit(maxLength);
    // The box shows how much it holds.
    box->setToolTip(QStringLiteral("At most %1 characters").arg(maxLength));
  }
  box->upper = upper;
  if (tracked) Track(box);
  return box;
}

QLineEdit *EntryScreen::MakeHidden(const char *name) {
  auto *box = new QLineEdit(this);
  box->setObjectName(QLatin1String(name));
  box->hide();
  return box;
}

void EntryScreen::MakePayerHeading(QLineEdit *box) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::ClickFocus);
  box->installEventFilter(this);
  payerHeadings_ << box;
}

void EntryScreen::MakePayeeHeading(QLineEdit *box) {
  box->installEventFilter(this);
  payeeHeadings_ << box;
}

bool EntryScreen::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && typedInto_.contains(watched) &&
      TypesCharacter(static_cast<QKeyEvent *>(event)))
    ClearStatus();
  const bool payer = payerHeadings_.contains(watched);
  const bool payee = payeeHeadings_.contains(watched);
  if (payer || payee) {
    // Nothing is pasted into them from the box's menu either.
    if (event->type() == QEvent::ContextMenu) return true;
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool key = event->type() == QEvent::KeyPress && TypesCharacter(static_cast<QKeyEvent *>(event));
    if (click || key) {
      if (payer)
        OpenPayerScreen();
      else
        OpenPayeeScreen(key ? static_cast<QKeyEvent *>(event)->text() : QString(), watched);
      return key;  // the key goes on into the payee screen, not into this box
    }
  }
  return QWidget::eventFilter(watched, event);
}

void EntryScreen::OpenPayerScreen() {
  if (ShownPayerName().trimmed().isEmpty()) return;
  if (Session()) entryscreen::seams().ShowPayerScreen(Payer());
}

void EntryScreen::OpenPayeeScreen(const QString &typed, QObject *typedInto) {
  if (ShownPayerName().trimmed().isEmpty()) {
    richconst::ShowQuickReference();
    return;
  }
  if (!Session()) return;
  // The payee screen's save reloads this screen: edits not saved first
  // would be lost without a word.
  if (DataEditted()) return;
  payees_ui::PayeeScreenRequest r;
  r.opener = payees_ui::PayeeScreenOpener::EntryScreen;
  r.companyId = Payer();
  r.tin = ShownPayeeTin();
  // A screen that shows no recipient (the save of the last one emptied it)
  // has none to edit: what is typed there goes into a new one, as after New.
  r.newRecord = (Session() && Session()->mode() == ScreenMode::Entering) || r.tin.isEmpty();
  // The payee edited is the return's own, by his number: another payee of
  // the payer may hold the same TIN.
  if (!r.newRecord) r.persId = doc_.key.persId;
  r.formCode = code_;
  if (r.newRecord && !typed.isEmpty()) {
    using payees_ui::PayeeBox;
    using formtable::Source;
    const std::pair<Source, PayeeBox> boxes[] = {
        {Source::SSN, PayeeBox::Tin}, {Source::FName, PayeeBox::FirstName}, {Source::LName, PayeeBox::LastName}};
    for (const auto &[mine, theirs] : boxes)
      if (typedInto && BoxOf(mine) == typedInto) {
        r.firstKey = typed;
        r.firstKeyBox = theirs;
      }
  }
  // What was typed into the return's own boxes while it had no recipient
  // is his once the payee screen adds him: nothing typed goes unasked.
  std::vector<std::pair<QPointer<QWidget>, QString>> typedBoxes;
  if (r.newRecord)
    for (const formtable::Box &b : Def().boxes)
      if (b.group == formtable::Group::Return)
        if (QWidget *box = findChild<QWidget *>(b.name); box && !BoxText(box).isEmpty()) typedBoxes.emplace_back(box, BoxText(box));
  r.savedFromEntryScreen = [this, typedBoxes](const QString &tin, int persId) {
    // The saved payee is looked up in the lists, which reloads this screen.
    if (!Session()) return;
    Session()->searchFor(tin, persId);
    // Shown a return to begin for him (not one he has stored already).
    if (typedBoxes.empty() || persId <= 0 || doc_.key.persId != persId || !Session() || !Session()->picks().upper()) return;
    bool put = false;
    for (const auto &[box, text] : typedBoxes)
      if (box && BoxText(box).isEmpty()) {
        SetBoxText(box, text);
        put = true;
      }
    if (put) SetChanged(true);
  };
  entryscreen::seams().ShowPayeeScreen(r);
}

void EntryScreen::ShowHelp(const QString &topic) {
  if (dialogs::seams().ShowHelpTopic) dialogs::seams().ShowHelpTopic(topic);
}

void EntryScreen::OpenInstructions(const QString &file) {
  dialogs::OpenDocument(QDir(platform::programFolder()).filePath(QStringLiteral("Instructions/") + file));
}

void EntryScreen::PrintForms() {
  if (DataEditted()) return;
  asked_ = true;
  if (work::Session *s = Session()) s->endWork();
  entryscreen::seams().ShowPrintScreen();
}

void EntryScreen::CloseClicked() {
  if (DataEditted()) return;
  asked_ = true;
  if (work::Session *s = Session())
    s->endWork();
  else
    close();
}

// However the screen is closed (its frame, the selection window going,
// another form opened from the menu), unsaved edits are asked about once;
// kept, the screen stays and so does the work.
void EntryScreen::closeEvent(QCloseEvent *event) {
  if (!unloaded_ && !asked_ && DataEditted()) {
    event->ignore();
    return;
  }
  if (!unloaded_) {
    unloaded_ = true;
    // The boxes lose the focus as the screen goes: what they hold is no
    // longer checked or told.
    entryscreen::LeaveUnchecked(this);
    DropNotices();
    Unloading();
    if (work::Session *s = Session()) {
      SetSession(nullptr);
      s->endWork();
    }
  }
  event->accept();
}

void EntryScreen::FormatAmounts(const std::vector<entryscreen::AmountBox *> &boxes) {
  for (entryscreen::AmountBox *box : boxes) {
    if (box->text().size() > 9) box->setMaxLength(box->shownLength);
    if (box->text().trimmed() != QLatin1String("0.00")) {
      const QString shown = entryscreen::FormatAmount(box->text());
      if (shown != box->text()) box->setText(shown);
    }
  }
}

void EntryScreen::FinishSetUp() {
  dialogs::PaintGreyFace(this);
  Clear(Clearing::Every);
  DisplayCount();
  Timer1->stop();
  SetChanged(false);
}

void EntryScreen::SetFormSelector(QLabel *label, QComboBox *list, const QString &entryWord,
                                  std::function<void(int)> choose) {
  selectorLabel_ = label;
  selector_ = list;
  entryWord_ = entryWord;
  choose_ = std::move(choose);
}

void EntryScreen::HideAmount() {
  if (!selector_) return;
  selectorLabel_->hide();
  selector_->clear();
  selector_->hide();
}

void EntryScreen::ShowAmount() {
  if (!selector_) return;
  selectorLabel_->show();
  selector_->show();
}

void EntryScreen::FillFormSelector(const QVector<formdata::ListedReturn> &returns) {
  if (!selector_) return;
  selector_->clear();
  if (Payer() <= 0) return;
  // An entry keeps its return's number as its data; a note is said after
  // the number.
  for (const formdata::ListedReturn &r : returns)
    selector_->addItem(entryWord_ + r.idClient + (r.note.isEmpty() ? QString() : QStringLiteral("  ") + r.note),
                       r.idClient.trimmed());
  if (workingIndex_ && *workingIndex_ >= 0 && selector_->count() > 1 && *workingIndex_ < selector_->count()) {
    const int at = *workingIndex_;
    selector_->setCurrentIndex(at);
    if (choose_) choose_(at);
    return;
  }
  // Without a working entry the selector names the return the screen shows
  // (a return just deleted stays shown, void, under its own number).
  const QString shown = doc_.key.idClient.trimmed();
  const int entry = selector_->findData(shown);
  if (!shown.isEmpty() && entry >= 0) {
    selector_->setCurrentIndex(entry);
    workingIndex_ = entry;
  }
}

void EntryScreen::RecountShown(QLabel *countLabel, const QString &caption, qint64 count) {
  if (countLabel->isHidden()) return;
  countLabel->setText(caption.arg(count));
  if (count < 2) {
    HideAmount();
    countLabel->hide();
  }
}

void EntryScreen::ShowReturnCount(QLabel *countLabel, const QString &caption, qint64 count) {
  countLabel->setText(caption.arg(count));
  if (count < 2) {
    HideAmount();
    countLabel->hide();
  } else {
    ShowAmount();
    DisplayCount();
    SelectFirstReturn();
    countLabel->setStyleSheet(QStringLiteral("background-color: #ffff00;"));
    countLabel->show();
  }
  SetChanged(false);
}

QString EntryScreen::TakeSelectorEntry(int index) {
  const QString entry = selector_ ? selector_->itemData(index).toString() : QString();
  if (entry.isEmpty()) return {};
  workingIndex_ = index;
  return entry;
}

void EntryScreen::ChooseReturn(const ReturnKey &key) {
  const int at = selector_ && !selector_->isHidden() && key.persId == doc_.key.persId
                     ? selector_->findData(key.idClient.trimmed())
                     : -1;
  if (at < 0 || !choose_) {
    load(key);
    return;
  }
  selector_->setCurrentIndex(at);
  choose_(at);
}

void EntryScreen::SelectFirstReturn() {
  if (!selector_ || !Session() || Session()->mode() == ScreenMode::Entering) return;
  if (selector_->count() > 1) {
    selector_->setCurrentIndex(0);
    if (choose_) choose_(0);
  }
}

std::optional<bool> EntryScreen::IsNewPayee(PayerId company, const QString &tin, bool countShown, int &persId) const {
  const bool adding = Session() && DeleteDeletes(Session()->mode()) && !countShown;
  if (adding) return true;
  if (persId > 0) return false;
  const payees::PayeeLoad known = payees::LoadPayeeByTin(company, tin);
  if (known.status == result::Status::Failed) {
    Kept(result::Result::Failure());
    return std::nullopt;
  }
  if (known.status != result::Status::Ok) return true;
  persId = known.record.PersID;
  return false;
}

int EntryScreen::Msg(const QString &text, int style) const { return prompt::msgBox(text, style, title_); }
void EntryScreen::Notice(const QString &text, int style) const {
  if (!notices_) notices_ = new QObject(const_cast<EntryScreen *>(this));
  noticesOf_ = {doc_.payer, doc_.key.persId};
  prompt::notice(text, style, title_, notices_);
}

void EntryScreen::DropNotices(PayerId payer, qint64 persId) {
  if (!notices_ || (payer > 0 && noticesOf_ == std::pair<PayerId, qint64>{payer, persId})) return;
  delete notices_;
}

bool EntryScreen::FirstTold(const QString &what) const {
  work::Session *session = Session();
  return !session || session->firstTold(what);
}

void EntryScreen::ShowStatus(const QString &text) {
  saveNotice_ = text;
  noticeFor_ = {doc_.payer, doc_.key.persId, doc_.key.idClient.trimmed()};
  lblRecordUpdated_->setText(text);
  lblRecordUpdated_->show();
  nFlashTicks_ = 0;
  Timer1->start();
}

void EntryScreen::BeginSave() {
  newEmpSaved_ = false;
  inserted_ = false;
  saveNotice_.clear();
}

void EntryScreen::EndSave() {
  // The line says what the save did while the return it wrote is shown;
  // going on to the next payee emptied the screen, and the line with it.
  const Noticed shown{doc_.payer, doc_.key.persId, doc_.key.idClient.trimmed()};
  if (!saveNotice_.isEmpty() && shown == noticeFor_) ShowStatus(saveNotice_);
}

bool EntryScreen::Kept(const result::Result &r) const {
  if (r.ok()) return true;
  Msg(r.message.isEmpty() ? SaveFailure(QStringLiteral("The %1 form could not be saved").arg(title_)).text() : r.message,
      prompt::Critical);
  return false;
}

void EntryScreen::Timer1_Timer() {
  ++nFlashTicks_;
  if (nFlashTicks_ < 2) {
    const bool was = bFlashToggle_;
    bFlashToggle_ = !bFlashToggle_;
    const bool isNew = lblRecordUpdated_->text().startsWith(QLatin1String("New "));
    lblRecordUpdated_->setStyleSheet(was && isNew ? QStringLiteral("color: red;") : QString());
  } else {
    // The flashing ends; the line stays to be read.
    lblRecordUpdated_->setStyleSheet(QString());
    Timer1->stop();
    nFlashTicks_ = 0;
  }
  update();
}
