#pragma once
// A program folder with the shipped help pages, and the desktop opener
// replaced by one that records what it was asked to open.
#include <QDir>
#include <QFile>
#include <QUrl>
#include <vector>

#include "platform/desktop.h"
#include "programfolder_fixture.h"
#include "shell/htmlhelp.h"

class RecordingOpener : public desktop::Opener {
 public:
  bool open(const QUrl &url) override {
    opened.push_back(url);
    return accept;
  }
  std::vector<QUrl> opened;
  bool accept = true;
};

class HelpTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const QDir source(QStringLiteral(VANTREL_HELP_SOURCE));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Help")));
    for (const QString &page : source.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(source.filePath(page), folder() + QStringLiteral("Help/") + page));
    desktop::setOpener(&opener_);
  }
  void TearDown() override {
    HTMLHelp::DestroyInstance();
    desktop::setOpener(nullptr);
    ProgramFolderTest::TearDown();
  }
  RecordingOpener opener_;
};
