// What the 1099-R screen does that other forms do not: its columns keep an
// older numbering than its boxes, its save is checked box by box (1, 2a, 2b,
// 7), box 9a, box 11 and the recipient's TIN are checked on leaving, the first line's local distribution
// and state distribution bring the e-file notice, and a save gives the payer
// the state ID numbers it lacks without changing stored ones.
#include <QTest>

#include "../../efile/efilefixture.h"
#include "../entryscreen/returnformfixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"
#include "forms/1099r/frm1099r.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

FormCase Form1099R() {
  return {"1099R",         "1099-R",       [] { return new frm1099R; },
          [] { entryscreen::RegisterScreen<frm1099R>(QStringLiteral("1099R")); },
          "txtGrossDist",  "TXTGROSSDIST", "txt2a",
          "TXT2a",         "txtState_1",   "txtStateLn_1",
          "txt10_1",       "txtState_2",   "txtStateLn_2",
          "txt12_2",       "Please select State and enter Payer's State No. in Box 13.",
          " - Gross Distribution box 1 is required."};
}

const QString kAnn = QStringLiteral("111-11-1112");

class R1099Test : public ReturnFormTest {
 protected:
  // Ann's return: boxes set as a loaded return sets them.
  void Fill(const std::vector<std::pair<const char *, const char *>> &boxes) {
    for (const auto &[box, text] : boxes) B(box)->setText(QLatin1String(text));
  }
  QString Stored(const char *column) {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM \"1099R\" WHERE PERSID = 1").arg(QLatin1String(column)));
  }
  QString Finished() { return Text("SELECT group_concat(FINISHED) FROM \"1099R\" WHERE PERSID = 1"); }
  // Boxes 1, 2a and 7: a return that saves.
  void Minimal() { Fill({{"txtGrossDist", "100.00"}, {"txt2a", "100.00"}, {"txt7", "7"}}); }
};

TEST_P(R1099Test, EveryBoxIsStoredInItsOwnColumn) {
  FreshAnn();
  const struct {
    const char *box, *shown, *column, *stored;
  } boxes[] = {
      {"txtGrossDist", "1,001.00", "TXTGROSSDIST", "1001.00"},
      {"txt2a", "1,002.00", "TXT2a", "1002.00"},
      {"txt2b_2", "X", "TXT2b_2", "X"},
      {"txt3", "3.00", "TXT3", "3.00"},
      {"txtFedTax", "4.00", "TXTFEDTAX", "4.00"},
      {"txt5", "5.00", "TXT5", "5.00"},
      {"txt6", "6.00", "TXT6", "6.00"},
      {"txt7", "7D", "TXT7", "7D"},
      {"txtIRA", "X", "TXTIRA", "X"},
      {"txt8", "8.00", "TXT8", "8.00"},
      {"txt8Percent", "12", "TXT8PERCENT", "12"},
      {"txt9aPercent", "45", "TXT9aPERCENT", "45"},
      {"txt9b", "9.00", "TXT9b", "9.00"},
      {"txtBlank2", "10.00", "BLANK2", "10.00"},
      {"txtDate", "2010", "Year_Roth", "2010"},
      {"txt10_1", "12.10", "TXT10_1", "12.10"},
      {"txtState_1", "CA", "TXTSTATE_1", "CA"},
      {"txtStateLn_1", "CA-111", "TXTSTATELN_1", "CA-111"},
      {"txt12_1", "14.10", "TXT12_1", "14.10"},
      {"txt10_2", "12.20", "TXT10_2", "12.20"},
      {"txtState_2", "NY", "TXTSTATE_2", "NY"},
      {"txtStateLn_2", "NY-222", "TXTSTATELN_2", "NY-222"},
      {"txt12_2", "14.20", "TXT12_2", "14.20"},
      {"txt13_1", "15.10", "TXT13_1", "15.10"},
      {"txt14_1", "Oak's Town", "TXT14_1", "Oak\"s Town"},
      {"txt15_1", "17.10", "TXT15_1", "17.10"},
      {"txt13_2", "15.20", "TXT13_2", "15.20"},
      {"txt14_2", "Elmville", "TXT14_2", "Elmville"},
      {"txt15_2", "17.20", "TXT15_2", "17.20"},
      {"txtAcct", "R-1", "ACCT_NO", "R-1"},
  };
  for (const auto &b : boxes) B(b.box)->setText(QLatin1String(b.shown));
  Save();
  ASSERT_EQ(Finished(), "-1");
  for (const auto &b : boxes) EXPECT_EQ(Stored(b.column), QLatin1String(b.stored)) << b.column;
  // Loaded back, each box shows its own column again.
  for (const auto &b : boxes) B(b.box)->clear();
  PickLower(kAnn);
  for (const auto &b : boxes) EXPECT_EQ(B(b.box)->text(), QLatin1String(b.shown)) << b.box;
}

TEST_P(R1099Test, SaveChecksBoxesOneTwoAndSeven) {
  const QString twoLines = QStringLiteral("- You did not enter a Taxable Amount box 2a.\r\n  Please check the Taxable "
                                          "amount not determined box 2b.\r\n- Distribution code box 7 is required.");
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    QString message;  // the whole refusal; empty: saved
  } cases[] = {
      {"a blank return",
       {},
       QStringLiteral(" - Gross Distribution box 1 is required.\r\n- Please enter at least one Amount.\r\n- You did "
                      "not enter a Taxable Amount box 2a.\r\n  Please check the Taxable amount not determined box "
                      "2b.\r\n - Distribution Code box 7 is required.\r\n")},
      {"box 1 missing, box 2a filled",
       {{"txt2a", "5.00"}},
       QStringLiteral("- Gross Distribution Box 1 is required.\r\n- Please enter at least one Amount.\r\n") +
           twoLines},
      {"boxes 1 and 7, no 2a and no 2b mark",
       {{"txtGrossDist", "5.00"}, {"txt7", "7"}},
       QStringLiteral("You did not enter a Taxable amount box 2a.\r\nPlease check the Taxable amount not determined "
                      "box 2b.")},
      {"box 1 with the total distribution mark and no code",
       {{"txtGrossDist", "5.00"}, {"txt2b_2", "X"}},
       QStringLiteral("- You did not enter a Taxable Amount box 2a.\r\n- Please check the Taxable amount not "
                      "determined box 2b.\r\n - Distribution Code box 7 is required.\r\n")},
      {"box 7 missing", {{"txtGrossDist", "5.00"}, {"txt2a", "5.00"}}, QStringLiteral("Distribution code box 7 is required.")},
      {"not determined, no IRA, box 2a 1,000.00",
       {{"txtGrossDist", "5.00"}, {"txt2a", "1,000.00"}, {"txt2b_1", "X"}, {"txt7", "7"}},
       QStringLiteral("When the Taxable amount not determined box (2b) is checked \r\nand the IRA/SEP/SIMPLE box is "
                      "not checked, the Taxable Amount in box (2a) must be zero.")},
      {"not determined, no IRA, box 2a 0.00",
       {{"txtGrossDist", "5.00"}, {"txt2a", "0.00"}, {"txt2b_1", "X"}, {"txt7", "7"}},
       {}},
      {"not determined with IRA, box 2a 1,000.00",
       {{"txtGrossDist", "5.00"}, {"txt2a", "1,000.00"}, {"txt2b_1", "X"}, {"txtIRA", "X"}, {"txt7", "7"}},
       {}},
      {"a state without its number",
       {{"txtGrossDist", "5.00"}, {"txt2a", "5.00"}, {"txt7", "7"}, {"txtState_2", "CA"}},
       QStringLiteral("Please select State and enter Payer's State No. in Box 13.")},
      {"a recipient without a street, with data: the code lines close the list",
       {{"txtGrossDist", "5.00"}, {"txt_EE_Address", ""}},
       QStringList{RecipientLine("Recipient", "address 1"), twoLines}.join(QStringLiteral("\r\n"))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    Fill(c.boxes);
    if (!c.message.isEmpty()) prompts_->message(c.message);
    Save();
    if (c.message.isEmpty()) {
      EXPECT_EQ(Finished(), "-1");
      continue;
    }
    EXPECT_EQ(prompts_->seen().back().text, c.message);
    EXPECT_EQ(prompts_->seen().back().title, "1099-R");
    EXPECT_EQ(Finished(), "") << "nothing is saved";
  }
}

TEST_P(R1099Test, BoxesTwoBMayBothBeMarkedAndBoxesNineAAndElevenAreCheckedOnLeaving) {
  FreshAnn();
  QTest::mouseClick(B("txt2b_1"), Qt::LeftButton);
  EXPECT_EQ(B("txt2b_1")->text(), "X");
  QTest::mouseClick(B("txt2b_2"), Qt::LeftButton);
  EXPECT_EQ(B("txt2b_1")->text(), "X") << "a total distribution may have its taxable amount not determined";
  EXPECT_EQ(B("txt2b_2")->text(), "X");

  Type(B("txtGrossDist"), QStringLiteral("100"));
  const struct {
    const char *box, *typed, *message;  // message: the refusal, null when accepted
  } leaves[] = {
      {"txt9aPercent", "101", "Please enter correct percentage."},
      {"txt9aPercent", "100", nullptr},
      {"txt9aPercent", "99", nullptr},
      // A percentage takes digits and one point; a lone point is none.
      {"txt9aPercent", "33.5", nullptr},
      {"txt9aPercent", "100.00", nullptr},
      {"txt9aPercent", ".", "Please enter correct percentage."},
      {"txtDate", "2015", "Please enter a correct year."},
      {"txtDate", "999", "Please enter a correct year."},
      {"txtDate", "1999", nullptr},
      {"txtDate", "2014", nullptr},
  };
  for (const auto &l : leaves) {
    SCOPED_TRACE(std::string(l.box) + " " + l.typed);
    B(l.box)->clear();
    if (l.message) prompts_->message(QLatin1String(l.message));
    Type(B(l.box), QLatin1String(l.typed));
    QCoreApplication::processEvents();
    prompts_->verifyDone();
    EXPECT_EQ(B(l.box)->text(), QLatin1String(l.typed)) << "the value stays";
    if (l.message) {
      EXPECT_EQ(prompts_->seen().back().title, "1099-R");
      EXPECT_TRUE(B(l.box)->hasFocus()) << "the focus comes back";
    }
  }
  // Select-all and typing replace what box 9a holds; a second point is told.
  QLineEdit *percent = B("txt9aPercent");
  percent->setText(QStringLiteral("33.5"));
  QTest::keyClick(percent, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(percent, QStringLiteral("12.5"));
  EXPECT_EQ(percent->text(), "12.5");
  prompts_->message(entryscreen::kDecimalMsg);
  QTest::keyClick(percent, '.');
  prompts_->verifyDone();
  EXPECT_EQ(percent->text(), "12.5");
}

TEST_P(R1099Test, LeavingTheRecipientsTinWarnsOfANumberThatCannotBeOne) {
  FreshAnn();
  const char *ssn = "Please enter a valid SSN.", *ein = "Please enter a valid EIN.";
  const struct {
    const char *tin, *message, *title;  // message: the warning, null: none
  } cases[] = {
      {"123-45-6789", ssn, "Invalid SSN"},
      {"applied for", ssn, "Invalid SSN"},
      {"07-1234567", ein, "Invalid EIN"},
      {"111-11-1112", nullptr, nullptr},
      {"12-3456789", nullptr, nullptr},
      {"499-88-776", nullptr, nullptr},  // an SSN a digit short is no EIN of a wrong prefix
      {"APPLIED FOR", nullptr, nullptr},
      {"123456789", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  auto *tin = qobject_cast<entryscreen::TextBox *>(B("txt_EE_SSN"));
  ASSERT_NE(tin, nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tin);
    tin->setText(QLatin1String(c.tin));
    const size_t before = prompts_->seen().size();
    if (c.message) prompts_->message(QLatin1String(c.message));
    tin->onLeave();  // an unexpected prompt fails the test
    if (c.message) {
      ASSERT_GT(prompts_->seen().size(), before);
      EXPECT_EQ(prompts_->seen().back().title, QLatin1String(c.title));
    }
    EXPECT_EQ(tin->text(), QLatin1String(c.tin)) << "nothing is changed";
  }
}

TEST_P(R1099Test, StateLinesAndTheStateIdsASaveRecords) {
  FreshAnn();
  // Leaving the state code fills the payer's stored number into an empty
  // box only.
  Exec(QStringLiteral("INSERT INTO StateID (CompanyID, Comp_ID, CompName, State, StateID) VALUES (1, '12-3456781', "
                      "'Acme Co', 'NY', 'NY-9')"));
  Type(B("txtState_1"), QStringLiteral("ny"));
  EXPECT_EQ(B("txtStateLn_1")->text(), "NY-9");
  B("txtState_1")->clear();
  B("txtStateLn_1")->setText(QStringLiteral("typed"));
  Type(B("txtState_1"), QStringLiteral("ny"));
  EXPECT_EQ(B("txtStateLn_1")->text(), "typed");
  B("txtState_1")->clear();
  B("txtStateLn_1")->clear();

  // A state line without state tax keeps its state, number and distribution.
  Minimal();
  Fill({{"txtState_1", "CA"}, {"txtStateLn_1", "CA-1"}, {"txt12_1", "40.00"}});
  Save();
  ASSERT_EQ(Finished(), "-1");
  EXPECT_EQ(Stored("TXTSTATE_1") + Stored("TXTSTATELN_1") + Stored("TXT12_1"), "CACA-140.00");
  const QString caRows = QStringLiteral("SELECT group_concat(StateID) FROM StateID WHERE CompanyID = 1 AND State = 'CA'");
  EXPECT_EQ(Text(caRows), "CA-1") << "the payer's CA number is recorded";

  // A second save with another number leaves the stored one as it was.
  PickLower(kAnn);
  B("txtStateLn_1")->setText(QStringLiteral("CA-2"));
  Save();
  EXPECT_EQ(Stored("TXTSTATELN_1"), "CA-2");
  EXPECT_EQ(Text(caRows), "CA-1");
  // A code without a number records nothing (the save refuses it anyway);
  // a line emptied records nothing either.
  EXPECT_EQ(Text("SELECT COUNT(*) FROM StateID WHERE CompanyID = 1"), "2");
}

TEST_P(R1099Test, TheFirstLinesStateAndLocalDistributionsBringTheEfileNotice) {
  FreshAnn();
  const QString tail = QStringLiteral(".  If you e-file this form, this data will not be imported.  You must re-enter the "
                                      "data in %1 once your form has been uploaded to e-file.");
  prompts_->message(QStringLiteral("You have entered state income in box 14") + tail.arg(QStringLiteral("this box")));
  Type(B("txt12_1"), QStringLiteral("1000"));
  EXPECT_EQ(prompts_->seen().back().title, "1099-R Alert!");
  // The IRS file carries the local tax withheld: box 15 says nothing and is
  // never named.
  Type(B("txt13_1"), QStringLiteral("25"));
  prompts_->message(QStringLiteral("You have entered state income in box 14 and local income in box 17") +
                    tail.arg(QStringLiteral("these boxes")));
  Type(B("txt15_1"), QStringLiteral("50"));
  // Box 14 names itself alone; a zero or a box of the second line says nothing.
  B("txt12_1")->clear();
  prompts_->message(QStringLiteral("You have entered state income in box 14."));
  Type(B("txt12_1"), QStringLiteral("5"));
  Type(B("txt13_1"), QStringLiteral("0"));
  EXPECT_EQ(B("txt13_1")->text(), "0.00");
  Type(B("txt15_2"), QStringLiteral("30"));
}

// A Save click that leaves a box raises the box's leave-time notice from the
// focus change; the message box takes the button's release, so the press
// alone reaches the button. Once the notice is answered the save goes on,
// once, unless the box refused its text and kept the focus.
TEST_P(R1099Test, ASaveClickThatRaisesALeaveNoticeSavesOnceTheNoticeIsAnswered) {
  QWidget *top = area_->window();
  QApplication::setActiveWindow(top);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  const struct {
    const char *name;
    bool stored;         // Ann has a return before the click (the click updates it)
    const char *box, *typed;
    const char *notice;  // the leave's message
    const char *saved;   // stored box 14 after the click; null: the click saves nothing
  } cases[] = {
      {"update, box 14 notice", true, "txt12_1", "375", "You have entered state income in box 14", "375.00"},
      {"new return, box 14 notice", false, "txt12_1", "250", "You have entered state income in box 14", "250.00"},
      {"box 9a refused: the focus stays, nothing saved", false, "txt9aPercent", "150",
       "Please enter correct percentage.", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    Minimal();
    if (c.stored) {
      Save();
      ASSERT_EQ(Stored("FINISHED"), "-1");
      PickLower(kAnn);
    }
    QLineEdit *box = B(c.box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QLatin1String(c.typed));
    prompts_->message(QLatin1String(c.notice)).whileShown([this] {
      QTest::mouseRelease(w_->cmdSave(), Qt::LeftButton);
      // As the message box closes, the windows become active again and the
      // work area may hand the focus to another widget of the selection
      // window (the list the recipient was picked in).
      w_->lstEmployee()->setFocus(Qt::ActiveWindowFocusReason);
    });
    QTest::mousePress(w_->cmdSave(), Qt::LeftButton);
    QCoreApplication::processEvents();
    prompts_->verifyDone();
    EXPECT_EQ(Text("SELECT COUNT(*) FROM \"1099R\" WHERE PERSID = 1"), c.saved || c.stored ? "1" : "0");
    if (c.saved) {
      EXPECT_EQ(Stored("TXT12_1"), QLatin1String(c.saved));
      EXPECT_FALSE(m_->bChange());
    } else {
      EXPECT_TRUE(box->hasFocus());
      box->clear();
    }
    EXPECT_FALSE(w_->cmdSave()->isDown());
  }
}

// A leave notice raised by the Tab key swallows nothing: once it is
// answered, one click on Save saves.
TEST_P(R1099Test, ASaveAfterANoticeTheTabKeyRaisedSaves) {
  QWidget *top = area_->window();
  QApplication::setActiveWindow(top);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  FreshAnn();
  Minimal();
  QLineEdit *box = B("txt12_1");
  box->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  QTest::keyClicks(box, QStringLiteral("5000"));
  prompts_->message(QStringLiteral("You have entered state income in box 14"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCoreApplication::processEvents();
  prompts_->verifyDone();
  QTest::mouseClick(w_->cmdSave(), Qt::LeftButton);
  QCoreApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_EQ(Stored("TXT12_1"), "5000.00");
  EXPECT_FALSE(m_->bChange());
}

// The e-file service's sample identity.
struct SampleService : EfileTest {
  using EfileTest::useSampleService;
};

TEST_P(R1099Test, ASavedReturnGoesIntoTheIrsFileFromItsBoxes) {
  SampleService::useSampleService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  FreshAnn();
  Fill({{"txtGrossDist", "1,000.00"}, {"txt2a", "800.00"}, {"txt3", "30.00"}, {"txtFedTax", "100.00"},
        {"txt5", "50.00"}, {"txt6", "60.00"}, {"txt7", "7D"}, {"txt8", "80.00"}, {"txt8Percent", "5"},
        {"txt9aPercent", "9"}, {"txt9b", "90.00"}, {"txtBlank2", "11.00"}, {"txtDate", "2010"},
        {"txt10_1", "12.00"}, {"txtState_1", "CA"}, {"txtStateLn_1", "ca-77"}});
  Save();
  ASSERT_EQ(Finished(), "-1");
  const auto fire = [] {
    const auto b = efiletexts::BuildFire({QStringLiteral("1099R"), {1}, {}});
    EXPECT_TRUE(b.status.ok()) << b.status.message().toStdString();
    return b.text.split(QStringLiteral("\r\n"));
  };
  QStringList lines = fire();
  ASSERT_GT(lines.size(), 2);
  // The payer record names the amount codes; the payee record carries them in order.
  EXPECT_EQ(lines[1].mid(25, 12), "9 12345689AB");
  const auto amounts = [](std::initializer_list<const char *> cents) {
    QString out;
    for (const char *c : cents) out += QString::fromLatin1(c).rightJustified(12, QLatin1Char('0'));
    return out;
  };
  // Without the IRA/SEP/SIMPLE mark box 1 is not amount A.
  EXPECT_EQ(lines[2].mid(54, 192),
            amounts({"100000", "80000", "3000", "10000", "5000", "6000", "0", "8000", "9000", "0", "1100", "0", "0",
                     "0", "0", "0"}));
  // Code, 2b marks, IRA mark, percentage of the distribution, Roth year, box 8's percentage.
  EXPECT_EQ(lines[2].mid(543, 13), " 7D   092010" + QStringLiteral("5"));
  EXPECT_EQ(lines[2].mid(662, 6), "CA-77 ");
  EXPECT_EQ(lines[2].mid(722, 12), "000000001200");

  // The IRA mark: box 1 is amount A too.
  PickLower(kAnn);
  QTest::mouseClick(B("txtIRA"), Qt::LeftButton);
  Save();
  Exec(QStringLiteral("UPDATE \"1099R\" SET EFILE = 'N'"));
  lines = fire();
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines[2].mid(54 + 9 * 12, 12), "000000100000");
  EXPECT_EQ(lines[2].mid(547, 1), "1");
}

INSTANTIATE_TEST_SUITE_P(Form, R1099Test, ::testing::Values(Form1099R()));

}  // namespace
