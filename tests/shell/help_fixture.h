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

// Puts the shipped help pages into a program folder's Help folder.
inline bool CopyHelpPages(const QString &programFolder) {
  const QDir source(QStringLiteral(VANTREL_HELP_SOURCE));
  if (!QDir(programFolder).mkdir(QStringLiteral("Help"))) return false;
  for (const QString &page : source.entryList(QDir::Files))
    if (!QFile::copy(source.filePath(page), programFolder + QStringLiteral("Help/") + page)) return false;
  return true;
}

class HelpTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(CopyHelpPages(folder()));
    desktop::setOpener(&opener_);
  }
  void TearDown() override {
    HTMLHelp::DestroyInstance();
    desktop::setOpener(nullptr);
    ProgramFolderTest::TearDown();
  }
  RecordingOpener opener_;
};
