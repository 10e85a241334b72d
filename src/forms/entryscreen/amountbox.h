#pragma once
// The boxes every entry screen is made of.
//
// AmountBox: an amount edited bare (digits and one point, at most 12
// characters) and shown as "###,###,##0.00" once left (at most 14); an empty
// box stays empty. Entering it takes the separators out and selects the
// whole text; leaving it refuses a text above 999,999,999.99 (the focus goes
// back, the text stays) and otherwise keeps what stands before a ".." and
// formats it. The screen adds its own rules through the hooks.
//
// MarkBox: a check mark holding "X" or nothing; a click sets it (the void
// mark toggles it instead and tells the screen, which presses the selection
// window's Delete).
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <optional>

#include "dialogs/mmsg.h"
#include "dialogs/pastenote.h"
#include "forms/formdata/boxrules.h"
#include "forms/formdata/documentload.h"

namespace entryscreen {

using dialogs::kSaidAtBox;

// "###,###,##0.00", as a loaded return's amounts are shown.
using formdata::FormatAmount;
// The lenient reading: commas removed, the number at the start of the text;
// 0 when there is none.
double AmountOf(const QString &text);
// The plain reading: the whole text (thousands separators allowed) is a
// number; nothing otherwise (an empty text included).
std::optional<double> PlainAmount(const QString &text);
// The amount boxes' rules, which the save applies too (formdata/boxrules.h).
using formdata::IsOneAmount;
using formdata::kNotAnAmountMsg;
using formdata::MoreThanCents;
using formdata::MoreThanCentsMessage;
using formdata::TooLarge;
using formdata::TooLarge1099;
// What stands before the first "..", without leading blanks; a text without
// ".." trimmed.
QString BeforeDoublePoint(const QString &text);

// "#######0": a whole number without its leading zeros ("007" gives "7",
// "0" stays "0"); any other text, an empty one included, stays as it is.
QString WholeNumber(const QString &text);

// A check that refuses what a box holds: `tell` shows its message, and the
// focus goes back to the box once, after the focus change under way is done
// (never from inside a leave, where two boxes would hand it to each other).
// Until then the boxes the focus passes through check nothing and tell
// nothing, so one keystroke never brings two messages.
// `words`: what the message says, which a save in the same turn of events
// does not say again (ToldWords).
void RefuseLeave(QWidget *box, const std::function<void()> &tell, const QString &words = {});
// Whether a refused box is waiting for the focus to come back (to another
// box than `except`).
bool ReturningFocus(const QWidget *except = nullptr);
// Whether the box's refusal of what it holds now was just told as it was
// left: a Save that runs in the same turn of events (a click replayed once
// the notice is answered) refuses the value without telling it twice. Once
// the focus is back in the box and those events are done, a refusal is
// told again.
bool ToldOnLeave(const QWidget *box);
// A notice on what a box holds that does not refuse it (the focus goes on):
// `tell` shows it, and a Save in the same turn of events counts it as told
// (ToldOnLeave), as it counts a refusal's.
void TellOnLeave(QWidget *box, const std::function<void()> &tell, const QString &words = {});
// The words a box's leave told just now, while the box holds what it held
// then and the turn of events goes on (empty: none): a save's refusal in
// the same turn leaves them out of its message, and says nothing when
// they were all it had to say.
QString ToldWords();
// A refusal told once (as the box was left, or by a save that sent the
// focus to the box) stands while the box holds the same value: the box
// left with it again for a command or a list (a button, the lists, another
// window's box) is let go without a word, and the command asks about the
// unsaved edits as it always does; left for another box of its screen, it
// is refused again. ToldAtSave records a save's refusal of the box.
void ToldAtSave(QWidget *box);
// The screen is going: its boxes' leaves check and tell nothing more.
void LeaveUnchecked(QWidget *screen);

using formdata::kNoNegativeMsg;
// Said when a typed character is one a box does not take: no key is
// dropped without a word.
inline const QString kDigitsOnlyMsg = QStringLiteral("This box takes digits only.");
inline const QString kLettersOnlyMsg = QStringLiteral("This box takes letters only.");
inline const QString kLettersAndDigitsMsg = QStringLiteral("This box takes letters and digits only.");
inline const QString kDecimalMsg = QStringLiteral("This box takes digits and one decimal point only.");
inline const QString kMarkOnlyMsg = QStringLiteral("This box takes only an X: type X, or click the box.");
inline const QString kCodeListMsg = QStringLiteral("This box takes one of the codes of its list: choose it there.");

class AmountBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit AmountBox(QWidget *parent = nullptr);

  // Box 1 takes pasted separators out before the size check.
  bool removeCommasOnLeave = false;
  // The box takes a minus sign (a loss); the size check counts the digits
  // without it.
  bool acceptsMinus = false;
  // Title of the not-an-amount message.
  QString maxTitle;
  // The box as the more-than-cents message names it ("Box 3"); empty:
  // "This box".
  QString boxLabel;
  // The limit: typing length, shown length and the largest amount (the
  // W-2's unless a screen sets its own; see UseLimit1099).
  int editLength = 12;
  int shownLength = 14;
  richconst::AmountLimit limit = richconst::AmountLimit::W2;
  // The 1099 family's limit (13 characters typed, 16 shown).
  void UseLimit1099();
  // Runs on entering, after the separators are taken out and before the
  // text is selected.
  std::function<void()> onEnter;
  // Runs on leaving after the size check; false stops the leave (the text
  // stays unformatted).
  std::function<bool()> beforeFormat;
  // Runs once the text is formatted.
  std::function<void()> afterFormat;

  // The leave as focus loss runs it (tests and the screen call it too).
  void Leave();
  void Enter();
  // Wide enough for the widest amount the box shows.
  QSize minimumSizeHint() const override;

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void LeaveQuietly();
};

class MarkBox : public QLineEdit {
  Q_OBJECT
 public:
  // toggles: the void mark, a command: a click or the key of "X" (or the
  // space bar) signals clicked, whose command sets or clears it once done;
  // nothing is typed into it.
  explicit MarkBox(bool toggles, QWidget *parent = nullptr);
  // The leave: a typed "x" becomes "X".
  void Leave();
  // Whether the mark was set before the click being handled.
  bool WasSet() const { return wasSet_; }
  // Drawn as a check box, ticked while it holds "X"; a click or the space
  // bar then sets or clears it. The text kept stays "X" or nothing.
  void ShowAsCheckBox();
  bool ShowsCheckBox() const { return asCheckBox_; }
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  // A click, or on the void mark its key: a mark of the return's own
  // toggled, then clicked; the void mark clicked alone.
  void Press();

  bool toggles_;
  bool wasSet_ = false;
  bool asCheckBox_ = false;
};

// A text box that takes only the characters `accept` lets through (all when
// empty) and upper-cases letters when asked. A paste that the box's limit
// cuts is told, with what the box kept.
//
// The limit holds for what the user types or pastes, never for what the
// screen puts in: a stored value longer than the box's limit (an account
// number kept whole in the payee's record) is shown and saved whole, and
// the box takes typing up to that length until its text is back within the
// limit. A typed character the box has no room for is told, not dropped.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget *parent = nullptr);
  // The most characters the user may type (0: no limit).
  void setLimit(int limit);
  int limit() const { return limit_; }
  // The screen puts a text in without a signal (a loaded value is no edit);
  // the box still takes a longer text as its room.
  void setTextQuietly(const QString &text);
  // What the box takes now: the limit, or the longer text the screen put in.
  int room() const { return limit_ > 0 ? std::max(limit_, held_) : 32767; }
  bool upper = false;
  // A box typed in groups (a date, a TIN): a digit or the separator lays
  // the whole text out again with `group` ("mm/dd/yyyy", "123-45-6789":
  // separators come from the layout alone); any other character is dropped.
  std::function<QString(const QString &)> group;
  QChar separator;
  // The box's reading of a pasted text that is a whole value of the box,
  // before it is laid out and its limit applies: that value takes the
  // place of what the box held. Nothing (or no reading): the text goes in
  // as it is, where the caret is.
  std::function<std::optional<QString>(const QString &)> pasted;
  std::function<bool(QChar)> accept;
  // What the box says when `accept` refuses a typed character (empty: that
  // it does not take that character).
  QString refusal;
  std::function<void()> onEnter;
  std::function<void()> onLeave;
  // The box's rule on what it holds, once onLeave is done (and refused
  // nothing): a refusal is told and the focus goes back to the box.
  std::function<std::optional<formdata::Refusal>()> rule;
  // The leave as focus loss runs it: onLeave, then the rule.
  void Leave();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

 private:
  void Paste();
  void PasteTold(const QString &clip);
  // The text put in place of the selection (or at the caret) and the
  // whole laid out again.
  void LayIn(const QString &typed);
  void TellFull();
  void Held(const QString &now);
  int limit_ = 0;
  int held_ = 0;      // the length of a longer text the screen put in
  bool told_ = false;  // the full box was told once for this filling
};

// A TIN box: a text pasted into it that reads as a whole TIN takes the
// place of what it held, as richconst::WholeTinPasted writes it (`kindFlag`
// as there), before the box's limit applies.
void ReadTinPastes(TextBox *box, int kindFlag);

// A list of codes, chosen, never typed in: a click on its text opens the
// list as its arrow does, and a typed character chooses the first code it
// begins (after the one shown, so the key typed again goes on to the next),
// in the open list too; a character no code begins is told. A stored code
// the list lacks is shown and kept as it is.
//
// A click outside the open list closes it and goes on to what was clicked
// (a Save button, another box), on every platform: the one click does what
// it was for.
class CodeList : public QComboBox {
  Q_OBJECT
 public:
  explicit CodeList(const QStringList &entries, QWidget *parent = nullptr);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  bool Typed(const QString &text);
  // The press at the global point that closed the list, passed on to the
  // widget there once the list is gone.
  void PassOn(QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
};

// A number of shares typed in a box of digits and the point: on leaving, a
// whole number loses its leading zeros, a fraction of a share stays as
// typed, and a text that is no number ("4.5.5", ".") is refused: `tell`
// shows the message and the focus goes back to the box.
void WatchShares(TextBox *box, std::function<void()> tell);

}  // namespace entryscreen
