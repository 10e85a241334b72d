// Documents and links that cannot be opened are named in a message; one
// that opens says nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "dialogs/opendocument.h"
#include "platform/desktop.h"
#include "programfolder_fixture.h"

namespace {

// Stands in for the desktop: it records each address it is asked to open and answers with accepts,
// so a test can make opening fail without starting a program.
class Desk : public desktop::Opener {
 public:
  bool accepts = true;
  QList<QUrl> asked;
  bool open(const QUrl &url) override {
    asked << url;
    return accepts;
  }
};

class OpenDocumentTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    desktop::setOpener(&desk_);
  }
  void TearDown() override {
    // The opener is held globally as a pointer to a member of this fixture, so it is withdrawn
    // before the fixture is destroyed.
    desktop::setOpener(nullptr);
    ProgramFolderTest::TearDown();
  }
  Desk desk_;
};

TEST_F(OpenDocumentTest, WhatCannotBeOpenedIsNamedAndWhatOpensSaysNothing) {
  const QString there = QDir(folder()).filePath(QStringLiteral("guide.pdf"));
  QFile file(there);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  EXPECT_TRUE(dialogs::OpenDocument(there));
  EXPECT_TRUE(dialogs::OpenLink(QUrl(QStringLiteral("https://example.org/help"))));
  EXPECT_EQ(desk_.asked.size(), 2);

  prompts_->message("was not found");
  EXPECT_FALSE(dialogs::OpenDocument(QDir(folder()).filePath(QStringLiteral("missing.pdf"))));
  EXPECT_TRUE(prompts_->seen().back().text.contains(QStringLiteral("missing.pdf")));
  EXPECT_EQ(desk_.asked.size(), 2) << "a missing file is not handed to the desktop";

  // The file still exists, so this failure comes from the desktop's refusal and needs a different
  // message from the missing file's. Each expected message is set before the call that raises it.
  desk_.accepts = false;
  prompts_->message("could not be opened");
  EXPECT_FALSE(dialogs::OpenDocument(there));
  EXPECT_TRUE(prompts_->seen().back().text.contains(QStringLiteral("guide.pdf")));
  prompts_->message("https://example.org/help");
  EXPECT_FALSE(dialogs::OpenLink(QUrl(QStringLiteral("https://example.org/help"))));
}

}  // namespace
