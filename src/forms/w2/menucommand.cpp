#include "forms/w2/menucommand.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/w2/frmw2.h"
#include "selection/frmdatalist.h"

namespace forms_w2 {

void RegisterMenuCommands(std::map<QString, std::function<void()>> &commands, std::function<QMdiArea *()> workArea) {
  // Another command may have been registered for the W-2 already: it stays.
  if (commands.count(QStringLiteral("mnuW2")) && commands[QStringLiteral("mnuW2")]) return;
  commands[QStringLiteral("mnuW2")] = [workArea] {
    QMdiArea *area = workArea ? workArea() : nullptr;
    if (!area) return;
    auto *screen = new frmW2;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *frame = area->addSubWindow(screen);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(screen, &QObject::destroyed, frame, [frame] { frame->close(); });
    if (!frmDataList::OpenForForm(area, QStringLiteral("W2"), screen)) frame->close();
  };
}

}  // namespace forms_w2
