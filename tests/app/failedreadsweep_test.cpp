// Every window of the program on a file whose recipient table lacks a
// column the program reads (renamed from outside): each entry and
// transmittal screen with the payer chosen, and every other window the
// main window's commands open with the payer chosen where it has a payer
// choice. A read that failed is said, never shown as an empty list: after
// each window, a failed read of the file means a word was said. A window
// added later is swept as its command opens it.
#include <gtest/gtest.h>
#include <QTest>
#include <QRegularExpression>
#include <QLabel>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <set>
#include <vector>

#include "../selection/selectionclicks.h"
#include "data/readfailure.h"
#include "forms/formscreen.h"
#include "forms/screenregistry.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "mainwindow_fixture.h"
#include "payees/ui/menucommands.h"
#include "payers/ui/seams.h"
#include "print/ui/install.h"
#include "rollover/ui/dispatcher.h"
#include "rollover/ui/frmsearch.h"
#include "selection/frmdatalist.h"
#include "shell/commandregistry.h"
#include "shell/efilewindows.h"
#include "shell/seams.h"
#include "testrows.h"
#include "everywindow.h"
#include "workwindows.h"

namespace {

class FailedReadSweepTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallWorkWindows();
    testrows::AddPayer(1, {{"NAME", "Birch Ranch"}, {"COMP_ID", "12-3456789"}, {"OFFICECODE", "0001"},
                           {"ADDRESS1", "10 Ranch Rd"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}});
    testrows::Columns recipient{{"SSN", "600-10-0001"}, {"FNAME", "Ann"}, {"LNAME", "Lee"},
                                {"ADDRESS1", "9 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"},
                                {"CHKSSN", -1}};
    for (const QString &code : formtable::ReturnTables()) recipient.insert(code.toUpper(), -1);
    testrows::AddPayee(1, 1, recipient);
    const testrows::Named who{"600-10-0001", "Ann", "Lee", "9 Elm St"};
    testrows::AddReturnFor("W2", 1, 1, "1", who, {{"WAGES", "100"}});
    testrows::AddReturnFor("1099MISC", 1, 1, "1", who, {{"RENTS", "100"}});
    testrows::RenameColumn(QStringLiteral("PERSON"), QStringLiteral("FNAME"), QStringLiteral("FIRSTNAME"));
    settle();
  }
  void TearDown() override {
    prompts_->allowAny();
    frmDataList::Unload();
    settle();
    MainWindowFixture::TearDown();
  }
  // The payer chosen in each list of the window that holds him, then the
  // 1099-MISC where a list offers the form, as a person chooses them.
  static void ChooseThePayer(QWidget *window) {
    for (const QString &entry : {QStringLiteral("Birch Ranch"), QStringLiteral("1099-MISC")})
      for (QComboBox *list : window->findChildren<QComboBox *>()) {
        if (!list->isVisibleTo(window) || !list->isEnabled()) continue;
        const int at = list->findText(entry, Qt::MatchContains);
        if (at < 0) continue;
        list->setCurrentIndex(at);
        emit list->activated(at);
        QApplication::processEvents();
      }
  }
  // What was read and said since the marks: a read that failed was said.
  struct Marks {
    int faults;
    size_t said;
  };
  Marks Mark() const { return {ReadFaultCount(), prompts_->seen().size()}; }
  void ExpectSaid(const Marks &before, const QString &window) const {
    if (ReadFaultCount() == before.faults) return;
    EXPECT_GT(prompts_->seen().size(), before.said)
        << window.toStdString() << ": a read failed (" << ReadFaultCause().toStdString() << ") and nothing was said";
  }
};

TEST_F(FailedReadSweepTest, EveryEntryAndTransmittalScreenSaysWhatItCouldNotRead) {
  int failed = 0;
  for (const QString &code : everywindow::ScreenCodes()) {
    SCOPED_TRACE(code.toStdString());
    prompts_->allowAny();
    const Marks before = Mark();
    frmDataList *list = everywindow::OpenScreen(code);
    if (list) {
      selectionclicks::ChoosePayer(list, QStringLiteral("0001"));
      settle();
      // The 1096 reads its figures and recipients once a type is ticked.
      if (QWidget *misc = list->Screen() ? list->Screen()->Window()->findChild<QWidget *>(QStringLiteral("txtMISC"))
                                         : nullptr) {
        QTest::mouseClick(misc, Qt::LeftButton);
        settle();
      }
    }
    if (ReadFaultCount() > before.faults) {
      ++failed;
      // No count stands for a list that could not be read.
      for (const QLabel *count : list ? std::vector<const QLabel *>{list->pnlCount1(), list->pnlCount2()}
                                      : std::vector<const QLabel *>{}) {
        EXPECT_FALSE(count->text().contains(QRegularExpression(QStringLiteral("^\\d"))))
            << count->objectName().toStdString() << ": " << count->text().toStdString();
      }
    }
    ExpectSaid(before, code);
    frmDataList::Unload();
    settle();
  }
  EXPECT_GT(failed, 0) << "no screen read the damaged table";
}

TEST_F(FailedReadSweepTest, EveryOtherWindowSaysWhatItCouldNotRead) {
  const everywindow::OtherWindows windows;
  int failed = 0;
  Marks before{};
  everywindow::EachOtherWindow(*main_, {.before =
                                            [&](const shell::Command &) {
                                              prompts_->allowAny();
                                              before = Mark();
                                            },
                                        .look = [](QWidget *w) { ChooseThePayer(w); },
                                        .after =
                                            [&](const shell::Command &command) {
                                              if (ReadFaultCount() > before.faults) ++failed;
                                              ExpectSaid(before, command.name);
                                              prompts_->allowAny();
                                            }});
  EXPECT_GT(failed, 0) << "no window read the damaged table";
}

}  // namespace
