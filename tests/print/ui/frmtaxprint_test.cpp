// The print screen as a person uses it: payer and form picks, the two
// lists and their moves, the copy and option boxes, the transmittal
// figures, alignment and the checks before Copy A.
#include <QGroupBox>
#include <QTest>
#include <QWindow>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <sqlite3.h>

#include "dialogs/windows.h"
#include "faultvfs.h"
#include "forms/table/table.h"
#include "print/transmittals.h"
#include "printscreen_fixture.h"
#include "selection/frmsearch.h"
#include "registeredforms.h"

using print_ui::frmTaxPrint;

namespace {

class PrintScreen : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    AddPayee(1, 1, "111-11-1111", "Amy", "Hale", "1099MISC");
    AddPayee(1, 2, "222-22-2222", "Bo", "Zed", "1099MISC");
    AddPayee(1, 3, "333-33-3333", "Cy", "Moe", "1099MISC");
    AddReturn("1099MISC", 1, 1, "1");
    AddReturn("1099MISC", 1, 2, "1", {{"PRINTED", -1}});
    AddReturn("1099MISC", 1, 3, "1", {{"FINISHED", 0}});  // not finished: not offered
  }
  frmTaxPrint &OpenOn(const char *form) {
    frmTaxPrint &w = Open();
    Pick(w.cboPayer, "Acme");
    Pick(w.cboTaxForm, form);
    return w;
  }
};

TEST_F(PrintScreen, PayerAndFormFillTheListsAndTheCounts) {
  frmTaxPrint &w = Open();
  EXPECT_EQ(w.windowTitle(), "Tax Form Printing");
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  EXPECT_EQ(w.cboTaxForm->count(), registeredforms::kScreens + 2) << "every type with a screen, W-3 and W-3c";
  EXPECT_EQ(w.cboTaxForm->itemText(0), "W-2");
  EXPECT_EQ(w.cboTaxForm->itemText(w.cboTaxForm->count() - 1), "W-2G");

  Pick(w.cboPayer, "Acme");
  Pick(w.cboTaxForm, "1099-MISC");
  ASSERT_EQ(w.lstPayees->count(), 1);
  EXPECT_TRUE(w.lstPayees->textAt(0).endsWith("            1,1"));
  EXPECT_TRUE(w.lstPayees->textAt(0).contains("111-11-1111   Hale, Amy"));
  EXPECT_EQ(w.lstPrinted->count(), 1);
  EXPECT_EQ(w.lblAnalysis->text(), "Total payees: 3     Filed: 2     Printed: 1");
  EXPECT_TRUE(w.cmdPrint->isEnabled());
  EXPECT_EQ(w.cboSort->currentText(), "TIN");
  // The copies 1099-MISC offers; Copy D is not one of them.
  EXPECT_TRUE(w.chkA->isChecked());
  EXPECT_TRUE(w.chk1->isEnabled());
  EXPECT_TRUE(w.chk2->isEnabled());
  EXPECT_FALSE(w.chkD->isEnabled());
  EXPECT_TRUE(w.opt2Up->isChecked());
  EXPECT_TRUE(w.optPreprinted->isChecked());

  // A form the payer has none of.
  Pick(w.cboTaxForm, "1099-INT");
  EXPECT_FALSE(w.lblMessage->isHidden());
  EXPECT_EQ(w.lblMessage->text(),
            "No 1099-INT tax information for this payer!\r\n\r\nPlease select a proper tax form.");
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  EXPECT_FALSE(w.cmdDown->isEnabled());
  EXPECT_EQ(w.lblAnalysis->text(), "Total payees: 3     Filed: 0     Printed: 0");
}

// A payee an earlier version stored without a list name (null) is listed
// by his TIN and names, in the lists of returns to print and printed.
TEST_F(PrintScreen, APayeeWithoutAStoredListNameIsListedByHisNames) {
  Exec("UPDATE PERSON SET NAMELIST = NULL");
  frmTaxPrint &w = Open();
  Pick(w.cboPayer, "Acme");
  Pick(w.cboTaxForm, "1099-MISC");
  ASSERT_EQ(w.lstPayees->count(), 1);
  EXPECT_TRUE(w.lstPayees->textAt(0).startsWith("  111-11-1111   Hale, Amy")) << w.lstPayees->textAt(0).toStdString();
  ASSERT_EQ(w.lstPrinted->count(), 1);
  EXPECT_FALSE(w.lstPrinted->textAt(0).section(QLatin1Char('\t'), 0, 0).trimmed().isEmpty())
      << w.lstPrinted->textAt(0).toStdString();
}

TEST_F(PrintScreen, TheSsnQuestionAsksWhatItDoesAndStartsMasked) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  EXPECT_FALSE(w.FraSSN->isHidden());
  const auto *question = w.FraSSN->findChild<QLabel *>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), "Show only the last 4 digits of SSN on recipient's copy?");
  EXPECT_TRUE(w.optYes->isChecked());  // masked by default
  Pick(w.cboTaxForm, "W-2");
  EXPECT_TRUE(w.FraSSN->isHidden());
  Pick(w.cboTaxForm, "1099-CAP");
  EXPECT_TRUE(w.FraSSN->isHidden());
}

// The count of a highlight names payees, and counts them: Amy Hale's two
// returns are one payee, however they are highlighted.
TEST_F(PrintScreen, TheCountOfAHighlightCountsPayeesNotReturns) {
  AddPayee(1, 4, "444-44-4444", "Di", "Nye", "1099MISC");
  AddReturn("1099MISC", 1, 1, "2");
  AddReturn("1099MISC", 1, 4, "1");
  frmTaxPrint &w = OpenOn("1099-MISC");
  ASSERT_EQ(w.lstPayees->count(), 3);
  Highlight(w.lstPayees, {0, 1});
  EXPECT_EQ(w.lblCount->text(), "1 payee(s) selected to print.");
  w.lstPayees->clearSelection();
  w.lstPayees->setRowSelected(2, true);
  w.lstPayees->setRowSelected(2, false);  // the top list is now the active one
  w.cmdSelectAll->click();
  EXPECT_EQ(w.lstPayees->selectedRows().size(), 3);
  EXPECT_EQ(w.lblCount->text(), "2 payee(s) selected.");
}

// Down moves the highlighted returns into the lower list to be printed,
// highlighted there, marking nothing: "Printed" counts what a print marked,
// and Print takes the moved returns as they stand. Up takes a moved return
// back as it was, and a printed one loses its mark, in one step.
TEST_F(PrintScreen, DownMovesReturnsToBePrintedAndOnlyAPrintMarksThem) {
  print_ui::hooks().run = [this](print_ui::frmTaxPrint &, const print_ui::RunRequest &r) {
    runs_.push_back(r);
    for (const print::ReturnKey &k : r.keys)
      Exec("UPDATE [1099MISC] SET PRINTED = -1 WHERE PERSID = ? AND ID_CLIENT = ?", {k.persId, k.idClient});
    return true;
  };
  frmTaxPrint &w = OpenOn("1099-MISC");
  // Nothing highlighted: told, nothing changes.
  prompts_->message("Please select recipient(s) from the top window first.");
  w.cmdDown->click();
  prompts_->message("Please select recipient(s)/payee(s) from the bottom window first.");
  w.cmdUp->click();

  Highlight(w.lstPayees, {0});
  EXPECT_EQ(w.lblCount->text(), "1 payee(s) selected to print.");
  w.cmdDown->click();
  EXPECT_EQ(Text("SELECT PRINTED FROM [1099MISC] WHERE PERSID = 1"), "0") << "moved, not printed";
  EXPECT_EQ(w.lstPayees->count(), 0);
  ASSERT_EQ(w.lstPrinted->count(), 2);
  EXPECT_TRUE(w.lstPrinted->textAt(0).contains("Hale, Amy   (to print)")) << w.lstPrinted->textAt(0).toStdString();
  EXPECT_EQ(w.lstPrinted->selectedRows(), QList<int>{0});
  EXPECT_TRUE(w.BottomListActive());
  EXPECT_EQ(w.lblCount->text(), "1 payee(s) selected to print.");
  EXPECT_EQ(w.lblAnalysis->text(), "Total payees: 3     Filed: 2     Printed: 1");

  // Up takes it back as it was.
  w.cmdUp->click();
  EXPECT_EQ(w.lstPayees->count(), 1);
  EXPECT_EQ(w.lstPrinted->count(), 1);
  EXPECT_FALSE(w.lstPayees->textAt(0).contains("(to print)"));
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1099MISC] WHERE PRINTED = -1"), "1");

  // Down again, then Print: the moved return is printed, and counted so.
  Highlight(w.lstPayees, {0});
  w.cmdDown->click();
  w.cmdPrint->click();
  ASSERT_EQ(runs_.size(), 1u);
  ASSERT_EQ(runs_[0].keys.size(), 1u);
  EXPECT_EQ(runs_[0].keys[0].persId, 1);
  EXPECT_EQ(Text("SELECT PRINTED FROM [1099MISC] WHERE PERSID = 1"), "-1");
  EXPECT_EQ(w.lblAnalysis->text(), "Total payees: 3     Filed: 2     Printed: 2");
  EXPECT_FALSE(Texts(w.lstPrinted).join(' ').contains("(to print)"));

  // A moved return is let go with the type it was moved on.
  Exec("UPDATE [1099MISC] SET PRINTED = 0 WHERE PERSID = 1");
  Pick(w.cboTaxForm, "1099-MISC");
  Highlight(w.lstPayees, {0});
  w.cmdDown->click();
  Pick(w.cboTaxForm, "1099-INT");
  Pick(w.cboTaxForm, "1099-MISC");
  EXPECT_EQ(w.lstPayees->count(), 1) << "back at the top once the type was left";

  // Printed returns lose their mark with Up.
  Highlight(w.lstPrinted, {0});
  EXPECT_EQ(w.lblCount->text(), "1 PRINTED payee(s) selected.");
  // A failing mark changes nothing and says so.
  Exec("CREATE TRIGGER fail BEFORE UPDATE ON [1099MISC] WHEN NEW.PERSID = 2 BEGIN SELECT RAISE(ABORT, 'no'); END");
  prompts_->message("could not be marked not printed");
  w.cmdUp->click();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1099MISC] WHERE PRINTED = -1"), "1");
  Exec("DROP TRIGGER fail");
  Highlight(w.lstPrinted, {0});
  w.cmdUp->click();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1099MISC] WHERE PRINTED = 0"), "3");
  EXPECT_EQ(w.lstPayees->count(), 2);
}

TEST_F(PrintScreen, BatchButtonHighlightsTheFirstNOfTheActiveList) {
  for (int p = 4; p <= 8; ++p) {
    AddPayee(1, p, qPrintable(QStringLiteral("4%1%1-11-1111").arg(p)), "X", "Y", "1099MISC");
    AddReturn("1099MISC", 1, p, "1");
  }
  frmTaxPrint &w = OpenOn("1099-MISC");
  ASSERT_EQ(w.lstPayees->count(), 6);
  // The box says what it is: how many Select All takes, all of them unless
  // a number is typed; it reads no "0" that looks like a count of the
  // selection.
  EXPECT_EQ(w.findChild<QGroupBox *>("fraThreshold")->title(), "At a time");
  EXPECT_EQ(w.txtThreshold->text(), "");
  EXPECT_EQ(w.txtThreshold->placeholderText(), "All");
  // Both lists hold payees and neither was clicked: nothing happens.
  w.cmdSelectAll->click();
  EXPECT_EQ(w.cmdSelectAll->text(), "Select All Recipients");
  EXPECT_TRUE(w.lstPayees->selectedRows().isEmpty());

  w.lstPayees->setRowSelected(5, true);
  w.lstPayees->setRowSelected(5, false);  // the top list is now the active one
  w.txtThreshold->setText("3");
  w.cmdSelectAll->click();
  EXPECT_EQ(w.lstPayees->selectedRows().size(), 3);
  EXPECT_TRUE(w.lstPayees->isRowSelected(0) && w.lstPayees->isRowSelected(2));
  EXPECT_EQ(w.lblCount->text(), "3 payee(s) selected.");
  EXPECT_EQ(w.cmdSelectAll->text(), "Reset");
  w.cmdSelectAll->click();
  EXPECT_TRUE(w.lstPayees->selectedRows().isEmpty());
  EXPECT_EQ(w.cmdSelectAll->text(), "Select All Recipients");
  EXPECT_FALSE(w.lblAnalysis->isHidden());

  // The search box highlights what it finds in the chosen list.
  w.txtSearch->setText("hale");
  EXPECT_EQ(w.lstPayees->selectedRows().size(), 1);
  EXPECT_TRUE(w.lstPayees->isRowSelected(0));
}

// Each case: the form, blank paper or not, the clicks in order, and the
// boxes ticked afterwards (and whether the instructions box shows).
TEST_F(PrintScreen, CopyBoxRulesFollowEachOther) {
  struct Case {
    const char *form;
    bool blank;
    std::vector<const char *> clicks;
    QStringList ticked;
    bool instructions;
  };
  const std::vector<Case> cases = {
      {"1099-MISC", true, {"chkB", "chkC", "chk1", "chk2", "chkB2"}, {"chkB2"}, false},
      {"1099-MISC", true, {"chkB2", "chk1"}, {"chk1"}, false},
      {"W-2", true, {"chkC"}, {"chkC"}, true},
      {"W-2", true, {"chkC", "chkC"}, {}, false},
      {"W-2", true, {"chkB", "chkC", "chkB"}, {"chkC"}, true},
      {"1099-INT", true, {"chkC"}, {"chkC"}, false},
      {"1099-INT", true, {"chkB"}, {"chkB"}, true},
  };
  for (const Case &c : cases) {
    frmTaxPrint &w = Open();
    Pick(w.cboPayer, "Acme");
    AddPayee(1, 9, "999-99-9999", "W", "Two", "W2");
    Pick(w.cboTaxForm, c.form);
    if (c.blank) w.optLaser->click();
    for (QCheckBox *box : {w.chkA, w.chkB, w.chkC, w.chkD, w.chk1, w.chk2}) box->setChecked(false);
    for (const char *name : c.clicks) w.findChild<QCheckBox *>(name)->click();
    QStringList ticked;
    for (QCheckBox *box : {w.chkA, w.chkB, w.chkC, w.chkD, w.chk1, w.chk2, w.chkB2})
      if (box->isChecked()) ticked << box->objectName();
    EXPECT_EQ(ticked, c.ticked) << c.form << " " << c.clicks.size();
    EXPECT_EQ(!w.chkPrintInstructions->isHidden(), c.instructions) << c.form << " " << c.clicks.size();
    w.close();
    QApplication::processEvents();
    Exec("DELETE FROM PERSON WHERE PersID = 9");
  }
}

// Copy A is printed on the red pre-printed form, so blank paper never
// leaves it ticked, whichever comes first: the paper or the type. The
// W-2G keeps the paper chosen before it.
TEST_F(PrintScreen, BlankPaperLeavesCopyAUntickedForTheW2GAsForEveryType) {
  AddPayee(1, 5, "555-55-5555", "Eve", "Gray", "W2G");
  AddReturn("W2G", 1, 5, "1");
  const struct {
    const char *before;
    bool blankFirst, blankAfter, copyA;
  } cases[] = {
      {"1099-MISC", true, false, false}, {"1099-MISC", false, true, false}, {"W-2G", true, false, false},
      {"1099-MISC", false, false, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.before) + (c.blankFirst ? " blank first" : "") + (c.blankAfter ? " blank after" : ""));
    frmTaxPrint &w = OpenOn(c.before);
    if (c.blankFirst) w.optLaser->click();
    Pick(w.cboTaxForm, "W-2G");
    if (c.blankAfter) w.optLaser->click();
    EXPECT_EQ(w.optLaser->isChecked(), c.blankFirst || c.blankAfter);
    EXPECT_EQ(w.chkA->isChecked(), c.copyA);
    w.close();
    QApplication::processEvents();
  }
}

// The layout frame of a type whose layout is not the user's choice shows
// the type's own sheet (three forms to a page, or the traditional two, which
// a form alone on its page goes with), whatever the type before it showed:
// a W-2 on blank paper in 4 UP, a 3921 in 3 UP, a 1099-A's 1096.
TEST_F(PrintScreen, TheLayoutFrameShowsTheChosenTypesOwnSheet) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  QStringList types;
  for (int i = 0; i < w.cboTaxForm->count(); ++i)
    if (w.cboTaxForm->itemText(i) != QLatin1String("W-2")) types << w.cboTaxForm->itemText(i);
  w.close();
  QApplication::processEvents();
  const auto own = [](frmTaxPrint &s, const QString &code) {
    return formtable::Find(code)->sheet.perPage == 3 ? s.opt3Up : s.opt2Up;
  };
  const struct {
    const char *before;
    bool blank, fourUp;
  } befores[] = {{"W-2", true, true}, {"3921", false, false}};
  for (const auto &b : befores)
    for (const QString &type : types) {
      SCOPED_TRACE(std::string(b.before) + " then " + type.toStdString());
      frmTaxPrint &s = OpenOn(b.before);
      if (b.blank) s.optLaser->click();
      if (b.fourUp) s.opt4Horiz->click();
      ASSERT_TRUE(b.fourUp ? s.opt4Horiz->isChecked() : s.opt3Up->isChecked());
      Pick(s.cboTaxForm, type);
      const QString code = s.cboTaxForm->currentData().toString();
      ASSERT_NE(formtable::Find(code), nullptr) << code.toStdString();
      EXPECT_TRUE(own(s, code)->isChecked()) << code.toStdString();
      s.close();
      QApplication::processEvents();
    }
  // The 1096 of a type of three to a page prints one to a page.
  frmTaxPrint &s = OpenOn("1099-A");
  ASSERT_TRUE(s.opt3Up->isChecked());
  s.opt1096->click();
  EXPECT_TRUE(s.opt2Up->isChecked());
  EXPECT_FALSE(s.opt2Up->isEnabled());
  s.opt1096->click();
  EXPECT_TRUE(s.opt3Up->isChecked());
}

// Every type the screen lists, as a person goes through it: the type
// chosen on pre-printed paper (Copy A ticked), blank paper chosen (Copy A
// unticked, but on the W-3 and W-3c, drawn whole on blank paper), Copy A
// ticked and unticked again by one click each, and back on pre-printed
// paper and blank paper again. (Where blank paper cannot be chosen, as for
// the W-3, there is nothing to try.)
TEST_F(PrintScreen, BlankPaperUnticksCopyAOfEveryTypeAndOneClickTogglesIt) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  QStringList types;
  for (int i = 0; i < w.cboTaxForm->count(); ++i) types << w.cboTaxForm->itemText(i);
  w.close();
  QApplication::processEvents();
  ASSERT_GT(types.size(), 20);
  for (const QString &type : types) {
    SCOPED_TRACE(type.toStdString());
    frmTaxPrint &s = OpenOn("1099-MISC");
    Pick(s.cboTaxForm, type);
    const bool transmittal = type.startsWith(QLatin1String("W-3"));
    EXPECT_TRUE(s.chkA->isChecked()) << "pre-printed paper";
    if (!s.optLaser->isEnabled()) {  // the W-3 goes on blank paper only for the SSA's file
      s.close();
      QApplication::processEvents();
      continue;
    }
    s.optLaser->click();
    ASSERT_TRUE(s.optLaser->isChecked());
    EXPECT_EQ(s.chkA->isChecked(), transmittal) << "blank paper";
    if (s.chkA->isEnabled()) {
      const bool was = s.chkA->isChecked();
      s.chkA->click();
      EXPECT_EQ(s.chkA->isChecked(), !was) << "one click";
      s.chkA->click();
      EXPECT_EQ(s.chkA->isChecked(), was) << "one click back";
      if (!was) {
        s.chkA->click();  // ticked on blank paper, then unticked by one click
        s.chkA->click();
        EXPECT_FALSE(s.chkA->isChecked());
      }
    }
    s.optPreprinted->click();
    s.chkA->setChecked(true);
    s.optLaser->click();
    EXPECT_EQ(s.chkA->isChecked(), transmittal) << "blank paper again";
    s.close();
    QApplication::processEvents();
  }
}

TEST_F(PrintScreen, VoidTotalsAndSecondFormExcludeEachOther) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  Highlight(w.lstPayees, {0});
  EXPECT_FALSE(w.chkTotal->isHidden());  // one form on a sheet of two
  EXPECT_FALSE(w.chkVoid->isHidden());
  EXPECT_FALSE(w.chkSecondForm->isHidden());
  w.chkTotal->click();
  EXPECT_TRUE(w.chkVoid->isChecked());
  w.chkVoid->click();
  EXPECT_FALSE(w.chkTotal->isChecked());
  w.chkTotal->click();
  w.chkSecondForm->click();
  EXPECT_FALSE(w.chkVoid->isChecked());
  EXPECT_FALSE(w.chkTotal->isChecked());
}

TEST_F(PrintScreen, KeyListsGetTheFillersThatCompleteTheLastSheet) {
  for (int p = 4; p <= 8; ++p) {
    AddPayee(1, p, qPrintable(QStringLiteral("5%1%1-11-1111").arg(p)), "A", "B", "1099A");
    AddReturn("1099A", 1, p, "1");
  }
  frmTaxPrint &w = Open();
  Pick(w.cboPayer, "Acme");
  Pick(w.cboTaxForm, "1099-A");
  ASSERT_TRUE(w.opt3Up->isChecked());
  const int fillers[] = {2, 1, 0, 2, 1};
  for (int n = 1; n <= 5; ++n) {
    w.lstPayees->clearSelection();
    for (int i = 0; i < n; ++i) w.lstPayees->setRowSelected(i, true);
    runs_.clear();
    w.cmdPreview->click();
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(int(runs_[0].keys.size()) - n, fillers[n - 1]) << n;
    EXPECT_TRUE(runs_[0].preview);
  }
  // Two to a sheet with the void box: one filler key whatever the count.
  Pick(w.cboTaxForm, "1099-MISC");
  Highlight(w.lstPayees, {0});
  w.chkVoid->setChecked(true);
  runs_.clear();
  w.cmdPrint->click();
  ASSERT_EQ(runs_.size(), 1u);
  ASSERT_EQ(runs_[0].keys.size(), 2u);
  EXPECT_EQ(runs_[0].keys[1].persId, 99999);
  EXPECT_EQ(runs_[0].keys[1].idClient, "99");
  // A finished command leaves no list active: a second one has no keys.
  prompts_->message("Please select recipient(s)/payee(s) to print.");
  w.cmdPrint->click();
}

TEST_F(PrintScreen, CopyAOfAReturnMarkedForEfilingIsWarnedAbout) {
  Exec("UPDATE [1099MISC] SET EFILE = 'Y' WHERE PERSID = 1");
  frmTaxPrint &w = OpenOn("1099-MISC");
  Highlight(w.lstPayees, {0});
  prompts_->message("was previously selected for e-file.  If e-filing has been completed");
  w.cmdPrint->click();
  EXPECT_EQ(runs_.size(), 1u);  // printing goes on after the warning

  // Not marked: the e-file notice, when still wanted; choosing to e-file
  // prints nothing and leaves for the e-file screens.
  Exec("UPDATE [1099MISC] SET EFILE = 'N'");
  Exec("UPDATE LogFile SET EfileMsg = '-1'");
  int opened = 0;
  QString agency;
  print_ui::hooks().showEfileNotice = [&](const QString &to) {
    agency = to;
    return true;
  };
  print_ui::hooks().openEfileScreens = [&] { ++opened; };
  Highlight(w.lstPayees, {0});
  w.cmdPrint->click();
  QApplication::processEvents();
  EXPECT_EQ(runs_.size(), 1u);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(agency, "IRS") << "a 1099's Copy A goes to the IRS";
  EXPECT_EQ(frmTaxPrint::Loaded(), nullptr);

  // A correction's Copy A is where it goes, whether or not the return it
  // corrects was e-filed: neither the duplicate warning nor the offer to
  // e-file it instead (an unexpected prompt fails the test).
  Exec("UPDATE [1099MISC] SET EFILE = 'Y', CORRECTED = 'X' WHERE PERSID = 1");
  frmTaxPrint &corrections = OpenOn("1099-MISC");
  corrections.chkCorrected->setChecked(true);
  ASSERT_EQ(corrections.lstPayees->count(), 1);
  Highlight(corrections.lstPayees, {0});
  corrections.cmdPrint->click();
  QApplication::processEvents();
  EXPECT_EQ(runs_.size(), 2u);
  EXPECT_EQ(opened, 1);
  dialogs::Unload(&corrections);
  Exec("UPDATE [1099MISC] SET EFILE = 'N', CORRECTED = ''");

  // Copy A unticked: no look-up at all.
  frmTaxPrint &again = OpenOn("1099-MISC");
  again.chkA->setChecked(false);
  again.chkB->setChecked(true);
  Highlight(again.lstPayees, {0});
  again.cmdPreview->click();
  EXPECT_EQ(runs_.size(), 3u);
}

TEST_F(PrintScreen, The1096FrameWithoutRowsSaysSoAndCannotPrint) {
  // No finished return calls for a 1096, and none is stored.
  Exec("UPDATE [1099MISC] SET FINISHED = 0");
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.opt1096->click();
  EXPECT_FALSE(w.fra96Info->isHidden());
  EXPECT_FALSE(w.lstPayees->isVisibleTo(&w));  // only the printed list, under the figures
  EXPECT_TRUE(w.lblMessage->text().startsWith("No tax information for this payer!"));
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  // The message stands clear of every caption and box the frame shows:
  // the method list stays, the empty figures make room for it.
  const auto clear = [&](const char *what) {
    SCOPED_TRACE(what);
    for (QWidget *shown : w.fra96Info->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      if (!shown->isVisibleTo(&w)) continue;
      const QRect at(shown->mapTo(&w, QPoint(0, 0)), shown->size());
      EXPECT_FALSE(at.intersects(w.lblMessage->geometry())) << shown->objectName().toStdString();
    }
    EXPECT_TRUE(w.lblMessage->isVisibleTo(&w));
    EXPECT_TRUE(w.cboMethod->isVisibleTo(&w));
    EXPECT_FALSE(w.txtCount->isVisibleTo(&w));
  };
  clear("paper");
  // "All" of no rows is no row either.
  Pick(w.cboMethod, "All");
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  EXPECT_FALSE(w.lblMessage->isHidden());
  clear("all");

  Exec("UPDATE [1099MISC] SET FINISHED = -1 WHERE PERSID <> 3");
  Exec("INSERT INTO [1096] (COMPFEDID, totCount, TotalAmt, FEDTAX, [1099MISC], FILING) VALUES "
       "(1, 2, '1234.5', '10', 'X', 'P'), (1, 1, '100', '', 'X', 'E')");
  Pick(w.cboMethod, "All");
  EXPECT_TRUE(w.lblMessage->isHidden());
  EXPECT_TRUE(w.txtCount->isVisibleTo(&w));
  EXPECT_EQ(w.txtCount->text(), "3");
  EXPECT_EQ(w.txtAmt->text(), "$1,334.50");
  EXPECT_EQ(w.txtPrinted->text(), "1");
  // One return is still unprinted: the transmittal waits for it.
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  Pick(w.cboMethod, "Paper");
  EXPECT_EQ(w.txtCount->text(), "2");
  EXPECT_EQ(w.txtAmt->text(), "$1,234.50");
}

// Finished returns and no stored 1096 (a file of an earlier version): the
// frame shows the 1096 their view makes, and View takes it; nothing is
// stored by showing it.
TEST_F(PrintScreen, The1096OfReturnsWithoutAStoredRowShowsAndPrints) {
  Exec("UPDATE [1099MISC] SET RENTS = '100.25', FEDTX_WH = '5' WHERE PERSID = 1");
  Exec("UPDATE [1099MISC] SET RENTS = '50' WHERE PERSID = 2");
  Exec("UPDATE [1099MISC] SET PRINTED = -1");
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.opt1096->click();
  ASSERT_TRUE(w.opt1096->isChecked());
  for (const char *method : {"Paper", "All"}) {
    SCOPED_TRACE(method);
    Pick(w.cboMethod, method);
    EXPECT_TRUE(w.lblMessage->isHidden());
    EXPECT_EQ(w.txtCount->text(), "2");
    EXPECT_EQ(w.txtAmt->text(), "$150.25");
    EXPECT_EQ(w.txtFedTax->text(), "$5.00");
    EXPECT_TRUE(w.cmdPreview->isEnabled());
  }
  w.cmdPreview->click();
  ASSERT_EQ(runs_.size(), 1u);
  EXPECT_EQ(runs_[0].form, "1096");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1096]"), "0") << "showing stores no 1096 row";
}

// A stored 1096 row of a type the payer keeps no return of: ticked, the
// 1096 shows its figures, and View and Print take them.
TEST_F(PrintScreen, AStored1096OfATypeWithoutReturnsIsViewedAndPrinted) {
  Exec("INSERT INTO [1096] (COMPFEDID, totCount, TotalAmt, FEDTAX, [1099INT], FILING) VALUES "
       "(1, 2, '500', '0', 'X', 'P')");
  frmTaxPrint &w = OpenOn("1099-INT");
  EXPECT_FALSE(w.lblMessage->isHidden()) << "no 1099-INT to list";
  w.opt1096->click();
  ASSERT_TRUE(w.opt1096->isChecked());
  EXPECT_TRUE(w.lblMessage->isHidden());
  EXPECT_EQ(w.txtCount->text(), "2");
  EXPECT_TRUE(w.cmdPreview->isEnabled());
  EXPECT_TRUE(w.cmdPrint->isEnabled());
  w.cmdPreview->click();
  w.cmdPrint->click();
  ASSERT_EQ(runs_.size(), 2u);
  EXPECT_EQ(runs_[0].form, "1096");
  EXPECT_TRUE(runs_[0].preview);
  EXPECT_FALSE(runs_[1].preview);
}

// A transmittal whose returns are not all printed keeps View and Print off
// and says why and what to do; once they are printed the note goes.
TEST_F(PrintScreen, AWaitingTransmittalSaysWhyItCannotPrint) {
  AddPayee(1, 4, "444-22-2222", "Bo", "Zed", "W2");
  AddPayee(1, 5, "555-22-2222", "Cy", "Zed", "W2");
  AddReturn("W2", 1, 4, "1", {{"WAGES", "1000"}, {"PRINTED", -1}});
  AddReturn("W2", 1, 5, "1", {{"WAGES", "2000"}, {"PRINTED", 0}});
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '3000')");
  frmTaxPrint &w = OpenOn("W-3");
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  EXPECT_FALSE(w.lblTransmittalWait->isHidden());
  EXPECT_EQ(w.lblTransmittalWait->text(),
            "Form W-3 can be viewed and printed once every W-2 of this payer is printed: 1 W-2 is not printed yet.\n"
            "Choose W-2 in the list of tax forms, print them, then choose Form W-3 again.");

  Exec("UPDATE W2 SET PRINTED = -1");
  frmTaxPrint &again = OpenOn("W-3");
  EXPECT_TRUE(again.cmdPreview->isEnabled());
  EXPECT_TRUE(again.lblTransmittalWait->isHidden());
}

// Another payer chosen keeps the form chosen; a W-3 with nothing to print
// says why (its W-2s were e-filed, or the payer keeps none), and the paper
// stays the user's choice whatever the method.
TEST_F(PrintScreen, APayerChangeKeepsTheFormAndAnEmptyW3SaysWhy) {
  AddPayee(1, 4, "444-22-2222", "Di", "Lee", "W2");
  AddReturn("W2", 1, 4, "1", {{"WAGES", "1000"}, {"PRINTED", -1}, {"EFILE", "N"}});
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES, TOT_FORMS) VALUES (1, 'P', '1000', 1)");
  AddPayee(2, 5, "555-22-2222", "Ed", "Fox", "W2");
  AddReturn("W2", 2, 5, "1", {{"WAGES", "2000"}, {"PRINTED", -1}, {"EFILE", "Y"}});
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES, TOT_FORMS) VALUES (2, 'E', '2000', 1)");
  // The form chosen first, then the payer.
  frmTaxPrint &w = Open();
  Pick(w.cboTaxForm, "W-3");
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3");
  Pick(w.cboPayer, "Acme");
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3");
  ASSERT_TRUE(w.lblMessage->isHidden()) << w.lblMessage->text().toStdString();
  EXPECT_TRUE(w.fra96Info->isVisibleTo(&w));
  EXPECT_EQ(w.txtCount->text(), "1");
  EXPECT_TRUE(w.cmdPreview->isEnabled());

  Pick(w.cboPayer, "Zeta");
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3") << "the form chosen stays";
  EXPECT_FALSE(w.lblMessage->isHidden());
  EXPECT_EQ(w.lblMessage->text(),
            "This payer's W-2s were e-filed: no paper W-3 is kept for them. Choose E-File or All as the filing "
            "method to print the W-3 of the e-filed W-2s.");
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  const bool preprinted = w.optPreprinted->isChecked();
  Pick(w.cboMethod, "All");
  EXPECT_EQ(w.optPreprinted->isChecked(), preprinted) << "the paper is the user's choice";
  EXPECT_TRUE(w.lblMessage->isHidden()) << w.lblMessage->text().toStdString();
  EXPECT_TRUE(w.cmdPreview->isEnabled());

  Exec("DELETE FROM W2 WHERE COMPFEDID = 2");
  Exec("DELETE FROM W3 WHERE COMPFEDID = 2");
  Pick(w.cboMethod, "Paper");
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3");
  EXPECT_EQ(w.lblMessage->text(), "This payer keeps no W-2 to total on a W-3.");
  Pick(w.cboPayer, "Acme");
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3");
  EXPECT_TRUE(w.lblMessage->isHidden()) << w.lblMessage->text().toStdString();
}

// The W-3 and the 1096 (plain and corrected) run for payees picked in the
// list of printed returns, which stands under their figures.
TEST_F(PrintScreen, TheW3And1096TakeThePayeesPickedUnderTheirFigures) {
  AddPayee(1, 4, "444-22-2222", "Di", "Lee", "W2");
  AddReturn("W2", 1, 4, "1", {{"WAGES", "1000"}, {"PRINTED", -1}});
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '1000')");
  Exec("UPDATE [1099MISC] SET PRINTED = -1, CORRECTED = 'X', RENTS = '50'");
  Exec("INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC], totCount, TotalAmt) VALUES (1, 'P', 'X', 2, '50')");
  const auto picksFromThePrintedList = [&](frmTaxPrint &w, const char *what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(w.lstPrinted->isVisibleTo(&w));
    EXPECT_FALSE(w.lstPayees->isVisibleTo(&w));
    ASSERT_TRUE(w.fra96Info->isVisibleTo(&w));
    const QRect list(w.lstPrinted->mapTo(&w, QPoint(0, 0)), w.lstPrinted->size());
    EXPECT_FALSE(list.intersects(w.fra96Info->geometry())) << "the figures cover the list";
    ASSERT_GE(w.lstPrinted->count(), 1);
    runs_.clear();
    Highlight(w.lstPrinted, {0});
    ASSERT_TRUE(w.cmdPreview->isEnabled());
    w.cmdPreview->click();
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_TRUE(runs_[0].fromPrintedList);
    EXPECT_EQ(runs_[0].keys.size(), 1u);
  };
  picksFromThePrintedList(OpenOn("W-3"), "W-3");
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.opt1096->click();
  picksFromThePrintedList(w, "1096");
  w.chkCorrected->click();
  picksFromThePrintedList(w, "corrected 1096");
  // Back on a return type, both lists stand where they did.
  w.opt1096->click();
  Pick(w.cboTaxForm, "1099-MISC");
  EXPECT_TRUE(w.lstPayees->isVisibleTo(&w));
  EXPECT_TRUE(w.cmdDown->isVisibleTo(&w));
  EXPECT_FALSE(w.fra96Info->isVisibleTo(&w));
}

// A type chosen after the 1096 and Correction boxes were ticked on a 1099
// sets up its own screen: the W-2 family hides both boxes, and neither
// acts on its lists, figures or runs.
TEST_F(PrintScreen, ATypeChangeLeavesNoBoxOfTheTypeBefore) {
  for (int p = 4; p <= 6; ++p) {
    AddPayee(1, p, qPrintable(QStringLiteral("%1%1%1-44-4444").arg(p)), "Wes", "Ray", "W2");
    AddReturn("W2", 1, p, "1", {{"WAGES", "1000"}, {"PRINTED", -1}});
  }
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '3000')");
  Exec("UPDATE [1099MISC] SET CORRECTED = 'X'");
  const auto isTheW2Family = [&](frmTaxPrint &w, const char *what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(w.fra1099->isVisibleTo(&w));
    EXPECT_FALSE(w.opt1096->isChecked());
    EXPECT_FALSE(w.chkCorrected->isChecked());
    EXPECT_TRUE(w.lblMessage->isHidden()) << w.lblMessage->text().toStdString();
    // The payer's three printed W-2s, and none of his 1099-MISC payees.
    EXPECT_EQ(w.lstPrinted->count(), 3);
    for (const QString &entry : Texts(w.lstPayees) + Texts(w.lstPrinted))
      EXPECT_TRUE(entry.contains("Ray, Wes")) << entry.toStdString();
    EXPECT_TRUE(w.cmdPreview->isEnabled());
    EXPECT_TRUE(w.cmdPrint->isEnabled());
  };
  {
    frmTaxPrint &w = OpenOn("1099-MISC");
    w.chkCorrected->click();
    w.opt1096->click();
    ASSERT_TRUE(w.opt1096->isChecked());
    Pick(w.cboTaxForm, "W-3");
    isTheW2Family(w, "1096 and Correction, then the W-3");
    EXPECT_TRUE(w.fra96Info->isVisibleTo(&w));
    EXPECT_EQ(w.fra96Info->title(), "W3 Information");
    Highlight(w.lstPrinted, {0});
    w.cmdPreview->click();
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].form, "W3");
  }
  {
    frmTaxPrint &w = OpenOn("1099-MISC");
    w.chkCorrected->click();
    Pick(w.cboTaxForm, "W-2");
    isTheW2Family(w, "Correction, then the W-2");
    EXPECT_FALSE(w.fra96Info->isVisibleTo(&w));
    Pick(w.cboTaxForm, "W-3");
    isTheW2Family(w, "then the W-3");
    // Back on a 1099, its boxes stand unticked.
    Pick(w.cboTaxForm, "1099-MISC");
    EXPECT_TRUE(w.fra1099->isVisibleTo(&w));
    EXPECT_FALSE(w.chkCorrected->isChecked());
    EXPECT_EQ(Texts(w.lstPayees).size() + Texts(w.lstPrinted).size(), 2);
  }
  {
    AddPayee(1, 7, "777-77-7777", "Ida", "Fox", "1099INT");
    AddReturn("1099INT", 1, 7, "1", {{"INTEREST", "10"}});
    frmTaxPrint &w = OpenOn("1099-INT");
    w.opt1096->click();
    Pick(w.cboTaxForm, "W-3C");
    SCOPED_TRACE("1096 of the 1099-INT, then the W-3c");
    EXPECT_FALSE(w.fra1099->isVisibleTo(&w));
    EXPECT_FALSE(w.opt1096->isChecked());
    EXPECT_FALSE(w.cboState->isVisibleTo(&w));
    EXPECT_FALSE(w.fra96Info->isVisibleTo(&w));
    EXPECT_TRUE(w.fraYear->isVisibleTo(&w));
    for (const QString &entry : Texts(w.lstPayees) + Texts(w.lstPrinted))
      EXPECT_FALSE(entry.contains("Fox, Ida")) << entry.toStdString();
  }
}

// The second-form list is named for the later forms of the type's sheet,
// and a form alone on its page has none.
TEST_F(PrintScreen, TheSecondFormListIsNamedForTheFormsOfTheSheet) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  const struct {
    const char *form, *label;  // nullptr: not shown
  } cases[] = {{"1099-MISC", "Second Form Align"}, {"1099-INT", "Second Form Align"},
               {"1099-DIV", "Second Form Align"},  {"5498", "Second Form Align"},
               {"W-2G", "Second Form Align"},      {"1099-A", "2nd & 3rd forms"},
               {"1098", "2nd & 3rd forms"},        {"W-2C", nullptr},
               {"W-2", "Second Form Align"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    Pick(w.cboTaxForm, c.form);
    EXPECT_EQ(!w.lbl2ndForm->isHidden(), c.label != nullptr);
    EXPECT_EQ(!w.cboForm2Alignment->isHidden(), c.label != nullptr);
    if (c.label) {
      EXPECT_EQ(w.lbl2ndForm->text(), c.label);
    }
  }
}

// Copy A on blank paper prints its values alone, for the official red-ink
// form: the screen says so while it is chosen.
TEST_F(PrintScreen, CopyAOnBlankPaperSaysItGoesOntoTheRedInkForm) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
  w.optLaser->click();
  EXPECT_FALSE(w.chkA->isChecked());
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
  w.chkA->click();
  EXPECT_TRUE(w.lblCopyANote->isVisibleTo(&w));
  EXPECT_EQ(w.lblCopyANote->text(), "Copy A: values only, onto the official red-ink Copy A form");
  const QRect note(w.lblCopyANote->mapTo(&w, QPoint(0, 0)), w.lblCopyANote->size());
  for (QCheckBox *copy : {w.chkD, w.chk1, w.chk2, w.chkB2}) {
    const QRect at(copy->mapTo(&w, QPoint(0, 0)), copy->size());
    EXPECT_FALSE(copy->isVisibleTo(&w) && at.intersects(note)) << copy->objectName().toStdString();
  }
  w.optPreprinted->click();
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
  // The W-3 on blank paper is drawn whole.
  Pick(w.cboTaxForm, "W-3");
  w.optLaser->click();
  w.chkA->setChecked(true);
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
}

// The test-print steps open only when asked for, by their button: not as
// the screen opens nor as a type is chosen. Shown, they stay over the print
// screen's edge as it is used again, and the clicks that follow (blank
// paper, Copy A ticked and unticked) each do what they say, as the window
// system hands them over.
TEST_F(PrintScreen, TheTestPrintStepsOpenOnlyWhenAskedAndLeaveTheClicksToThePrintScreen) {
  Exec("UPDATE LogFile SET TestPrint = '-1'");
  main_->resize(1024, 749);  // maximised on a 1024x768 screen
  const auto shown = [] {
    QApplication::processEvents();
    for (QWidget *t : QApplication::allWidgets())
      if (t->windowTitle() == QLatin1String("Test Print Alignment") && t->isVisible()) return t;
    return static_cast<QWidget *>(nullptr);
  };
  frmTaxPrint &w = OpenOn("1099-MISC");
  EXPECT_EQ(shown(), nullptr) << "not as the screen opens";
  Pick(w.cboTaxForm, "1099-INT");
  Pick(w.cboTaxForm, "1099-MISC");
  EXPECT_EQ(shown(), nullptr) << "nor as a type is chosen";
  ASSERT_TRUE(w.cmdTestPrint->isVisible());
  w.cmdTestPrint->click();
  QWidget *reminder = shown();
  ASSERT_TRUE(reminder) << "shown when asked for";
  QWidget *top = w.window();
  // Over the print screen as it is used again: never under it.
  auto *steps = qobject_cast<QMdiSubWindow *>(dialogs::FrameOf(reminder));
  auto *screen = qobject_cast<QMdiSubWindow *>(dialogs::FrameOf(&w));
  ASSERT_TRUE(steps && screen && steps->mdiArea());
  steps->mdiArea()->setActiveSubWindow(screen);
  QApplication::processEvents();
  const QList<QMdiSubWindow *> order = steps->mdiArea()->subWindowList(QMdiArea::StackingOrder);
  EXPECT_GT(order.indexOf(steps), order.indexOf(screen)) << "the steps stay over the print screen";
  const auto click = [top](QWidget *box) {
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, QPoint(8, box->height() / 2)));
    QApplication::processEvents();
  };
  click(w.optLaser);
  EXPECT_TRUE(w.optLaser->isChecked());
  EXPECT_FALSE(w.chkA->isChecked());
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
  click(w.chkA);
  EXPECT_TRUE(w.chkA->isChecked());
  EXPECT_TRUE(w.lblCopyANote->isVisibleTo(&w));
  click(w.chkA);
  EXPECT_FALSE(w.chkA->isChecked()) << "one click unticks it";
  EXPECT_FALSE(w.lblCopyANote->isVisibleTo(&w));
}

TEST_F(PrintScreen, AlignmentIsSavedPerFormAndTurnedIntoTwips) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  EXPECT_EQ(w.cboLineUpDown->count(), 7);  // 1099-MISC moves up to 0.75 line
  EXPECT_EQ(w.Twips().down, 0);
  EXPECT_EQ(w.Twips().nextForm, 0);
  EXPECT_EQ(w.Twips().right, 0);
  Pick(w.cboLineUpDown, "0.25 Line Down");
  Pick(w.cboForm2Alignment, "0.25 Line Up");
  w.cmdAlign->click();
  EXPECT_EQ(w.Twips().down, 50);
  EXPECT_EQ(w.Twips().nextForm, -50);
  EXPECT_EQ(Text("SELECT UpDown || '|' || SecondForm FROM FormAlignment WHERE FormName = '1099MISC'"),
            "0.25 Line Down|0.25 Line Up");
  // Blank paper moves nothing.
  w.optLaser->click();
  EXPECT_EQ(w.Twips().down, 0);
  EXPECT_FALSE(w.fraAlign->isEnabled());
  w.optPreprinted->click();
  // The 1096 has a row of its own.
  w.opt1096->click();
  EXPECT_EQ(w.cboLineUpDown->currentText(), "0.00 Line");
  Pick(w.cboLeftRight, "1.00 Column Right");
  w.cmdAlign->click();
  EXPECT_EQ(w.Twips().down, 0);
  EXPECT_EQ(w.Twips().right, 120);
  EXPECT_EQ(Text("SELECT LeftRight FROM FormAlignment WHERE FormName = '1096'"), "1.00 Column Right");
  EXPECT_TRUE(w.cboForm2Alignment->isHidden());
}

TEST_F(PrintScreen, ThePayerInWorkIsTheOneChosenWhenTheScreenOpens) {
  main_->Context()->putPayerInWork(2, "Zeta");
  EXPECT_EQ(Open().cboPayer->currentText(), "Zeta");
  Open().cmdExit->click();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(frmTaxPrint::Loaded(), nullptr);
  main_->Context()->dropPayer();
  EXPECT_EQ(Open().cboPayer->currentIndex(), -1) << "no payer in work: none is chosen";
}

// The type it opens on is the one in work, whatever another window last
// wrote on the main window's status panel; for the 1096, the type it totals.
TEST_F(PrintScreen, OpensOnTheTypeInWork) {
  main_->Context()->putPayerInWork(1, "Acme");
  main_->pnlStatus->setText("Payer Information");
  const struct {
    const char *form, *summarised, *shown;
  } cases[] = {{"1099MISC", "", "1099MISC"}, {"1096", "1099MISC", "1099MISC"}, {"W2", "", "W2"}};
  for (const auto &c : cases) {
    main_->Context()->chooseForm(c.form);
    main_->Context()->sumType(c.summarised);
    frmTaxPrint &w = Open();
    EXPECT_EQ(w.cboTaxForm->currentData().toString(), c.shown) << c.form;
    w.cmdExit->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmTaxPrint::Loaded(), nullptr);
  }
}

TEST_F(PrintScreen, TheSearchWindowSortsAndHighlightsThePrintLists) {
  AddPayee(1, 4, "444-44-4444", "Di", "Abel", "1099MISC");
  AddReturn("1099MISC", 1, 4, "1");
  frmTaxPrint &w = OpenOn("1099-MISC");
  ASSERT_EQ(Texts(w.lstPayees).size(), 2);
  frmSearch *search = frmSearch::Show(main_->WorkArea());
  ASSERT_NE(search, nullptr);

  // Its sort choice sorts the print screen's lists.
  Pick(search->cboSort(), "Last Name");
  EXPECT_EQ(w.cboSort->currentText(), "Last Name");
  EXPECT_TRUE(w.lstPayees->textAt(0).contains("Abel, Di"));

  // A name found in the list chosen is its only highlight and its current row.
  w.lstPayees->setRowSelected(0, true);
  search->txtSearch()->setText("hale");
  search->optTop()->click();
  search->cmdSearch()->click();
  EXPECT_FALSE(w.lstPayees->isRowSelected(0));
  EXPECT_TRUE(w.lstPayees->isRowSelected(1));
  EXPECT_EQ(w.lstPayees->currentRow(), 1);
  search->txtSearch()->setText("zed");
  search->optBottom()->click();
  search->cmdSearch()->click();
  EXPECT_TRUE(w.lstPrinted->isRowSelected(0));

  // A name not in the list chosen is said so.
  prompts_->message("Transaction not found in the bottom list.");
  search->txtSearch()->setText("abel");
  search->cmdSearch()->click();
  search->cmdClose()->click();
}

}  // namespace

namespace {

class FullDiskPrintScreen : public PrintScreen {
 protected:
  void SetUp() override {
    FailingWrites::installFileSystem();
    PrintScreen::SetUp();
    AddPayee(1, 4, "444-44-4444", "Di", "Ray", "W2");
    AddReturn("W2", 1, 4, "1", {{"YEAR", "X"}, {"WAGES", "100"}, {"PRINTED", -1}});
    Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '100')");
    Exec("INSERT INTO [1096] (COMPFEDID, FILING, [1099MISC], totCount, TotalAmt) VALUES (1, 'P', 'X', 2, '50')");
  }
};

// Choosing what to print shows it and writes nothing: the W-3 chosen
// while the file takes no writes goes through without a word (the 1096's
// figures are worked out in the file's own work tables, which a full disk
// refuses), and the W-3 chosen and the 1096 ticked leave the stored rows
// with the contact they hold; the paper takes the payer's, as the screen's
// view shows it.
TEST_F(FullDiskPrintScreen, ATransmittalChosenWritesNothingAndGoesThroughWhileTheFileTakesNoWrites) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  const auto stored = [this] {
    return Text("SELECT COALESCE(CONTACT_NAME, '<null>') FROM W3 WHERE COMPFEDID = 1") + QLatin1Char('|') +
           Text("SELECT COALESCE(P_CONTACT, '<null>') FROM [1096] WHERE COMPFEDID = 1");
  };
  const QString before = stored();
  // The W-3's offsets are stored once, as the file takes writes.
  Pick(w.cboTaxForm, "W-3");
  ASSERT_EQ(w.cboTaxForm->currentText(), "W-3");
  Pick(w.cboTaxForm, "1099-MISC");
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    Pick(w.cboTaxForm, "W-3");
  }
  EXPECT_EQ(w.cboTaxForm->currentText(), "W-3");
  EXPECT_TRUE(prompts_->seen().empty()) << "nothing to say";
  Pick(w.cboTaxForm, "1099-MISC");
  QTest::mouseClick(w.opt1096, Qt::LeftButton);
  EXPECT_TRUE(w.opt1096->isChecked());
  EXPECT_EQ(stored(), before);
  ASSERT_TRUE(print::BuildPrintW3(1, print::Filing::Paper, QString()));
  EXPECT_EQ(Text("SELECT CONTACT_NAME FROM TempPrintW3"), Text("SELECT CONTACTNAME FROM COMPANY WHERE COMPANYID = 1"));
}

// A form chosen while the file takes no writes, whose stored offsets must
// first be pulled into its lists' range, or that has no offsets stored
// yet: its alignment cannot be read, the screen says so and stays on the
// form it showed with that form's offsets, never printing the new form at
// offsets that are not its own. Once the file takes writes the choice goes
// through with the new form's offsets.
TEST_F(FullDiskPrintScreen, AFormWhoseAlignmentCannotBeReadLeavesTheScreenOnItsOffsets) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  Pick(w.cboLineUpDown, "0.25 Line Down");
  w.cmdAlign->click();
  ASSERT_EQ(w.Twips().down, 50);
  // 1099-INT lists offsets up to 1.50 lines; one stored beyond is pulled
  // back. 1099-DIV has no row yet: one is made.
  Exec("DELETE FROM FormAlignment WHERE FormName IN ('1099INT', '1099DIV')");
  Exec("INSERT INTO FormAlignment (FormName, UpDown, LeftRight, SecondForm) "
       "VALUES ('1099INT', '1.75 Lines Down', '0.00 Column', '0.00 Line')");
  // Each form refused, then chosen once the file takes writes; the next is
  // refused over it.
  const struct {
    const char *form, *shown;
    int down;
  } cases[] = {{"1099-INT", "1.50 Lines Down", 300}, {"1099-DIV", "0.00 Line", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.form);
    const QString form = w.cboTaxForm->currentText(), offset = w.cboLineUpDown->currentText();
    const int down = w.Twips().down;
    {
      FailingWrites full(databasePath(), SQLITE_FULL);
      prompts_->message(QStringLiteral("Form %1 could not be chosen, as its alignment could not be read: the disk is "
                                       "full. Nothing was changed; what was saved before is kept.")
                            .arg(QString::fromLatin1(c.form)));
      Pick(w.cboTaxForm, c.form);
      prompts_->verifyDone();
    }
    EXPECT_EQ(w.cboTaxForm->currentText(), form);
    EXPECT_EQ(w.cboLineUpDown->currentText(), offset);
    EXPECT_EQ(w.Twips().down, down);

    Pick(w.cboTaxForm, c.form);
    EXPECT_EQ(w.cboTaxForm->currentText(), c.form);
    EXPECT_EQ(w.cboLineUpDown->currentText(), c.shown);
    EXPECT_EQ(w.Twips().down, c.down);
  }
}

}  // namespace
