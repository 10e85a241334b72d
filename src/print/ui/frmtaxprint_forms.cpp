// The print screen's choice of a return type: what each choice sets up
// before any recipient is picked (copies, layouts, paper, SSN question,
// alignment list, 1096 box), then the lists of the chosen payer again.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include "data/ui/rowlistview.h"
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "data/globals.h"
#include "data/ui/writtenfirst.h"
#include "forms/table/table.h"
#include "print/screentotals.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/screenforms.h"

namespace print_ui {

bool frmTaxPrint::Is(const char *code) const { return selected_ == QLatin1String(code); }
bool frmTaxPrint::Box1096() const { return opt1096->isChecked(); }

void frmTaxPrint::SelectForm(const QString &code) {
  if (code.isEmpty() || code == selected_ || !FindScreenForm(code)) return;
  RunFormStep(code);
}

void frmTaxPrint::SelectFormOption(const QString &code, const QString &summarised) {
  ClearCopies();
  if (code == QLatin1String("1096")) {
    ClearW2Options();
    const ScreenForm *linked = FindScreenForm(summarised);
    if (linked && linked->group != FormGroup::W2Family) SelectForm(linked->code);
    return;
  }
  SelectForm(code);
}

void frmTaxPrint::RunFormStep(const QString &code) {
  const ScreenForm *f = FindScreenForm(code);
  if (!f) return;
  // The offsets the form prints at are read (its row made where it has none,
  // every stored offset first pulled into the range its lists offer) before
  // anything shown goes: a screen left on the offsets of the form before
  // would print the new one with them.
  const bool box1096 = f->group != FormGroup::W2Family && Box1096();
  if (!AlignmentReadFirst(box1096 ? QStringLiteral("1096") : f->code, box1096 ? QStringLiteral("1096") : f->displayName)) {
    ShowFormInWork();
    return;
  }
  // The 1096 and Correction boxes stand in the 1099s' frame, which the W-2
  // family's types hide: they leave them unticked, so that neither acts on
  // their lists, figures or runs. The 1096 box is unticked as its click
  // does, which puts back the frames and lists it replaced.
  if (f->group == FormGroup::W2Family) {
    opt1096->setChecked(false);
    const QSignalBlocker quiet(chkCorrected);
    chkCorrected->setChecked(false);
  }
  selected_ = f->code;
  if (f->code == QLatin1String("W2"))
    W2Step();
  else if (f->code == QLatin1String("W2C"))
    W2CStep();
  else if (f->code == QLatin1String("W3"))
    W3Step();
  else if (f->code == QLatin1String("W3C"))
    W3CStep();
  else
    InfoReturnStep(*f);
  if (!f->entry.isEmpty()) cboTaxForm->setCurrentIndex(cboTaxForm->findData(f->code));
  ShowCopyANote();
}

bool frmTaxPrint::AlignmentReadFirst(const QString &name, const QString &form) {
  return richconst::WrittenFirst([&] { return print::MigrateFormAlignment() && print::LoadFormAlignment(name); },
                                 QStringLiteral("Form %1 could not be chosen, as its alignment could not be read").arg(form),
                                 windowTitle());
}

void frmTaxPrint::ShowFormInWork() {
  const QSignalBlocker quiet(cboTaxForm);
  cboTaxForm->setCurrentIndex(cboTaxForm->findData(selected_));
}

// The options of a frame other than the chosen one's are unselected.
void frmTaxPrint::ClearOtherFrames(const QString &keep) {
  const ScreenForm *k = FindScreenForm(keep);
  const ScreenForm *s = FindScreenForm(selected_);
  if (s && k && s->group != k->group) selected_ = keep;
  if (k && k->group != FormGroup::W2Family) fra1099->hide();
}

void frmTaxPrint::ClearW2Options() {
  const ScreenForm *s = FindScreenForm(selected_);
  if (s && s->group == FormGroup::W2Family) selected_.clear();
  fra96Info->hide();
  cboState->hide();
  fra1099->show();
}

void frmTaxPrint::ResetLayoutOptions() {
  if (Is("1099MISC")) {
    opt2Up->setEnabled(true);
    opt3Up->setEnabled(false);
  } else {
    opt2Up->setEnabled(false);
  }
  opt4Horiz->setEnabled(false);
  opt4Vert->setEnabled(false);
  fraYear->hide();
  fraYearW2C->hide();
}

// The layout the type prints in, where the choice is not the user's: three
// forms to a sheet, or the traditional two (which a form alone on its page,
// a transmittal, goes with). A frame greyed for a type shows its own, never
// the type's before.
void frmTaxPrint::ShowOwnLayout(const QString &code) {
  const formtable::Entry *e = formtable::Find(code);
  QRadioButton *own = e && e->sheet.perPage == 3 ? opt3Up : opt2Up;
  if (!own->isChecked()) own->setChecked(true);
}

void frmTaxPrint::EnablePrintChoices(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{opt2Up, opt3Up, opt4Horiz, opt4Vert, chkA, chkB, chkC, chkD, chk1,
                                                     chk2, optPreprinted, optLaser})
    w->setEnabled(on);
}

// The question is asked the way it reads: "Yes" shows only the last four
// digits, and that is where it starts.
void frmTaxPrint::ShowSSNChoice(bool on) {
  optYes->setChecked(true);
  FraSSN->setEnabled(on);
  FraSSN->setVisible(on);
}

void frmTaxPrint::ShowCopyB2(bool on) {
  chkB2->setVisible(on);
  chkB2->setChecked(false);
}

void frmTaxPrint::ShowRecipientLists(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{lstPayees, lstPrinted, lblTopList, lblBottomList}) w->setVisible(on);
}

void frmTaxPrint::EnablePrintFrames(bool on) {
  for (QWidget *w : std::initializer_list<QWidget *>{fra1099, fraFormat, fraPrinting, fraCopy, fraPayees}) w->setEnabled(on);
  // The transmittal figures stand where the lists are.
  fraPayees->setVisible(on && fra96Info->isHidden());
}

void frmTaxPrint::InfoReturnStep(const ScreenForm &f) {
  const bool misc = f.code == QLatin1String("1099MISC");
  lastForm_ = f.code;
  EnablePrintChoices(true);
  if (!misc) ShowCopyB2(false);
  ShowSSNChoice(f.ssnQuestion);
  ClearOtherFrames(f.code);
  ClearW2Options();
  selected_ = f.code;
  if (f.lines != print::LineRange::None) LoadLineList(f.lines);
  chkSSA->hide();
  ResetLayoutOptions();
  if (f.twoUpAtOnce) {
    opt3Up->setEnabled(false);
    opt2Up->setEnabled(true);
    opt2Up->setChecked(true);
  }
  ClearCopies();
  if (!Box1096()) {
    EnableCopiesABCD();
    if (f.copies12) EnableCopies12();
    switch (f.layout) {
      case LayoutChoice::TwoUp:
        opt3Up->setEnabled(false);
        opt2Up->setEnabled(true);
        opt2Up->setChecked(true);
        break;
      case LayoutChoice::ThreeUp:
        opt3Up->setEnabled(true);
        opt3Up->setChecked(true);
        break;
      case LayoutChoice::AlreadyTwoUp:
        break;
    }
    if (f.copyD == CopyD::KeptWith1096) chkD->setEnabled(false);
  }
  if (f.copyD == CopyD::Disabled) chkD->setEnabled(false);
  chkA->setChecked(true);
  // The W-2G keeps the paper chosen before it; on blank paper Copy A,
  // which prints on the red pre-printed form, starts unticked as it does
  // whenever blank paper is chosen.
  if (f.code != QLatin1String("W2G"))
    optPreprinted->setChecked(true);
  else if (optLaser->isChecked())
    chkA->setChecked(false);
  if (misc) ShowCopyB2(false);
  link_ = f.code;
  efileBox_ = f.efiled;
  cboPayer_Click();
  if (f.hideSecondForm) chkSecondForm->hide();
}

void frmTaxPrint::W2Step() {
  lastForm_ = QStringLiteral("W2");
  cboState->hide();
  EnablePrintChoices(true);
  opt1096->setChecked(false);
  fra96Info->hide();
  fraYear->hide();
  fraYearW2C->hide();
  ShowCopyB2(false);
  ShowSSNChoice(false);
  fra1099->hide();
  LoadLineList(print::LineRange::Lines175);
  for (QRadioButton *o : {opt2Up, opt4Horiz, opt4Vert}) o->setEnabled(true);
  ClearCopies();
  EnableCopiesABCD();
  EnableCopies12();
  opt3Up->setEnabled(true);
  opt2Up->setChecked(true);
  chkA->setChecked(true);
  optPreprinted->setChecked(true);
  link_ = QStringLiteral("W2");
  efileBox_ = true;
  cboPayer_Click();
  chkSecondForm->hide();
  chkVoid->hide();
  chkVoid->setChecked(false);
  cmdSelectAll->setText(QStringLiteral("Select All Recipients"));
}

void frmTaxPrint::W2CStep() {
  lastForm_ = QStringLiteral("W2C");
  cboState->hide();
  fraYearW2C->show();
  EnablePrintChoices(true);
  ShowCopyB2(false);
  ShowSSNChoice(false);
  fra1099->hide();
  opt2Up->setChecked(true);
  for (QRadioButton *o : {opt2Up, opt3Up, opt4Horiz, opt4Vert}) o->setEnabled(false);
  ClearCopies();
  fra96Info->hide();
  fraYear->hide();
  opt1096->setChecked(false);
  optPreprinted->setEnabled(true);
  optLaser->setEnabled(false);
  chkA->setChecked(true);
  chkSSA->hide();
  chkSSA->setChecked(false);
  optPreprinted->setChecked(true);
  link_ = QStringLiteral("W2C");
  efileBox_ = false;
  cboPayer_Click();
  chkSecondForm->hide();
  ShowBlankFormChoices();
  EnableLineAlignment(true);
}

void frmTaxPrint::W3Step() {
  ShowCopyB2(false);
  fra1099->hide();
  ResetLayoutOptions();
  opt3Up->setEnabled(false);
  ShowOwnLayout(QStringLiteral("W3"));
  opt1096->setChecked(false);
  ClearCopies();
  EnableCopiesABCD();
  EnableCopies12();
  EnablePrintChoices(false);
  ShowSSNChoice(false);
  fraPrinting->setEnabled(true);
  optPreprinted->setEnabled(true);
  optPreprinted->setChecked(true);
  chkA->setEnabled(true);
  chkA->setChecked(true);
  ShowRecipientLists(true);
  Label2->show();
  cboSort->hide();
  link_ = QStringLiteral("W3");
  efileBox_ = true;
  cboPayer_Click();
  chkSecondForm->hide();
  ShowBlankFormChoices();
  EnableLineAlignment(true);
  fraYear->hide();
  fraYearW2C->hide();
}

void frmTaxPrint::W3CStep() {
  ShowCopyB2(false);
  fra1099->hide();
  ResetLayoutOptions();
  cboState->hide();
  opt3Up->setEnabled(false);
  ShowOwnLayout(QStringLiteral("W3C"));
  opt1096->setChecked(false);
  ClearCopies();
  EnablePrintChoices(false);
  optPreprinted->setEnabled(true);
  optLaser->setEnabled(true);
  chkA->setEnabled(true);
  chkA->setChecked(true);
  chkSSA->hide();
  chkSSA->setEnabled(false);
  chkSSA->setChecked(false);
  optPreprinted->setChecked(true);
  ShowRecipientLists(true);
  Label2->show();
  cboSort->hide();
  link_ = QStringLiteral("W3C");
  efileBox_ = false;
  cboPayer_Click();
  chkSecondForm->hide();
  ShowBlankFormChoices();
  EnableLineAlignment(true);
  ShowSSNChoice(false);
  fraYearW2C->hide();
  fra96Info->hide();
  fraYear->show();
}

void frmTaxPrint::opt1096_Click() {
  const QString link = link_;
  const ScreenForm *linked = FindScreenForm(link);
  if (link.isEmpty() || !linked || linked->group == FormGroup::W2Family) {
    opt1096->setChecked(false);
    return;
  }
  const bool ticked = Box1096();
  if (ticked && !AlignmentReadFirst(QStringLiteral("1096"), QStringLiteral("1096"))) {
    const QSignalBlocker quiet(opt1096);
    opt1096->setChecked(false);
    return;
  }
  cmdSelectAll->setText(QStringLiteral("Select All Recipients"));
  ClearW2Options();
  ClearCopies();
  ResetLayoutOptions();
  opt2Up->setEnabled(false);
  opt3Up->setEnabled(false);
  if (ticked) ShowOwnLayout(QStringLiteral("1096"));
  EnablePrintChoices(false);
  ShowCopyB2(false);
  ShowSSNChoice(false);
  chkA->setEnabled(true);
  chkA->setChecked(true);
  optPreprinted->setEnabled(true);
  optLaser->setEnabled(true);
  optPreprinted->setChecked(true);
  ShowRecipientLists(true);
  Label2->show();
  cboSort->hide();
  for (QWidget *w : std::initializer_list<QWidget *>{cboForm2Alignment, lblLine, lbl2ndForm}) w->hide();
  if (!ticked) {
    fra96Info->hide();
    opt3Up->setEnabled(true);
    ResetLayoutOptions();
    EnablePrintChoices(true);
    const ScreenForm *last = FindScreenForm(lastForm_);
    if (last && last->group != FormGroup::W2Family) InfoReturnStep(*last);
    for (QWidget *w : std::initializer_list<QWidget *>{cboForm2Alignment, lblLine, lbl2ndForm}) w->show();
  }
  chkSecondForm->hide();
  cboPayer_Click();
  ShowBlankFormChoices();
  ShowCopyANote();
}

}  // namespace print_ui
