// What the 1099-DIV screen does that other forms do not: qualified
// dividends (1b) and tax withheld (4) are held against box 1a as the boxes
// are left, the gains of boxes 2b to 2d against box 2a at the save, and a
// return whose only amount is investment expenses is complete.
#include <QTest>

#include "../../efile/efilefixture.h"
#include "../entryscreen/returnformfixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"

namespace {

class Div1099Test : public ReturnFormTest {
 protected:
  // group_concat over no rows yields NULL, which the tests below read as an empty text. One query
  // so tells three states apart: "" for no stored return, "0" for one stored unfinished, "-1" for
  // a complete one. A second row would read "-1,-1" and fail the comparison too.
  QString Finished() { return Text("SELECT group_concat(FINISHED) FROM \"1099DIV\" WHERE PERSID = 1"); }
};

const QString k1bMsg = QStringLiteral(
    "Enter an amount in box 1a; Total Ordinary Dividends.\r\nWhen entering an amount in box 1b, box 1a cannot be zero.");

TEST_P(Div1099Test, LeavingBoxes1bAnd4IsHeldAgainstBox1a) {
  FreshAnn();
  // Box 1a reading 0.00 is an amount: 1b may be left.
  Type(B("txtDividends"), QStringLiteral("0"));
  Type(B("txtQualifiedDiv"), QStringLiteral("10"));
  EXPECT_EQ(B("txtQualifiedDiv")->text(), "10.00");

  // Blank is not the same as 0.00: the 10.00 that passed above is refused once box 1a holds
  // nothing.
  B("txtDividends")->clear();
  B("txtQualifiedDiv")->clear();
  // The expected prompt is announced before the typing, since it comes up while the box is being
  // left.
  prompts_->message(k1bMsg);
  Type(B("txtQualifiedDiv"), QStringLiteral("10"));
  EXPECT_EQ(prompts_->seen().back().title, "1099-DIV");
  EXPECT_EQ(B("txtQualifiedDiv")->text(), "10.00") << "the amount stays";
  // The focus moves only after the leave has finished, so the pending events must run before it is
  // looked at.
  QCoreApplication::processEvents();
  EXPECT_TRUE(B("txtDividends")->hasFocus()) << "the focus goes to box 1a";
  B("txtQualifiedDiv")->clear();

  Type(B("txtDividends"), QStringLiteral("1000"));
  Type(B("txtFedTax"), QStringLiteral("1000"));  // equal is fine: an unexpected prompt fails the test
  B("txtFedTax")->clear();
  prompts_->message("Tax withheld (box 4) must not be greater than the income amounts reported.");
  Type(B("txtFedTax"), QStringLiteral("1000.01"));
  QCoreApplication::processEvents();
  // Unlike box 1b, whose warning leads to box 1a, a tax one cent above 1,000.00 brings the focus
  // back to box 4 itself.
  EXPECT_TRUE(B("txtFedTax")->hasFocus());
  B("txtFedTax")->clear();
}

// Gains that add up to box 2a pass (60.00 + 40.00 = 100.00); one cent more in 2d makes 100.01 and
// is refused. The separators row makes sure 1,000.00 is compared as a number with 999.99.
TEST_P(Div1099Test, SaveChecksAndCompleteness) {
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    const char *message;   // the refusal; null: saved
    const char *finished;  // after a save
    // Null where the row makes no claim about the focus.
    const char *focus = nullptr;
  } cases[] = {
      {"1b without 1a", {{"txtQualifiedDiv", "5.00"}}, "Enter an amount in box 1a", nullptr, "txtDividends"},
      {"2b without 2a",
       {{"txtDividends", "1.00"}, {"txt1250Gain", "5.00"}},
       "Enter an amount in box 2a; Total Capital Gain Distributions.\r\nWhen entering an amount in box 2b, box 2a "
       "cannot be zero.",
       nullptr,
       "txtTotalGain"},
      {"2c without 2a", {{"txtDividends", "1.00"}, {"txt1202Gain", "5.00"}}, "Amounts in Boxes 2b+2c+2d", nullptr},
      {"2b+2c equal to 2a",
       {{"txtTotalGain", "100.00"}, {"txt1250Gain", "60.00"}, {"txt1202Gain", "40.00"}},
       nullptr,
       "-1"},
      {"2b+2c+2d above 2a",
       {{"txtTotalGain", "100.00"}, {"txt1250Gain", "60.00"}, {"txt1202Gain", "40.00"}, {"txt28Percent", "0.01"}},
       "Amounts in Boxes 2b+2c+2d must be less than the amount in Box 2a.",
       nullptr},
      {"separators", {{"txtTotalGain", "1,000.00"}, {"txt1250Gain", "999.99"}}, nullptr, "-1"},
      {"only box 4", {{"txtFedTax", "5.00"}}, "Please enter at least one amount.", nullptr},
      {"only 2b to 2d and 14",
       {{"txt28Percent", "1.00"}, {"txtStateTax", "1.00"}, {"txtPossession", "FRANCE"}},
       "Please enter at least one amount.",
       nullptr},
      {"only box 5", {{"txtExpenses", "25.00"}}, nullptr, "0"},  // an amount, but no finished return
      {"only the corrected mark", {{"txtCorrected", "X"}}, "Please enter at least one amount.", nullptr},
      {"box 1a at 0.00", {{"txtDividends", "0.00"}}, nullptr, "-1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    // Set directly rather than typed, so no leave check speaks first and the refusal is the save's
    // own. Box 4 alone therefore gets the message about a missing amount, not the one about too
    // much tax.
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (c.message) prompts_->message(QLatin1String(c.message));
    Save();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().title, "1099-DIV");
      EXPECT_EQ(Finished(), "") << "nothing is saved";
      if (c.focus) {
        EXPECT_TRUE(B(c.focus)->hasFocus());
      }
    } else {
      EXPECT_EQ(Finished(), QLatin1String(c.finished));
    }
  }
}

TEST_P(Div1099Test, BoxSevenIsTypedInCapitalsAndKeepsItsApostrophe) {
  FreshAnn();
  Type(B("txtDividends"), QStringLiteral("10"));
  Type(B("txtPossession"), QStringLiteral("cote d'ivoire"));
  EXPECT_EQ(B("txtPossession")->text(), "COTE D'IVOIRE");
  Save();
  // The column holds a double quote in place of the apostrophe. Picking Ann again below loads that
  // row, which proves the quote is turned back for display.
  EXPECT_EQ(Text("SELECT FORUS_POS FROM \"1099DIV\" WHERE PERSID = 1"), "COTE D\"IVOIRE");
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(B("txtPossession")->text(), "COTE D'IVOIRE");
}

// The e-file service's sample identity.
struct SampleService : EfileTest {
  using EfileTest::useSampleService;
};

TEST_P(Div1099Test, ASavedReturnGoesIntoTheIrsFileFromItsBoxes) {
  SampleService::useSampleService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  FreshAnn();
  // The order matters, as each box is left in turn: box 1a must hold its 100 before 1b and box 4
  // are checked against it.
  const std::pair<const char *, const char *> typed[] = {
      {"txtDividends", "100"}, {"txtQualifiedDiv", "60"}, {"txtTotalGain", "50"}, {"txt1250Gain", "20"},
      {"txtFedTax", "10"},     {"txtExpenses", "5"},     {"txtPossession", "france"}, {"txtBond_INT", "7"},
  };
  for (const auto &[box, text] : typed) Type(B(box), QLatin1String(text));
  // This mark comes out as the 2 at offset 543 of the payee record.
  Type(B("txtTIN"), QStringLiteral("x"));
  Save();
  ASSERT_EQ(Finished(), "-1");
  const auto b = efiletexts::BuildFire({QStringLiteral("1099DIV"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 2);
  // The payer record names the amount codes; the payee record carries them in order.
  EXPECT_EQ(lines[1].mid(25, 16), "1 1236789ABCDEFG");
  // Sixteen fields of twelve digits in cents make the 192 characters compared: 100 dollars becomes
  // 000000010000. Empty boxes still fill their field with zeros, so one left out would shift all
  // that follow.
  QString amounts;
  for (const char *cents : {"10000", "6000", "5000", "0", "0", "2000", "0", "0", "0", "1000", "500", "0", "0", "0",
                            "0", "700"})
    amounts += QString::fromLatin1(cents).rightJustified(12, QLatin1Char('0'));
  EXPECT_EQ(lines[2].mid(54, 192), amounts);
  EXPECT_EQ(lines[2].mid(543, 43), QStringLiteral("2  ") + QStringLiteral("FRANCE").leftJustified(40));
}

// The form is taken by its position in the shared list; reordering that list would run these tests
// on another form's screen.
INSTANTIATE_TEST_SUITE_P(Form, Div1099Test, ::testing::Values(ReturnForms()[2]));

}  // namespace
