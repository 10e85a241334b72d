// The print screen's alignment lists: loaded from FormAlignment for the
// chosen type (or the 1096), saved back, and turned into the twips the
// runs hand to the report runners.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "data/globals.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/windows.h"
#include "print/ui/frmtaxprint.h"
#include "print/ui/screenforms.h"

namespace print_ui {

namespace {

// Shows a stored text in a pick-only list: its entry, or none when the
// list does not hold it (the conversion then counts it as zero).
void ShowText(QComboBox *box, const QString &text) { box->setCurrentIndex(box->findText(text)); }

}  // namespace

void frmTaxPrint::LoadLineList(print::LineRange range) {
  const QString current = cboLineUpDown->currentText();
  cboLineUpDown->clear();
  cboLineUpDown->addItems(print::LineEntries(range));
  ShowText(cboLineUpDown, current);
}

QString frmTaxPrint::AlignmentName() const { return Box1096() ? QStringLiteral("1096") : link_; }

void frmTaxPrint::ArrangeSecondFormAlignment() {
  const QList<QWidget *> controls{cboForm2Alignment, lblLine, lbl2ndForm};
  const auto show = [&](bool on) {
    for (QWidget *w : controls) w->setVisible(on);
  };
  // The later forms of the type's sheet: the second of two, the second and
  // third of three; a form alone on its page has none.
  const ScreenForm *form = FindScreenForm(selected_);
  const int perSheet = form ? form->perSheet : 0;
  if (Box1096() || Is("W3C") || Is("W3") || Is("W2C") || perSheet < 2) {
    show(false);
  } else if (Is("W2")) {
    if (opt2Up->isChecked()) {
      show(true);
      lbl2ndForm->setText(QStringLiteral("Second Form Align"));
    } else if (opt3Up->isChecked()) {
      show(true);
      lbl2ndForm->setText(QStringLiteral("2nd & 3rd forms"));
    }
  } else {
    show(true);
    lbl2ndForm->setText(perSheet == 2 ? QStringLiteral("Second Form Align") : QStringLiteral("2nd & 3rd forms"));
  }
}

void frmTaxPrint::LoadFormAlignment() {
  const QString name = AlignmentName();
  if (name.isEmpty()) return;
  const auto texts = print::LoadFormAlignment(name);
  if (!texts) return;
  ShowText(cboLineUpDown, texts->upDown);
  ShowText(cboLeftRight, texts->leftRight);
  ShowText(cboForm2Alignment, texts->secondForm);
}

void frmTaxPrint::AlignmentToTwips() {
  print::AlignmentInput in;
  in.form = selected_;
  in.box1096 = Box1096();
  in.blankPaper = optLaser->isChecked();
  in.twoUpEnabled = opt2Up->isEnabled();
  in.twoUp = opt2Up->isChecked();
  in.threeUp = opt3Up->isChecked();
  in.irsApproval = chkSSA->isChecked();
  in.upDown = cboLineUpDown->currentText();
  in.leftRight = cboLeftRight->currentText();
  in.secondForm = cboForm2Alignment->currentText();
  twips_ = print::AlignmentToTwips(in);
  if (twips_.badUpDown) ShowText(cboLineUpDown, print::kZeroLine);
  if (twips_.badLeftRight) ShowText(cboLeftRight, print::kZeroColumn);
  if (twips_.badSecondForm) ShowText(cboForm2Alignment, print::kZeroLine);
}

void frmTaxPrint::cmdAlign_Click() {
  const QString name = AlignmentName();
  if (!name.isEmpty()) {
    const std::optional<QString> second =
        !cboForm2Alignment->isHidden() ? std::optional<QString>(cboForm2Alignment->currentText()) : std::nullopt;
    (void)print::SaveFormAlignment(name, cboLineUpDown->currentText(), cboLeftRight->currentText(), second);
  }
  AlignmentToTwips();
}

void frmTaxPrint::cmdTestPrint_Click() {
  frmRollOverMsg *w = frmRollOverMsg::Load();
  w->setWindowTitle(QStringLiteral("Test Print Alignment"));
  w->ShowFace(frmRollOverMsg::Face::TestPrint);
  QWidget *frame = dialogs::FrameOf(w);
  // Beside the print screen's options, over none of them, whole on a
  // screen 1024 pixels wide.
  dialogs::PlaceWindow(w, 10100, 700);
  w->cmdClose->setText(QStringLiteral("Close"));
  frame->show();
  frame->raise();
  // The steps stand over the print screen's edge while it is used beside
  // them: each time it is the window in use again, they are put back on top.
  if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, w, [this, frame](QMdiSubWindow *active) {
      // After the area has raised the screen it activated.
      if (active && active == dialogs::FrameOf(this)) QMetaObject::invokeMethod(frame, &QWidget::raise, Qt::QueuedConnection);
    });
}

}  // namespace print_ui
