/*
 * Adjusts only the size policy, alignment and height of the widget passed in; a null pointer is
 * ignored.
 */
#include "dialogs/keeproom.h"

#include <QLabel>
#include <QWidget>

namespace dialogs {

void KeepRoom(QWidget *widget) {
  if (!widget) return;
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

void KeepLines(QLabel *note, int lines) {
  if (!note) return;
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  policy.setRetainSizeWhenHidden(true);
  note->setSizePolicy(policy);
  const QMargins m = note->contentsMargins();
  // Measured once, with the font of the moment: 3 lines of 16 pixels, margin 2 and frame 1 give 48
  // + 6 = 54, plus contents margins.
  note->setFixedHeight(lines * note->fontMetrics().lineSpacing() + 2 * (note->margin() + note->frameWidth()) +
                       m.top() + m.bottom());
}

}  // namespace dialogs
