#include "platform/clickthrough.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/prompt.h"

namespace clickthrough {

namespace {

class Keeper : public QObject {
 public:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::FocusOut) {
      FocusLeft(watched, static_cast<QFocusEvent *>(event)->reason());
    } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      // The press reaches the button once the leave, and any message it
      // showed, are done.
      if (button_ && watched == button_.data() && prompt::askedCount() != asked_) Resume(button_.data());
      button_.clear();
    }
    return false;
  }

 private:
  void FocusLeft(QObject *box, Qt::FocusReason reason) {
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (reason != Qt::MouseFocusReason || !button || button == box) return;
    button_ = button;
    asked_ = prompt::askedCount();
  }

  // The release went to the message box: unless the click still comes, the
  // button is clicked once the refusals' focus returns (posted during the
  // leave) have run.
  static void Resume(QAbstractButton *button) {
    auto clicked = std::make_shared<bool>(false);
    auto connection = std::make_shared<QMetaObject::Connection>(
        QObject::connect(button, &QAbstractButton::clicked, button, [clicked] { *clicked = true; }));
    QPointer<QAbstractButton> target(button);
    QTimer::singleShot(0, button, [target, clicked, connection] {
      QTimer::singleShot(0, target, [target, clicked, connection] {
        QObject::disconnect(*connection);
        if (*clicked || !target || QGuiApplication::mouseButtons() != Qt::NoButton) return;
        if (QApplication::focusWidget() != target || !target->isEnabled() || !target->isVisible()) return;
        target->setDown(false);
        target->click();
      });
    });
  }

  QPointer<QAbstractButton> button_;
  int asked_ = 0;
};

}  // namespace

void install() {
  static Keeper *keeper = nullptr;
  if (keeper) return;
  keeper = new Keeper;
  keeper->setParent(qApp);
  qApp->installEventFilter(keeper);
}

}  // namespace clickthrough
