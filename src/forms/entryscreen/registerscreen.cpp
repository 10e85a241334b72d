#include "forms/entryscreen/registerscreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace entryscreen {

FormScreen *OpenInArea(QWidget *screen, FormScreen *asForm, QMdiArea *area) {
  screen->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow *frame = area->addSubWindow(screen);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
  return asForm;
}

}  // namespace entryscreen
