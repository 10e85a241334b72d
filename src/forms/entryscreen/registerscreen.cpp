/*
 * Wraps a screen in an MDI subwindow and ties the two lifetimes together.
 */
#include "forms/entryscreen/registerscreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/entryscreen/entryscreen.h"

namespace entryscreen {

FormScreen *OpenInArea(EntryScreen *screen, QMdiArea *area) {
  screen->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow *frame = area->addSubWindow(screen);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  // Deleting a child widget leaves its parent alive, so without this an empty frame would remain.
  QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
  return screen->View();
}

}  // namespace entryscreen
