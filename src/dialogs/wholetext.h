#pragma once
// A stored text longer than its box takes when typed (its column holds more,
// last year's data or an import brings such texts) is shown whole, never cut
// without a word: the box takes its length while it shows it, so that a save
// keeps it or the user shortens it. Every screen puts a loaded value into a
// box with a typing limit through here; a plain setText there would cut it.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace dialogs {

// Shows the text in the box, widened to it where it is longer than the box
// takes when typed; a shorter text (the empty one of a cleared screen) gives
// the box that limit back. A limit the screen sets on the box itself later
// (an amount's length while it is typed in) is the typing limit from then on.
void ShowWhole(QLineEdit *box, const QString &text);
// The same for the edit text of an editable combo box (its line edit's
// limit).
void ShowWhole(QComboBox *box, const QString &text);
// What the box takes when typed: its limit, though a longer stored text
// shown whole widened it for now. A road that must keep a text to that
// length (a record of fixed room) says so with this, never cuts it unseen.
int TypedLimit(const QLineEdit *box);
// An editable combo box whose list holds stored texts (account numbers):
// the item chosen, by the user or the screen, shows whole in its edit.
void ShowItemsWhole(QComboBox *box);
// A label of fixed width that shows a record's text (a payer's street on a
// list window): the whole text where it fits, else its beginning marked cut
// ("...") and the whole text as its tip; never cut without a word. The text
// is shown as it is, never read as markup.
void ShowInLabel(QLabel *label, const QString &text);

}  // namespace dialogs
