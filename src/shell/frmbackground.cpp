/*
 * Paints a vertical blue gradient over the whole widget, with the program's title in its lower
 * right corner.
 */
#include "shell/frmbackground.h"

#include <QLinearGradient>
#include <QPainter>

#include "data/appinfo.h"

frmBackground::frmBackground(QWidget *workArea) : QWidget(workArea) {
  setObjectName(QStringLiteral("frmBackground"));
  // Mouse events pass through to the work area beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void frmBackground::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
  g.setColorAt(1, QColor(0x9D, 0xC3, 0xE6));
  p.fillRect(rect(), g);
  QFont f = font();
  f.setPointSize(28);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, 200));
  // The text's right and bottom edges lie 24 pixels inside the widget.
  p.drawText(rect().adjusted(0, 0, -24, -24), Qt::AlignRight | Qt::AlignBottom, appinfo::kAppTitle);
}
