#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "shell/frminstructions.h"
#include "help_fixture.h"
#include "registeredforms.h"

namespace {

const QStringList kDocuments = {"i1098.pdf",        "i1098e and 1098t.pdf", "i1099a and 1099c.pdf",
                                "i1099b.pdf",       "i1099cap.pdf",         "i1099div.pdf",
                                "i1099g.pdf",       "i1099int.pdf",         "i1099ltc.pdf",
                                "i1099msc.pdf",     "i1099patr.pdf",        "i1099q.pdf",
                                "i1099r and 5498.pdf", "i1099s.pdf",        "i3921 and 3922.pdf",
                                "i5498esa.pdf",     "i1099sa and 5498sa.pdf", "iw2g.pdf",
                                "f1096.pdf",        "iw2-w3-w2c-w3c.pdf"};

class InstructionsTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    ASSERT_TRUE(QDir(folder()).mkdir("Instructions"));
    for (const QString &d : kDocuments) {
      QFile f(folder() + "Instructions/" + d);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    area_ = std::make_unique<QMdiArea>();
    area_->resize(1000, 700);
    area_->show();
  }
  void TearDown() override {
    area_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HelpTest::TearDown();
  }
  // Opens the window as the menu command does and presses View / Print.
  QString viewWith(const QString &formCode) {
    frmInstructions *w = frmInstructions::Show(area_.get(), formCode);
    opener_.opened.clear();
    QTest::mouseClick(w->cmdDisplay(), Qt::LeftButton);
    const QString opened = opener_.opened.empty() ? QString() : opener_.opened.back().toLocalFile();
    QTest::mouseClick(w->cmdClose(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmInstructions::Loaded(), nullptr);
    return opened;
  }
  QString document(const QString &name) const { return folder() + "Instructions/" + name; }
  // Clicks an option on its round indicator, as a person does.
  static void tick(QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
  std::unique_ptr<QMdiArea> area_;
};

TEST_F(InstructionsTest, TheReturnTypeInWorkChoosesTheDocument) {
  const struct {
    const char *code;
    const char *document;
  } cases[] = {
      {"", "i1099msc.pdf"},          {"1099OID", "i1099int.pdf"},   {"5498", "i1099r and 5498.pdf"},
      {"W3", "iw2-w3-w2c-w3c.pdf"},  {"W2C", "iw2-w3-w2c-w3c.pdf"}, {"5498MSA", "i1099sa and 5498sa.pdf"},
      {"1098T", "i1098e and 1098t.pdf"}, {"3922", "i3921 and 3922.pdf"}, {"W2G", "iw2g.pdf"},
      {"1099MISC", "i1099msc.pdf"},  {"w2", "i1099msc.pdf"},  // codes are compared exactly
      {"1096", "i1099msc.pdf"},
  };
  for (const auto &c : cases) EXPECT_EQ(viewWith(c.code), document(c.document)) << c.code;
}

TEST_F(InstructionsTest, HiddenOptionTickedLeavesNoShownOptionTicked) {
  frmInstructions *w = frmInstructions::Show(area_.get(), "1099OID");
  EXPECT_TRUE(w->option("opt1099OID")->isChecked());
  EXPECT_FALSE(w->option("opt1099OID")->isVisible());
  for (QRadioButton *b : w->findChildren<QRadioButton *>()) {
    if (b->isVisible()) {
      EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }
  }
  int shown = 0;
  for (QRadioButton *b : w->findChildren<QRadioButton *>()) shown += b->isVisible();
  // A type added after the product's shows an option where its entry
  // gives it a caption of its own.
  int added = 0;
  for (const formtable::Entry *e : registeredforms::AddedEntries()) added += !e->instructionsPlace.caption.isEmpty();
  EXPECT_EQ(shown, registeredforms::kForms - registeredforms::kAddedForms - 9 + added)
      << "every form's but the nine that share another's or show none (1099-H, 1099-OID, 5498)";
}

TEST_F(InstructionsTest, UserChoiceOpensItsDocumentAndTheWindowStays) {
  frmInstructions *w = frmInstructions::Show(area_.get(), "");
  EXPECT_EQ(w->windowTitle(), "Tax Form Instructions");
  tick(w->option("opt1099DIV"));
  QTest::mouseClick(w->cmdDisplay(), Qt::LeftButton);
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(document("i1099div.pdf")));
  EXPECT_EQ(frmInstructions::Loaded(), w);
  // Shown again: the same window, the user's choice kept.
  EXPECT_EQ(frmInstructions::Show(area_.get(), "W2"), w);
  EXPECT_TRUE(w->option("opt1099DIV")->isChecked());
  EXPECT_EQ(area_->subWindowList().size(), 1);
}

TEST_F(InstructionsTest, MissingDocumentIsExplained) {
  QFile::remove(document("i1099b.pdf"));
  frmInstructions *w = frmInstructions::Show(area_.get(), "1099B");
  prompts_->message("The instructions document \"i1099b.pdf\" was not found in the folder \"" + folder() +
                    "Instructions\".");
  QTest::mouseClick(w->cmdDisplay(), Qt::LeftButton);
  EXPECT_TRUE(opener_.opened.empty());
  EXPECT_EQ(prompts_->seen().back().title, "Tax Form Instructions");

  opener_.accept = false;
  tick(w->option("opt1099S"));
  prompts_->message("The document \"i1099s.pdf\" could not be opened.");
  QTest::mouseClick(w->cmdDisplay(), Qt::LeftButton);
  EXPECT_EQ(opener_.opened.size(), 1u);

  QTest::mouseClick(w->cmdClose(), Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = frmInstructions::Show(area_.get(), "1099H");
  EXPECT_TRUE(w->option("opt1099H")->isChecked());
  prompts_->message("No instructions document is available for 1099-H.");
  QTest::mouseClick(w->cmdDisplay(), Qt::LeftButton);
}

// Each form of the table opens its own document from its own option, so a
// new return type without its instructions, or naming an option the window
// lacks, fails here.
TEST_F(InstructionsTest, EveryFormOfTheTableOpensItsDocument) {
  int forms = 0;
  for (const formtable::Entry &type : formtable::All()) {
    if (!type.ticksInstructions) continue;
    ASSERT_FALSE(type.instructionsFile.isEmpty()) << type.code.toStdString();
    frmInstructions *w = frmInstructions::Show(area_.get(), type.code);
    ASSERT_NE(w->option(type.instructionsOption), nullptr) << type.code.toStdString();
    EXPECT_TRUE(w->option(type.instructionsOption)->isChecked()) << type.code.toStdString();
    EXPECT_EQ(w->TickedDocument(), type.instructionsFile) << type.code.toStdString();
    QTest::mouseClick(w->cmdClose(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ++forms;
  }
  EXPECT_EQ(forms, registeredforms::kScreens + 2) << "every return type, W-3 and W-3c; the 1096 leaves the first choice";
  // Types that share an option open one document.
  for (const formtable::Entry &a : formtable::Every()) {
    for (const formtable::Entry &b : formtable::Every()) {
      if (a.instructionsOption != b.instructionsOption) continue;
      EXPECT_EQ(a.instructionsFile, b.instructionsFile) << a.code.toStdString() << " " << b.code.toStdString();
    }
  }
}

TEST_F(InstructionsTest, OpeningClosesWorkWindowsButNotTheGuide) {
  const QStringList names = {"frmW2", "frmDataList", "frmTutorial", "frmQuickHelp", "frmBackground"};
  for (const QString &n : names) {
    auto *child = new QWidget;
    child->setObjectName(n);
    area_->addSubWindow(child)->show();
  }
  frmInstructions::Show(area_.get(), "W2");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList left;
  for (QMdiSubWindow *s : area_->subWindowList()) left << s->widget()->objectName();
  left.sort();
  EXPECT_EQ(left, (QStringList{"frmBackground", "frmInstructions", "frmQuickHelp", "frmTutorial"}));
}

TEST_F(InstructionsTest, DownloadLinkOpensTheReaderPage) {
  frmInstructions *w = frmInstructions::Show(area_.get(), "");
  EXPECT_EQ(w->Label4()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(w->Label4(), Qt::LeftButton);
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0].scheme(), "https");
}

}  // namespace
