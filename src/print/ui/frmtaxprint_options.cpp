// The print screen's paper and layout choices and the rules of its copy
// and option boxes. Every rule runs for each change of a tick, whether the
// user or another rule made it, and for no other: ticking "B & 2" unticks
// Copy B, and Copy B's rule then runs for the new value.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data/ui/rowlistview.h"
#include "print/ui/copyswitches.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/screenforms.h"

namespace print_ui {

namespace {
void Untick(QCheckBox *box) { box->setChecked(false); }
}  // namespace

// ---- copy switches

void frmTaxPrint::ClearCopies() { print_ui::ClearCopies({chkA, chkB, chkC, chkD, chk1, chk2}); }
void frmTaxPrint::EnableCopiesABCD() { print_ui::EnableCopiesABCD({chkA, chkB, chkC, chkD, chk1, chk2}); }
void frmTaxPrint::EnableCopies12() { print_ui::EnableCopies12({chkA, chkB, chkC, chkD, chk1, chk2}); }

void frmTaxPrint::EnableLayoutAndCopies(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{opt2Up, opt3Up, opt4Horiz, opt4Vert, chkA, chkB, chkC, chkD, chk1,
                                                     chk2, optPreprinted, optLaser})
    w->setEnabled(on);
}

void frmTaxPrint::EnableLineAlignment(bool on) {
  cboLineUpDown->setEnabled(on);
  cboForm2Alignment->setEnabled(on);
}

// ---- paper and layout

void frmTaxPrint::optPreprinted_Click() {
  fraAlign->setEnabled(true);
  AlignmentToTwips();
  ShowSecondFormChoice();
  // If the box was ticked, this runs chkSSA_Click(false), which for a W-2 enables the layout and
  // copy boxes again.
  chkSSA->setChecked(false);
  if (Is("1099MISC")) ShowCopyB2(false);
  if (payer_ != 0) ShowBlankFormChoices();
  chkPrintInstructions->setChecked(false);
  chkPrintInstructions->hide();
}

void frmTaxPrint::optLaser_Click() {
  AlignmentToTwips();
  fraAlign->setEnabled(false);
  // Copy A starts unticked on blank paper, except for W3, W3C and the 1096, where it is ticked
  // again at once.
  Untick(chkA);
  if (Is("W3") || Is("W3C") || Box1096()) chkA->setChecked(true);
  ShowCopyB2(Is("1099MISC") && !Box1096());
  ShowSecondFormChoice();
  ShowBlankFormChoices();
  chkPrintInstructions->setVisible(chkB->isChecked() ||
                                   (Is("W2") && (chkB->isChecked() || chkC->isChecked())));
}

void frmTaxPrint::opt2Up_Click() {
  AlignmentToTwips();
  ShowSecondFormChoice();
  EnableLineAlignment(true);
  SetW2LayoutCopies();
}

void frmTaxPrint::optOtherLayout_Click() {
  AlignmentToTwips();
  ShowSecondFormChoice();
  if (Is("W2"))
    cboForm2Alignment->setEnabled(false);
  else
    EnableLineAlignment(true);
  SetW2LayoutCopies();
  ShowBlankFormChoices();
}

// Two-up leaves Copy A and chkSSA as they are and clears the other copies. The other layouts do
// the reverse: A and chkSSA go, and B, C and 2 are ticked as the starting set.
void frmTaxPrint::SetW2LayoutCopies() {
  if (!Is("W2")) return;
  if (opt2Up->isChecked()) {
    for (QCheckBox *c : {chkB, chkC, chk2, chkD, chk1}) Untick(c);
    return;
  }
  Untick(chkA);
  Untick(chkSSA);
  for (QCheckBox *c : {chkB, chkC, chk2}) c->setChecked(true);
  Untick(chkD);
  Untick(chk1);
}

// Null when neither list is active; callers must allow for that.
RowListView *frmTaxPrint::ActiveList() const {
  return topActive_ ? lstPayees : bottomActive_ ? lstPrinted : nullptr;
}

// Goes by selectedCount_ as last set and does not count again itself. The box needs exactly one
// highlighted entry, whose text does not begin with "(", on preprinted two-up paper.
void frmTaxPrint::ShowSecondFormChoice() {
  QString first;
  if (RowListView *list = ActiveList()) {
    const QList<int> rows = list->selectedRows();
    if (!rows.isEmpty()) first = list->textAt(rows.last()).left(1);
  }
  const ScreenForm *form = FindScreenForm(selected_);
  const bool type = form && form->secondFormChoice && (Is("W2") || !Box1096());
  chkSecondForm->setVisible(selectedCount_ == 1 && first != QLatin1String("(") && type &&
                            optPreprinted->isChecked() && opt2Up->isChecked());
}

// Also the place where selectedCount_ is renewed. It starts at 0 and stays so for the forms ruled
// out first, which hides the second-form box for them as well.
void frmTaxPrint::ShowBlankFormChoices() {
  selectedCount_ = 0;
  const auto hideBoth = [this] {
    chkTotal->hide();
    chkVoid->hide();
    Untick(chkTotal);
    Untick(chkVoid);
  };
  if ((Is("W2") && !opt2Up->isChecked()) || Box1096() || Is("W3C") || Is("W3") || Is("W2C")) {
    hideBoth();
    return;
  }
  if (RowListView *list = ActiveList()) selectedCount_ = int(list->selectedRows().size());
  const ScreenForm *f = FindScreenForm(selected_);
  if (selectedCount_ == 0 || !f) {
    hideBoth();
  } else if (f->perSheet == 2) {
    // An odd count leaves half a sheet open: 5 returns fill two sheets and one place of a third,
    // while 4 leave nothing over.
    if (selectedCount_ % 2 == 1) {
      if (!chkB2->isChecked()) chkTotal->show();
      chkVoid->setVisible(optPreprinted->isChecked());
    } else {
      chkTotal->hide();
      chkVoid->hide();
    }
  } else {
    // Other forms are counted by threes: 7 returns leave places open and show both boxes, 6 fill
    // two sheets and hide them.
    const bool open = selectedCount_ % 3 != 0;
    chkTotal->setVisible(open);
    chkVoid->setVisible(open);
  }
  // Stands after the branches so that it overrules whichever of them showed the box.
  if (Is("W2G")) chkVoid->hide();
}

// ---- box rules

void frmTaxPrint::chkCopy_Click(QCheckBox *, bool ticked) {
  if (ticked) Untick(chkB2);
}

void frmTaxPrint::chkB_Click(bool ticked) {
  if (ticked) Untick(chkB2);
  // Hidden first and then shown again where a rule asks for it: on a blank-paper W-2, unticking
  // Copy B keeps the box while Copy C is ticked.
  chkPrintInstructions->hide();
  const bool blank = optLaser->isChecked();
  if (ticked && blank) chkPrintInstructions->show();
  if (Is("W2") && blank && (chkB->isChecked() || chkC->isChecked())) chkPrintInstructions->show();
}

void frmTaxPrint::chkC_Click(bool ticked) {
  if (ticked) Untick(chkB2);
  if (Is("W2") && optLaser->isChecked()) chkPrintInstructions->setVisible(chkB->isChecked() || chkC->isChecked());
}

// Ticking a copy unticks this box and this box unticks the copies. It ends there, because the
// rules run by unticking a copy do not tick or untick anything.
void frmTaxPrint::chkB2_Click(bool ticked) {
  if (!ticked) return;
  for (QCheckBox *c : {chkA, chkB, chkC, chk1, chk2, chkTotal}) Untick(c);
  chkTotal->hide();
}

void frmTaxPrint::chkSecondForm_Click(bool ticked) {
  if (!ticked) return;
  Untick(chkVoid);
  Untick(chkTotal);
}

// Together with chkTotal_Click this keeps chkTotal from staying ticked without chkVoid: ticking
// chkTotal ticks chkVoid, and unticking chkVoid unticks chkTotal. chkSecondForm goes with neither.
void frmTaxPrint::chkVoid_Click(bool ticked) {
  if (ticked)
    Untick(chkSecondForm);
  else
    Untick(chkTotal);
}

void frmTaxPrint::chkTotal_Click(bool ticked) {
  if (!ticked) return;
  Untick(chkSecondForm);
  chkVoid->setChecked(true);
}

void frmTaxPrint::chkSSA_Click(bool ticked) {
  if (ticked) {
    for (QCheckBox *c : {chkB, chkC, chkD, chk1, chk2}) Untick(c);
    optLaser->setEnabled(true);
    // Must come before Copy A is ticked, because optLaser_Click unticks Copy A for a W-2. Choosing
    // two-up afterwards does no harm to it, as SetW2LayoutCopies leaves Copy A and chkSSA alone in
    // that layout.
    optLaser->setChecked(true);
    chkA->setEnabled(true);
    chkA->setChecked(true);
    if (Is("W2")) {
      opt2Up->setEnabled(true);
      opt2Up->setChecked(true);
    }
    return;
  }
  if (Is("W2")) EnableLayoutAndCopies(true);
  if (optLaser->isChecked()) Untick(chkA);
  if (Is("W3")) {
    // Everything is switched off first and then the three choices a W-3 has are switched on; in
    // the other order they would be disabled too.
    EnableLayoutAndCopies(false);
    chkA->setEnabled(true);
    optPreprinted->setEnabled(true);
    optLaser->setEnabled(true);
    optPreprinted->setChecked(true);
  }
}

}  // namespace print_ui
