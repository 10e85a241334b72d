#include "dialogs/boxstart.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace dialogs {

namespace {

const char *const kOwnTip = "vantrelOwnTip";
// Set from a key typed into the box until it is left: what is typed stays
// where the caret is.
const char *const kTyping = "vantrelTyping";

// The width the box gives its text.
int TextRoom(const QLineEdit *box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect inner = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  const QMargins m = box->textMargins();
  return inner.width() - m.left() - m.right() - 4;  // the line edit's own side margins
}

void ShowTip(QLineEdit *box) {
  const bool cut = box->fontMetrics().horizontalAdvance(box->text()) > TextRoom(box);
  const QString own = box->property(kOwnTip).toString();
  box->setToolTip(cut ? (own.isEmpty() ? box->text() : own + QLatin1Char('\n') + box->text()) : own);
}

void Settle(QLineEdit *box) {
  if (box->hasFocus() || box->property(kTyping).toBool()) return;
  box->setCursorPosition(0);
  ShowTip(box);
}

// An entry shown: the box sets its text (caret at the end) around its
// signals, so the caret goes to the beginning once they have run. An entry
// the user picked ends any typing; one the program chose keeps the caret of
// a user typing in the box.
void SettleEntry(QComboBox *combo, bool picked) {
  QTimer::singleShot(0, combo, [combo, picked] {
    QLineEdit *box = combo->lineEdit();
    if (!box) return;
    if (picked) box->setProperty(kTyping, false);
    if (box->property(kTyping).toBool()) return;
    box->setCursorPosition(0);
    ShowTip(box);
  });
}

class Watcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *box = static_cast<QLineEdit *>(watched);
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::InputMethod: box->setProperty(kTyping, true); break;
      case QEvent::FocusOut:
        box->setProperty(kTyping, false);
        Settle(box);
        break;
      case QEvent::Resize:
      case QEvent::Show: Settle(box); break;
      default: break;
    }
    return false;
  }
};

}  // namespace

void ShowStartWhenCut(QLineEdit *box) {
  if (!box || box->property(kOwnTip).isValid()) return;
  box->setProperty(kOwnTip, box->toolTip());
  box->installEventFilter(new Watcher(box));
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { Settle(box); });
  Settle(box);
}

void ShowStartWhenCut(QComboBox *box) {
  if (!box || !box->lineEdit()) return;
  ShowStartWhenCut(box->lineEdit());
  QObject::connect(box, &QComboBox::activated, box, [box] { SettleEntry(box, true); });
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { SettleEntry(box, false); });
}

void TextSetQuietly(QLineEdit *box) {
  if (box && box->property(kOwnTip).isValid()) Settle(box);
}

}  // namespace dialogs
