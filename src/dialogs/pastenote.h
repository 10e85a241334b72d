#pragma once
// A paste (or a drop) into a screen's text box that the box's limit cuts is told, the
// box named with its limit and what it kept, never cut silently.
#include <QString>

class QLineEdit;

namespace dialogs {

// what: how the message names the box ("The street address"). The paste
// keys (Ctrl+V, Shift+Insert), the box's menu and text dropped on it all
// paste through it.
void TellCutPastes(QLineEdit *box, const QString &what);

// A TIN box: a text pasted or dropped into it that reads as a whole TIN
// (richconst::WholeTinPasted, `kindFlag` as there) takes the place of what
// it held, as the rule writes it; a blank typed where only blanks stand
// before it is no part of the TIN and is dropped. Any other paste is told
// as TellCutPastes tells it.
void TakeTinPastes(QLineEdit *box, const QString &what, int kindFlag);

}  // namespace dialogs
