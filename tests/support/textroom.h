#pragma once
// The width a line edit shows its text in: its contents less its text
// margins and the two pixels it keeps at either side. A text whose
// advance is no wider shows whole.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

inline int TextRoom(const QLineEdit *box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  return contents.marginsRemoved(box->textMargins()).width() - 4;
}
