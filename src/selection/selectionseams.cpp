/*
 * Keeps one shared hook set; a reset overwrites it in place.
 */
#include "selection/selectionseams.h"

namespace selection {

Hooks &hooks() {
  static Hooks h;
  return h;
}

void ResetHooks() { hooks() = Hooks{}; }

}  // namespace selection
