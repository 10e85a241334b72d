#pragma once
// A list box whose text can be typed (a payer list: the beginning of a
// name chooses) opens its list on a click on the text as well, as a list
// that cannot be typed into does; typing still goes into the text.
class QComboBox;

namespace dialogs {

void OpenListOnTextClick(QComboBox *list);

}  // namespace dialogs
