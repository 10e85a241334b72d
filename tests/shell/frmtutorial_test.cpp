#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "data/globals.h"
#include "data/statements.h"
#include "dialogs/frmrollovermsg.h"
#include "data/richconst_common.h"
#include "shell/frmquickhelp.h"
#include "shell/frmtutorial.h"
#include "shell/helpwindow.h"
#include "shell/seams.h"
#include "mainwindow_fixture.h"

namespace {

class TutorialTest : public MainWindowFixture {
 protected:
  QString stored() { return db().GetDBHandle()->scalar("SELECT Tutorials FROM LogFile").toString(); }
  void store(const QString &v) { db().GetDBHandle()->exec("UPDATE LogFile SET Tutorials = ?", {v}); }
  // The user chooses Help > User Guide.
  frmTutorial *openGuide() {
    main_->MenuItem("mnuTutorial")->trigger();
    settle();
    frmTutorial *g = frmTutorial::Loaded();
    EXPECT_NE(g, nullptr);
    return g;
  }
  static void clickTab(frmTutorial *g, int tab) {
    QTabBar *bar = g->tabTutorial->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
  }
  // Bold ranges of a box as the texts they cover.
  static QStringList boldTexts(QTextEdit *box) {
    QStringList out;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() == QFont::Bold) out << it.fragment().text();
    return out;
  }
};

TEST_F(TutorialTest, TheGuideWalksThroughItsStepsAndKeepsTheUsersChoice) {
  store("-1");
  frmTutorial *g = openGuide();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(Globals::TutorialClosed);
  EXPECT_NE(frmQuickHelp::Loaded(), nullptr) << "the quick help comes with it";
  EXPECT_EQ(g->windowTitle(), "Vantrel for 2014 - User Guide");
  EXPECT_EQ(qobject_cast<QMdiSubWindow *>(g->parentWidget())->mdiArea(), main_->WorkArea());
  QWidget *frame = dialogs::FrameOf(g);
  EXPECT_NEAR(frame->geometry().right(), main_->Background()->width() - 1, 1) << "docked along the right edge";
  EXPECT_FALSE(g->chkDoNotShow->isChecked());
  QStringList tabs;
  for (int i = 0; i < g->tabTutorial->count(); ++i) tabs << g->tabTutorial->tabText(i);
  EXPECT_EQ(tabs, QStringList({"Guide", "Step 1", "Step 2", "Step 3", "Step 4"}));
  EXPECT_EQ(g->tabTutorial->currentIndex(), 0);

  // Next Step walks to the last tab and then hides; a tab picked by hand shows it again.
  for (int tab = 1; tab <= 4; ++tab) {
    ASSERT_TRUE(g->cmdNext->isVisible()) << tab;
    QTest::mouseClick(g->cmdNext, Qt::LeftButton);
    EXPECT_EQ(g->tabTutorial->currentIndex(), tab);
  }
  EXPECT_FALSE(g->cmdNext->isVisible());
  clickTab(g, 2);
  EXPECT_EQ(g->tabTutorial->currentIndex(), 2);
  EXPECT_TRUE(g->cmdNext->isVisible());

  // Other windows turn it to their step while it is open.
  int payerWindows = 0;
  shell::seams().ShowMasterPayers = [&payerWindows] { ++payerWindows; };
  main_->RunCommand("mnuMasterFiles");
  EXPECT_EQ(payerWindows, 1);
  EXPECT_EQ(g->tabTutorial->currentIndex(), 1);

  // Ticking the box turns its caption bold and red; closing with the close box stores it.
  QTest::mouseClick(g->chkDoNotShow, Qt::LeftButton, {}, QPoint(6, g->chkDoNotShow->height() / 2));
  EXPECT_TRUE(g->chkDoNotShow->isChecked());
  EXPECT_TRUE(g->chkDoNotShow->font().bold());
  EXPECT_TRUE(g->chkDoNotShow->styleSheet().contains("#FF0000"));
  frame->close();
  settle();
  EXPECT_EQ(frmTutorial::Loaded(), nullptr);
  EXPECT_TRUE(Globals::TutorialClosed);
  EXPECT_EQ(stored(), "0");
  main_->RunCommand("mnuMasterFiles");  // the guide is closed: nothing to turn
  EXPECT_EQ(payerWindows, 2);
  shell::seams().ShowMasterPayers = nullptr;

  // Opened again by the command, it starts ticked; cleared and closed, the guide is wanted again.
  g = openGuide();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->chkDoNotShow->isChecked());
  EXPECT_TRUE(g->chkDoNotShow->font().bold());
  QTest::mouseClick(g->chkDoNotShow, Qt::LeftButton, {}, QPoint(6, g->chkDoNotShow->height() / 2));
  EXPECT_FALSE(g->chkDoNotShow->font().bold());
  QTest::mouseClick(g->cmdClose, Qt::LeftButton);
  settle();
  EXPECT_EQ(frmTutorial::Loaded(), nullptr);
  EXPECT_EQ(stored(), "-1");
  EXPECT_EQ(main_->WorkArea()->subWindowList().size(), 1) << "only the quick help is left";
}

TEST_F(TutorialTest, InstructionsShowTheirPhrasesBoldAndTheLinksOpenTheirPages) {
  frmTutorial *g = openGuide();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->BoxNames().size(), 22);
  EXPECT_EQ(boldTexts(g->Box("msg1_1")), QStringList({"Payers & Recipients", "Manage Payers & Recipients"}));
  EXPECT_EQ(boldTexts(g->Box("msg1_3")), QStringList({"Save", "Save & Add Another"}));
  EXPECT_EQ(boldTexts(g->Box("msgPrint_1")), QStringList({"Print Forms", "Print Tax Forms "}));
  EXPECT_EQ(boldTexts(g->Box("msg3_3")), QStringList());
  EXPECT_EQ(g->Box("msg3_4")->toPlainText(), "Enter payment information and click SAVE.");
  for (QTextBlock b = g->Box("msgPrint_10")->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.fontWeight() == QFont::Bold) {
        EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0)) << "W3 and 1096 are red";
      }
    }
  }
  EXPECT_EQ(boldTexts(g->Box("msgPrint_10")), QStringList({"W3", "1096"}));

  // A drag over a box selects text; the click's end puts the caret back at its start.
  clickTab(g, 1);
  QTextEdit *box = g->Box("msg1_2");
  QTest::mousePress(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(box->viewport(), QPoint(80, 5));
  QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(80, 5));
  settle();
  EXPECT_EQ(box->textCursor().position(), 0);
  EXPECT_FALSE(box->textCursor().hasSelection());

  QTest::mouseClick(g->lblSupportLink, Qt::LeftButton);
  QTest::mouseClick(g->lblVideo, Qt::LeftButton);
  QTest::mouseClick(g->lblSupportStep[3], Qt::LeftButton);
  ASSERT_EQ(opener_.opened.size(), 3u);
  EXPECT_EQ(opener_.opened[0].toString(), "https://www.vantrel.example");
  EXPECT_EQ(opener_.opened[1].toString(), "https://www.vantrel.example/support/videos");
  EXPECT_EQ(opener_.opened[2], opener_.opened[0]);
  EXPECT_EQ(g->lblVideo->cursor().shape(), Qt::PointingHandCursor);

  clickTab(g, 2);
  QTest::mouseClick(g->lblEmployee, Qt::LeftButton);
  HelpWindow *help = htmlHelp().Window("Main");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->page().fileName(), "Employee1.htm");
}

TEST_F(TutorialTest, TheQuickHelpPanelOpensTheQuickReference) {
  frmQuickHelp *q = frmQuickHelp::Loaded();
  ASSERT_NE(q, nullptr) << "the main window shows it when it loads";
  QWidget *frame = dialogs::FrameOf(q);
  // Docked at the bottom left of the work area, and kept there when it changes size.
  const QPoint at = richconst::DockBottomTwips(QSize(dialogs::PixelsToTwips(main_->Background()->width()),
                                                     dialogs::PixelsToTwips(main_->Background()->height())),
                                               QSize(dialogs::PixelsToTwips(q->width()), dialogs::PixelsToTwips(q->height())));
  EXPECT_EQ(frame->pos(), QPoint(dialogs::TwipsToPixels(at.x()), dialogs::TwipsToPixels(at.y())));
  const int gap = main_->Background()->height() - frame->geometry().bottom();
  EXPECT_LT(std::abs(gap), 30);
  main_->resize(1000, 700);
  settle();
  EXPECT_EQ(main_->Background()->height() - frame->geometry().bottom(), gap);
  EXPECT_EQ(q->lblHelp->toolTip(), "Quick Help");
  EXPECT_EQ(q->picHelp->cursor().shape(), Qt::WhatsThisCursor);

  prompts_->message("The quick reference \"QuickHelp.pdf\" was not found");
  QTest::mouseClick(q->lblHelp, Qt::LeftButton);
  EXPECT_TRUE(opener_.opened.empty());

  QFile pdf(folder() + "QuickHelp.pdf");
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  QTest::mouseClick(q->picHelp, Qt::LeftButton);
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0].toLocalFile(), folder() + "QuickHelp.pdf");
}

// The panel lies under the work area's windows: one placed over the foot of
// the area keeps its buttons in sight, also when the panel is shown again.
// Offered unasked as a form opens, the guide stands behind the form; once
// the user closed it, it is offered no more in the run.
TEST_F(TutorialTest, TheOfferedGuideNeverCoversAFormAndStaysClosedOnceClosed) {
  store("-1");
  Globals::TutorialDismissed = false;
  QWidget *form = childNamed("frmSomeForm");
  QWidget *frame = dialogs::FrameOf(form);
  Globals::ShowTutorialIfWanted();
  settle();
  frmTutorial *g = frmTutorial::Loaded();
  ASSERT_NE(g, nullptr);
  frame->setGeometry(dialogs::FrameOf(g)->geometry().adjusted(-40, 0, 0, 0));
  settle();
  QWidget *top = frame->parentWidget()->childAt(dialogs::FrameOf(g)->geometry().center());
  EXPECT_TRUE(top == frame || frame->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");

  QTest::mouseClick(g->cmdClose, Qt::LeftButton);
  settle();
  ASSERT_EQ(frmTutorial::Loaded(), nullptr);
  EXPECT_EQ(stored(), "-1") << "not ticked: wanted at the next start";
  Globals::ShowTutorialIfWanted();
  settle();
  EXPECT_EQ(frmTutorial::Loaded(), nullptr) << "closed in this run, it is not offered again";
  // Asked for by the menu, it comes.
  EXPECT_NE(openGuide(), nullptr);
  Globals::TutorialDismissed = false;
}

TEST_F(TutorialTest, TheQuickHelpPanelNeverCoversAWindow) {
  frmQuickHelp *q = frmQuickHelp::Loaded();
  ASSERT_NE(q, nullptr);
  QWidget *panel = dialogs::FrameOf(q);
  QWidget *child = childNamed("frmSomeForm");
  QWidget *frame = dialogs::FrameOf(child);
  frame->setGeometry(panel->geometry().adjusted(-20, -60, 200, 10));
  settle();
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    QWidget *top = panel->parentWidget()->childAt(panel->geometry().center());
    EXPECT_TRUE(top == frame || frame->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");
    shell::seams().ShowQuickHelp();  // as the user guide's menu command does
    settle();
  }
}

// A window maximised in the work area and closed again leaves the work
// area as it was: the picture fills it and the quick help panel stands at
// its foot at its own size, not stretched over the picture.
TEST_F(TutorialTest, ClosingAMaximisedWindowShowsThePictureAndQuickHelpAgain) {
  frmQuickHelp *q = frmQuickHelp::Loaded();
  ASSERT_NE(q, nullptr);
  QWidget *help = dialogs::FrameOf(q);
  const QRect helpAt = help->geometry();
  QWidget *viewport = main_->Background()->parentWidget();
  const QPoint middle(viewport->width() / 4, viewport->height() / 2);  // left of the user guide
  const QRgb picture = viewport->grab().toImage().pixel(middle);

  QWidget *child = childNamed("frmSomeForm");
  child->setMinimumSize(300, 200);
  QWidget *frame = dialogs::FrameOf(child);
  frame->showMaximized();
  settle();
  ASSERT_NE(viewport->grab().toImage().pixel(middle), picture) << "the maximised window covers the picture";
  frame->close();
  settle();

  EXPECT_FALSE(help->isMaximized());
  EXPECT_EQ(help->geometry(), helpAt);
  EXPECT_EQ(main_->Background()->geometry(), viewport->rect());
  EXPECT_EQ(viewport->grab().toImage().pixel(middle), picture);
}

}  // namespace
