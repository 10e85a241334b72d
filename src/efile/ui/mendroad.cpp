/*
 * Holds the one road all callers share.
 */
#include "efile/ui/mendroad.h"

namespace efile_ui {

// Built on first call; the reference lets installed handlers persist.
MendRoad &mendRoad() {
  static MendRoad road;
  return road;
}

}  // namespace efile_ui
