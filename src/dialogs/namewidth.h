#pragma once
// A box that shows a name picked from a list (a payer, a recipient) is wide
// enough for the longest name it can hold: its entry's lead (a TIN, a code)
// and as many characters as the name may have, each taken as wide as an
// "x", which a name of ordinary letters does not pass. An entry longer than
// its drop-down loses its end there, not its middle.
class QComboBox;
class QString;

namespace dialogs {

// The width the box needs to show the lead and so many characters of its
// font after it whole.
int WidthForName(const QComboBox *box, const QString &lead, int characters);
// Keeps the box at least that wide, and widens it where it is narrower;
// returns the pixels it grew by, which a window placed by hand lays out
// around it.
int WidenForName(QComboBox *box, const QString &lead, int characters);

}  // namespace dialogs
