// Tax Forms > W-2 opens the selection window for the W-2 with the W-2
// screen beside it; closing the selection window closes the screen.
#include <QMdiSubWindow>

#include "../../selection/selectionfixture.h"
#include "forms/table/table.h"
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
  auto *screen = dynamic_cast<frmW2 *>(EntryScreen::Of(w->Screen()));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->objectName(), "frmW2");
  EXPECT_EQ(screen->lblFormYear->text(), "2014");
  // Every box of the W-2's table is a box of the screen, so none is lost on
  // a save; the keys are the return document's.
  for (const formtable::Box &b : formtable::DataEntry(QStringLiteral("W2"))->boxes)
    EXPECT_EQ(screen->findChild<QWidget *>(b.name) != nullptr, !ReturnScreen::IsKey(b.source)) << b.name.toStdString();

  QPointer<frmW2> alive(screen);
  frmDataList::Unload();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the screen goes with the selection window";
  EXPECT_EQ(area_->subWindowList().size(), 0);
}

// The Tab key follows the paper form's boxes, not the rows of the screen's
// grid: box 1 leads to box 2 and on to 3, though 3 stands below the employer.
TEST_F(W2MenuTest, TabGoesFromBoxToBoxInTheFormsOrder) {
  auto *screen = new frmW2;
  OpenBeside(QStringLiteral("W2"), screen->View());
  QStringList reached;
  QWidget *at = screen->findChild<QWidget *>("txt1");
  for (int i = 0; i < 4; ++i) {
    at = at->nextInFocusChain();
    while (at->focusPolicy() == Qt::NoFocus || !at->isVisibleTo(screen)) at = at->nextInFocusChain();
    reached << at->objectName();
  }
  EXPECT_EQ(reached, (QStringList{"txt2", "txt3", "txt4", "txt5"}));
}

}  // namespace
