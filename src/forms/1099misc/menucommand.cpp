/*
 * Registers a factory under the key 1099MISC that opens a new screen in the given MDI area, or
 * returns null without one.
 */
#include "forms/1099misc/menucommand.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/screenregistry.h"
#include "forms/1099misc/frm1099misc.h"

namespace forms_1099misc {

void RegisterScreen() {
  forms::RegisterEntryScreen(QStringLiteral("1099MISC"), [](QMdiArea *area) -> FormScreen * {
    if (!area) return nullptr;
    auto *screen = new frm1099MISC;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *frame = area->addSubWindow(screen);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the screen deletes it; its destroyed signal then closes the frame around it.
    QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
    return screen;
  });
}

}  // namespace forms_1099misc
