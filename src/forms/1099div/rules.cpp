// The own save rules of the type.
#include "forms/1099div/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099div {

// An amount box's text in cents, as the box reads it (separators allowed,
// an empty box 0).
qint64 Cents(const QString &text) { return qRound64(richconst::LeadingAmount(text) * 100); }


bool QualifiedWithoutOrdinary(const formdata::CheckedDocument &d) {
  return d.Text("txtDividends").trimmed().isEmpty() && !d.Text("txtQualifiedDiv").isEmpty();
}


formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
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
  // The tax withheld (box 4) is withheld from the ordinary dividends.
  return formdata::TaxAboveIncome(d, QStringLiteral("txtFedTax"), kOrdinary);
}

}  // namespace rules1099div

formdata::OwnCheck ownrules::F1099DIV() { return &rules1099div::Own; }
