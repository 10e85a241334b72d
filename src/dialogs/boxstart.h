#pragma once
// A text box narrower than the text it is given shows the text's
// beginning, not its end ("O'Connor", not "'Connor"), while it is not being
// typed in; and while the text does not fit, the whole text is its tip, so
// the box tells that it is cut and what it holds.
class QLineEdit;

namespace dialogs {

void ShowStartWhenCut(QLineEdit *box);

}  // namespace dialogs
