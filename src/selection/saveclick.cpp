#include "selection/saveclick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

#include "platform/prompt.h"

namespace selection {

SaveClickKeeper::SaveClickKeeper(QAbstractButton *save, std::function<QWidget *()> screen)
    : QObject(save), save_(save), screen_(std::move(screen)) {
  qApp->installEventFilter(this);
}

SaveClickKeeper::~SaveClickKeeper() { qApp->removeEventFilter(this); }

bool SaveClickKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (!save_) return false;
  if (event->type() == QEvent::FocusOut) {
    // The focus moves before the box hears of it: the widget that has it
    // now is the one the press is for.
    if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) return false;
    auto *box = qobject_cast<QWidget *>(watched);
    QWidget *screen = screen_ ? screen_() : nullptr;
    if (!box || !screen || !screen->isAncestorOf(box) || QApplication::focusWidget() != save_) return false;
    leftBox_ = true;
    box_ = box;
    asked_ = prompt::askedCount();
    return false;
  }
  if (event->type() != QEvent::MouseButtonPress || !leftBox_ || watched != save_.data()) return false;
  leftBox_ = false;
  if (prompt::askedCount() == asked_) return false;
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

}  // namespace selection

namespace selection {

PickClickKeeper::PickClickKeeper(QAbstractItemView *list, std::function<QWidget *()> screen)
    : QObject(list), list_(list), screen_(std::move(screen)) {
  qApp->installEventFilter(this);
}

PickClickKeeper::~PickClickKeeper() { qApp->removeEventFilter(this); }

bool PickClickKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (!list_) return false;
  if (event->type() == QEvent::FocusOut) {
    if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) return false;
    auto *box = qobject_cast<QWidget *>(watched);
    QWidget *screen = screen_ ? screen_() : nullptr;
    if (!box || !screen || !screen->isAncestorOf(box) || QApplication::focusWidget() != list_) return false;
    leftBox_ = true;
    asked_ = prompt::askedCount();
    return false;
  }
  if (event->type() != QEvent::MouseButtonPress || !leftBox_ || watched != list_->viewport()) return false;
  leftBox_ = false;
  return prompt::askedCount() != asked_;
}

}  // namespace selection
