// What the 1099-C screen does that other forms do not: box 6's code is
// chosen from the event codes and shows its event's name; the hidden "No"
// an import puts beside box 5 stays until box 5 is edited; box 3 may not
// exceed box 2; its check asks for box 1 unless the return is void; and its
// saved return reaches the IRS file with its code, date and description.
#include <QTest>

#include "../entryscreen/firelines.h"
#include "../entryscreen/returnformfixture.h"
#include "forms/1099c/frm1099c.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

namespace {

class C1099Test : public ReturnFormTest {
 protected:
  frm1099C *Screen() const { return static_cast<frm1099C *>(m_); }
};

const QString kAnn = QStringLiteral("111-11-1112");
const QString kBob = QStringLiteral("222-22-2223");
const QString kDateMessage = QStringLiteral("Please enter a valid date in Box 1.");
const QString kBox3Message = QStringLiteral("Amount in Box 3 should be less than Box 2.");

// Box 4's two lines go into one field of 39 of the IRS record: together,
// one blank between them, they fit it or the check says so.
TEST_P(C1099Test, Box4sLinesTogetherFitTheRecordsDescription) {
  PickUpper(kAnn);
  B("txtDate")->setText(QStringLiteral("03/15/2014"));
  B("txtDebt")->setText(QStringLiteral("1,000.00"));
  B("txtDesc1")->setText(QString(20, QLatin1Char('a')));
  B("txtDesc2")->setText(QString(19, QLatin1Char('b')));
  ExpectVerify(QStringLiteral("Box \"4 Debt description\" holds 40 characters on its lines together (one blank "
                              "between lines); the e-file record holds 39. Please shorten its lines."));
  B("txtDesc2")->setText(QString(18, QLatin1Char('b')));
  ExpectVerify({});
}

TEST_P(C1099Test, TheCheckAsksForBox1UnlessVoidAndBox3NotAboveBox2) {
  const QString debtorLines = QStringList{RecipientLine("Recipient", "address 1"), "- Please enter a valid date in Box 1.",
                                          "- Please enter amount in at least one Box 2, 3 or 7."}
                                  .join(QStringLiteral("\r\n"));
  const struct {
    const char *name, *date, *debt, *interest, *market, *voidMark;
    bool noStreet;
    QString message;  // empty: passes
    bool focusOnDate = false;
  } cases[] = {
      {"box 3 a cent above box 2", "03/15/2014", "1,000.00", "1,000.01", "", "", false, kBox3Message},
      {"box 3 equal to box 2", "03/15/2014", "1,000.00", "1,000.00", "", "", false, {}},
      {"box 3 without box 2", "03/15/2014", "", "5.00", "", "", false, kBox3Message},
      {"no date, box 7 only", "", "", "", "250.00", "", false, kDateMessage, true},
      {"no date, box 3 above box 2", "", "1,000.00", "1,500.00", "", "", false, kDateMessage + "\r\n" + kBox3Message},
      {"no date, box 3 below box 2", "", "1,000.00", "500.00", "", "", false, kDateMessage, true},
      {"no date, box 3 at zero without box 2", "", "", "0.00", "", "", false, kDateMessage, true},
      {"not a date, though void", "13/45/2014", "", "", "", "X", false, kDateMessage},
      {"a date but no amount", "03/15/2014", "", "", "", "", false,
       kDateMessage + "\r\nPlease enter at least one amount in Box 2, 3 or 7.\r\n"},
      {"no street, no amount", "", "", "", "", "", true, debtorLines},
      {"void without date or amounts", "", "", "", "", "X", false, {}},
  };
  PickUpper(kAnn);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    B("txtDate")->clear();
    B("txtDebt")->setFocus();  // away from the date box, whose leaving has its own check
    B("txt_EE_Address")->setText(c.noStreet ? QString() : QStringLiteral("5 Oak Ave"));
    B("txtDate")->setText(QLatin1String(c.date));  // pasted
    B("txtDebt")->setText(QLatin1String(c.debt));
    B("txtInterest")->setText(QLatin1String(c.interest));
    B("txtMarket")->setText(QLatin1String(c.market));
    B("txtVoid")->setText(QLatin1String(c.voidMark));
    ExpectVerify(c.message);
    if (c.focusOnDate) {
      EXPECT_TRUE(B("txtDate")->hasFocus());
    }
  }
}

TEST_P(C1099Test, LeavingBox3AboveBox2WarnsAndKeepsBoth) {
  PickUpper(kAnn);
  Type(B("txtDebt"), QStringLiteral("1000"));
  const size_t before = prompts_->seen().size();
  Type(B("txtInterest"), QStringLiteral("1000"));
  EXPECT_EQ(prompts_->seen().size(), before) << "equal amounts pass";
  prompts_->message(kBox3Message);
  Type(B("txtInterest"), QStringLiteral("1000.01"));
  ASSERT_EQ(prompts_->seen().size(), before + 1);
  EXPECT_EQ(prompts_->seen().back().text, kBox3Message);
  EXPECT_EQ(B("txtInterest")->text(), "1,000.01");
  EXPECT_EQ(B("txtDebt")->text(), "1,000.00");
}

// Box 3 typed above box 2 on a return without its date, and Save clicked
// straight from the box: the leave warns of box 3, and the Save's refusal
// says only what it adds, so no words are said twice.
TEST_P(C1099Test, AStraightSaveFromBox3AboveBox2SaysEachWordOnce) {
  PickUpper(kAnn);
  B("txtDate")->clear();
  Type(B("txtDebt"), QStringLiteral("1000"));
  auto *interest = qobject_cast<entryscreen::AmountBox *>(B("txtInterest"));
  ASSERT_NE(interest, nullptr);
  interest->Enter();
  QTest::keyClicks(interest, QStringLiteral("1500"));
  const size_t before = prompts_->seen().size();
  prompts_->allowAny();
  interest->Leave();  // the Save click takes the focus
  Save();
  QStringList said;
  for (size_t i = before; i < prompts_->seen().size(); ++i) said << prompts_->seen()[i].text;
  EXPECT_EQ(said, (QStringList{kBox3Message, kDateMessage}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099C\" WHERE PERSID = 1"), 0);
}

TEST_P(C1099Test, AStoredCodeShowsUpperCaseWithItsEventsNameAndIsSavedSo) {
  Exec(QStringLiteral("UPDATE \"1099C\" SET BOX6 = 'a', TXTDATE = '03/15/2014' WHERE PERSID = 2"));
  PickLower(kBob);
  EXPECT_EQ(Screen()->cboCode()->currentText(), "A");
  EXPECT_FALSE(Screen()->txtCodeName()->isHidden());
  EXPECT_EQ(Screen()->txtCodeName()->text(), "Bankruptcy");
  Type(B("txtMarket"), QStringLiteral("5"));
  Save();
  EXPECT_EQ(Text("SELECT BOX6 FROM \"1099C\" WHERE PERSID = 2"), "A");
  // The empty entry of the list hides the name.
  Screen()->cboCode()->setCurrentIndex(0);
  emit Screen()->cboCode()->activated(0);
  EXPECT_TRUE(Screen()->txtCodeName()->isHidden());
}

TEST_P(C1099Test, TheImportsNoMarkIsKeptUntilBox5IsEdited) {
  Exec(QStringLiteral("UPDATE \"1099C\" SET NOCHK = 'X', TXTDATE = '03/15/2014' WHERE PERSID = 2"));
  PickLower(kBob);
  Type(B("txtDebt"), QStringLiteral("700"));
  Save();
  EXPECT_EQ(Text("SELECT DEBTAMT || '|' || NOCHK FROM \"1099C\" WHERE PERSID = 2"), "700.00|X");
  Type(B("txtYesChk"), QStringLiteral("x"));
  Save();
  EXPECT_EQ(Text("SELECT YESCHK || '|' || NOCHK FROM \"1099C\" WHERE PERSID = 2"), "X|");
}

TEST_P(C1099Test, ASavedReturnGoesIntoTheIrsFileWithItsCodeDateAndDescription) {
  FireSetUp::Prepare();
  Exec(QStringLiteral("DELETE FROM \"1099C\""));
  FreshAnn();
  Type(B("txtDate"), QStringLiteral("11302014"));
  Type(B("txtDebt"), QStringLiteral("1500"));
  Type(B("txtInterest"), QStringLiteral("25.5"));
  Type(B("txtMarket"), QStringLiteral("900"));
  Type(B("txtDesc1"), QStringLiteral("Card 4411"));
  Type(B("txtDesc2"), QStringLiteral("closed"));
  Type(B("txtYesChk"), QStringLiteral("x"));
  Screen()->cboCode()->setCurrentIndex(Screen()->cboCode()->findText(QStringLiteral("G")));
  Save();
  ASSERT_EQ(AnnStored("FINISHED || '|' || BOX6"), "-1|G");
  const QStringList lines = FireSetUp::Lines(QStringLiteral("1099C"));
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines[1].mid(25, 16), QStringLiteral("5 237").leftJustified(16)) << "type of return and amount codes";
  EXPECT_EQ(lines[2].mid(66, 24), "000000150000000000002550") << "boxes 2 and 3 as amounts 2 and 3";
  EXPECT_EQ(lines[2].mid(126, 12), "000000090000") << "box 7 as amount 7";
  EXPECT_EQ(lines[2].mid(546, 9), "G20141130") << "the event code and the date of box 1";
  EXPECT_EQ(lines[2].mid(555, 39).trimmed(), "CARD 4411 CLOSED");
  EXPECT_EQ(lines[2].mid(594, 1), "1") << "personally liable";
}

}  // namespace

FormCase Form1099CCase() {
  return {"1099C", "1099-C", [] { return new frm1099C; },
          [] { entryscreen::RegisterScreen<frm1099C>(QStringLiteral("1099C")); },
          "txtDebt", "DEBTAMT", "txtMarket", "FAIRMARKET", "", "", "", "", "", "", "", "", ""};
}

namespace {
INSTANTIATE_TEST_SUITE_P(Form, C1099Test, ::testing::Values(Form1099CCase()));
}  // namespace
