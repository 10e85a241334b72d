/*
 * Hands out one shared table of hooks, built at the first call.
 */
#include "dialogs/seams.h"

#include <QWidget>

namespace dialogs {

Seams &seams() {
  static Seams s{
      [] {},
      {},
      [](const QString &) {},
      [](QWidget *w) { w->show(); },
  };
  return s;
}

}  // namespace dialogs
