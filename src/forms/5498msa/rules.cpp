// The own save rules of Form 5498-SA: box 6 marks the kind of account,
// one of HSA, Archer MSA and MA MSA.
#include "forms/formdata/ownrules.h"
#include "platform/prompt.h"

namespace rules5498msa {

formdata::Refused Own(const formdata::CheckedDocument &d) {
  int marked = 0;
  for (const char *kind : {"txtHSA", "txtArcher", "txtChoice"}) marked += d.Text(kind).trimmed().isEmpty() ? 0 : 1;
  if (marked <= 1) return std::nullopt;
  return formdata::RefusedAt(QStringLiteral("Please mark only one of HSA, Archer MSA and MA MSA in Box 6."),
                             prompt::Critical, QStringLiteral("txtHSA"));
}

}  // namespace rules5498msa

formdata::OwnCheck ownrules::F5498MSA() { return &rules5498msa::Own; }
