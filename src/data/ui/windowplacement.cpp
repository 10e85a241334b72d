#include "data/ui/windowplacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "data/richconst_common.h"
#include "platform/twips.h"

namespace richconst {

namespace {

// The widget that carries the window's position: its MDI frame when it has one.
QWidget *frameOf(QWidget *window) {
  if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) return sub;
  return window;
}

QSize outerTwips(const QWidget *w) {
  const QWidget *frame = w;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) frame = sub;
  return {platform::PixelsToTwips(frame->width()), platform::PixelsToTwips(frame->height())};
}

QSize innerTwips(const QWidget *w) {
  QSize px = w->size();
  if (auto *area = qobject_cast<const QMdiArea *>(w)) px = area->viewport()->size();
  return {platform::PixelsToTwips(px.width()), platform::PixelsToTwips(px.height())};
}

void moveTo(QWidget *window, QPoint twips) {
  frameOf(window)->move(platform::TwipsToPixels(twips.x()), platform::TwipsToPixels(twips.y()));
}

}  // namespace

void DockFormRight(QWidget *window, const QWidget *background) {
  if (!window || !background) return;
  const QSize bg = outerTwips(background);
  moveTo(window, DockRightTwips(bg, innerTwips(window)));
  QWidget *frame = frameOf(window);
  const int height = platform::TwipsToPixels(PlacementTwips(double(bg.height()) - 10));
  frame->resize(frame->width(), height);
}

void DockFormBottom(QWidget *window, const QWidget *background) {
  if (!window || !background) return;
  moveTo(window, DockBottomTwips(outerTwips(background), innerTwips(window)));
}

void CenterFormInMain(QWidget *window, const QWidget *mainArea) {
  if (!window || !mainArea) return;
  moveTo(window, CenterInMainTwips(innerTwips(mainArea), innerTwips(window)));
}


QWidget *ScrollingFace(QWidget *window, QVBoxLayout *outer) {
  auto *scroll = new QScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setBackgroundRole(QPalette::Window);
  auto *page = new QWidget;
  page->setBackgroundRole(QPalette::Window);
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  return page;
}

}  // namespace richconst
