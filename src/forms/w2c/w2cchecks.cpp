/*
 * Refuses a W-2c at the first check that fails, in the order SSN, duplicate SSN, first name, last
 * name, and writes nothing itself.
 */
#include "forms/w2c/w2cchecks.h"

#include "payees/payeechecks.h"
#include "platform/prompt.h"

namespace w2c {

namespace {
const formdata::RuleBox kSsn(formtable::Source::SSN), kFirst(formtable::Source::FName),
    kLast(formtable::Source::LName);
}  // namespace

bool FurtherCorrection(const work::ReturnDocument &doc) { return doc.key.persId > 0; }

formdata::Refused CheckNew(const formdata::CheckedDocument &doc, PayerId payer, bool further) {
  using formtable::Source;
  using formdata::Refusal;
  const QString ssn = doc.Text(kSsn);
  // Eleven characters fit nine digits with two dashes, as in 000-00-0000; nine bare digits or an
  // empty box are refused.
  if (ssn.size() != 11) return Refusal{QStringLiteral("Please enter Social Security number."), prompt::Information};
  // A further correction's employee is already stored with this payer, so his own row would count
  // as a duplicate.
  if (!further) {
    const auto known = payees::CountPayeeBySSN(payer, ssn);
    // An empty result is a failed lookup, not a count of zero, and must be ruled out before the
    // count is read.
    if (!known)
      return Refusal{
          QStringLiteral("The recipient could not be looked up, so the return was not saved. Please try again."),
          prompt::Exclamation};
    if (*known)
      return Refusal{QStringLiteral("Social Security number currently in use. Please try another."),
                     prompt::Exclamation, Source::SSN};
  }
  if (doc.Text(kFirst).isEmpty())
    return Refusal{QStringLiteral("Please enter employee's first name."), prompt::Information, Source::FName};
  if (doc.Text(kLast).isEmpty())
    return Refusal{QStringLiteral("Please enter employee's last name."), prompt::Information, Source::LName};
  return std::nullopt;
}

}  // namespace w2c
