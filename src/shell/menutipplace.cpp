#include "shell/menutipplace.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace shell {

namespace {

class TipBeside : public QObject {
 public:
  explicit TipBeside(QMenu *menu) : QObject(menu), menu_(menu) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != menu_ || event->type() != QEvent::ToolTip || !menu_->toolTipsVisible()) return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    QAction *action = menu_->actionAt(help->pos());
    const QString tip = action ? action->toolTip() : QString();
    // An item without a tip of its own shows none (Qt would show its text).
    if (!action || tip.isEmpty() || tip == QString(action->text()).remove(QLatin1Char('&'))) {
      QToolTip::hideText();
      return true;
    }
    const QRect item = menu_->actionGeometry(action);
    // The tip is laid out 2 pixels right of and 16 below the point given.
    const QPoint at = menu_->mapToGlobal(QPoint(menu_->width(), item.top() - 16));
    QToolTip::showText(at, tip, menu_, item);
    return true;
  }

 private:
  QMenu *menu_;
};

}  // namespace

void PlaceTipsBeside(QMenu *menu) {
  if (menu) menu->installEventFilter(new TipBeside(menu));
}

}  // namespace shell
