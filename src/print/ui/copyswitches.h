#pragma once
// The print screen's six copy boxes, switched as a return type is chosen,
// and the drop-down size of its long choice lists.
class QCheckBox;
class QComboBox;

namespace print_ui {

struct CopyBoxes {
  QCheckBox *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *one = nullptr, *two = nullptr;
};

// Copies A to D on, Copies 1 and 2 off; ticks are left as they are.
void EnableCopiesABCD(const CopyBoxes &boxes);
// Copies 1 and 2 on; ticks are left as they are.
void EnableCopies12(const CopyBoxes &boxes);
// Every box unticked, A to 2 in turn; each box that was ticked runs its own
// rules as it is unticked.
void ClearCopies(const CopyBoxes &boxes);

// A list of more than 8 entries drops down to show them all, up to 16
// rows; a shorter one keeps its standard drop-down.
void SizeComboDropDown(QComboBox *combo);

}  // namespace print_ui
