#pragma once
// The main window loaded and shown offscreen in a program folder that has
// the help pages, with the desktop opener recording what it was asked to
// open. The main window's work windows are the real ones.
#include <QApplication>
#include <QMdiSubWindow>
#include <memory>

#include "data/globals.h"
#include "dialogs/windows.h"
#include "help_fixture.h"
#include "shell/frmmain.h"
#include "shell_fixture.h"

class MainWindowFixture : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(CopyHelpPages(folder()));
    desktop::setOpener(&opener_);
    main_ = std::make_unique<frmMain>();
    ASSERT_TRUE(main_->MDIForm_Load());
    main_->resize(1200, 900);
    main_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Globals::BackupDone = true;  // leave without the backup question
    main_.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HTMLHelp::DestroyInstance();
    desktop::setOpener(nullptr);
    ShellTest::TearDown();
  }
  QStringList loaded() {
    QStringList names;
    for (QWidget *w : dialogs::LoadedWindows()) names << w->objectName();
    names.sort();
    return names;
  }
  // A window of another part of the program, shown in the main window.
  QWidget *childNamed(const QString &name) {
    auto *w = new QWidget;
    w->setObjectName(name);
    main_->ShowChild(w);
    return w;
  }
  void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<frmMain> main_;
  RecordingOpener opener_;
};
