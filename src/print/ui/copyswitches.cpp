/*
 * Switches the print screen's copy boxes by group and sizes its drop-downs; all six box pointers
 * must be set before a call.
 */
#include "print/ui/copyswitches.h"

#include <QCheckBox>
#include <QComboBox>

namespace print_ui {

namespace {

// The captions are put back in both cases, replacing whatever the boxes said before.
void Numbered(const CopyBoxes &boxes, bool enabled) {
  boxes.one->setEnabled(enabled);
  boxes.two->setEnabled(enabled);
  boxes.one->setText(QStringLiteral("Copy 1"));
  boxes.two->setText(QStringLiteral("Copy 2"));
}

}  // namespace

void EnableCopiesABCD(const CopyBoxes &boxes) {
  for (QCheckBox *box : {boxes.a, boxes.b, boxes.c, boxes.d}) box->setEnabled(true);
  Numbered(boxes, false);
}

// Leaves A to D alone. To have all six on, call this after EnableCopiesABCD, which turns 1 and 2
// off.
void EnableCopies12(const CopyBoxes &boxes) { Numbered(boxes, true); }

void ClearCopies(const CopyBoxes &boxes) {
  for (QCheckBox *box : {boxes.a, boxes.b, boxes.c, boxes.d, boxes.one, boxes.two}) box->setChecked(false);
}

void SizeComboDropDown(QComboBox *combo) {
  if (combo->count() > 8) combo->setMaxVisibleItems(16);
}

}  // namespace print_ui
