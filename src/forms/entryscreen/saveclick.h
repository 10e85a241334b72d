#pragma once
// A Save click that takes the focus from one of the screen's boxes runs the
// box's leave first, inside the press. When the leave shows a message, the
// message box takes the mouse button's release and the click would be lost
// (nothing saved, the button left down). The keeper notes that the focus
// left a box for the selection window's Save button; when the press then
// reaches the button after a message, the press is taken and the save runs
// once, unless the box refused what it holds (its focus return is pending),
// in which case the click does nothing. A click with no message on the way
// is the button's own.
#include <QObject>
#include <QPointer>

class EntryScreen;
class QAbstractButton;

namespace entryscreen {

class SaveClickKeeper : public QObject {
 public:
  // Watches the application's focus changes and presses while the screen lives.
  explicit SaveClickKeeper(EntryScreen *screen);
  ~SaveClickKeeper() override;

  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  EntryScreen *screen_;
  QPointer<QAbstractButton> save_;  // the Save button the focus left a box for
  int asked_ = 0;                   // prompts asked before that leave
};

}  // namespace entryscreen
