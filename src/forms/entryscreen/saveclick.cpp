/*
 * Pairs two events seen by the filter on the application: a FocusOut caused by the mouse in a box
 * of the screen records the button and the number of prompts so far, and a later press on that
 * button compares the number to decide whether the click is made here.
 */
#include "forms/entryscreen/saveclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

#include "forms/entryscreen/amountbox.h"
#include "forms/entryscreen/entryscreen.h"
#include "platform/prompt.h"

namespace entryscreen {

SaveClickKeeper::SaveClickKeeper(EntryScreen *screen) : QObject(screen), screen_(screen) {
  qApp->installEventFilter(this);
}

SaveClickKeeper::~SaveClickKeeper() { qApp->removeEventFilter(this); }

bool SaveClickKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusOut) {
    // The focus moves before the box hears of it: the widget that has it
    // now is the one the press is for.
    if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) return false;
    auto *box = qobject_cast<QWidget *>(watched);
    if (!box || !screen_->isAncestorOf(box) || !screen_->Selection()) return false;
    QAbstractButton *save = screen_->Selection()->SaveButton();
    if (!save || QApplication::focusWidget() != save) return false;
    save_ = save;
    asked_ = prompt::askedCount();
    return false;
  }
  if (event->type() != QEvent::MouseButtonPress || !save_ || watched != save_.data()) return false;
  QAbstractButton *save = save_.data();
  // Cleared before the click, so one note serves one press and events run inside click() find
  // none.
  save_.clear();
  if (prompt::askedCount() == asked_) return false;
  if (ReturningFocus() || !save->isEnabled() || !save->isVisible()) return true;
  save->click();
  return true;
}

}  // namespace entryscreen
