#include "forms/entryscreen/amountbox.h"

#include "dialogs/boxstart.h"

#include <QToolTip>

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QApplication>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/richconst.h"
#include "data/richconst_format.h"
#include "forms/entryscreen/entryscreen.h"
#include "platform/prompt.h"

namespace {
// A click that gives a box the focus places the cursor after the box has
// selected its text; the selection is made again once the click is done, so
// typing replaces what the box shows (a value the screen filled in included).
void SelectAfterClick(QLineEdit *box) {
  QTimer::singleShot(0, box, [box] {
    if (box->hasFocus()) box->selectAll();
  });
}
}  // namespace

namespace {

// A box's messages are titled as every other message of its screen is: by
// its form ("3921"), never by the program.
QString TitleOf(const QWidget *box) {
  for (const QWidget *w = box; w; w = w->parentWidget())
    if (const auto *screen = qobject_cast<const EntryScreen *>(w)) return screen->DisplayName();
  return {};
}

}  // namespace

namespace entryscreen {

namespace {

bool IsEditKey(const QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      return false;
  }
}

// A typed character (not a navigation key), or a null QChar.
QChar Typed(const QKeyEvent *event) {
  const QString t = event->text();
  if (t.size() != 1 || IsEditKey(event)) return {};
  return t.at(0);
}

}  // namespace

QString WholeNumber(const QString &text) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  return ok && n >= 0 ? QString::number(n) : text;
}

double AmountOf(const QString &text) { return richconst::LeadingAmount(text); }

std::optional<double> PlainAmount(const QString &text) {
  bool ok = false;
  const double v = richconst::RemoveCommas(text).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QString BeforeDoublePoint(const QString &text) {
  const qsizetype at = text.indexOf(QStringLiteral(".."));
  if (at < 0) return text.trimmed();
  QString part = text.left(at);
  while (!part.isEmpty() && part.front().isSpace()) part.remove(0, 1);
  return part;
}

namespace {
QPointer<QWidget> &Refused() {
  static QPointer<QWidget> box;
  return box;
}
// The box whose refusal was told last as it was left, and what it held.
struct Told {
  QPointer<QWidget> box;
  QString text;
  QString words;  // what was told, where the teller said
};
Told &LastTold() {
  static Told told;
  return told;
}
// The refusal that stands: told once, of the value the box still holds.
Told &Standing() {
  static Told told;
  return told;
}
QString Holds(const QWidget *box) {
  if (const auto *edit = qobject_cast<const QLineEdit *>(box)) return edit->text();
  if (const auto *list = qobject_cast<const QComboBox *>(box)) return list->currentText();
  return {};
}
bool Stands(const QWidget *box) {
  return box != nullptr && Standing().box == box && Holds(box) == Standing().text;
}
// While a box lays out its own text as it is entered.
bool &Entering() {
  static bool on = false;
  return on;
}
// Any other change of the box's text (typed, emptied, another return
// shown) ends the refusal that stood.
void WatchStanding(QLineEdit *box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box] {
    if (!Entering() && Standing().box == box) Standing() = {};
  });
}
// The box's own entering: what it puts in is no new value, and a refusal
// that stood before it stands after it.
void EnterKeeping(QWidget *box, const std::function<void()> &enter) {
  const bool stood = Stands(box);
  {
    const QScopedValueRollback<bool> entering(Entering(), true);
    enter();
  }
  if (stood) Standing() = {box, Holds(box), {}};
}
// The entry screen a widget is a part of.
const QWidget *ScreenOf(const QWidget *w) {
  for (; w; w = w->parentWidget())
    if (w->inherits("EntryScreen")) return w;
  return nullptr;
}
// Whether the focus goes from the box to another box of its screen (a
// Tab, a click into a box), rather than to a command or a list.
bool TowardABox(const QWidget *box) {
  const QWidget *to = QApplication::focusWidget();
  if (!to || to == box) return false;
  const bool isBox = qobject_cast<const QLineEdit *>(to) || qobject_cast<const QComboBox *>(to);
  return isBox && ScreenOf(to) != nullptr && ScreenOf(to) == ScreenOf(box);
}
// A refusal told before, left for a command or a list: let go. As nothing
// is told now, a save that follows tells it (ToldOnLeave).
bool LetGo(const QWidget *box) {
  if (!Stands(box) || TowardABox(box)) return false;
  if (LastTold().box == box) LastTold() = {};
  return true;
}
constexpr char kUnchecked[] = "leaveUnchecked";
bool Unchecked(const QWidget *box) { return box->property(kUnchecked).toBool(); }
}  // namespace

void ToldAtSave(QWidget *box) {
  if (box) Standing() = {box, Holds(box), {}};
}

void LeaveUnchecked(QWidget *screen) {
  for (QLineEdit *box : screen->findChildren<QLineEdit *>()) box->setProperty(kUnchecked, true);
}

void TellOnLeave(QWidget *box, const std::function<void()> &tell, const QString &words) {
  if (LetGo(box)) return;
  tell();
  LastTold() = {box, Holds(box), words};
  Standing() = LastTold();
  // A click taken by the notice is replayed in the events already under
  // way; after them the notice counts as told no more.
  QTimer::singleShot(0, box, [box] {
    QTimer::singleShot(0, box, [box] {
      if (LastTold().box == box) LastTold() = {};
    });
  });
}

void RefuseLeave(QWidget *box, const std::function<void()> &tell, const QString &words) {
  if (LetGo(box)) return;
  Refused() = box;
  TellOnLeave(box, tell, words);
  QTimer::singleShot(0, box, [box] {
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box)) edit->selectAll();
    if (Refused() == box) Refused() = nullptr;
  });
}

bool ToldOnLeave(const QWidget *box) {
  const Told &told = LastTold();
  return box != nullptr && told.box == box && Holds(box) == told.text;
}

QString ToldWords() {
  const Told &told = LastTold();
  return told.box && Holds(told.box) == told.text ? told.words : QString();
}

bool ReturningFocus(const QWidget *except) {
  const QWidget *box = Refused().data();
  return box != nullptr && box != except;
}

void AmountBox::UseLimit1099() {
  editLength = 13;
  shownLength = 16;
  limit = richconst::AmountLimit::Form1099;
}

AmountBox::AmountBox(QWidget *parent) : QLineEdit(parent) {
  setMaxLength(12);
  setAlignment(Qt::AlignRight);
  WatchStanding(this);
}

// Changing the length limit sets the text anew and drops the selection, so
// the limit is only changed when it differs, and the selection is made
// again: a refused amount the box shows selected is replaced by the next key.
static void UseLength(QLineEdit *box, int length) {
  if (box->maxLength() == length) return;
  const int start = box->selectionStart();
  const int size = int(box->selectedText().size());
  box->setMaxLength(length);
  if (start >= 0 && size > 0) box->setSelection(start, size);
}

QSize AmountBox::minimumSizeHint() const {
  const QString widest = QStringLiteral("9,999,999,999.99").right(shownLength);
  const QMargins m = textMargins();
  // The frame and the line edit's own inner margin on each side.
  const int width = fontMetrics().horizontalAdvance(widest) + m.left() + m.right() + 2 * 6;
  QSize hint = QLineEdit::minimumSizeHint();
  hint.setWidth(std::max(hint.width(), width));
  return hint;
}

void AmountBox::Enter() {
  // Separators in their places are the box's own; a comma out of place
  // stays, to be refused again as it was.
  if (richconst::CommasInPlace(text())) setText(richconst::RemoveCommas(text()));
  if (onEnter) onEnter();
  UseLength(this, editLength);
  setSelection(0, static_cast<int>(text().size()));
}

void AmountBox::Leave() {
  setMaxLength(shownLength);
  if (removeCommasOnLeave && richconst::CommasInPlace(text())) setText(richconst::RemoveCommas(text()));
  if (const auto refused = formdata::AmountRefused(text(), limit, acceptsMinus, boxLabel, maxTitle)) {
    RefuseLeave(this, [this, r = *refused] { formdata::Tell(r, TitleOf(this)); });
    return;
  }
  if (beforeFormat && !beforeFormat()) return;
  setText(FormatAmount(BeforeDoublePoint(text())));
  if (afterFormat) afterFormat();
}

// Passed through while a refused box waits for the focus: shown formatted
// when it holds an amount, and nothing checked or told.
void AmountBox::LeaveQuietly() {
  setMaxLength(shownLength);
  const QString t = text();
  if (!t.trimmed().isEmpty() && !formdata::AmountRefused(t, limit, acceptsMinus, boxLabel, maxTitle))
    setText(FormatAmount(BeforeDoublePoint(t)));
}

void AmountBox::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  if (ReturningFocus(this)) return;
  EnterKeeping(this, [this] { Enter(); });
  if (event->reason() == Qt::MouseFocusReason) SelectAfterClick(this);
}

void AmountBox::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (Unchecked(this)) return;
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  if (ReturningFocus(this)) return LeaveQuietly();
  Leave();
}

void AmountBox::keyPressEvent(QKeyEvent *event) {
  const QChar c = Typed(event);
  // Thousands separators typed take no place of the digits the box takes.
  UseLength(this, editLength + int(text().count(u',')) + (c == QLatin1Char(',') ? 1 : 0));
  // Select all, copy, cut and paste work as in any box.
  if (event->modifiers() & Qt::ControlModifier) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A minus sign where the box carries no negative amount is left out, and
  // the user told so, rather than the amount turning positive unseen.
  if (c == QLatin1Char('-') && !acceptsMinus) {
    prompt::msgBox(kNoNegativeMsg, prompt::Exclamation, maxTitle);
    return;
  }
  // A thousands separator is kept as typed: in its place ("1,000") it is
  // the box's own, elsewhere ("12,50") the amount is refused on leaving.
  if (!c.isNull() && c.isPrint() && !c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',') &&
      !(acceptsMinus && c == QLatin1Char('-'))) {
    prompt::msgBox(kNotAnAmountMsg, prompt::Exclamation, maxTitle);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

MarkBox::MarkBox(bool toggles, QWidget *parent) : QLineEdit(parent), toggles_(toggles) {
  setMaxLength(1);
  setAlignment(Qt::AlignCenter);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  if (toggles_) {
    setFocusPolicy(Qt::ClickFocus);  // the Tab key passes the void mark over
    // The void mark is a command, never a value typed or pasted in: a click
    // or its key deletes (or undeletes) the return, with the delete's own
    // question, and the mark then shows what the file holds.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
  }
}

void MarkBox::ShowAsCheckBox() {
  asCheckBox_ = true;
  setCursor(Qt::ArrowCursor);
  update();
}

void MarkBox::paintEvent(QPaintEvent *event) {
  if (!asCheckBox_) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionButton option;
  option.initFrom(this);
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  option.rect = QRect(QPoint(0, 0), indicator.size());
  option.rect.moveCenter(rect().center());
  option.state |= text().isEmpty() ? QStyle::State_Off : QStyle::State_On;
  style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = option.rect.adjusted(-2, -2, 2, 2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void MarkBox::mousePressEvent(QMouseEvent *event) {
  QLineEdit::mousePressEvent(event);
  Press();
}

void MarkBox::Press() {
  wasSet_ = text() == QLatin1String("X");
  // The void mark is a command: it shows what the file holds, set by the
  // command once it is done, never ahead of its question.
  if (toggles_) {
    emit clicked();
    return;
  }
  if (asCheckBox_) {
    if (text().isEmpty())
      setText(QStringLiteral("X"));
    else if (text() == QLatin1String("X"))
      clear();
  } else {
    setText(QStringLiteral("X"));
  }
  emit clicked();
}

void MarkBox::keyPressEvent(QKeyEvent *event) {
  if (toggles_) {
    const QChar c = Typed(event);
    const int key = event->key();
    if (c == QLatin1Char('X') || c == QLatin1Char('x') || key == Qt::Key_Space) {
      Press();
      return;
    }
    if (!c.isNull() && c.isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
      prompt::msgBox(kMarkOnlyMsg, prompt::Exclamation, TitleOf(this));
      return;
    }
    QLineEdit::keyPressEvent(event);  // Tab, the arrows: the box is read-only
    return;
  }
  if (asCheckBox_ && event->key() == Qt::Key_Space && !toggles_) {
    setText(text().isEmpty() ? QStringLiteral("X") : QString());
    return;
  }
  const QChar c = Typed(event);
  if (!c.isNull() && c != QLatin1Char('X') && c != QLatin1Char('x')) {
    if (c.isPrint() && !(event->modifiers() & Qt::ControlModifier)) prompt::msgBox(kMarkOnlyMsg, prompt::Exclamation, TitleOf(this));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void MarkBox::Leave() {
  const QString up = text().toUpper();
  if (up != text()) setText(up);
}

void MarkBox::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (Unchecked(this)) return;
  Leave();
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {
  // The screen's own texts are never cut: the limit is the box's, for typing.
  setMaxLength(32767);
  setAcceptDrops(false);  // a drop would pass the limit by
  connect(this, &QLineEdit::textChanged, this, &TextBox::Held);
  WatchStanding(this);
}

void TextBox::Held(const QString &now) {
  if (now.size() <= limit_) {
    held_ = 0;
    if (now.size() < limit_) told_ = false;
  } else {
    held_ = std::max(held_, int(now.size()));
  }
}

void TextBox::setTextQuietly(const QString &text) {
  {
    const QSignalBlocker quiet(this);
    setText(text);
  }
  dialogs::TextSetQuietly(this);
  Held(text);
}

void TextBox::setLimit(int limit) {
  limit_ = std::max(limit, 0);
  held_ = int(text().size()) > limit_ ? int(text().size()) : 0;
}

void TextBox::TellFull() {
  told_ = true;
  dialogs::SayAtBox(this, QStringLiteral("This box holds at most %1 characters.").arg(room()));
}

void TextBox::LayIn(const QString &typed) {
  const QString old = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selected = hasSelectedText() ? int(selectedText().size()) : 0;
  const QString laid = group(old.left(start) + typed + old.mid(start + selected)).left(room());
  setText(laid);
  setCursorPosition(std::clamp(int(laid.size() - old.size()) + start + selected, 0, int(laid.size())));
}

void TextBox::Paste() {
  if (isReadOnly()) return;
  // A pasted text that reads as a whole value of the box replaces what it
  // holds, read before the box's limit applies; any other goes in where
  // the caret is.
  QString in = QGuiApplication::clipboard()->text();
  if (const auto whole = pasted ? pasted(in) : std::nullopt) {
    selectAll();
    in = *whole;
  }
  if (group)
    LayIn(in);
  else
    PasteTold(in);
}

void ReadTinPastes(TextBox *box, int kindFlag) {
  if (!box) return;
  box->pasted = [kindFlag](const QString &text) { return richconst::WholeTinPasted(text, kindFlag); };
}

void TextBox::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  const QChar c = Typed(event);
  if (group && !c.isNull()) {
    // Select all, copy, cut and undo work as in any box.
    if (event->modifiers() & Qt::ControlModifier) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    if (!c.isDigit() && c != separator) {
      if (c.isPrint()) prompt::msgBox(kDigitsOnlyMsg, prompt::Exclamation, TitleOf(this));
      return;
    }
    LayIn(QString(c));
    return;
  }
  if (!c.isNull() && c.isPrint() && !(event->modifiers() & Qt::ControlModifier) && accept && !accept(c)) {
    prompt::msgBox(refusal.isEmpty() ? QStringLiteral("This box does not take \"%1\".").arg(c) : refusal,
                   prompt::Exclamation, TitleOf(this));
    return;
  }
  if (!c.isNull() && !(event->modifiers() & Qt::ControlModifier) && !isReadOnly() &&
      text().size() - selectedText().size() >= room()) {
    TellFull();
    return;
  }
  if (!c.isNull() && upper && c.isLower() && !(event->modifiers() & Qt::ControlModifier)) {
    QKeyEvent up(event->type(), event->key(), event->modifiers(), QString(c.toUpper()));
    QLineEdit::keyPressEvent(&up);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The pasted text as the box takes it; when the box's limit cut it, the
// user is told what was kept.
void TextBox::PasteTold(const QString &clip) {
  const int box = room();
  const qsizetype free = std::max<qsizetype>(box - (text().size() - selectedText().size()), 0);
  insert(clip.left(free));
  if (clip.size() <= free) return;
  prompt::msgBox(QStringLiteral("This box holds at most %1 characters: what was pasted was cut to \"%2\".")
                     .arg(box)
                     .arg(text()),
                 prompt::Exclamation, TitleOf(this));
}

void TextBox::contextMenuEvent(QContextMenuEvent *event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction *action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste")) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this, [this] { Paste(); });
  }
  menu->exec(event->globalPos());
}

void TextBox::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  told_ = false;
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  if (ReturningFocus(this)) return;
  if (onEnter) EnterKeeping(this, onEnter);
  selectAll();
  if (event->reason() == Qt::MouseFocusReason) SelectAfterClick(this);
}

void TextBox::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (Unchecked(this)) return;
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  if (ReturningFocus(this)) return;
  Leave();
}

void TextBox::Leave() {
  if (onLeave) onLeave();
  if (!rule || ReturningFocus()) return;
  if (const auto refused = rule()) RefuseLeave(this, [this, r = *refused] { formdata::Tell(r, TitleOf(this)); });
}

CodeList::CodeList(const QStringList &entries, QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  lineEdit()->setReadOnly(true);
  setInsertPolicy(QComboBox::NoInsert);
  addItems(entries);
  lineEdit()->installEventFilter(this);
  // The open list: its keys, and the press outside it that closes it.
  view()->installEventFilter(this);
  view()->window()->installEventFilter(this);
}

bool CodeList::Typed(const QString &text) {
  if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()) return false;
  const int from = currentIndex();
  for (int step = 1; step <= count(); ++step) {
    const int at = (from + step + count()) % count();
    if (itemText(at).startsWith(text, Qt::CaseInsensitive)) {
      setCurrentIndex(at);
      view()->setCurrentIndex(model()->index(at, modelColumn(), rootModelIndex()));
      emit activated(at);
      return true;
    }
  }
  // The message is shown over the box, not over its open list.
  hidePopup();
  prompt::msgBox(kCodeListMsg, prompt::Exclamation, TitleOf(this));
  return true;
}

void CodeList::PassOn(QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QTimer::singleShot(0, this, [global, button, modifiers] {
    QPointer<QWidget> target = QApplication::widgetAt(global);
    if (!target || !target->isEnabled() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
      return;
    // The focus goes where the click goes, as a click of a person's gives it.
    for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
        w->setFocus(Qt::MouseFocusReason);
        break;
      }
    if (!target) return;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), button, button, modifiers);
    QCoreApplication::sendEvent(target, &press);
    if (!target) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(target, &release);
  });
}

bool CodeList::eventFilter(QObject *watched, QEvent *event) {
  QWidget *popup = view()->window();
  if (watched == popup && event->type() == QEvent::MouseButtonPress) {
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPoint global = press->globalPosition().toPoint();
    // A press on the list's own box closes the list as the toolkit does.
    if (popup->rect().contains(press->position().toPoint()) || rect().contains(mapFromGlobal(global))) return false;
    // Some platforms pass the closing press on by themselves, others drop
    // it; the list passes it on itself, once.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    hidePopup();
    PassOn(global, press->button(), press->modifiers());
    return true;
  }
  if (watched == view() && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Typed(key->text())) return true;
  }
  if (watched == lineEdit() && isEnabled()) {
    // It opens once the button is let go, which would otherwise close it
    // again at once.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      showPopup();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto *key = static_cast<QKeyEvent *>(event);
      if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Typed(key->text())) return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void CodeList::keyPressEvent(QKeyEvent *event) {
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Typed(event->text())) return;
  QComboBox::keyPressEvent(event);
}

void WatchShares(TextBox *box, std::function<void()> tell) {
  box->onLeave = [box, tell = std::move(tell)] {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) return;
    const bool number = t.count(QLatin1Char('.')) <= 1 && t != QLatin1String(".");
    if (!number) {
      RefuseLeave(box, tell);
      return;
    }
    box->setText(WholeNumber(box->text()));
  };
}

}  // namespace entryscreen
