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
#include "print/screentotals.h"
#include "print/ui/frmtaxprint.h"

namespace print_ui {

namespace {

// Distinct values of a query, after an empty first entry, in order; the
// first of equal values (letter case ignored) stays.
QStringList Distinct(const QStringList &queries, PayerId payer) {
  QStringList values{QString()};
  for (const QString &q : queries) {
    Recordset rows;
    if (!db().OpenSnap(rows, q, {payer})) continue;
    for (; !rows->eof(); rows->moveNext()) {
      const QString v = rows->value(0).isNull() ? QString() : rows->value(0).toString();
      bool seen = false;
      for (const QString &have : values) seen = seen || have.compare(v, Qt::CaseInsensitive) == 0;
      if (!seen) values << v;
    }
    db().CloseSnap(rows);
  }
  return values;
}

void Fill(QComboBox *box, const QStringList &values) {
  box->clear();
  box->addItems(values);
}

}  // namespace

void frmTaxPrint::ShowFigures() {
  const bool w3 = Is("W3") && !Box1096(), f1096 = Box1096() && !Is("W3");
  ArrangeLists(w3 || f1096);
  if (w3) {
    FillW3States();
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

void frmTaxPrint::ArrangeLists(bool underFigures) {
  // The lists were shown or hidden for the payer's returns before.
  const bool lists = !lstPrinted->isHidden();
  for (QWidget *w : std::initializer_list<QWidget *>{lblTopList, lstPayees})
    w->setVisible(!underFigures && lists);
  for (QWidget *w : std::initializer_list<QWidget *>{lblMove, cmdDown, cmdUp, cmdSelectAll}) w->setVisible(!underFigures);
  // The figures' frame ends at 6160 twips; the list stands below it.
  const int label = underFigures ? 3940 : 3140, top = underFigures ? 4180 : 3380, height = underFigures ? 1200 : 2000;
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

// The three figures, or the message and no View or Print without them.
void frmTaxPrint::ShowFigureBoxes(const print::TransmittalFigures &figures, const QString &missing) {
  transmittalFound_ = figures.found;
  lblMessage->setVisible(!figures.found);
  if (!figures.found) lblMessage->setText(missing);
  cmdPrint->setEnabled(figures.found);
  cmdPreview->setEnabled(figures.found);
  txtCount->setText(figures.count);
  txtAmt->setText(print::CurrencyText(figures.amount));
  txtFedTax->setText(print::CurrencyText(figures.fedTax));
}

void frmTaxPrint::ShowTransmittalFigures(bool w3) {
  if (selected_.isEmpty() || payer_ == 0) return;
  const auto figures = w3 ? print::FiguresW3(payer_, filing_)
                          : print::Figures1096(payer_, selected_, filing_);
  const QString caption = w3 ? QStringLiteral("W3 Information") : QStringLiteral("1096 Information");
  if (figures) {
    ShowFigureBoxes(*figures, w3 ? QStringLiteral("No tax information for this payer!")
                                 : QStringLiteral("No tax information for this payer!\r\nPlease select a proper tax "
                                                  "form in order to display 1096 tax."));
    txtPrinted->setText(QString::number(figures->printed));
  }
  fra96Info->setTitle(caption);
  fra96Info->show();
  fra96Info->raise();
  if (!w3) {
    lblPrintedCaption->show();
    txtPrinted->show();
    LayoutTotals(efileBox_);
  } else if (efileBox_) {
    LayoutTotals(true);
  }
}

void frmTaxPrint::Display96Corrected() {
  if (selected_.isEmpty() || payer_ == 0) return;
  const auto figures = print::CorrectedFigures1096(payer_, selected_);
  ShowFigureBoxes(figures.value_or(print::TransmittalFigures{}),
                  QStringLiteral("No 1096 corrected tax information for this payer!"));
  fra96Info->setTitle(QStringLiteral("1096 Corrected Info"));
  fra96Info->show();
  fra96Info->raise();
  lblPrintedCaption->hide();
  txtPrinted->hide();
  if (!efileBox_) LayoutTotals(false);
}

// The method list on top of the figures, or out of sight below them for
// the types the program does not e-file.
void frmTaxPrint::LayoutTotals(bool methodOnTop) {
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
  fra96Info->resize(fra96Info->width(), dialogs::TwipsToPixels(methodOnTop ? 3860 : 3400));
  for (const Place &p : places)
    if (p.w) p.w->move(p.w->x(), dialogs::TwipsToPixels(methodOnTop ? p.top : p.hidden));
}

void frmTaxPrint::FillW2CYears() {
  cboYearW2C->clear();
  if (payer_ == 0) return;
  Fill(cboYearW2C, Distinct({QStringLiteral("SELECT YR_CORR FROM W2C WHERE COMPFEDID = ? ORDER BY YR_CORR")}, payer_));
}

void frmTaxPrint::FillW3CYears() {
  cboYear->clear();
  if (payer_ == 0) return;
  QStringList years{QString()};
  Recordset rows;
  if (db().OpenSnap(rows, QStringLiteral("SELECT YR_CORR FROM W3C WHERE COMPFEDID = ? ORDER BY YR_CORR"), {payer_})) {
    for (; !rows->eof(); rows->moveNext()) years << rows->value(0).toString();
    db().CloseSnap(rows);
  }
  Fill(cboYear, years);
}

void frmTaxPrint::FillW3States() {
  if (payer_ == 0) return;
  Fill(cboState, Distinct({QStringLiteral("SELECT DISTINCT STATE_LN1 FROM W2 WHERE COMPFEDID = ? ORDER BY STATE_LN1"),
                           QStringLiteral("SELECT DISTINCT STATE_LN2 FROM W2 WHERE COMPFEDID = ? ORDER BY STATE_LN2")},
                          payer_));
}

void frmTaxPrint::FillW3CStates() {
  if (payer_ == 0) return;
  Fill(cboState3C, Distinct({QStringLiteral("SELECT StateID.State FROM StateID INNER JOIN W3C ON StateID.Comp_ID = "
                                            "W3C.E_FEDIDNO WHERE W3C.COMPFEDID = ? ORDER BY State")},
                            payer_));
}

}  // namespace print_ui
