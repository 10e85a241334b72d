// The own save rules of the type.
#include "forms/1099r/rules.h"

#include <algorithm>

#include "data/richconst.h"
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099r {

namespace {
bool Filled(const QString &text) { return !text.trimmed().isEmpty(); }

const formdata::RuleBox kPercent("txt9aPercent"), kGross("txtGrossDist"), kTaxable("txt2a"), kCode("txt7"),
    kNotDetermined("txt2b_1"), kTotal("txt2b_2"), kYear("txtDate"), kIra("txtIRA");
// The box of the VOID column, found once for each form.
const formdata::FoundInForm<qsizetype> kVoidBox;

}  // namespace

// HoldsData of the document.
bool DocumentHoldsData(const formdata::CheckedDocument &d) {
  const qsizetype voidAt = kVoidBox.ValueIn(
      d.Form(), [](const formtable::Entry &form) { return formdata::CheckedDocument::PlaceOfColumn(form, u"VOID"); });
  return d.AnyEntered() && d.TextAt(voidAt).isEmpty();
}

bool HoldsData(const formtable::Entry &form, const formdata::ReturnValues &v) {
  return formdata::HasEntry(form, v) && v.Box(QStringLiteral("VOID")).isEmpty();
}

bool YearRefused(const QString &year) {
  const bool digits = std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  return !year.isEmpty() && !(year.size() == 4 && digits && year.toInt() <= 2014);
}

formdata::Refused PercentRefused(const formdata::CheckedDocument &d) {
  const QString text = d.Text(kPercent);
  if (text.isEmpty()) return std::nullopt;
  bool number = false;
  const double value = text.toDouble(&number);
  if (number && ((d.Text(kGross).isEmpty() && d.Text(kTaxable).isEmpty()) || value <= 100)) return std::nullopt;
  return formdata::RefusedAt(QStringLiteral("Please enter correct percentage."), prompt::Exclamation,
                             QStringLiteral("txt9aPercent"));
}

formdata::Refused Own(const formdata::CheckedDocument &d);

// Box 9a first, as the screen's Save judges its boxes before the rules
// between them; then boxes 1, 2a, 2b and 7, and the year of box 11.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (formdata::Refused refused = PercentRefused(d)) return refused;
  const bool hasAmount = DocumentHoldsData(d);
  const QString gross = d.Text(kGross), taxable = d.Text(kTaxable), code = d.Text(kCode);
  const bool notDetermined = !d.Text(kNotDetermined).isEmpty(), total = !d.Text(kTotal).isEmpty();
  const auto refuse = [](const QString &text) { return formdata::RefusedAt(text, prompt::Critical); };
  if (!Filled(gross) && hasAmount)
    return refuse(QStringLiteral("- Gross Distribution Box 1 is required.\r\n- Please enter at least one Amount.\r\n") +
                  kTwoA + QStringLiteral("\r\n") + kTwoB + QStringLiteral("\r\n") + kSeven);
  if (Filled(gross) && Filled(code) && !Filled(taxable) && !notDetermined && !total)
    return refuse(QStringLiteral("You did not enter a Taxable amount box 2a.\r\n"
                                 "Please check the Taxable amount not determined box 2b."));
  if (Filled(gross) && !Filled(taxable) && !notDetermined)
    return refuse(QStringLiteral("- You did not enter a Taxable Amount box 2a.\r\n"
                                 "- Please check the Taxable amount not determined box 2b.\r\n"
                                 " - Distribution Code box 7 is required.\r\n"));
  if (!Filled(code) && hasAmount) return refuse(QStringLiteral("Distribution code box 7 is required."));
  if (YearRefused(d.Text(kYear))) return formdata::RefusedAt(kYearMessage, prompt::Critical, QStringLiteral("txtDate"));
  if (notDetermined && d.Text(kIra).isEmpty() && d.AmountOf(kTaxable) != 0)
    return refuse(QStringLiteral("When the Taxable amount not determined box (2b) is checked \r\n"
                                 "and the IRA/SEP/SIMPLE box is not checked, the Taxable Amount in box (2a) must be "
                                 "zero."));
  return std::nullopt;
}

}  // namespace rules1099r

formdata::OwnCheck ownrules::F1099R() { return &rules1099r::Own; }

// Every list of required data asks for boxes 2a, 2b and 7 too, and box 1
// while the return holds no amount.
formdata::PeopleRule ownrules::PeopleF1099R() {
  formdata::PeopleRule rule;
  rule.noAmount = {QStringLiteral("- Gross Distribution box 1 is required."),
                   QStringLiteral("- Please enter at least one Amount.")};
  rule.after = {rules1099r::kTwoA, rules1099r::kTwoB, rules1099r::kSeven};
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its own rules read: its
// amounts, dates and marks, no box of its payer or recipient
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099R() {
  // What the return holds counts as its amount only while it is not void.
  return {.amountWords = QStringLiteral(" - Gross Distribution box 1 is required.\r\n"
        "- Please enter at least one Amount.\r\n"
        "- You did not enter a Taxable Amount box 2a.\r\n"
        "  Please check the Taxable amount not determined box 2b.\r\n"
        " - Distribution Code box 7 is required.\r\n"), .stateWords = QStringLiteral("Please select State and enter Payer's State No. in Box 13."),
          .holdsAmount = &rules1099r::DocumentHoldsData,
          .ownReads = &formdata::NoPartyBox};
}
