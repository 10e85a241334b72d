/*
 * Filters the events of the transmittal screens' mark, amount and telephone boxes before the boxes
 * see them. A return of true means the event is used up; false lets the box handle it as well.
 * Amount boxes are judged twice by one rule: on leaving, and again at Save for a box that still
 * has the focus. Focus moved by a popup or by switching windows counts as neither entering nor
 * leaving.
 */
#include "totals/screens/transmittalboxes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <utility>

#include "data/richconst.h"
#include "dialogs/pastenote.h"
#include "forms/formdata/boxrules.h"
#include "platform/prompt.h"
#include "totals/amounts.h"

namespace transmittal {

namespace {

// A printable character typed, or a null QChar for the other keys.
QChar Typed(const QKeyEvent *key) {
  const QString t = key->text();
  // Tab and Enter carry control characters and Ctrl+V carries the Ctrl modifier, so they come back
  // null and the callers let them through.
  if (t.size() != 1 || t.at(0) < QLatin1Char(' ') || (key->modifiers() & Qt::ControlModifier)) return {};
  return t.at(0);
}

// Focus that comes back from a popup or another window is no entry.
bool RealFocus(QEvent *event) {
  const auto reason = static_cast<QFocusEvent *>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void SelectOnEntry(QLineEdit *box, QEvent *event) {
  if (event->type() != QEvent::FocusIn || !RealFocus(event)) return;
  box->selectAll();
  // The mouse press that gave the focus is handled after this and would drop the selection, so the
  // text is selected again once the event loop runs, if the box still has the focus by then.
  QTimer::singleShot(0, box, [box] {
    if (box->hasFocus()) box->selectAll();
  });
}

bool MarkEvent(QLineEdit *box, QEvent *event, const std::function<void()> &beforeMark) {
  const auto mark = [&] {
    if (beforeMark) beforeMark();
    box->setText(QStringLiteral("X"));
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The press is used up here, so the box would not take the focus by itself.
      box->setFocus(Qt::MouseFocusReason);
      mark();
      return true;
    case QEvent::KeyPress: {
      const QChar c = Typed(static_cast<QKeyEvent *>(event));
      if (c.isNull()) return false;  // Tab, Delete, Backspace and the arrows do what they do
      if (c == QLatin1Char('X') || c == QLatin1Char('x')) mark();
      return true;
    }
    case QEvent::KeyRelease:
      return false;
    case QEvent::FocusOut:
      if (box->text() != box->text().toUpper()) box->setText(box->text().toUpper());
      return false;
    default:
      return false;
  }
}

namespace {

// Why a typed transmittal amount is refused, or nothing.
std::optional<std::pair<QString, int>> Refusal(const QString &text) {
  // The order matters: "-0-" must pass before the minus sign is looked at, and a minus gets its
  // own message before the general test for one amount.
  const QString t = text.trimmed();
  if (t.isEmpty() || t == QLatin1String("-0-")) return std::nullopt;
  if (!richconst::CommasInPlace(t)) return std::pair(formdata::kNotAnAmountMsg, int(prompt::Critical));
  if (t.startsWith(QLatin1Char('-'))) return std::pair(formdata::kNoNegativeMsg, int(prompt::Exclamation));
  if (!formdata::IsOneAmount(t)) return std::pair(formdata::kNotAnAmountMsg, int(prompt::Critical));
  return std::nullopt;
}

}  // namespace

bool AmountRefused(QLineEdit *box) {
  const auto refused = Refusal(box->text());
  if (!refused) return false;
  prompt::msgBox(refused->first, refused->second, QString());
  // The refusal may come while the focus is still moving to another box; taking it back waits
  // until that move is done.
  QTimer::singleShot(0, box, [box] {
    box->setFocus();
    box->selectAll();
  });
  return true;
}

bool AmountRefusedAtSave(const std::vector<QLineEdit *> &boxes) {
  for (QLineEdit *box : boxes) {
    if (!box || box->isReadOnly() || !Refusal(box->text())) continue;
    AmountRefused(box);
    return true;
  }
  return false;
}

bool AmountEvent(QLineEdit *box, QEvent *event, const std::function<void()> &afterLeave) {
  switch (event->type()) {
    case QEvent::FocusIn:
      SelectOnEntry(box, event);
      return false;
    case QEvent::KeyPress: {
      // A thousands separator is kept as typed: out of its place ("12,50")
      // the amount is refused on leaving, never read as 1250.
      const QChar c = Typed(static_cast<QKeyEvent *>(event));
      return !c.isNull() && !c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',');
    }
    case QEvent::FocusOut:
      // Opening the context menu to paste must not judge a half-typed amount, nor must the message
      // box of a refusal set off a second one.
      if (!RealFocus(event)) return false;
      // A refused text stays as typed for the user to correct, and `afterLeave` does not run on
      // it.
      if (AmountRefused(box)) return false;
      box->setText(totals::FormatAmountText(box->text()));
      if (afterLeave) afterLeave();
      return false;
    default:
      return false;
  }
}

bool PhoneEvent(QLineEdit *box, QEvent *event) {
  SelectOnEntry(box, event);
  if (event->type() != QEvent::KeyPress) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  const QChar c = Typed(key);
  if (key->key() == Qt::Key_Backspace || c.isNull()) return false;
  const bool accepted = c.isDigit() || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(' ') ||
                        c == QLatin1Char('-');
  if (accepted) {
    QString text = box->text();
    const int n = int(text.size());
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = int(box->selectedText().size());
    const QString head = richconst::TakeLeft(text, start);
    richconst::TakeLeft(text, length);
    const QString result = richconst::FormatPhone(head + c + text);
    dialogs::TellDigitDropped(box, c, head + text, result, QString());
    box->setText(result);
    // The cursor keeps its distance from the end of the text, whatever the layout adds before it.
    // With 4 characters, 2 selected from position 1 and a result of 3, it lands at 1 + 2 + 3 - 4 =
    // 2, with one character still to its right.
    box->setCursorPosition(start + length + int(result.size()) - n);
  }
  return true;
}

QWidget *Caption(const QString &text, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

QString EmployeeCount(int n) { return n > 0 ? richconst::Counted(n, QStringLiteral("employee")) : QString(); }

}  // namespace transmittal
