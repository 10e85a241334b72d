#include "data/ui/windowplacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleFactory>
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

// The spacing of a screen's face: its rows of captions and boxes stand
// close together, so that a whole form fits the window without scrolling.
// Only the layouts on the face ask the face's style; its boxes keep the
// program's own.
class FaceStyle : public QProxyStyle {
 public:
  explicit FaceStyle(QStyle *base) : QProxyStyle(base) {}
  int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
    switch (metric) {
      case PM_LayoutVerticalSpacing: return 1;
      case PM_LayoutTopMargin:
      case PM_LayoutBottomMargin:
      case PM_LayoutLeftMargin:
      case PM_LayoutRightMargin: return 2;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

QStyle *faceStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new FaceStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(qApp);
  }
  return style;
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
  page->setStyle(faceStyle());
  // The commands below the face keep close to it and to the window's edges.
  outer->setContentsMargins(6, 4, 6, 4);
  outer->setSpacing(4);
  scroll->setWidget(page);
  outer->addWidget(scroll, 1);
  return page;
}

}  // namespace richconst
