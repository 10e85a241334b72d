/*
 * Registers under the name W2 a maker that puts a new W-2 screen into the work area it is given.
 */
#include "forms/w2/menucommand.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/screenregistry.h"
#include "forms/w2/frmw2.h"

namespace forms_w2 {

void RegisterScreen() {
  forms::RegisterEntryScreen(QStringLiteral("W2"), [](QMdiArea *area) -> FormScreen * {
    if (!area) return nullptr;
    auto *screen = new frmW2;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *frame = area->addSubWindow(screen);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A frame would otherwise stay open, empty, after its screen is destroyed.
    QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
    return screen;
  });
}

}  // namespace forms_w2
