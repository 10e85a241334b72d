#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/statements.h"
#include "data/processvalues.h"
#include "dialogs/boxstart.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/mmsg.h"
#include "dialogs/seams.h"
#include "dialogs/windows.h"
#include "programfolder_fixture.h"

namespace {

class MessageBoxTest : public ProgramFolderTest {};

TEST_F(MessageBoxTest, RelabelledButtonsAnswerAsTheStandardOnes) {
  const struct {
    int button;  // index chosen, -1: closed or Esc
    int result;
  } answers[] = {{0, MMsg::kFirst}, {1, MMsg::kSecond}, {2, MMsg::kThird}, {-1, MMsg::kThird}};
  for (const auto &a : answers) {
    prompts_->choice("overwrite", a.button);
    EXPECT_EQ(MMsg::MsgBoxEx("Do you want to overwrite or add to the data?", "Import Data", 32, 512, 0, 0, "Overwrite",
                             "Add", "Cancel"),
              a.result);
    const prompt::Request &r = prompts_->seen().back();
    EXPECT_EQ(r.buttons, QStringList({"Overwrite", "Add", "Cancel"}));
    EXPECT_EQ(r.title, "Import Data");
    EXPECT_EQ(r.style, prompt::Question | prompt::DefaultButton3);
  }
  prompts_->choice("keep", 0);
  EXPECT_EQ(MMsg::MsgBoxEx("keep it?", "T", 48, 0, 100, 0, "", "Drop", {}, "/no/such/icon.ico"), MMsg::kFirst);
  const prompt::Request &r = prompts_->seen().back();
  EXPECT_EQ(r.buttons, QStringList({"Yes", "Drop"})) << "an empty label keeps its standard caption";
  EXPECT_EQ(r.left, 100);
}

TEST_F(MessageBoxTest, AmountWarningsNameTheirLimitsAndTitles) {
  prompts_->message("The maximum amount allowed in this field is 999,999,999.99.");
  MMsg::MaxAmountMsgW2();
  EXPECT_EQ(prompts_->seen().back().title, "W-2 Tax");
  prompts_->message("The maximum amount allowed in this field is 9,999,999,999.99.");
  MMsg::MaxAmountMsg1099();
  EXPECT_EQ(prompts_->seen().back().title, "Vantrel for 2014");
  prompts_->message("The maximum amount allowed in this field is 9,999,999,999,999,999.99.");
  MMsg::MaxAmountMsg1096();
  EXPECT_EQ(prompts_->seen().back().title, "1096 Tax");
  for (const auto &seen : prompts_->seen()) EXPECT_EQ(seen.style, prompt::Critical);
}

class NoticeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    saved_ = dialogs::seams();
    dialogs::seams().ShowTutorial = [this] { ++tutorials; };
    Globals::TutorialClosed = true;
    Globals::TutorialDismissed = false;
    Globals::TestPrintNoticeClosed = false;
  }
  void TearDown() override {
    if (frmRollOverMsg *w = frmRollOverMsg::Loaded()) delete w;
    dialogs::seams() = saved_;
    ProgramFolderTest::TearDown();
  }
  void setFlag(const QString &column, const QVariant &value) {
    ASSERT_FALSE(db().Execute("UPDATE LogFile SET " + column + " = ?", "Test", {value}));
  }
  QString flag(const QString &column) {
    return db().GetDBHandle()->scalar("SELECT " + column + " FROM LogFile").toString();
  }
  int tutorials = 0;
  dialogs::Seams saved_;
};

TEST_F(NoticeTest, TheUserGuideShowsOnlyWhileItsFlagSaysSo) {
  const struct {
    QVariant value;
    bool shown;
  } cases[] = {{"-1", true}, {"0", false}, {"", false}, {QVariant(), false}};
  for (const auto &c : cases) {
    tutorials = 0;
    Globals::TutorialClosed = true;
    Globals::TutorialDismissed = false;
    setFlag("Tutorials", c.value);
    Globals::ShowTutorialIfWanted();
    EXPECT_EQ(tutorials, c.shown ? 1 : 0) << c.value.toString().toStdString();
    EXPECT_EQ(Globals::TutorialClosed, !c.shown);
  }
  ASSERT_FALSE(db().Execute("DELETE FROM LogFile", "Test"));
  Globals::ShowTutorialIfWanted();
  Globals::ShowTestPrintNotice();
  EXPECT_EQ(tutorials, 0);
  EXPECT_EQ(frmRollOverMsg::Loaded(), nullptr);
}

// Shown unasked beside the print screen, the test-print steps stand whole at
// their place on a screen 1024 pixels wide, every line and their one button
// (Close) in sight, no OK of the e-file face under them; shown for e-filing
// afterwards, the window takes that face with its OK again.
TEST_F(NoticeTest, TheTestPrintNoticeStandsWholeBesideThePrintScreen) {
  setFlag("TestPrint", "-1");
  Globals::ShowTestPrintNotice();
  frmRollOverMsg *w = frmRollOverMsg::Loaded();
  ASSERT_NE(w, nullptr);
  w->show();
  QApplication::processEvents();
  EXPECT_LE(dialogs::TwipsToPixels(10100) + w->width(), 1024 - 8) << "room for the window's frame";
  EXPECT_FALSE(w->cmdOK->isVisibleTo(w));
  ASSERT_TRUE(w->cmdClose->isVisibleTo(w));
  const QRect close(w->cmdClose->mapTo(w, QPoint(0, 0)), w->cmdClose->size());
  EXPECT_TRUE(w->rect().contains(close)) << "Close lies inside the window";
  EXPECT_TRUE(w->rect().contains(w->picTestPrint->geometry())) << "no step is cut";
  EXPECT_GE(w->picTestPrint->height(), w->picTestPrint->layout()->totalHeightForWidth(w->picTestPrint->width()));

  w->ShowFace(frmRollOverMsg::Face::Efile);
  EXPECT_TRUE(w->picEfileMsg->isVisibleTo(w));
  EXPECT_FALSE(w->picTestPrint->isVisibleTo(w));
  EXPECT_TRUE(w->cmdOK->isVisibleTo(w));
  EXPECT_TRUE(w->rect().contains(w->cmdOK->geometry()));
  EXPECT_TRUE(w->rect().contains(w->picEfileMsg->geometry()));
}

TEST_F(NoticeTest, TheTestPrintNoticeStoresTheUsersChoice) {
  setFlag("TestPrint", "0");
  Globals::ShowTestPrintNotice();
  EXPECT_EQ(frmRollOverMsg::Loaded(), nullptr);

  setFlag("TestPrint", "-1");
  Globals::ShowTestPrintNotice();
  frmRollOverMsg *w = frmRollOverMsg::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Test Print Alignment");
  EXPECT_TRUE(w->picTestPrint->isVisibleTo(w));
  EXPECT_FALSE(w->picEfileMsg->isVisibleTo(w));
  EXPECT_EQ(w->cmdClose->text(), "Close");
  EXPECT_EQ(w->pos(), QPoint(dialogs::TwipsToPixels(10100), dialogs::TwipsToPixels(700)));
  EXPECT_FALSE(w->chkDoNotShow->isChecked());

  QTest::mouseClick(w->chkDoNotShow, Qt::LeftButton);
  EXPECT_TRUE(w->chkDoNotShow->font().bold());
  QTest::mouseClick(w->cmdClose, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(flag("TestPrint"), "0");

  // Shown again from the print screen's button whatever the flag: the box
  // is ticked, and closing with it cleared shows the notice again next time.
  frmRollOverMsg *again = frmRollOverMsg::Load();
  EXPECT_TRUE(again->chkDoNotShow->isChecked());
  QTest::mouseClick(again->chkDoNotShow, Qt::LeftButton);
  QTest::mouseClick(again->cmdClose, Qt::LeftButton);
  EXPECT_EQ(flag("TestPrint"), "-1");

  // The choice holds whichever way the notice closes: OK, or the frame.
  frmRollOverMsg *third = frmRollOverMsg::Load();
  QTest::mouseClick(third->chkDoNotShow, Qt::LeftButton);
  third->cmdOK->click();
  EXPECT_EQ(flag("TestPrint"), "0");
  QApplication::processEvents();
  frmRollOverMsg *fourth = frmRollOverMsg::Load();
  QTest::mouseClick(fourth->chkDoNotShow, Qt::LeftButton);
  dialogs::FrameOf(fourth)->close();
  QApplication::processEvents();
  EXPECT_EQ(flag("TestPrint"), "-1");
}

// Closed once, the notice is not put back in the way at the print screen's
// next opening or form choice of the run; its button still shows it, and
// the stored choice (shown at the next start) is untouched.
TEST_F(NoticeTest, TheTestPrintNoticeClosedStaysClosedForTheRun) {
  setFlag("TestPrint", "-1");
  Globals::ShowTestPrintNotice();
  frmRollOverMsg *w = frmRollOverMsg::Loaded();
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->cmdClose, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(frmRollOverMsg::Loaded(), nullptr);
  Globals::ShowTestPrintNotice();
  EXPECT_EQ(frmRollOverMsg::Loaded(), nullptr) << "dismissed: not shown again";
  EXPECT_EQ(flag("TestPrint"), "-1");
  frmRollOverMsg *asked = frmRollOverMsg::Load();
  EXPECT_NE(asked, nullptr) << "the button's own showing";
}

// A name longer than its box shows its beginning and, as the tip, the
// whole name; one that fits keeps the box's own tip.
TEST(BoxStart, ACutNameShowsItsBeginningAndTellsItIsCut) {
  QWidget window;
  auto *box = new QLineEdit(&window);
  box->setToolTip("Last name");
  box->setFixedWidth(box->fontMetrics().horizontalAdvance("MacDonald") + 12);
  dialogs::ShowStartWhenCut(box);
  window.show();
  box->setText("MacDonald-Worthington");
  EXPECT_EQ(box->cursorPosition(), 0) << "the beginning shows, not \"ald-Worthington\"";
  EXPECT_EQ(box->toolTip(), "Last name\nMacDonald-Worthington");
  box->setText("Lee");
  EXPECT_EQ(box->toolTip(), "Last name");
  // Typed into, the box keeps the caret where the typing is; left, it
  // shows the beginning again.
  box->setFocus();
  QApplication::setActiveWindow(&window);
  box->selectAll();
  QTest::keyClicks(box, "O'Connor-Fitzgerald");
  EXPECT_EQ(box->cursorPosition(), 19);
  box->clearFocus();
  EXPECT_EQ(box->cursorPosition(), 0);
  EXPECT_EQ(box->toolTip(), "Last name\nO'Connor-Fitzgerald");
}

// A name picked in a list box shows its beginning, with the focus staying in
// the box, however it was picked: from the opened list (also the entry the
// box already shows, when the box sets its text anew without a change of
// entry) or by the arrow keys.
TEST(BoxStart, APickedNameShowsItsBeginningInAComboBox) {
  const QString longName = QStringLiteral("Acme Tools and Industrial Supply DBA Acme Hardware Company");
  const QString otherName = QStringLiteral("Northern Lumber and Building Materials DBA Northern Yards");
  struct Pick {
    const char *how;
    int start;  // the entry shown before the pick
    int picked;
    bool fromList;
  };
  for (const Pick &pick : {Pick{"the shown entry from the list", 0, 0, true},
                           Pick{"another entry from the list", 0, 1, true},
                           Pick{"the next entry by the Down key", 0, 1, false}}) {
    SCOPED_TRACE(pick.how);
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFixedWidth(combo->fontMetrics().horizontalAdvance("Acme Tools and") + 40);
    combo->addItems({longName, otherName});
    dialogs::ShowStartWhenCut(combo);
    window.show();
    QApplication::setActiveWindow(&window);
    combo->setCurrentIndex(pick.start);
    combo->setFocus();
    QApplication::processEvents();
    if (pick.fromList) {
      combo->showPopup();
      QAbstractItemView *list = combo->view();
      list->setCurrentIndex(combo->model()->index(pick.picked, 0));
      QTest::keyClick(list, Qt::Key_Return);
    } else {
      QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    }
    QApplication::processEvents();
    QLineEdit *text = combo->lineEdit();
    EXPECT_EQ(text->text(), combo->itemText(pick.picked));
    EXPECT_EQ(text->cursorPosition(), 0) << "the end of the name shows";
    EXPECT_EQ(text->toolTip(), combo->itemText(pick.picked)) << "the cut name is the tip";
  }
}

}  // namespace
