#include "selection/saveclick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTimer>

#include "platform/prompt.h"

namespace selection {

LeaveWatch::LeaveWatch(QObject *owner, std::function<QWidget *()> screen) : QObject(owner), screen_(std::move(screen)) {
  qApp->installEventFilter(this);
}

LeaveWatch::~LeaveWatch() { qApp->removeEventFilter(this); }

void LeaveWatch::noteLeave(QObject *watched, QEvent *event, const QWidget *target) {
  if (event->type() != QEvent::FocusOut) return;
  // The focus moves before the box hears of it: the widget that has it
  // now is the one the press is for.
  if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) return;
  auto *box = qobject_cast<QWidget *>(watched);
  QWidget *screen = screen_ ? screen_() : nullptr;
  if (!box || !screen || !screen->isAncestorOf(box) || QApplication::focusWidget() != target) return;
  leftBox_ = true;
  box_ = box;
  asked_ = prompt::askedCount();
}

bool LeaveWatch::pressAfterNotice(QObject *watched, QEvent *event, const QObject *pressed) {
  if (event->type() != QEvent::MouseButtonPress || !leftBox_ || watched != pressed) return false;
  leftBox_ = false;
  return prompt::askedCount() != asked_;
}

SaveClickKeeper::SaveClickKeeper(QAbstractButton *save, std::function<QWidget *()> screen)
    : LeaveWatch(save, std::move(screen)), save_(save) {}

bool SaveClickKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (!save_) return false;
  noteLeave(watched, event, save_);
  if (!pressAfterNotice(watched, event, save_)) return false;
  // A box that refused its text takes the focus back once the events under
  // way are done; the save waits for that and does not run when it did.
  // Where the focus is otherwise does not matter: the work area may give it
  // to another widget of the window as the window becomes active.
  QTimer::singleShot(0, save_.data(), [save = save_, box = box_] {
    if (!save || !save->isEnabled() || !save->isVisible()) return;
    if (box && QApplication::focusWidget() == box) return;
    save->click();
  });
  return true;
}

PickClickKeeper::PickClickKeeper(QAbstractItemView *list, std::function<QWidget *()> screen)
    : LeaveWatch(list, std::move(screen)), list_(list) {}

bool PickClickKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (!list_) return false;
  noteLeave(watched, event, list_);
  if (!pressAfterNotice(watched, event, list_->viewport())) return false;
  const auto *press = static_cast<QMouseEvent *>(event);
  if (press->button() != Qt::LeftButton) return true;
  // A box that refused its text takes the focus back once the events under
  // way are done (into its window, which the notice may keep inactive); the
  // pick waits for that and is not made when it did. After a notice that
  // only warned, the entry pressed is picked as the click would have picked
  // it (the return's unsaved edits asked about first, as for any pick).
  const QPersistentModelIndex entry(list_->indexAt(press->position().toPoint()));
  QTimer::singleShot(0, list_.data(), [list = list_, box = box_, entry] {
    if (!list || !entry.isValid() || !list->isEnabled() || !list->isVisible()) return;
    if (box && (QApplication::focusWidget() == box || box->window()->focusWidget() == box)) return;
    list->setCurrentIndex(entry);
    emit list->clicked(entry);
  });
  return true;
}

}  // namespace selection
