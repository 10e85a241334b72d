// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1098e {

formdata::Refused Own(const formdata::CheckedDocument &d);

// The borrower is an individual: a TIN in EIN form is refused.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (d.Doc().tinIsSsn) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please check borrower's SSN."), prompt::Information,
                           formtable::Source::SSN};
}

}  // namespace rules1098e

formdata::OwnCheck ownrules::F1098E() { return &rules1098e::Own; }
