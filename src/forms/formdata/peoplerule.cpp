#include "forms/formdata/peoplerule.h"

#include <vector>

#include "data/richconst.h"
#include "forms/formdata/ownrules.h"
#include "forms/table/entries.h"
#include "payees/nameplacing.h"
#include "platform/prompt.h"

namespace formdata {

namespace {

using S = formtable::Source;
const RuleBox kTin(S::SSN), kFirst(S::FName), kLast(S::LName), kName2(S::Name2), kStreet(S::Address),
    kCityLine(S::CSZ), kPayer(S::Payer);

const QString kAppliedFor = QStringLiteral("APPLIED FOR");

// The recipient is named, by his names as the return carries them: a
// business in the last-name box alone is named on the second name line of
// a form that shows one.
bool Named(const CheckedDocument &doc) {
  static const FoundInForm<bool> shows;
  const payees::ReturnNames names =
      payees::PlacedNames(shows.ValueIn(doc.Form(), payees::ShowsName2), doc.Text(kTin),
                          {doc.Text(kFirst), doc.Text(kLast), doc.Text(kName2)});
  return !names.name2.isEmpty() || (!names.first.isEmpty() && !names.last.isEmpty());
}

QStringList Lines(const QString &party, std::initializer_list<const char *> what) {
  QStringList lines;
  for (const char *w : what) lines << QStringLiteral("- %1 %2 is required.").arg(party, QLatin1String(w));
  return lines;
}

}  // namespace

const PeopleRule &PeopleRuleOf(const QString &code) {
  static const PeopleRule shared;
  const TypeRules *rules = RulesOfType(code);
  return rules ? rules->people : shared;
}

Refused PeopleRefused(const CheckedDocument &doc, bool hasAmount) {
  return PeopleRefused(doc, PeopleRuleOf(doc.Form().code), hasAmount);
}

Refused PeopleRefused(const CheckedDocument &doc, const PeopleRule &rule, bool hasAmount) {
  if (!rule.asks) return std::nullopt;
  return rule.check ? rule.check(doc, rule, hasAmount) : NamedPeople(doc, rule, hasAmount);
}

Refused TinRefused(const QString &tin) {
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) return Refusal::InvalidSsn();
  // An SSN a digit short ("499-88-776") is as long as an EIN; it is left to
  // the completeness checks to be told as short, not refused as an EIN.
  const bool ssnLaidOut = tin.size() > 3 && tin.at(3) == u'-';
  if (tin.size() == 10 && !ssnLaidOut && !richconst::IsValidEINPrefix(tin)) {
    Refusal r(QStringLiteral("Please enter a valid EIN."), prompt::Critical);
    r.title = QStringLiteral("Invalid EIN");
    return r;
  }
  return std::nullopt;
}

bool TinWhole(const CheckedDocument &doc) { return doc.Text(kTin).size() == (doc.Doc().tinIsSsn ? 11 : 10); }

Refusal Required(const CheckedDocument &doc, const PeopleRule &rule, bool payerMissing, bool tinWhole,
                 bool hasAmount) {
  QStringList lines;
  if (payerMissing)
    lines += Lines(rule.payerWord, {"name", "address 1", "city", "State", "ZIP", "phone", "Federal identification number"});
  // What the recipient lacks: a TIN that is whole is not asked for, nor a
  // name or an address he has; lacking none of them, every line is given.
  const char *street = rule.recipientAddressOne ? "address 1" : "address";
  std::vector<const char *> missing;
  if (!tinWhole) missing.push_back("identification number");
  if (!Named(doc)) missing.push_back("name");
  if (doc.Text(kStreet).isEmpty()) missing.push_back(street);
  if (doc.Text(kCityLine).isEmpty()) missing.insert(missing.end(), {"city", "State", "ZIP"});
  if (missing.empty()) missing = {"identification number", "name", street, "city", "State", "ZIP"};
  for (const char *w : missing) lines << QStringLiteral("- %1 %2 is required.").arg(rule.recipientWord, QLatin1String(w));
  lines += rule.before;
  if (!hasAmount) lines += rule.noAmount;
  lines += rule.after;
  return Refusal(lines.join(QStringLiteral("\r\n")), prompt::Critical);
}

bool RequiredReads(const formtable::Box &box) {
  return IsOneOf(box, {&kTin, &kFirst, &kLast, &kName2, &kStreet, &kCityLine});
}

Refused NamedPeople(const CheckedDocument &doc, const PeopleRule &rule, bool hasAmount) {
  const QString tin = doc.Text(kTin);
  if (tin != kAppliedFor)
    if (Refused refused = TinRefused(tin)) return refused;
  const bool whole = TinWhole(doc);
  if (whole && Named(doc) && !doc.Text(kStreet).isEmpty() && !doc.Text(kCityLine).isEmpty()) return std::nullopt;
  return Required(doc, rule, doc.Text(kPayer).isEmpty(), whole, hasAmount);
}

}  // namespace formdata
