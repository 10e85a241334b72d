// The own save rules of the type.
#include "forms/1099div/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1099div {

namespace {
const formdata::RuleBox kDividends(kOrdinary), kQualified("txtQualifiedDiv"), kTotal("txtTotalGain"),
    k1250("txt1250Gain"), k1202("txt1202Gain"), k28("txt28Percent"), kFedTax("txtFedTax");
}  // namespace

// An amount box's text in cents, as the box reads it (separators allowed,
// an empty box 0).
qint64 Cents(const formdata::CheckedDocument &d, const formdata::RuleBox &box) {
  return qRound64(d.AmountOf(box) * 100);
}


bool QualifiedWithoutOrdinary(const formdata::CheckedDocument &d) {
  return d.Text(kDividends).trimmed().isEmpty() && !d.Text(kQualified).isEmpty();
}


formdata::Refused Own(const formdata::CheckedDocument &d);

formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (QualifiedWithoutOrdinary(d)) return formdata::RefusedAt(kQualifiedMessage, prompt::Critical, kOrdinary);
  const QString total = d.Text(kTotal);
  if (total.isEmpty() && !d.Text(k1250).isEmpty())
    return formdata::RefusedAt(QStringLiteral("Enter an amount in box 2a; Total Capital Gain Distributions.\r\n"
                                              "When entering an amount in box 2b, box 2a cannot be zero."),
                               prompt::Critical, QStringLiteral("txtTotalGain"));
  const qint64 parts = Cents(d, k1250) + Cents(d, k1202) + Cents(d, k28);
  if (parts > Cents(d, kTotal))
    return formdata::RefusedAt(QStringLiteral("Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a."),
                               prompt::Critical);
  // The tax withheld (box 4) is withheld from the ordinary dividends.
  return formdata::TaxAboveIncome(d, kFedTax, kDividends);
}

}  // namespace rules1099div

formdata::OwnCheck ownrules::F1099DIV() { return &rules1099div::Own; }

// Its payer and recipient are named and judged as every type's are.
formdata::PeopleRule ownrules::PeopleF1099DIV() { return {}; }

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099DIV() { return {.amountWords = QStringLiteral("Please enter at least one amount."), .stateWords = QStringLiteral("Please enter State in Box 12 and Payer's State No. in Box 13."), .ownReads = &formdata::NoPartyBox}; }
