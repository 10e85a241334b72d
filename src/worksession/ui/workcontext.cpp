#include "worksession/ui/workcontext.h"

#include <QWidget>

WorkContext *WorkContext::Of(const QWidget *widget) {
  // A dialog is a window of its own: its context is the one of the window
  // it stands over.
  for (const QWidget *top = widget ? widget->window() : nullptr; top;
       top = top->parentWidget() ? top->parentWidget()->window() : nullptr)
    if (auto *found = top->findChild<WorkContext *>(QString(), Qt::FindDirectChildrenOnly)) return found;
  return nullptr;
}
