/*
 * Gives every caller the same Hooks object, made at first use.
 */
#include "efile/ui/efileui.h"

namespace efile_ui {

Hooks &hooks() {
  static Hooks h;
  return h;
}

}  // namespace efile_ui
