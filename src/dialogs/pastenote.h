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

}  // namespace dialogs
