/*
 * Runs the help system the way the program's Help commands do and checks the window it shows.
 * helpCommand stores the help folder, the window name and the topic in the shared HTMLHelp object,
 * and the display call then works from what was stored. HelpTest destroys that object after each
 * test, so settings made in one test do not reach the next. Web links end up in the recording
 * opener and error texts in prompts_, where the tests read them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QToolButton>

#include "shell/helpwindow.h"
#include "help_fixture.h"

namespace {

// What every Help command of the program does.
void helpCommand(const QString &topic) {
  // The display call takes no arguments, so folder, window name and topic have to be set before
  // it.
  HTMLHelp &h = htmlHelp();
  h.CHMFile(h.HHSetHelpFile(1));
  h.HHWindow("Main");
  h.HHTopicURL(topic);
  h.HHDisplayTopicURL();
}

// A missing window gives an empty name, so a comparison fails with a message instead of reading
// through a null pointer.
QString shownPage(HelpWindow *w) { return w ? w->page().fileName() : QString(); }

// The pages the program's windows open.
const QStringList kTopics = {"w2_1099.htm",      "W3_1096.htm",  "Company0.htm", "Employee0.htm",
                             "Employee1.htm",    "Reports.htm",  "Backup_Restore.htm",
                             "Import.htm",       "CSV.htm",      "Efile0.htm",   "Printing1.htm",
                             "TOC.htm"};

using HelpTest = HelpTest;

TEST_F(HelpTest, EveryTopicOpensInTheOneMainWindow) {
  HelpWindow *first = nullptr;
  for (const QString &topic : kTopics) {
    helpCommand(topic);
    HelpWindow *w = htmlHelp().Window("Main");
    ASSERT_NE(w, nullptr) << topic.toStdString();
    if (!first) first = w;
    EXPECT_EQ(w, first) << "a second command reuses the window";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), "Main");
    EXPECT_EQ(shownPage(w), topic);
    EXPECT_FALSE(w->browser()->documentTitle().isEmpty()) << topic.toStdString();
    EXPECT_TRUE(w->windowTitle().startsWith("Vantrel for 2014 Help - "));
    EXPECT_EQ(htmlHelp().CHMFile(), folder() + "Help");
  }
  // Window("Main") can return one window at most, so a stray second one shows up just by counting
  // the application's top-level widgets.
  int helpWindows = 0;
  for (QWidget *tl : QApplication::topLevelWidgets()) {
    if (qobject_cast<HelpWindow *>(tl) && tl->isVisible()) ++helpWindows;
  }
  EXPECT_EQ(helpWindows, 1);
}

TEST_F(HelpTest, ContentsLinksEveryTopicAndNoLinkIsBroken) {
  const QDir help(folder() + "Help");
  QSet<QString> linkedFromContents;
  // Group 1 stops at the quote or the #, so href="CSV.htm#top" yields CSV.htm and the check looks
  // for the file, not the anchor.
  const QRegularExpression href(R"(href="([^"#]*)(#[^"]*)?")");
  for (const QString &page : help.entryList({"*.htm"}, QDir::Files)) {
    QFile f(help.filePath(page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (auto m = href.globalMatch(html); m.hasNext();) {
      const QString target = m.next().captured(1);
      EXPECT_TRUE(help.exists(target)) << page.toStdString() << " links to missing " << target.toStdString();
      if (page == "TOC.htm") linkedFromContents << target;
    }
  }
  for (const QString &topic : kTopics) {
    if (topic != "TOC.htm") {
      EXPECT_TRUE(linkedFromContents.contains(topic)) << topic.toStdString();
    }
  }
}

TEST_F(HelpTest, LinksAndContentsButtonMoveWithinTheWindow) {
  helpCommand("TOC.htm");
  HelpWindow *w = htmlHelp().Window("Main");
  ASSERT_NE(w, nullptr);
  // The signal is emitted by hand, which runs the window's link handling without a mouse or a
  // laid-out page.
  emit w->browser()->anchorClicked(QUrl("Reports.htm"));
  EXPECT_EQ(shownPage(w), "Reports.htm");
  emit w->browser()->anchorClicked(QUrl("https://example.com/page"));
  EXPECT_EQ(shownPage(w), "Reports.htm");
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0], QUrl("https://example.com/page"));
  for (QToolButton *b : w->findChildren<QToolButton *>()) {
    if (b->text() == "Contents") b->click();
  }
  EXPECT_EQ(shownPage(w), "TOC.htm");
}

TEST_F(HelpTest, MissingTopicOpensNothingAndKeepsTheWindow) {
  helpCommand("NoSuchPage.htm");
  EXPECT_EQ(htmlHelp().Window("Main"), nullptr);

  helpCommand("Reports.htm");
  HelpWindow *w = htmlHelp().Window("Main");
  // A failed lookup must leave both the window and its page as they were.
  helpCommand("NoSuchPage.htm");
  EXPECT_EQ(htmlHelp().Window("Main"), w);
  EXPECT_EQ(shownPage(w), "Reports.htm");

  // Letter case does not matter, and a page never set shows the contents.
  helpCommand("company0.HTM");
  EXPECT_EQ(shownPage(w), "Company0.htm");
  htmlHelp().HHTopicURL("");
  htmlHelp().HHWindow("   ");
  htmlHelp().HHDisplayTopicURL();
  EXPECT_EQ(shownPage(w), "TOC.htm");
}

TEST_F(HelpTest, MissingHelpFolderIsToldOnce) {
  QDir(folder() + "Help").removeRecursively();
  // The expected text is announced before the command, since the prompt comes up while the command
  // runs.
  prompts_->message("The file " + folder() + "Help does not exist.\n"
                    "Please make sure the correct path and file name have been specified.");
  helpCommand("TOC.htm");
  EXPECT_EQ(htmlHelp().Window("Main"), nullptr);
  ASSERT_EQ(prompts_->seen().size(), 1u);
  EXPECT_EQ(prompts_->seen()[0].title, "HTML Help Class");
  EXPECT_EQ(prompts_->seen()[0].style, prompt::Exclamation);
}

TEST_F(HelpTest, HelpLocationIsCompletedAndChecked) {
  HTMLHelp &h = htmlHelp();
  EXPECT_EQ(h.HHSetHelpFile(2), "");
  h.CHMFile(h.HHSetHelpFile(2));
  prompts_->message(" is not a valid HTML Help file.");
  h.HHDisplayTopicURL();
  EXPECT_EQ(h.Window("Main"), nullptr);

  // A bare folder name is completed with the program folder by the time the display call returns.
  // No window name is set in this test, yet the page appears in "Main".
  h.CHMFile("Help");
  h.HHTopicURL("Import.htm");
  h.HHDisplayTopicURL();
  EXPECT_EQ(h.CHMFile(), folder() + "Help");
  EXPECT_EQ(shownPage(h.Window("Main")), "Import.htm");
}

}  // namespace
