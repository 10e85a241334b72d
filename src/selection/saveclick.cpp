#include "selection/saveclick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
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
  return pressAfterNotice(watched, event, list_->viewport());
}

}  // namespace selection
