// The print screen's transmittal figures (the W-3 and the 1096 of the
// chosen type, by filing method) and its per-payer year and state lists.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include "data/ui/rowlistview.h"
#include <QPushButton>

#include "data/statements.h"
#include "data/globals.h"
#include "data/keys.h"
#include "dialogs/windows.h"
#include "print/printchoices.h"
#include "print/screentotals.h"
#include "print/ui/frmtaxprint.h"

namespace print_ui {

namespace {

// Replaces the entries, so a refill never lists a value twice, but the choice made before is not
// kept.
void Fill(QComboBox *box, const QStringList &values) {
  box->clear();
  box->addItems(values);
}

}  // namespace

// The lists are arranged first, then one kind of transmittal is shown. For the W-3 and the 1096
// the state list is shown or hidden before the figures, because PlaceFigureMessage ends the
// message above that list when it is visible.
void frmTaxPrint::ShowFigures() {
  const bool w3 = Is("W3") && !Box1096(), f1096 = Box1096() && !Is("W3");
  ArrangeLists(w3 || f1096);
  if (w3) {
    FillW3States();
    // With fewer than two entries there is nothing to choose, so the list and its label stay
    // hidden.
    const bool states = cboState->count() >= 2;
    cboState->setVisible(states);
    lblState->setVisible(states);
    ShowTransmittalFigures(true);
    LayoutTotals(true);
  }
  if (f1096) {
    lblState->hide();
    cboState->hide();
    if (chkCorrected->isChecked())
      Display96Corrected();
    else
      ShowTransmittalFigures(false);
  }
  if (Is("W3C") && !Box1096()) {
    FillW3CYears();
    FillW3CStates();
    cboState3C->setVisible(cboState3C->count() >= 3);
    fraYear->show();
    fraPayees->hide();
  } else {
    fraYear->hide();
  }
}

// Under the figures only the lower list remains, and only if it has entries. Whether the lists
// show is read from lstPrinted's own hidden flag, before this method changes it.
void frmTaxPrint::ArrangeLists(bool underFigures) {
  // The lists were shown or hidden for the payer's returns before.
  const bool lists = !lstPrinted->isHidden();
  for (QWidget *w : std::initializer_list<QWidget *>{lblTopList, lstPayees})
    w->setVisible(!underFigures && lists);
  for (QWidget *w : std::initializer_list<QWidget *>{lblMove, cmdDown, cmdUp, cmdSelectAll}) w->setVisible(!underFigures);
  // The figures' frame ends at 6160 twips; the list stands below it.
  const int label = underFigures ? 3940 : 3140, top = underFigures ? 4180 : 3380, height = underFigures ? 1200 : 2000;
  // Both placings end at the same height: 4180 + 1200 and 3380 + 2000 are each 5380 twips. A
  // change to one number needs its partner changed too.
  lblBottomList->move(lblBottomList->x(), dialogs::TwipsToPixels(label));
  lstPrinted->setGeometry(lstPrinted->x(), dialogs::TwipsToPixels(top), lstPrinted->width(),
                          dialogs::TwipsToPixels(height));
  if (underFigures) {
    const bool any = lstPrinted->count() > 0;
    fraPayees->setVisible(any);
    lblBottomList->setVisible(any);
    lstPrinted->setVisible(any);
  }
}

// The three figures, or the message in their place and no View or Print
// without them.
void frmTaxPrint::ShowFigureBoxes(const print::TransmittalFigures &figures, const QString &missing) {
  // Kept for ShowTransmittalFigures, which shows or hides the printed count by it after this call.
  transmittalFound_ = figures.found;
  lblMessage->setVisible(!figures.found);
  if (!figures.found) lblMessage->setText(missing);
  // The boxes are found by object name, each caption by the same name with "Caption" added.
  // Renaming a widget therefore drops it from this loop without an error, since a name not found
  // is skipped.
  for (const char *name : {"txtCount", "txtAmt", "txtFedTax", "txtPrinted"})
    for (QWidget *w : {fra96Info->findChild<QWidget *>(QLatin1String(name)),
                       fra96Info->findChild<QWidget *>(QLatin1String(name) + QStringLiteral("Caption"))})
      if (w) w->setVisible(figures.found);
  cmdPrint->setEnabled(figures.found);
  cmdPreview->setEnabled(figures.found);
  // Written even when the boxes are hidden, so that they do not keep another payer's figures. The
  // printed count is left to the caller.
  txtCount->setText(figures.count);
  txtAmt->setText(print::CurrencyText(figures.amount));
  txtFedTax->setText(print::CurrencyText(figures.fedTax));
}

// Why the payer's W-3 of the method has nothing to print.
QString frmTaxPrint::W3Missing() const {
  // No answer from WhyNoW3 is treated as NotBuilt, which leaves the switch and gets the general
  // message at the end.
  switch (print::WhyNoW3(payer_, filing_).value_or(print::NoW3::NotBuilt)) {
    case print::NoW3::NoW2s: return QStringLiteral("This payer keeps no W-2 to total on a W-3.");
    case print::NoW3::AllEfiled:
      return QStringLiteral("This payer's W-2s were e-filed: no paper W-3 is kept for them. Choose E-File or All as "
                            "the filing method to print the W-3 of the e-filed W-2s.");
    case print::NoW3::NoneEfiled:
      return QStringLiteral("None of this payer's W-2s was e-filed. Choose Paper or All as the filing method.");
    case print::NoW3::NotBuilt: break;
  }
  return QStringLiteral("No tax information for this payer!");
}

// Does nothing until both a form and a payer are chosen. The filing method in filing_ decides
// which returns the figures cover.
void frmTaxPrint::ShowTransmittalFigures(bool w3) {
  if (selected_.isEmpty() || payer_ == 0) return;
  const auto figures = w3 ? print::FiguresW3(payer_, filing_)
                          : print::Figures1096(payer_, selected_, filing_);
  const QString caption = w3 ? QStringLiteral("W3 Information") : QStringLiteral("1096 Information");
  if (figures) {
    ShowFigureBoxes(*figures, w3 ? W3Missing()
                                 : QStringLiteral("No tax information for this payer!\r\nPlease select a proper tax "
                                                  "form in order to display 1096 tax."));
    txtPrinted->setText(QString::number(figures->printed));
  }
  fra96Info->setTitle(caption);
  fra96Info->show();
  fra96Info->raise();
  if (!w3) {
    // Display96Corrected hides the printed count and its caption; on the way back to the plain
    // 1096 they are shown again here, if there are figures.
    lblPrintedCaption->setVisible(transmittalFound_);
    txtPrinted->setVisible(transmittalFound_);
    LayoutTotals(efileBox_);
  } else if (efileBox_) {
    LayoutTotals(true);
  }
  // Comes after the layout, because the message takes its place from the caption that LayoutTotals
  // moves.
  PlaceFigureMessage();
}

void frmTaxPrint::Display96Corrected() {
  if (selected_.isEmpty() || payer_ == 0) return;
  const auto figures = print::CorrectedFigures1096(payer_, selected_);
  ShowFigureBoxes(figures.value_or(print::TransmittalFigures{}),
                  QStringLiteral("No 1096 corrected tax information for this payer!"));
  fra96Info->setTitle(QStringLiteral("1096 Corrected Info"));
  fra96Info->show();
  fra96Info->raise();
  // Must follow ShowFigureBoxes, which shows txtPrinted along with the other figures.
  lblPrintedCaption->hide();
  txtPrinted->hide();
  if (!efileBox_) LayoutTotals(false);
  PlaceFigureMessage();
}

// The message of a transmittal without figures stands in the frame where
// its figures would, below the method list, clear of every caption.
void frmTaxPrint::PlaceFigureMessage() {
  if (lblMessage->isHidden() || fra96Info->isHidden()) return;
  const QWidget *first = fra96Info->findChild<QWidget *>(QStringLiteral("txtCountCaption"));
  const int inset = dialogs::TwipsToPixels(120);
  // Widgets inside the frame are placed relative to it, while the message is placed beside the
  // frame, so the frame's y is added. The fallback of 890 twips is the caption's place with the
  // method list on top.
  const int top = fra96Info->y() + (first ? first->y() : dialogs::TwipsToPixels(890));
  // isVisibleTo asks whether the list would show once this window does, so the answer is also
  // right before the window is on screen.
  const int bottom = cboState->isVisibleTo(this) ? fra96Info->y() + lblState->y() : fra96Info->geometry().bottom();
  // With top 160, bottom 300 and an inset of 8 the height is 132; the lower bound of 0 covers a
  // frame too short for the message.
  lblMessage->setGeometry(fra96Info->x() + inset, top, fra96Info->width() - 2 * inset, std::max(0, bottom - top - inset));
  lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMessage->raise();
}

// The method list on top of the figures, or out of sight below them for
// the types the program does not e-file.
void frmTaxPrint::LayoutTotals(bool methodOnTop) {
  // Two heights for each widget, in twips within the frame: top with the method list above the
  // figures, hidden with it out of sight.
  struct Place {
    QWidget *w;
    int top, hidden;
  };
  const Place places[] = {
      {lblMethod, 240, 3520},
      {cboMethod, 450, 3470},
      {fra96Info->findChild<QLabel *>(QStringLiteral("txtCountCaption")), 890, 240},
      {txtCount, 1080, 430},
      {fra96Info->findChild<QLabel *>(QStringLiteral("txtAmtCaption")), 1520, 890},
      {txtAmt, 1720, 1080},
      {fra96Info->findChild<QLabel *>(QStringLiteral("txtFedTaxCaption")), 2170, 1520},
      {txtFedTax, 2370, 1720},
      {lblPrintedCaption, 2820, 2170},
      {txtPrinted, 3020, 2370},
      {lblState, 3520, 3070},
      {cboState, 3470, 3020},
  };
  // The shorter frame is what hides the method list: at 3400 twips it ends above cboMethod, which
  // then stands at 3470. A greater height would bring the list back into view below the figures.
  fra96Info->resize(fra96Info->width(), dialogs::TwipsToPixels(methodOnTop ? 3860 : 3400));
  // Only the height changes, each widget keeping its x; a caption not found by name is passed
  // over.
  for (const Place &p : places)
    if (p.w) p.w->move(p.w->x(), dialogs::TwipsToPixels(methodOnTop ? p.top : p.hidden));
}

// Cleared before the payer is tested, so that without a payer no years of the last one remain to
// be chosen.
void frmTaxPrint::FillW2CYears() {
  cboYearW2C->clear();
  if (payer_ == 0) return;
  Fill(cboYearW2C, print::W2cYears(payer_));
}

void frmTaxPrint::FillW3CYears() {
  cboYear->clear();
  if (payer_ == 0) return;
  Fill(cboYear, print::W3cYears(payer_));
}

void frmTaxPrint::FillW3States() {
  if (payer_ == 0) return;
  Fill(cboState, print::W3States(payer_));
}

void frmTaxPrint::FillW3CStates() {
  if (payer_ == 0) return;
  Fill(cboState3C, print::W3cStates(payer_));
}

}  // namespace print_ui
