// Tax Forms > 1099-MISC opens the selection window for the 1099-MISC with the 1099-MISC
// screen beside it; closing the selection window closes the screen.
#include <QMdiSubWindow>

#include "../selection/selectionfixture.h"
#include "forms/1099misc/frm1099misc.h"
#include "forms/screenregistry.h"
#include "forms/1099misc/menucommand.h"

namespace {

class Misc1099MenuTest : public SelectionTest {};

TEST_F(Misc1099MenuTest, The1099MISCCommandOpensTheScreenBesideTheSelectionWindow) {
  forms_1099misc::RegisterScreen();
  FormScreen *made = forms::CreateEntryScreen(QStringLiteral("1099MISC"), area_);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(frmDataList::OpenForForm(area_, QStringLiteral("1099MISC"), made));
  frmDataList *w = frmDataList::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lblForm(), "1099MISC");
  auto *screen = dynamic_cast<frm1099MISC *>(w->Screen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->objectName(), "frm1099MISC");
  EXPECT_EQ(screen->lblFormYear->text(), "2014");

  QPointer<frm1099MISC> alive(screen);
  frmDataList::Unload();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the screen goes with the selection window";
  EXPECT_EQ(area_->subWindowList().size(), 0);
}

}  // namespace
