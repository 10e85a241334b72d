#include "forms/w2c/w2cchecks.h"

#include "payees/payeechecks.h"
#include "platform/prompt.h"

namespace w2c {

bool FurtherCorrection(const work::ReturnDocument &doc) { return doc.key.persId > 0; }

formdata::Refused CheckNew(const formdata::CheckedDocument &doc, PayerId payer, bool further) {
  using formtable::Source;
  using formdata::Refusal;
  const QString ssn = doc.TextOf(Source::SSN);
  if (ssn.size() != 11) return Refusal{QStringLiteral("Please enter Social Security number."), prompt::Information};
  if (!further) {
    const auto known = payees::CountPayeeBySSN(payer, ssn);
    if (!known)
      return Refusal{
          QStringLiteral("The recipient could not be looked up, so the return was not saved. Please try again."),
          prompt::Exclamation};
    if (*known)
      return Refusal{QStringLiteral("Social Security number currently in use. Please try another."),
                     prompt::Exclamation, Source::SSN};
  }
  if (doc.TextOf(Source::FName).isEmpty())
    return Refusal{QStringLiteral("Please enter employee's first name."), prompt::Information, Source::FName};
  if (doc.TextOf(Source::LName).isEmpty())
    return Refusal{QStringLiteral("Please enter employee's last name."), prompt::Information, Source::LName};
  return std::nullopt;
}

}  // namespace w2c
