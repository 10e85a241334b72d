/*
 * Places one child window of an MDI area against a 1000 by 600 background: docked right, docked at
 * the bottom, then centred. The steps share that window, so each starts from the size the last one
 * left.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "data/richconst_common.h"
#include "data/ui/windowplacement.h"
#include "platform/twips.h"

namespace {

TEST(WindowPlacement, WindowsPlacedInsideTheMainWindow) {
  QMdiArea area;
  area.resize(1200, 900);
  area.show();
  auto *background = new QWidget;
  QMdiSubWindow *bgFrame = area.addSubWindow(background);
  bgFrame->setGeometry(0, 0, 1000, 600);
  auto *window = new QWidget;
  QMdiSubWindow *frame = area.addSubWindow(window);
  frame->show();
  window->resize(300, 200);
  const QSize inner = window->size();

  richconst::DockFormRight(window, background);
  EXPECT_EQ(frame->pos(), QPoint(1000 - inner.width() - platform::TwipsToPixels(100), platform::TwipsToPixels(10)));
  EXPECT_EQ(frame->height(), platform::TwipsToPixels(600 * 15 - 10));

  richconst::DockFormBottom(window, background);
  EXPECT_EQ(frame->pos().x(), platform::TwipsToPixels(100));
  EXPECT_EQ(frame->pos().y(), 600 - window->height() - platform::TwipsToPixels(200));

  richconst::CenterFormInMain(window, &area);
  const QSize viewport = area.viewport()->size();
  // Half the leftover space, in twips at 15 to a pixel, after 6400 comes off the width and 4000
  // off the height. A viewport 1200 wide and a window 300 wide give (18000 - 6400 - 4500) / 2 =
  // 3550 twips.
  EXPECT_EQ(frame->pos(), QPoint(platform::TwipsToPixels(richconst::PlacementTwips(
                                     (viewport.width() * 15.0 - 6400 - window->width() * 15.0) / 2)),
                                 platform::TwipsToPixels(richconst::PlacementTwips(
                                     (viewport.height() * 15.0 - 4000 - window->height() * 15.0) / 2))));
}

}  // namespace
