// The own save rules of Form 1099-SA: box 5 marks the kind of account,
// one of HSA, Archer MSA and MA MSA. The screen clears the other marks as
// one is given; a return that holds two (as a workbook may give them) is
// refused, as the 5498-SA's box 6 is.
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules1099msa {

formdata::Refused Own(const formdata::CheckedDocument &d) {
  int marked = 0;
  for (const char *kind : {"txtHSA", "txtArcher", "txtChoice"}) marked += d.Text(kind).trimmed().isEmpty() ? 0 : 1;
  if (marked <= 1) return std::nullopt;
  return formdata::RefusedAt(QStringLiteral("Please mark only one of HSA, Archer MSA and MA MSA in Box 5."),
                             prompt::Critical, QStringLiteral("txtHSA"));
}

}  // namespace rules1099msa

formdata::OwnCheck ownrules::F1099MSA() { return &rules1099msa::Own; }
