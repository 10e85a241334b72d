#pragma once
// A paste (or a drop) into a screen's text box that the box's limit cuts is told, the
// box named with its limit and what it kept, never cut silently; a key typed
// into a box already full is said at the box, with its limit.
#include <QString>

class QLineEdit;

namespace dialogs {

// The property a box holds the last word it said as it refused a key in
// (shown at the box as a tip), for whoever reads the box.
inline constexpr char kSaidAtBox[] = "saidAtBox";

// what: how the message names the box ("The street address"); empty: "This
// box". The paste keys (Ctrl+V, Shift+Insert), the box's menu and text
// dropped on it all paste through it. A box is told by one teller: a later
// call replaces the earlier one's.
void TellCutPastes(QLineEdit *box, const QString &what);

// A word said at the box itself, never in a modal box (the keys and clicks
// that follow while the user types on go where they were meant): shown as a
// tip under it and held in kSaidAtBox.
void SayAtBox(QLineEdit *box, const QString &word);

// A box that lays its digits out in a pattern (a telephone number, a ZIP
// code) drops a digit the pattern has no room for: said at the box, with
// what it holds. kept: the box's text less what the key replaced; laid: the
// text laid out with the key in it. what: as TellCutPastes names the box.
void TellDigitDropped(QLineEdit *box, QChar typed, const QString &kept, const QString &laid, const QString &what);

// A TIN box: a text pasted or dropped into it that reads as a whole TIN
// (richconst::WholeTinPasted, `kindFlag` as there) takes the place of what
// it held, as the rule writes it; a blank typed where only blanks stand
// before it is no part of the TIN and is dropped. Any other paste is told
// as TellCutPastes tells it.
void TakeTinPastes(QLineEdit *box, const QString &what, int kindFlag);

}  // namespace dialogs
