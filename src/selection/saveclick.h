#pragma once
// A Save click that takes the focus from one of the screen's boxes runs the
// box's leave first, inside the press. When the leave shows a message, the
// message box takes the mouse button's release and the click would be lost
// (nothing saved, the button left down). The keeper notes that the focus
// left a box of the screen for the window's Save button; when the press then
// reaches the button after a message, the press is taken and the save runs
// once, as soon as the events under way are done — unless the box refused
// what it holds and took the focus back, in which case the click does
// nothing. A click with no message on the way is the button's own.
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace selection {

// What both keepers watch for: the focus leaving a box of the screen for
// their widget by the mouse, and whether a notice was shown since.
class LeaveWatch : public QObject {
 protected:
  // Watches the application's focus changes and presses while `owner`
  // lives; `screen` answers the window of the screen beside it (or null).
  LeaveWatch(QObject *owner, std::function<QWidget *()> screen);
  ~LeaveWatch() override;

  // Notes a focus-out of a screen box for `target`, the widget that has the
  // focus now.
  void noteLeave(QObject *watched, QEvent *event, const QWidget *target);
  // True for the press on `pressed` that follows such a leave when a notice
  // was shown on the way; the leave is forgotten at that press.
  bool pressAfterNotice(QObject *watched, QEvent *event, const QObject *pressed);

  QPointer<QWidget> box_;  // the box last left

 private:
  std::function<QWidget *()> screen_;
  bool leftBox_ = false;  // the focus left a screen box for the target
  int asked_ = 0;         // prompts asked before that leave
};

class SaveClickKeeper : public LeaveWatch {
 public:
  SaveClickKeeper(QAbstractButton *save, std::function<QWidget *()> screen);

  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QPointer<QAbstractButton> save_;
};

// A press on an entry of a list that takes the focus from one of the
// screen's boxes runs the box's leave first, in the same way. When the leave
// shows a message, the message box takes the release, so no pick is made;
// the press alone would still move the list's selection to the entry
// pressed, and the list would mark a payee whose return is not the one the
// screen shows (and the next Save saves). The keeper takes such a press.
// When the box refused what it holds, the list stays on the return shown and
// the box keeps its text; when the message only warned, the entry pressed is
// picked once the events under way are done, as the click would have.
class PickClickKeeper : public LeaveWatch {
 public:
  PickClickKeeper(QAbstractItemView *list, std::function<QWidget *()> screen);

  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QPointer<QAbstractItemView> list_;
};

}  // namespace selection
