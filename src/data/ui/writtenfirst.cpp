/*
 * Runs the step once and, when it answers false, shows one exclamation message built from the
 * caller's words.
 */
#include "data/ui/writtenfirst.h"

#include "data/savefailure.h"
#include "platform/prompt.h"

namespace richconst {

bool WrittenFirst(const std::function<bool()> &step, const QString &failed, const QString &title) {
  const FaultToldBySave told;
  if (step()) return true;
  prompt::msgBox(SaveFailure(failed).text(), prompt::Exclamation, title);
  return false;
}

}  // namespace richconst
