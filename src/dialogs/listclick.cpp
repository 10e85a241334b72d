#include "dialogs/listclick.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace dialogs {

namespace {

class TextClick : public QObject {
 public:
  explicit TextClick(QComboBox *list) : QObject(list), list_(list) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    // The list opens once the button is let go; opened on the press, the
    // release would close it again at once.
    if (event->type() == QEvent::MouseButtonRelease && list_->isEnabled() && watched == list_->lineEdit() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      list_->showPopup();
      return true;
    }
    return false;
  }

 private:
  QComboBox *list_;
};

}  // namespace

void OpenListOnTextClick(QComboBox *list) {
  if (!list || !list->lineEdit()) return;
  list->lineEdit()->installEventFilter(new TextClick(list));
}

}  // namespace dialogs
