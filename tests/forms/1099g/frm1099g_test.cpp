// What the 1099-G screen does that other forms do not: one return per
// recipient; box 3, the tax year box 2's refund is for, needed while box 2
// holds an amount, four digits when filled and checked on leaving; boxes
// 1, 2, 5, 6, 7 and 9 both meet the save's check and make the return
// complete.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099g/frm1099g.h"
#include "totals/mod1096.h"

namespace {

class G1099Test : public ReturnFormTest {};

const QString kAmount = QStringLiteral("Please enter at least one amount.");

TEST_P(G1099Test, TheCheckAsksForAnAmountAndTheYearOfBox3) {
  const struct {
    const char *box, *amount, *year;
    bool byName2;
    QString message;  // empty: the check passes
  } cases[] = {
      {"txtLocalTax", "5", "", false, QStringLiteral("Please enter the year in Box 3.")},
      // Without a refund in box 2 there is no year to ask for.
      {"txtUnemployment", "5", "", false, {}},
      {"txtUnemployment", "5", "201", false, QStringLiteral("Please enter correct year in Box 3.")},
      {"txtFedTax", "5", "2014", false, kAmount},
      {"txtMarket", "5", "2014", false, {}},
      // A business recipient named on the second name line alone.
      {"txtGrants", "5", "2014", true, {}},
  };
  PickUpper(QStringLiteral("111-11-1112"));
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.year);
    for (const char *box : {"txtUnemployment", "txtLocalTax", "txtFedTax", "txtMarket", "txtGrants", "txtState",
                            "txtStateID", "txtStateTax"})
      B(box)->clear();
    B("txt_EE_FName")->setText(c.byName2 ? QString() : QStringLiteral("Ann"));
    B("txt_EE_LName")->setText(c.byName2 ? QString() : QStringLiteral("Able"));
    B("txtName2")->setText(c.byName2 ? QStringLiteral("Able Farms") : QString());
    B(c.box)->setText(QLatin1String(c.amount));
    B("txtBox2")->setText(QLatin1String(c.year));  // pasted
    // The state line counts for nothing.
    B("txtState")->setText(QStringLiteral("DE"));
    B("txtStateID")->setText(QStringLiteral("D-1"));
    B("txtStateTax")->setText(QStringLiteral("3"));
    if (c.message.isEmpty()) {
      EXPECT_TRUE(m_->Verify());
      continue;
    }
    prompts_->message(c.message);
    EXPECT_FALSE(m_->Verify());
    EXPECT_EQ(prompts_->seen().back().text, c.message);
  }
  // A first name alone is no name.
  B("txt_EE_LName")->clear();
  B("txtName2")->clear();
  B("txt_EE_FName")->setText(QStringLiteral("Ann"));
  prompts_->message("- Recipient name is required.");
  EXPECT_FALSE(m_->Verify());
}

// Leaving box 3: a year of the last hundred, written without leading zeros.
TEST_P(G1099Test, Box3TakesAYearOfTheLastHundred) {
  PickUpper(QStringLiteral("111-11-1112"));
  const struct {
    const char *typed, *shown;
    bool refused;
  } cases[] = {{"2013", "2013", false}, {"0214", "214", true}, {"2015", "2015", true}, {"19a14", "1914", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    const bool letter = std::string_view(c.typed).find('a') != std::string_view::npos;
    if (letter) prompts_->message(entryscreen::kDigitsOnlyMsg);  // the letter is told as it is typed
    if (c.refused) prompts_->message(QStringLiteral("Please enter a correct year in Box 3."));
    const size_t before = prompts_->seen().size();
    Type(B("txtBox2"), QLatin1String(c.typed));
    QCoreApplication::processEvents();
    EXPECT_EQ(B("txtBox2")->text(), QLatin1String(c.shown));
    EXPECT_EQ(prompts_->seen().size(), before + (c.refused ? 1 : 0) + (letter ? 1 : 0));
  }
}

// Box 9 alone is an amount the save takes, but only boxes 1, 2, 6 and 7
// make the return complete: it is saved unfinished and the payer's 1096
// does not count it; box 7 then completes it.
TEST_P(G1099Test, Box9AloneIsSavedUnfinishedAndLeftOffThe1096) {
  FreshAnn();
  Type(B("txtMarket"), QStringLiteral("250"));
  Type(B("txtBox2"), QStringLiteral("2014"));
  Save();
  EXPECT_EQ(AnnStored("MARKETGAIN || '|' || BOX2AMT || '|' || FINISHED || '|' || ID_CLIENT"), "250.00|2014|0|1");
  EXPECT_EQ(Text("SELECT \"1099G\" FROM PERSON WHERE PersID = 1"), "-1") << "listed, as it is stored";
  ASSERT_EQ(MOD1096::Build1096(1, QStringLiteral("1099G")), MOD1096::Stored::Created);
  EXPECT_EQ(Text("SELECT totCount FROM [1096] WHERE COMPFEDID = 1 AND [1099G] = 'X' AND FILING = 'P'"), "1")
      << "Bob's only";

  PickLower(QStringLiteral("111-11-1112"));
  Type(B("txtAgriculture"), QStringLiteral("10"));
  Save();
  EXPECT_EQ(AnnStored("FINISHED"), "-1");
  ASSERT_EQ(MOD1096::Build1096(1, QStringLiteral("1099G")), MOD1096::Stored::Updated);
  EXPECT_EQ(Text("SELECT totCount FROM [1096] WHERE COMPFEDID = 1 AND [1099G] = 'X' AND FILING = 'P'"), "2");
}

// The import may leave a recipient two rows: the screen edits the one it
// shows and adds none.
TEST_P(G1099Test, EditingOneOfTwoImportedRowsLeavesTheOther) {
  Exec(QStringLiteral("UPDATE \"1099G\" SET BOX2AMT = '2014' WHERE PERSID = 2"));
  Exec(QStringLiteral("INSERT INTO \"1099G\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                      "FEDERALID, P_NAME, UNEMPLOY, BOX2AMT, FINISHED) SELECT COMPFEDID, PERSID, '2', R_SSN, "
                      "R_FNAME, R_LNAME, R_ADDR, R_CSZ, FEDERALID, P_NAME, '50.00', '2013', -1 FROM \"1099G\" "
                      "WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_FALSE(m_->cboAmount()->isVisible()) << "no selector";
  ASSERT_EQ(B("txtUnemployment")->text(), "100.00");
  Type(B("txtUnemployment"), QStringLiteral("175"));
  Save();
  EXPECT_EQ(Text("SELECT group_concat(ID_CLIENT || ':' || UNEMPLOY || ':' || BOX2AMT, ' ') FROM (SELECT * FROM "
                 "\"1099G\" WHERE PERSID = 2 ORDER BY ID_CLIENT)"),
            "1:175.00:2014 2:50.00:2013");
}

// A stored year shows as a year: no leading zeros, and 0 not at all.
TEST_P(G1099Test, AStoredYearShowsWithoutLeadingZeros) {
  Exec(QStringLiteral("UPDATE \"1099G\" SET BOX2AMT = '0' WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(B("txtBox2")->text(), "");
  EXPECT_FALSE(m_->bChange());
}

FormCase Form1099G() {
  return {"1099G", "1099-G", [] { return new frm1099G; }, {}, "txtUnemployment", "UNEMPLOY", "txtGrants", "GRANTS",
          "txtState", "txtStateID", "txtStateTax", "txtState2", "txtStateID2", "", "", "Please enter at least one amount."};
}

INSTANTIATE_TEST_SUITE_P(Form, G1099Test, ::testing::Values(Form1099G()));

}  // namespace
