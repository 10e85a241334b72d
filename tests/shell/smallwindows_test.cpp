/*
 * Opens the program's small windows by menu command and mouse click, and checks which windows are
 * left afterwards. SetUp gives each test a loaded, shown frmMain of known size, held in main_. The
 * tests compare the sorted object names of all loaded windows, so a window too many fails a test
 * just as a missing one does. The URL opener and Globals::BackupDone outlive a test, so TearDown
 * sets both before the main window goes.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "shell/commandregistry.h"
#include "data/statements.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/windows.h"
#include "platform/shellopen.h"
#include "shell/frmabout.h"
#include "shell/frmmain.h"
#include "shell_fixture.h"

namespace {

class SmallWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    main_ = std::make_unique<frmMain>();
    ASSERT_TRUE(main_->MDIForm_Load());
    main_->resize(1200, 900);
    main_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // A test's opener may hold a reference to a list local to its body, which is gone by now, so
    // it is dropped before the window is destroyed.
    platform::setUrlOpener({});
    Globals::BackupDone = true;  // leave without the backup question
    main_.reset();
    QApplication::processEvents();
    ShellTest::TearDown();
  }
  // A window of another part of the program, shown in the main window.
  QWidget *childNamed(const QString &name) {
    auto *w = new QWidget;
    // The name is what loaded() lists, so it is set before the window is handed over.
    w->setObjectName(name);
    main_->ShowChild(w);
    return w;
  }
  QStringList loaded() {
    QStringList names;
    for (QWidget *w : dialogs::LoadedWindows()) names << w->objectName();
    names.sort();
    return names;
  }
  std::unique_ptr<frmMain> main_;
};

TEST_F(SmallWindowsTest, TheAboutBoxShowsTheProgramAndClosesTheWorkingWindows) {
  main_->RunCommand("mnuTutorial");
  childNamed("frmDataList");
  childNamed("frmW2");
  main_->RunCommand("mnuBrindleTaxForms");
  // The two working windows are gone while the guide opened before them stays. frmQuickHelp is
  // listed although no line of the test opens it.
  EXPECT_EQ(loaded(), QStringList({"frmAbout", "frmMain", "frmQuickHelp", "frmTutorial"}));

  auto *about = qobject_cast<frmAbout *>(dialogs::FindWindow("frmAbout"));
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(qobject_cast<QMdiSubWindow *>(about->parentWidget())->mdiArea(), main_->WorkArea());
  EXPECT_EQ(about->windowTitle(), "About Vantrel");
  EXPECT_EQ(about->lblTitle->text(), "Vantrel");
  EXPECT_EQ(about->lblTaxYear->text(), "for Tax Year 2014 ");
  EXPECT_EQ(about->lblVersion->text(), "14.1.0");

  QList<QUrl> opened;
  // Each click is recorded here instead of starting a mail program or browser.
  platform::setUrlOpener([&](const QUrl &u) { opened << u; });
  QTest::mouseClick(about->lblEmail, Qt::LeftButton);
  QTest::mouseClick(about->lblWebsite, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].toString(), "mailto:support@vantrel.example");
  EXPECT_EQ(opened[1].host(), "www.vantrel.example");

  QTest::mouseClick(about->cmdClose, Qt::LeftButton);
  EXPECT_EQ(loaded(), QStringList({"frmMain", "frmQuickHelp", "frmTutorial"}));
}

TEST_F(SmallWindowsTest, BenefitsOfEfileShowsItsFaceOfTheNoticeWindow) {
  main_->RunCommand("mnuTutorial");
  main_->MenuItem("mnuBenefit")->trigger();
  EXPECT_EQ(loaded(), QStringList({"frmMain", "frmQuickHelp", "frmRollOverMsg"})) << "the user guide is closed too";
  frmRollOverMsg *w = frmRollOverMsg::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Benefits of E-file");
  EXPECT_TRUE(w->picEfileMsg->isVisibleTo(w));
  EXPECT_FALSE(w->picTestPrint->isVisibleTo(w));
  EXPECT_EQ(dialogs::FrameOf(w)->pos(), QPoint(dialogs::TwipsToPixels(5000), dialogs::TwipsToPixels(700)));
  // OK in this face of the window must leave the stored TestPrint value alone, so it is read
  // before the click and compared after it.
  const QString before = db().GetDBHandle()->scalar("SELECT TestPrint FROM LogFile").toString();
  w->cmdOK->click();
  EXPECT_EQ(db().GetDBHandle()->scalar("SELECT TestPrint FROM LogFile").toString(), before);
}

TEST_F(SmallWindowsTest, WorkWindowsCloseButTheBackgroundGuideAndQuickHelpStay) {
  main_->RunCommand("mnuTutorial");
  childNamed("frmDataList");
  childNamed("frm1099MISC");
  // A command that replaces the work on screen, its body left out.
  ASSERT_TRUE(shell::RunCommand("mnuMasterFiles", {}));
  EXPECT_EQ(loaded(), QStringList({"frmMain", "frmQuickHelp", "frmTutorial"}));

  QWidget *bg = main_->Background();
  EXPECT_EQ(bg->geometry(), main_->WorkArea()->viewport()->rect());
  // The first comparison alone would also pass for a background sized once, so the window is
  // shrunk and its events run before the second.
  main_->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(bg->geometry(), main_->WorkArea()->viewport()->rect()) << "the background follows the work area";
}

}  // namespace
