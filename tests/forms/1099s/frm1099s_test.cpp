// What the 1099-S screen does that other forms do not: box 1, the date of
// closing, is needed unless the return is void; its check ends every list
// of required data with the date's line; and its saved return reaches the
// IRS file with its date, mark and description. Leaving box 1 refuses what
// is no date of the last hundred tax years, on the 1099-S and the 1099-C.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "../entryscreen/firelines.h"
#include "../entryscreen/returnformfixture.h"
#include "forms/1099s/frm1099s.h"
#include "forms/entryscreen/datebox.h"
#include "forms/entryscreen/registerscreen.h"
#include "platform/prompt.h"

FormCase Form1099CCase();

namespace {

class S1099Test : public ReturnFormTest {};
class Box1DateTest : public ReturnFormTest {};

const QString kDateMessage = QStringLiteral("Please enter a valid date in Box 1.");
const QString kDateLine = QStringLiteral("- Please enter a valid date in Box 1.");
const QString kAmountLine = QStringLiteral("- Please enter amount in at least one Box 2 or 5.");

TEST_P(Box1DateTest, LeavingBox1RefusesWhatIsNoDateOfTheLastHundredYears) {
  PickUpper(QStringLiteral("111-11-1112"));
  const char *box1 = "Please enter a valid date in Box 1 - XX/XX/XXXX.";
  ExpectDateLeaving("txtDate",
                    {{"01/15/2015", "The year in Box 1 cannot be greater than current year.", "01/15/2015", prompt::Information},
                     {"12/31/1913", box1, "12/31/1913", prompt::Critical},
                     {"02/30/2014", box1, "02/30/2014", prompt::Critical},
                     {"1/1/1914", nullptr, "01/01/1914", 0},
                     {"12/31/2014", nullptr, "12/31/2014", 0}});
}

// A date is typed as a person writes it, with or without slashes, typed
// again over a selection, or pasted in any spelling the date reader reads.
TEST_P(Box1DateTest, Box1TakesADateTypedOrPastedAsAPersonWritesIt) {
  PickUpper(QStringLiteral("111-11-1112"));
  QLineEdit *box = B("txtDate");
  box->setFocus();
  const struct {
    const char *typed, *shown, *left;
  } typed[] = {{"9/5/14", "09/05/14", "09/05/2014"},
               {"12252014", "12/25/2014", "12/25/2014"},
               {"3/15/2014", "03/15/2014", "03/15/2014"}};
  for (const auto &t : typed) {
    SCOPED_TRACE(t.typed);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
    QTest::keyClicks(box, QLatin1String(t.typed));
    EXPECT_EQ(box->text(), QLatin1String(t.shown));
    EXPECT_EQ(entryscreen::LeaveDate(box), entryscreen::DateLeft::Good);
    EXPECT_EQ(box->text(), QLatin1String(t.left));
  }
  for (const char *clip : {"9/5/14", "2014-09-05", "Sep 5, 2014"}) {
    SCOPED_TRACE(clip);
    QGuiApplication::clipboard()->setText(QLatin1String(clip));
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "09/05/2014");
  }
  prompts_->verifyDone();
}

TEST_P(S1099Test, TheCheckAsksForBox1AndAnAmountUnlessVoid) {
  const QString recipientLines = RecipientLine("Recipient", "address 1"), payerLines = PayerLines();  // no street
  const struct {
    const char *name, *date, *proceeds, *realTax, *voidMark;
    bool noStreet, noPayer;
    QString message;  // empty: passes
  } cases[] = {
      {"no amount and no CORRECTED", "03/15/2014", "", "", "", false, false, kDateLine + "\r\n" + kAmountLine},
      {"no payer name, no street, box 5 only", "03/15/2014", "", "12.00", "", true, true,
       payerLines + "\r\n" + recipientLines + "\r\n" + kDateLine},
      {"no street, no amount", "", "", "", "", true, false, recipientLines + "\r\n" + kDateLine + "\r\n" + kAmountLine},
      {"no date", "", "1,000.00", "", "", false, false, kDateMessage},
      {"not a date, though void", "02/30/2014", "", "", "X", false, false, kDateMessage},
      {"complete", "03/15/2014", "1,000.00", "", "", false, false, {}},
      {"void without date or amounts", "", "", "", "X", false, false, {}},
  };
  PickUpper(QStringLiteral("111-11-1112"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    B("txtDate")->clear();
    B("txtProceeds")->setFocus();  // away from the date box, whose leaving has its own check
    SetPeople(c.noStreet, c.noPayer);
    B("txtDate")->setText(QLatin1String(c.date));  // pasted
    B("txtProceeds")->setText(QLatin1String(c.proceeds));
    B("txtRealEstate")->setText(QLatin1String(c.realTax));
    B("txtVoid")->setText(QLatin1String(c.voidMark));
    ExpectVerify(c.message);
  }
}

// Box 3's lines go into one field of 39 of the IRS record: together, as
// the record holds them (an empty line between two keeps its blank), they
// fit it or the check says so.
TEST_P(S1099Test, Box3sLinesTogetherFitTheRecordsDescription) {
  PickUpper(QStringLiteral("111-11-1112"));
  B("txtDate")->setText(QStringLiteral("03/15/2014"));
  B("txtProceeds")->setText(QStringLiteral("1,000.00"));
  B("txtNote1")->setText(QString(20, QLatin1Char('a')));
  // The empty second line between them adds no blank.
  B("txtNote3")->setText(QString(19, QLatin1Char('b')));
  ExpectVerify(QStringLiteral("Box \"3 Address or legal description (including city, state, and ZIP code)\" holds 40 "
                              "characters on its lines together (one blank between lines); the e-file record holds "
                              "39. Please shorten its lines."));
  B("txtNote3")->setText(QString(18, QLatin1Char('b')));
  ExpectVerify({});
}

TEST_P(S1099Test, ASavedReturnGoesIntoTheIrsFileWithItsDateMarkAndDescription) {
  FireSetUp::Prepare();
  Exec(QStringLiteral("DELETE FROM \"1099S\""));
  FreshAnn();
  Type(B("txtDate"), QStringLiteral("03152014"));
  Type(B("txtProceeds"), QStringLiteral("250000"));
  Type(B("txtRealEstate"), QStringLiteral("1200.5"));
  Type(B("txtConsiderations"), QStringLiteral("x"));
  Type(B("txtNote1"), QStringLiteral("12 Elm St"));
  Type(B("txtNote2"), QStringLiteral("Dover's lot 4"));
  Save();
  ASSERT_EQ(AnnStored("FINISHED || '|' || TXTDATE || '|' || TXT_NOTE2"), "-1|03/15/2014|Dover\"s lot 4");
  const QStringList lines = FireSetUp::Lines(QStringLiteral("1099S"));
  ASSERT_GT(lines.size(), 2);
  EXPECT_EQ(lines[1].mid(25, 16), QStringLiteral("S 25").leftJustified(16)) << "type of return and amount codes";
  EXPECT_EQ(lines[2].mid(66, 12), "000025000000") << "box 2 as amount 2";
  EXPECT_EQ(lines[2].mid(102, 12), "000000120050") << "box 5 as amount 5";
  EXPECT_EQ(lines[2].mid(546, 9), "120140315") << "box 4's mark and the date of closing";
  EXPECT_EQ(lines[2].mid(555, 39).trimmed(), "12 ELM ST DOVER'S LOT 4");
}

// The TIN's kind as the screen shows it, opened as a person opens it: the
// payer chosen, then a transferor with an SSN picked, with a stored 1099-S
// (Bob) and without one (Ann), and Bob's again after Ann's.
TEST_P(S1099Test, TheSsnBoxIsTickedForATransferorWithAnSsn) {
  const auto ticked = [this](const char *tin) {
    SCOPED_TRACE(tin);
    EXPECT_EQ(B("txt_EE_SSN")->text(), QLatin1String(tin));
    EXPECT_TRUE(m_->chkSSN()->isChecked());
    EXPECT_TRUE(m_->chkSSN()->isVisibleTo(m_)) << "shown beside the TIN";
    EXPECT_TRUE(m_->Document().tinIsSsn);
  };
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(B("txtProceeds")->text(), "100.00") << "his stored return";
  ticked("222-22-2223");
  PickUpper(QStringLiteral("111-11-1112"));
  ticked("111-11-1112");
  PickLower(QStringLiteral("222-22-2223"));
  ticked("222-22-2223");
}

FormCase Form1099S() {
  return {"1099S", "1099-S", [] { return new frm1099S; },
          [] { entryscreen::RegisterScreen<frm1099S>(QStringLiteral("1099S")); },
          "txtProceeds", "GROSS_PROC", "txtRealEstate", "REAL_TAX", "", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, S1099Test, ::testing::Values(Form1099S()));
INSTANTIATE_TEST_SUITE_P(Form, Box1DateTest, ::testing::Values(Form1099S(), Form1099CCase()));

}  // namespace
