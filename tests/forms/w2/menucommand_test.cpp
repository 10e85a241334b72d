// Tax Forms > W-2 opens the selection window for the W-2 with the W-2
// screen beside it; closing the selection window closes the screen.
#include <QMdiSubWindow>

#include "../../selection/selectionfixture.h"
#include "forms/formdata/formtable.h"
#include "forms/w2/frmw2.h"
#include "forms/screenregistry.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

class W2MenuTest : public SelectionTest {};

TEST_F(W2MenuTest, TheW2CommandOpensTheScreenBesideTheSelectionWindow) {
  entryscreen::RegisterScreen<frmW2>(QStringLiteral("W2"));
  FormScreen *made = forms::CreateEntryScreen(QStringLiteral("W2"), area_);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(frmDataList::OpenForForm(area_, QStringLiteral("W2"), made));
  frmDataList *w = frmDataList::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lblForm(), "W2");
  auto *screen = dynamic_cast<frmW2 *>(w->Screen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->objectName(), "frmW2");
  EXPECT_EQ(screen->lblFormYear->text(), "2014");
  // Every box of the W-2's table is a box of the screen, so none is lost on a save.
  for (const formdata::Box &b : formdata::Form(QStringLiteral("W2"))->boxes)
    EXPECT_NE(screen->findChild<QWidget *>(b.name), nullptr) << b.name.toStdString();

  QPointer<frmW2> alive(screen);
  frmDataList::Unload();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the screen goes with the selection window";
  EXPECT_EQ(area_->subWindowList().size(), 0);
}

}  // namespace

namespace {

class W2GeometryTest : public SelectionTest {};

// At the work area of the program's default window, beside the selection
// window: the W-2 fits, every box shows at its full height without covering
// another, and the commands are in sight.
TEST_F(W2GeometryTest, EveryBoxIsReadableAndTheCommandsInSightAtTheDefaultSize) {
  area_->resize(1024, 680);
  auto *screen = new frmW2;
  OpenBeside(QStringLiteral("W2"), screen);
  QApplication::processEvents();
  auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(area_->viewport()->rect().contains(frame->geometry())) << "the screen fits the work area";

  std::vector<std::pair<QString, QRect>> placed;
  for (const formdata::Box &b : formdata::Form(QStringLiteral("W2"))->boxes) {
    if (b.group == formdata::Group::Hidden) continue;
    QWidget *box = screen->findChild<QWidget *>(b.name);
    if (!box->isVisibleTo(screen)) continue;  // box 9 is kept but not shown
    SCOPED_TRACE(b.name.toStdString());
    EXPECT_GE(box->height(), box->sizeHint().height());
    EXPECT_GE(box->width(), 20);
    const QRect at(box->mapTo(screen, QPoint(0, 0)), box->size());
    for (const auto &[other, rect] : placed) EXPECT_FALSE(at.intersects(rect)) << "covers " << other.toStdString();
    placed.emplace_back(b.name, at);
  }
  for (QWidget *button : {screen->Box(ScreenBox::CloseButton), screen->Box(ScreenBox::PrintButton)}) {
    EXPECT_TRUE(button->isVisibleTo(screen));
    EXPECT_TRUE(screen->rect().contains(QRect(button->mapTo(screen, QPoint(0, 0)), button->size())))
        << button->objectName().toStdString();
  }
}

}  // namespace
