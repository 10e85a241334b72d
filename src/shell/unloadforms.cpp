/*
 * Gathers the windows first and closes them afterwards, as closing one can change the lists being
 * walked.
 */
#include "shell/unloadforms.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace shell {

namespace {
bool isProgramWindow(const QWidget *w) { return w && w->objectName().startsWith(QLatin1String("frm")); }
}  // namespace

void UnloadFormsExcept(QMdiArea *area, const QStringList &keep) {
  QList<QPointer<QWidget>> doomed;
  if (area) {
    for (QMdiSubWindow *sub : area->subWindowList()) {
      QWidget *inner = sub->widget();
      // The inner widget carries the name, but its frame is what gets closed.
      if (isProgramWindow(inner) && !keep.contains(inner->objectName())) doomed << QPointer<QWidget>(sub);
    }
  }
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (isProgramWindow(w) && !keep.contains(w->objectName())) doomed << QPointer<QWidget>(w);
  }
  // A window that refuses to close (unsaved work it keeps) stays open.
  for (const auto &w : doomed) {
    // The pointer is null if an earlier close already destroyed this window.
    if (w) w->close();
  }
}

}  // namespace shell
