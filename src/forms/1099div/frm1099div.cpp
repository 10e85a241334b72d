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

const QString kOrdinary = QStringLiteral("txtDividends");
const QString kQualifiedMessage = QStringLiteral("Enter an amount in box 1a; Total Ordinary Dividends.\r\n"
                                                 "When entering an amount in box 1b, box 1a cannot be zero.");

// Qualified dividends (box 1b) are part of the ordinary dividends of box 1a.
bool QualifiedWithoutOrdinary(const formdata::CheckedDocument &d) {
  return d.Text("txtDividends").trimmed().isEmpty() && !d.Text("txtQualifiedDiv").isEmpty();
}

}  // namespace

frm1099DIV::frm1099DIV(QWidget *parent) : ReturnScreen(QStringLiteral("1099DIV"), kFace, parent) {
  TaxNotAboveIncome("txtFedTax", "txtDividends");
  Amount("txtQualifiedDiv")->afterFormat = [this] { QualifiedLeft(); };
}

void frm1099DIV::QualifiedLeft() {
  if (!QualifiedWithoutOrdinary(Checked())) return;
  // The focus moves on once the leave under way is done.
  entryscreen::RefuseLeave(Named(kOrdinary), [this] { Msg(kQualifiedMessage, prompt::Critical); });
}

formdata::Refused frm1099DIV::Own(const formdata::CheckedDocument &d) {
  if (QualifiedWithoutOrdinary(d)) return formdata::RefusedAt(kQualifiedMessage, prompt::Critical, kOrdinary);
  const QString total = d.Text("txtTotalGain");
  if (total.isEmpty() && !d.Text("txt1250Gain").isEmpty())
    return formdata::RefusedAt(QStringLiteral("Enter an amount in box 2a; Total Capital Gain Distributions.\r\n"
                                              "When entering an amount in box 2b, box 2a cannot be zero."),
                               prompt::Critical, QStringLiteral("txtTotalGain"));
  const qint64 parts = Cents(d.Text("txt1250Gain")) + Cents(d.Text("txt1202Gain")) + Cents(d.Text("txt28Percent"));
  if (parts > Cents(total))
    return formdata::RefusedAt(QStringLiteral("Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."),
                               prompt::Critical);
  return std::nullopt;
}

void formscreens::F1099DIV() { entryscreen::RegisterScreen<frm1099DIV>(QStringLiteral("1099DIV")); }
