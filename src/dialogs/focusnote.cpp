#include "dialogs/focusnote.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace dialogs {

namespace {

class FocusNote : public QObject {
 public:
  FocusNote(QLineEdit *box, QLabel *note) : QObject(note), box_(box), note_(note) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::FocusIn) Show();
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) note_->hide();
    return false;
  }

 private:
  // Under the box, as wide as two boxes at most where the words need it and
  // the room allows; above it where no room is left under it.
  void Show() {
    // The box may have moved into the layout's page since the note was made.
    if (note_->parentWidget() != box_->parentWidget()) note_->setParent(box_->parentWidget());
    QWidget *room = note_->parentWidget();
    const QRect at = box_->geometry();
    const int words = note_->fontMetrics().horizontalAdvance(note_->text()) + 12;
    const int width = std::max(at.width(), std::min({words, 2 * at.width(), room->width() - at.left()}));
    note_->setFixedWidth(width);
    note_->setFixedHeight(note_->heightForWidth(width));
    int top = at.bottom() + 1;
    if (top + note_->height() > room->height()) top = at.top() - note_->height() - 1;
    note_->move(at.left(), std::max(0, top));
    note_->raise();
    note_->show();
  }

  QLineEdit *box_;
  QLabel *note_;
};

}  // namespace

QLabel *NoteWhileFocused(QLineEdit *box, const QString &words) {
  auto *note = new QLabel(words, box->parentWidget());
  note->setWordWrap(true);
  note->setFrameShape(QFrame::Box);
  note->setMargin(2);
  note->setForegroundRole(QPalette::ToolTipText);
  note->setBackgroundRole(QPalette::ToolTipBase);
  note->setAutoFillBackground(true);
  note->hide();
  box->installEventFilter(new FocusNote(box, note));
  return note;
}

}  // namespace dialogs
