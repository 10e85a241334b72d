#pragma once
// A text box narrower than the text it is given shows the text's
// beginning, not its end ("O'Connor", not "'Connor"), while it is not being
// typed in; and while the text does not fit, the whole text is its tip, so
// the box tells that it is cut and what it holds.
class QComboBox;
class QLineEdit;

namespace dialogs {

void ShowStartWhenCut(QLineEdit *box);
// The same for a combo box's text: an entry picked from its list (also the
// entry already shown, also with the focus in the box) shows its beginning.
// A box that takes no typing elides its text at the end by itself.
void ShowStartWhenCut(QComboBox *box);
// A text set with the box's signals blocked (a stored value shown without
// counting as an edit): the box shows it as any other text, from its start.
void TextSetQuietly(QLineEdit *box);

}  // namespace dialogs
