// What the 1099-A screen does that other forms do not: its check names the
// lender's and borrower's missing boxes and asks for the date of box 1, an
// amount and a description; any entry in box 5 empties the hidden "No";
// box 6's lines stand one under the other.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099a/frm1099a.h"

namespace {

class A1099Test : public ReturnFormTest {};

const QString kBorrowerLines = ReturnFormTest::RecipientLine("Borrower", "address");  // only the street is missing
const QString kLenderLines = ReturnFormTest::PayerLines("Lender") + QStringLiteral("\r\n");
const QString kAmountLine = QStringLiteral("- Please enter an amount in Box 2 and/or 4.");

TEST_P(A1099Test, TheCheckNamesTheFirstShortcoming) {
  const struct {
    const char *date, *balance, *desc, *voidMark;
    bool noStreet, noLender;
    QString message;
  } cases[] = {
      {"", "", "", "", true, false, kBorrowerLines + "\r\n" + kAmountLine},
      {"12/25/2014", "", "", "", true, false, kBorrowerLines},
      {"", "", "", "", true, true, kLenderLines + kBorrowerLines + "\r\n" + kAmountLine},
      {"", "5", "house", "", true, true, kLenderLines + kBorrowerLines},
      {"", "", "", "", false, false, QStringLiteral("Please enter an amount in Box 2 and/or 4.")},
      {"", "5", "house", "", false, false, QStringLiteral("Please enter a valid date in Box 1.")},
      {"02/30/2014", "5", "house", "", false, false, QStringLiteral("Please enter a valid date in Box 1.")},
      {"02/30/2014", "", "", "X", false, false, QStringLiteral("Please enter a valid date in Box 1.")},
      {"12/25/2014", "", "house", "", false, false, QStringLiteral("Please enter an amount in Box 2 and/or 4.")},
      {"12/25/2014", "5", "", "", false, false, QStringLiteral("Please enter description of property.")},
  };
  PickUpper(QStringLiteral("111-11-1112"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    B("txtDate")->clear();
    B("txtBalance")->setFocus();  // away from the date box, whose leaving has its own check
    SetPeople(c.noStreet, c.noLender);
    B("txtDate")->setText(QLatin1String(c.date));  // pasted
    B("txtBalance")->setText(QLatin1String(c.balance));
    B("txtDesc1")->setText(QLatin1String(c.desc));
    B("txtVoid")->setText(QLatin1String(c.voidMark));
    prompts_->message(c.message);
    EXPECT_FALSE(m_->Verify());
    EXPECT_EQ(prompts_->seen().back().text, c.message);
  }
  // A void return needs no date, amount or description.
  B("txtDate")->clear();
  B("txtBalance")->setFocus();
  for (const char *box : {"txtBalance", "txtDesc1"}) B(box)->clear();
  B("txtVoid")->setText(QStringLiteral("X"));
  EXPECT_TRUE(m_->Verify());
}

// Leaving box 1: a date is laid out mm/dd/yyyy; what is no date is refused
// with the critical icon, a year after the tax year or a century before it
// with the information icon, and the focus stays in the box.
TEST_P(A1099Test, LeavingBox1RefusesWhatIsNoDateOfTheLastHundredYears) {
  PickUpper(QStringLiteral("111-11-1112"));
  const char *box1 = "Please enter a valid date in Box 1 - XX/XX/XXXX.";
  ExpectDateLeaving("txtDate",
                    {{"02/30/2014", box1, "02/30/2014", prompt::Critical},
                     {"12/31/1913", box1, "12/31/1913", prompt::Information},
                     {"01/15/2015", "The year in Box 1 cannot be greater than current year.", "01/15/2015", prompt::Information},
                     {"1/1/1914", nullptr, "01/01/1914", 0}});
}

TEST_P(A1099Test, AnEntryInBox5EmptiesTheHiddenNo) {
  PickLower(QStringLiteral("222-22-2223"));
  Exec(QStringLiteral("UPDATE \"1099A\" SET NOCHK = 'X' WHERE PERSID = 2"));
  B("txtNoChk")->setText(QStringLiteral("X"));
  Type(B("txtYesChk"), QStringLiteral("x"));
  EXPECT_EQ(B("txtNoChk")->text(), "");
  TypeInto(B("txtDate"), QStringLiteral("03042014"));
  Type(B("txtDesc1"), QStringLiteral("Lot 7"));
  Save();
  EXPECT_EQ(Text("SELECT YESCHK || '|' || NOCHK || '|' || DATE_ACQUISITION || '|' || FINISHED FROM \"1099A\" "
                 "WHERE PERSID = 2"),
            "X||03/04/2014|-1");
}

// Box 6's further lines have no caption of their own: they stand under its
// first line, with box 5 beside that line.
TEST_P(A1099Test, TheDescriptionLinesStandUnderBox6) {
  QCoreApplication::processEvents();
  const auto at = [this](const char *box) { return B(box)->mapTo(m_, QPoint()); };
  EXPECT_EQ(at("txtDesc2").x(), at("txtDesc1").x());
  EXPECT_EQ(at("txtDesc3").x(), at("txtDesc1").x());
  EXPECT_GT(at("txtDesc2").y(), at("txtDesc1").y());
  EXPECT_GT(at("txtDesc3").y(), at("txtDesc2").y());
  EXPECT_EQ(at("txtYesChk").y(), at("txtDesc1").y());
}

FormCase Form1099A() {
  return {"1099A", "1099-A", [] { return new frm1099A; }, {}, "txtBalance", "BALANCE", "txtMarket", "MARKET",
          "",      "",       "",                          "",  "",           "",        "",          "",
          ""};
}

INSTANTIATE_TEST_SUITE_P(Form, A1099Test, ::testing::Values(Form1099A()));

}  // namespace
