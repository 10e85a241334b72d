/*
 * Holds the one shared Seams object, built on the first call with a preview that does nothing.
 */
#include "payees/ui/seams.h"

namespace payees_ui {

Seams &seams() {
  static Seams s{
      [](const QString &, const QString &) {},
  };
  return s;
}

}  // namespace payees_ui
