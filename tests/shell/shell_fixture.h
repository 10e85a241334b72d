#pragma once
// A program folder with the main window's seams counted and restored.
#include <QApplication>
#include <map>

#include "data/processvalues.h"
#include "dialogs/frmrollovermsg.h"
#include "dialogs/seams.h"
#include "platform/drives.h"
#include "programfolder_fixture.h"
#include "shell/seams.h"

class ShellTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    savedShell_ = shell::seams();
    savedDialogs_ = dialogs::seams();
    Globals::BackupDone = false;
    Globals::TutorialClosed = true;
    Globals::TutorialDismissed = false;
    count("FillSSACountry", shell::seams().FillSSACountry);
    // The roll-over offer has its own tests; here start-up finds nothing
    // left to offer, so the guide follows as it does after a roll-over.
    shell::seams().CheckPriorYearData = [] { Globals::ShowTutorialIfWanted(); };
    count("CheckPriorYearData", shell::seams().CheckPriorYearData);
    count("RefreshEfileLog", shell::seams().RefreshEfileLog);
    count("CheckEfileAccount", shell::seams().CheckEfileAccount);
    count("ShowQuickHelp", shell::seams().ShowQuickHelp);
    count("HookMenuSelect", shell::seams().HookMenuSelect);
    shell::seams().ShowOpenWindow = [this, inner = shell::seams().ShowOpenWindow](bool repair) {
      ++calls[repair ? "ShowOpenWindow repair" : "ShowOpenWindow"];
      if (inner) inner(repair);
    };
    count("ShowTutorial", dialogs::seams().ShowTutorial);
    count("OfferTutorial", dialogs::seams().OfferTutorial);
  }
  void TearDown() override {
    shell::seams() = savedShell_;
    dialogs::seams() = savedDialogs_;
    platform::setFileSystemTypeProbe({});
    ProgramFolderTest::TearDown();
  }
  // Wraps a seam so that its calls are counted; the seam still runs.
  void count(const std::string &name, std::function<void()> &seam) {
    seam = [this, name, inner = seam] {
      ++calls[name];
      if (inner) inner();
    };
  }

  std::map<std::string, int> calls;

 private:
  shell::Seams savedShell_;
  dialogs::Seams savedDialogs_;
};
