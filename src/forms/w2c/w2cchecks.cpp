#include "forms/w2c/w2cchecks.h"

#include "forms/table/table.h"
#include "payees/payeechecks.h"
#include "platform/prompt.h"

namespace w2c {

bool FurtherCorrection(const work::ReturnDocument &doc) { return doc.key.persId > 0; }

std::optional<formdata::Refusal> CheckNew(const formdata::ReturnValues &v, PayerId payer, bool further) {
  using formtable::Source;
  const QString title = QStringLiteral("W-2C");
  if (v.SSN.size() != 11)
    return formdata::Refusal{QStringLiteral("Please enter Social Security number."), prompt::Information,
                             Source::Empty, false, title};
  if (!further) {
    const auto known = payees::CountPayeeBySSN(payer, v.SSN);
    if (!known)
      return formdata::Refusal{
          QStringLiteral("The recipient could not be looked up, so the return was not saved. Please try again."),
          prompt::Exclamation, Source::Empty, false, formtable::Find(QStringLiteral("W2C"))->displayName};
    if (*known)
      return formdata::Refusal{QStringLiteral("Social Security number currently in use. Please try another."),
                               prompt::Exclamation, Source::SSN, false, title};
  }
  if (v.FName.isEmpty())
    return formdata::Refusal{QStringLiteral("Please enter employee's first name."), prompt::Information,
                             Source::FName, false, title};
  if (v.LName.isEmpty())
    return formdata::Refusal{QStringLiteral("Please enter employee's last name."), prompt::Information,
                             Source::LName, false, title};
  return std::nullopt;
}

}  // namespace w2c
