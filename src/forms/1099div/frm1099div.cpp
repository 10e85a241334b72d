#include "forms/1099div/frm1099div.h"

#include <QtMath>

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

const ReturnScreen::Face kFace{
    .stateMessage = QStringLiteral("Please enter State in Box 12 and Payer's State No. in Box 13."),
    .amountMessage = QStringLiteral("Please enter at least one amount."),
};

// An amount box's text in cents, as the box reads it (separators allowed,
// an empty box 0).
qint64 Cents(const QString &text) { return qRound64(entryscreen::AmountOf(text) * 100); }

}  // namespace

frm1099DIV::frm1099DIV(QWidget *parent) : ReturnScreen(QStringLiteral("1099DIV"), kFace, parent) {
  TaxNotAboveIncome("txtFedTax", "txtDividends");
  Amount("txtQualifiedDiv")->afterFormat = [this] { QualifiedWithoutOrdinary(true); };
}

bool frm1099DIV::QualifiedWithoutOrdinary(bool leaving) {
  if (!Text("txtDividends").trimmed().isEmpty() || Text("txtQualifiedDiv").isEmpty()) return false;
  const auto tell = [this] {
    Msg(QStringLiteral("Enter an amount in box 1a; Total Ordinary Dividends.\r\n"
                       "When entering an amount in box 1b, box 1a cannot be zero."),
        prompt::Critical);
  };
  QLineEdit *ordinary = Named(QStringLiteral("txtDividends"));
  if (leaving) {
    // The focus moves on once the leave under way is done.
    entryscreen::RefuseLeave(ordinary, tell);
  } else {
    tell();
    ordinary->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

bool frm1099DIV::VerifyOwn() {
  if (QualifiedWithoutOrdinary(false)) return false;
  const QString total = Text("txtTotalGain");
  if (total.isEmpty() && !Text("txt1250Gain").isEmpty()) {
    Msg(QStringLiteral("Enter an amount in box 2a; Total Capital Gain Distributions.\r\n"
                       "When entering an amount in box 2b, box 2a cannot be zero."),
        prompt::Critical);
    Named(QStringLiteral("txtTotalGain"))->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const qint64 parts = Cents(Text("txt1250Gain")) + Cents(Text("txt1202Gain")) + Cents(Text("txt28Percent"));
  if (parts > Cents(total)) {
    Msg(QStringLiteral("Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."), prompt::Critical);
    return false;
  }
  return true;
}

void formscreens::F1099DIV() { entryscreen::RegisterScreen<frm1099DIV>(QStringLiteral("1099DIV")); }
