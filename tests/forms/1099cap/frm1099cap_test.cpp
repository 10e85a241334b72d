// What the 1099-CAP screen does that other forms do not: its check names
// the corporation's and shareholder's missing boxes and asks for a valid
// date in box 1 and an amount in box 2; a return is complete only with
// both (or marked CORRECTED); box 6's mark, which only the import fills,
// stays with its own return.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1099cap/frm1099cap.h"

namespace {

class CAP1099Test : public ReturnFormTest {};

const QString kShareholderLines = ReturnFormTest::RecipientLine("Shareholder", "address");  // only the street is missing
const QString kCorporationLines = ReturnFormTest::PayerLines("Corporation") + QStringLiteral("\r\n");
const QString kAmount = QStringLiteral("Please enter an amount in Box 2.");
const QString kDate = QStringLiteral("Please enter a valid date in Box 1.");

TEST_P(CAP1099Test, TheCheckNamesTheFirstShortcoming) {
  const struct {
    const char *date, *amount, *corrected;
    bool noStreet, noCorporation;
    QString message;
  } cases[] = {
      {"", "", "", true, false, kShareholderLines + "\r\n- " + kAmount},
      {"", "5", "", true, true, kCorporationLines + kShareholderLines},
      {"", "", "", false, false, kAmount},
      {"", "5", "", false, false, kDate},
      {"02/30/2014", "5", "", false, false, kDate},
      // Marked CORRECTED, it passes the amount check but still needs box 2.
      {"12/15/2014", "", "X", false, false, kAmount},
  };
  PickUpper(QStringLiteral("111-11-1112"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    B("txtDate")->clear();
    B("txtAggregate")->setFocus();  // away from the date box, whose leaving has its own check
    SetPeople(c.noStreet, c.noCorporation);
    B("txtDate")->setText(QLatin1String(c.date));  // pasted
    B("txtAggregate")->setText(QLatin1String(c.amount));
    B("txtCorrected")->setText(QLatin1String(c.corrected));
    prompts_->message(c.message);
    EXPECT_FALSE(m_->Verify());
    EXPECT_EQ(prompts_->seen().back().text, c.message);
  }
  // A void return needs neither date nor amount.
  B("txtCorrected")->clear();
  B("txtDate")->clear();
  B("txtVoid")->setText(QStringLiteral("X"));
  EXPECT_TRUE(m_->Verify());
}

// Complete only with a valid date and an amount above zero, or CORRECTED.
TEST_P(CAP1099Test, AReturnIsCompleteWithItsDateAndAnAmountAboveZero) {
  const struct {
    const char *amount, *corrected, *finished;
  } cases[] = {{"2500", "", "-1|-1"}, {"0", "", "0|-1"}, {"0", "x", "-1|-1"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.amount) + c.corrected);
    FreshAnn();
    Type(B("txtDate"), QStringLiteral("12152014"));
    Type(B("txtAggregate"), QLatin1String(c.amount));
    if (*c.corrected) Type(B("txtCorrected"), QLatin1String(c.corrected));  // typed: the boxes stay
    Save();
    EXPECT_EQ(Text(QStringLiteral("SELECT c.FINISHED || '|' || p.\"1099CAP\" FROM \"1099CAP\" c JOIN PERSON p ON "
                                  "p.PersID = c.PERSID AND p.CompanyID = c.COMPFEDID WHERE c.PERSID = 1")),
              QLatin1String(c.finished));
  }
  EXPECT_EQ(AnnStored("BOX1 || '|' || BOX2"), "12/15/2014|0.00");
}

// Box 3 takes digits and one point, as the 3921's shares do: a fraction of
// a share is kept, and a character it does not take is told, not dropped
// unseen; box 4 is written in capitals and keeps its commas.
TEST_P(CAP1099Test, TheSharesAndClassesAreTypedAsTheFormWantsThem) {
  PickUpper(QStringLiteral("111-11-1112"));
  prompts_->message(entryscreen::kDecimalMsg).message(entryscreen::kDecimalMsg);
  Type(B("txtShares"), QStringLiteral("1,2a50"));
  prompts_->verifyDone();
  EXPECT_EQ(B("txtShares")->text(), "1250");
  B("txtShares")->clear();
  Type(B("txtShares"), QStringLiteral("1200.5"));
  EXPECT_EQ(B("txtShares")->text(), "1200.5");
  Type(B("txtClasses"), QStringLiteral("common, pf"));
  EXPECT_EQ(B("txtClasses")->text(), "COMMON, PF");
  Type(B("txtDate"), QStringLiteral("06012014"));
  Type(B("txtAggregate"), QStringLiteral("40"));
  Save();
  EXPECT_EQ(AnnStored("BOX3 || '|' || BOX4"), "1200.5|COMMON, PF");
}

// Bob's two returns carry different box 6 marks; each saved from the
// selector keeps its own.
TEST_P(CAP1099Test, AReturnChosenInTheSelectorKeepsItsOwnBox6Mark) {
  Exec(QStringLiteral("UPDATE \"1099CAP\" SET CHKLOSS = 'X', BOX1 = '01/15/2014' WHERE PERSID = 2"));
  Exec(QStringLiteral("INSERT INTO \"1099CAP\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, "
                      "R_CSZ, FEDERALID, P_NAME, BOX1, BOX2, CHKLOSS, FINISHED) SELECT COMPFEDID, PERSID, '2', "
                      "R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, FEDERALID, P_NAME, '02/15/2014', '50.00', '', -1 "
                      "FROM \"1099CAP\" WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(B("txtLoss")->text(), "X");
  ASSERT_EQ(m_->cboAmount()->count(), 2);
  m_->cboAmount()->setCurrentIndex(1);
  emit m_->cboAmount()->activated(1);
  EXPECT_EQ(B("txtLoss")->text(), "") << "the chosen return's mark";
  Type(B("txtAggregate"), QStringLiteral("75"));
  Save();
  m_->cboAmount()->setCurrentIndex(0);
  emit m_->cboAmount()->activated(0);
  EXPECT_EQ(B("txtLoss")->text(), "X");
  Type(B("txtAggregate"), QStringLiteral("80"));
  Save();
  EXPECT_EQ(Text("SELECT group_concat(ID_CLIENT || ':' || BOX2 || ':' || CHKLOSS, ' ') FROM (SELECT * FROM "
                 "\"1099CAP\" WHERE PERSID = 2 ORDER BY ID_CLIENT)"),
            "1:80.00:X 2:75.00:");
}

FormCase Form1099CAP() {
  return {"1099CAP", "1099-CAP", [] { return new frm1099CAP; }, {}, "txtAggregate", "BOX2", "txtShares", "BOX3",
          "",        "",         "",                          "",  "",             "",     "",          "",
          ""};
}

INSTANTIATE_TEST_SUITE_P(Form, CAP1099Test, ::testing::Values(Form1099CAP()));

}  // namespace
