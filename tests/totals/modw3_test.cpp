#include "totals/modw3.h"

#include <QSignalSpy>

#include "work/records.h"

#include "totals/w3save.h"
#include "totals/w3statelines.h"
#include "totalsfixture.h"

using namespace modW3;

namespace {

// Column list of the boxes checked below.
const char *const kBoxes =
    "TOT_FORMS, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, MED_WAGES, MEDTX_WH, SS_TIPS, ALLOC_TPS, ADV_EIC, DEP_BENF, "
    "NON_PLAN, DEF_COMP, HIRE_WAGE, SICKPAYTX";

class W3TotalsTest : public TotalsFixture {
 protected:
  void SetUp() override {
    TotalsFixture::SetUp();
    // Paper, counted. Box 12: D counts as deferred compensation, DD does not.
    AddW2(1, 1, {{"WAGES", "1000.10"}, {"FEDTX_WH", "100"}, {"SS_WAGES", "1000.10"}, {"SSTX_WH", "62.01"},
                 {"MED_WAGES", "1000.10"}, {"MEDTX_WH", "14.5"}, {"DEP_BENF", "50"}, {"ADV_EIC", "0.00"},
                 {"BX13_COD1", "D"}, {"BX13_AMT1", "300"}, {"BX13_COD2", "DD"}, {"BOX13_LN2", "999"}});
    // Paper, counted, third-party sick pay, another spelling of the payer's name.
    AddW2(1, 2, {{"E_NAME", "Payer One Old"}, {"WAGES", "2000"}, {"FEDTX_WH", "200.5"}, {"SS_WAGES", "2000"},
                 {"SSTX_WH", "124"}, {"MED_WAGES", "2000"}, {"MEDTX_WH", "29"}, {"SS_TIPS", "10.25"},
                 {"ALLOC_TIPS", "5"}, {"NON_AMT", "7.5"}, {"BX13_COD3", "A"}, {"BOX13_LN3", "1"},
                 {"BX13_COD4", "EE"}, {"BOX13_LN4", "25.25"}, {"SICKPAY", "X"}});
    // Paper, void: counts nowhere.
    AddW2(1, 3, {{"VOID", "X"}, {"WAGES", "5000"}, {"FEDTX_WH", "500"}, {"BX13_COD1", "D"}, {"BX13_AMT1", "50"},
                 {"SICKPAY", "X"}});
    // Paper, not counted on the W-3 (no amounts saved): counts nowhere either.
    AddW2(1, 4, {{"YEAR", ""}, {"WAGES", "7000"}, {"BX13_COD1", "D"}, {"BX13_AMT1", "700"}, {"SICKPAY", "X"}});
    // E-filed, counted; a code typed in lower case still names a deferral.
    AddW2(1, 5, {{"EFILE", "Y"}, {"WAGES", "4000"}, {"FEDTX_WH", "400"}, {"SS_WAGES", "4000"}, {"SSTX_WH", "248"},
                 {"MED_WAGES", "4000"}, {"MEDTX_WH", "58"}, {"BX13_COD1", "aa"}, {"BX13_AMT1", "10"}});
    // Another payer's W-2.
    AddW2(2, 1, {{"WAGES", "99999"}, {"EFILE", "Y"}});
  }
  // Hand sums of the paper W-2s (1 and 2). Deferred: 300 (D) + 25.25 (EE).
  // Sick pay tax: 200.50 (W-2 2). Zero totals are empty, ADV_EIC included.
  static constexpr const char *kPaper =
      "2|3000.10|300.50|3000.10|186.01|3000.10|43.50|10.25|5.00||50.00|7.50|325.25||200.50";
  QString Boxes(const QString &table, const QString &filing) {
    const QString where = filing.isEmpty() ? QStringLiteral("FILING IS NULL") : QStringLiteral("FILING = '%1'").arg(filing);
    const auto rows = Rows(QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = 1 AND %3")
                               .arg(QLatin1String(kBoxes), table, where));
    return rows.size() == 1 ? rows.first() : QStringLiteral("%1 rows").arg(rows.size());
  }
};

TEST_F(W3TotalsTest, PaperEfileAndAllTotalsBoxByBox) {
  const QString paper = kPaper;
  const QString efile = "1|4000.00|400.00|4000.00|248.00|4000.00|58.00||||||10.00||";
  const QString all = "3|7000.10|700.50|7000.10|434.01|7000.10|101.50|10.25|5.00||50.00|7.50|335.25||200.50";

  EXPECT_EQ(CalculatePaperW3(1), Stored::Created);
  EXPECT_EQ(Boxes("W3", "P"), paper);
  EXPECT_EQ(Boxes("TempW3", "P"), paper) << "TempW3 keeps the build for the W-3 screen";
  EXPECT_EQ(CalculateEfileW3(1), Stored::Created);
  EXPECT_EQ(Boxes("W3", "E"), efile);
  EXPECT_EQ(CalculateAllW3(1), Shown::Loaded);
  EXPECT_EQ(Boxes("TempW3", ""), all);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3"), 2) << "the all-filings build writes no W3 row";

  // One row per payer and method; name and address from the payer record,
  // whatever the W-2s' copies say.
  EXPECT_EQ(Rows("SELECT E_FEDID, E_NAME, E_ADDRLN1, E_CSZ, CONTACT_NAME, PHONE, EMAIL, ESTAB_NUM, NONEAPPLY, "
                 "[941_CHKBX], [944_CHKBX] FROM W3 WHERE FILING = 'P'"),
            QStringList{"12-3456781|Payer 1|1 Main St|Springfield, IL 62701|Pat Doe|(555) 123-4567|pat@example.com|"
                        "0001|X|X|"});
  EXPECT_EQ(Rows("SELECT E_NAME, [941_CHKBX], NONEAPPLY FROM TempW3"), QStringList{"Payer 1|X|X"});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3 WHERE COMPFEDID = 2"), 0);
}

TEST_F(W3TotalsTest, StoredRowsFollowTheW2sAndKeepWhatTheUserEntered) {
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  Exec("UPDATE W3 SET CTRL_NO = 'C-1', BOX13 = 'note', OTHER_EIN = '98-7654321' WHERE FILING = 'P'");
  Exec("UPDATE W2 SET WAGES = '1500.10' WHERE PERSID = 1");
  EXPECT_EQ(CalculatePaperW3(1), Stored::Updated);
  EXPECT_EQ(Rows("SELECT WAGES, CTRL_NO, BOX13, OTHER_EIN FROM W3 WHERE FILING = 'P'"),
            QStringList{"3500.10|C-1|note|98-7654321"});

  // Every paper W-2 e-filed: the paper row goes, the e-file row counts them.
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1");
  EXPECT_EQ(CalculatePaperW3(1), Stored::Deleted);
  EXPECT_EQ(CalculatePaperW3(1), Stored::Unchanged);
  EXPECT_EQ(CalculateEfileW3(1), Stored::Created);
  EXPECT_EQ(Rows("SELECT FILING, TOT_FORMS FROM W3"), QStringList{"E|3"});

  EXPECT_EQ(CalculatePaperW3(0), Stored::NoPayer);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3"), 1);
}

// A build reads a null void mark as none and a null e-mail as an empty
// one, and writes neither: its W-2s count as the marked ones do, and no
// return or payer is written or announced.
TEST_F(W3TotalsTest, ABuildReadsNullVoidMarksAndEmailsAndWritesNeither) {
  Exec("UPDATE W2 SET VOID = NULL WHERE PERSID = 1");
  Exec("UPDATE COMPANY SET Email = NULL");
  QSignalSpy returns(&work::records(), &work::Records::returnsChanged);
  QSignalSpy payers(&work::records(), &work::Records::payerChanged);
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  ASSERT_EQ(CalculateEfileW3(1), Stored::Created);
  EXPECT_EQ(Rows("SELECT COMPFEDID, COALESCE(VOID, 'null') FROM W2 WHERE PERSID = 1 ORDER BY COMPFEDID"),
            (QStringList{"1|null", "2|null"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM COMPANY WHERE Email IS NULL"), (QStringList{"2"}));
  EXPECT_EQ(returns.count(), 0);
  EXPECT_EQ(payers.count(), 0);
  EXPECT_EQ(Boxes("W3", "P"), kPaper);
  EXPECT_EQ(Rows("SELECT COALESCE(EMAIL, 'null') FROM W3 WHERE COMPFEDID = 1 ORDER BY FILING"),
            (QStringList{"", ""}));
}

TEST_F(W3TotalsTest, AFailedStepLeavesStoredAndWorkRowsAsTheyWere) {
  // A stored paper row whose totals no longer match, with the user's
  // contact data, and a work row of an earlier run.
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  Exec("UPDATE W3 SET WAGES = '1.00', CONTACT_NAME = 'Kept', CTRL_NO = 'C-1'");
  Exec("DELETE FROM TempW3");
  Exec("INSERT INTO TempW3 (COMPFEDID, WAGES) VALUES (9, 'earlier')");
  const QStringList w3 = Rows("SELECT * FROM W3");
  const QStringList temp = Rows("SELECT * FROM TempW3");

  const struct {
    const char *table, *what, *label;
  } failures[] = {
      {"TempW3", "INSERT", "Insert TempW3"},  // never read as "no W-2s": the row is not deleted
      {"W3", "UPDATE", "Update W3"},
  };
  for (const auto &f : failures) {
    MakeFail(f.table, f.what);
    EXPECT_EQ(CalculatePaperW3(1), Stored::Failed) << f.table;
    EXPECT_EQ(Rows("SELECT * FROM W3"), w3) << f.table;
    EXPECT_EQ(Rows("SELECT * FROM TempW3"), temp) << f.table;
    EXPECT_EQ(Logged(f.label), 1) << f.table;
    Exec(QStringLiteral("DROP TRIGGER \"fail_%1_%2\"").arg(f.table, f.what));
  }
  Exec("DROP TABLE TempW3");
  EXPECT_EQ(CalculatePaperW3(1), Stored::Failed);
  EXPECT_EQ(CalculateAllW3(1), Shown::Failed);
  EXPECT_EQ(Rows("SELECT * FROM W3"), w3);
}

TEST_F(W3TotalsTest, AllFilingsWithoutCountedW2sHaveNoInformation) {
  Exec("UPDATE W2 SET YEAR = '' WHERE COMPFEDID = 1");
  EXPECT_EQ(CalculateAllW3(1), Shown::NoInformation);
  EXPECT_EQ(CalculateAllW3(0), Shown::NoPayer);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 0);
}

// A W-2 whose e-file mark is neither 'Y' nor 'N' (an earlier version's
// file holds '' and '0') is not e-filed: the paper row and its save count
// it as the view of all methods does, and the e-file row does not.
TEST_F(W3TotalsTest, AnEfileMarkOtherThanYIsNotEfiled) {
  Exec("DELETE FROM W2 WHERE COMPFEDID = 1 AND PERSID <> 1");
  Exec("UPDATE W2 SET EFILE = '' WHERE COMPFEDID = 1");
  AddW2(1, 2, {{"EFILE", "0"}, {"WAGES", "20"}});
  ASSERT_EQ(CalculateAllW3(1), Shown::Loaded);
  EXPECT_EQ(Rows("SELECT TOT_FORMS, WAGES FROM TempW3"), QStringList{"2|1020.10"});
  // The paper view's save, the file holding no row yet.
  W3Values v;
  v.companyId = 1;
  v.filing = Filing::Paper;
  v.E_FEDID = Text("SELECT Comp_ID FROM COMPANY WHERE CompanyID = 1");
  v.CTRL_NO = QStringLiteral("C-1");
  EXPECT_EQ(SaveW3(v), Saved::Kept);
  EXPECT_EQ(Rows("SELECT FILING, CTRL_NO, TOT_FORMS, WAGES FROM W3 WHERE COMPFEDID = 1"), QStringList{"P|C-1|2|1020.10"});
  EXPECT_EQ(CalculateEfileW3(1), Stored::Unchanged);
  EXPECT_EQ(CalculatePaperW3(1), Stored::Updated);
}

TEST_F(W3TotalsTest, PrepareLoadsTheStoredRowOfAMethod) {
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  Exec("UPDATE W3 SET STATE_1 = 'IL', STATEWAGE = '12.00', BOX15 = 3.5");
  EXPECT_EQ(PrepareW3Record(1, Filing::Paper), Shown::Loaded);
  EXPECT_EQ(Rows("SELECT FILING, WAGES, STATE_1, STATEWAGE, BOX15 FROM TempW3"),
            QStringList{"P|3000.10|IL|12.00|3.5"});
  // The e-file row the file lacks is shown as its e-filed W-2 builds it,
  // and written by nothing.
  EXPECT_EQ(PrepareW3Record(1, Filing::Efile), Shown::Loaded);
  EXPECT_EQ(Rows("SELECT FILING, TOT_FORMS, WAGES FROM TempW3"), QStringList{"E|1|4000.00"});
  EXPECT_EQ(Rows("SELECT FILING FROM W3"), QStringList{"P"});
  EXPECT_EQ(PrepareW3Record(2, Filing::Paper), Shown::NoInformation);
}

TEST_F(W3TotalsTest, KindBoxesFollowThePayersTypeAndKind) {
  const struct {
    const char *type, *kind;
    const char *w3;      // 941, 943, 944, MIL, SICK boxes; NONE, 501c, Federal boxes
    const char *tempW3;
  } cases[] = {
      {"941 (Regular)", "None Apply", "X|||||X||", "X|||||X||"},
      {"944 (Annual)", "501c non-govt.", "||X||||X|", "||X||||X|"},
      {"Third-party sick pay", "Federal govt.", "||||X|||X", "||||X|||X"},
      {"941 Other", "Something else", "X|||||||", "X|||||||"},
      {" military ", " None apply", "|||X||X||", "|||X||X||"},
      {"third-party SICK PAY", "federal GOVT.", "||||X|||X", "||||X|||X"},
  };
  const QString boxes = "[941_CHKBX], [943_CHKBX], [944_CHKBX], MIL_CHKBX, SICK_CHKBX, NONEAPPLY, [501cNonGovt], FederalGovt";
  for (const auto &c : cases) {
    Exec("UPDATE COMPANY SET Type = ?, Kind = ? WHERE CompanyID = 1", {c.type, c.kind});
    ASSERT_EQ(CalculateEfileW3(1), Stored::Created) << c.type;
    ASSERT_EQ(CalculateAllW3(1), Shown::Loaded);
    EXPECT_EQ(Rows("SELECT " + boxes + " FROM W3"), QStringList{c.w3}) << c.type;
    EXPECT_EQ(Rows("SELECT " + boxes + " FROM TempW3"), QStringList{c.tempW3}) << c.type;
    Exec("DELETE FROM W3");
  }
}

// The W-2 screen's own rebuild of the paper row.

TEST_F(W3TotalsTest, TheW2ScreensPaperRowCarriesNoAdvanceEic) {
  Exec("UPDATE W2 SET ADV_EIC = '12' WHERE COMPFEDID = 1");
  EXPECT_EQ(W2ScreenPaperW3(1), Stored::Created);
  EXPECT_EQ(Boxes("W3", "P"), kPaper) << "the same totals as the W-3 build, with no advance EIC";
  EXPECT_EQ(Rows("SELECT quote(ADV_EIC), quote(HIRE_WAGE) FROM W3"), QStringList{"''|''"});
  EXPECT_EQ(Rows("SELECT quote(ADV_EIC) FROM TempW3"), QStringList{"''"}) << "nothing summed into it";

  // The e-file screen's build sums it; the W-2 screen's update leaves the
  // stored value alone while it renews the other totals.
  ASSERT_EQ(CalculatePaperW3(1), Stored::Updated);
  ASSERT_EQ(Rows("SELECT ADV_EIC FROM W3"), QStringList{"24.00"});
  Exec("UPDATE W2 SET WAGES = '1500.10' WHERE COMPFEDID = 1 AND PERSID = 1");
  EXPECT_EQ(W2ScreenPaperW3(1), Stored::Updated);
  EXPECT_EQ(Rows("SELECT WAGES, ADV_EIC FROM W3"), QStringList{"3500.10|24.00"});

  // No counted paper W-2 left: the row goes, as with the W-3 build.
  Exec("UPDATE W2 SET EFILE = 'Y' WHERE COMPFEDID = 1");
  EXPECT_EQ(W2ScreenPaperW3(1), Stored::Deleted);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3"), 0);
}

TEST_F(W3TotalsTest, TheW2ScreenMarksTheReturnTypeOfEveryW3RowByItsNumber) {
  // Payer 2's e-file row stands beside payer 1's paper row.
  ASSERT_EQ(CalculateEfileW3(2), Stored::Created);
  const struct {
    const char *type1, *type2;
    const char *byScreen;  // 941, 943, 944, MIL boxes of payer 1's row, then of payer 2's
    const char *byW3;      // the same after the W-3 build of payer 2's row
  } cases[] = {
      {"941 (Regular)", "943 (Agricultural)", "X|||;|X||", "X|||;|X||"},
      {"941 Other", "944-SS", "X|||;||X|", "X|||;||X|"},
      {"943", "Military", "|X||;|||X", "|X||;|||X"},
      {"9410", "94", "X|||;|||", "X|||;|||"},
  };
  const QString boxes = "[941_CHKBX] || '|' || [943_CHKBX] || '|' || [944_CHKBX] || '|' || MIL_CHKBX";
  const QString both = "SELECT group_concat(b, ';') FROM (SELECT " + boxes + " AS b FROM W3 ORDER BY COMPFEDID)";
  for (const auto &c : cases) {
    Exec("UPDATE COMPANY SET Type = ? WHERE CompanyID = 1", {c.type1});
    Exec("UPDATE COMPANY SET Type = ? WHERE CompanyID = 2", {c.type2});
    ASSERT_NE(W2ScreenPaperW3(1), Stored::Failed) << c.type1;
    EXPECT_EQ(Rows(both), QStringList{c.byScreen}) << c.type1 << " / " << c.type2;
    ASSERT_EQ(CalculateEfileW3(2), Stored::Updated);
    EXPECT_EQ(Rows(both), QStringList{c.byW3}) << c.type1 << " / " << c.type2;
  }
}

TEST_F(W3TotalsTest, TheW2ScreenWithoutAPayerNameEmptiesTheWorkTableOnly) {
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  ASSERT_EQ(CalculateEfileW3(2), Stored::Created);
  ASSERT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 1);
  // Rows written before these columns had defaults.
  Exec("UPDATE W3 SET ADV_EIC = NULL, HIRE_WAGE = NULL, STATEWAGE = NULL, STATETAX = NULL, LOCALWAGE = NULL, "
       "LOCALTAX = NULL, SICKPAYTX = NULL WHERE COMPFEDID = 2");
  Exec("UPDATE W3 SET STATEWAGE = NULL, STATETAX = '8.00' WHERE COMPFEDID = 1");
  const QString totals = "SELECT COMPFEDID, FILING, WAGES, quote(ADV_EIC), quote(HIRE_WAGE), quote(STATEWAGE), "
                         "quote(STATETAX), quote(LOCALWAGE), quote(LOCALTAX), quote(SICKPAYTX) FROM W3 ORDER BY 1";

  EXPECT_EQ(W2ScreenPaperW3(0), Stored::NoPayer);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 0);
  EXPECT_EQ(Rows(totals), QStringList({"1|P|3000.10|''|''|''|'8.00'|''|''|'200.50'",
                                       "2|E|99999.00|''|''|''|''|''|''|''"}));
}

// Two payers may file under one EIN: the W-3 save writes the payer record
// of the payer shown, found by its key, and leaves the other alone.
TEST_F(W3TotalsTest, TheSaveWritesThePayerShownAndNotAnotherOfTheSameEin) {
  Exec("UPDATE COMPANY SET Comp_ID = (SELECT Comp_ID FROM COMPANY WHERE CompanyID = 1) WHERE CompanyID = 2");
  ASSERT_EQ(CalculatePaperW3(1), Stored::Created);
  const QString payer = "SELECT Type, Kind, CONTACTNAME, Telephone, Fax, Email FROM COMPANY WHERE CompanyID = ?";
  const QStringList other = Rows(payer, {2});

  W3Values v;
  v.companyId = 1;
  v.filing = Filing::Paper;
  v.E_FEDID = Text("SELECT Comp_ID FROM COMPANY WHERE CompanyID = 1");
  v.E_NAME = "Payer One";
  v.contact = {"Jo Smith", "(555) 111-2222", "(555) 111-3333", "jo@example.com", {}, {}};
  v.marks = {{"944_CHKBX", "X"}, {"FederalGovt", "X"}};
  ASSERT_EQ(SaveW3(v), Saved::Kept);

  EXPECT_EQ(Rows(payer, {1}), QStringList{"944 (Annual)|Federal govt.|Jo Smith|(555) 111-2222|(555) 111-3333|jo@example.com"});
  EXPECT_EQ(Rows(payer, {2}), other);
}

}  // namespace


namespace {

// A W-2 an earlier version stored without its payer's EIN is the payer's
// all the same (it is his by his key, and its screen shows his EIN): it
// counts in the W-3's totals, so its state is among the W-3's states.
TEST_F(W3TotalsTest, AW2StoredWithoutItsEinGivesItsStateToTheW3) {
  AddW2(1, 6, {{"FEDERALID", QVariant()}, {"WAGES", "100"}, {"STATE_LN1", "OR"}, {"STWGS_LN1", "100"}});
  AddW2(1, 7, {{"FEDERALID", "99-0000000"}, {"WAGES", "100"}, {"STATE_LN1", "WA"}, {"STWGS_LN1", "100"}});
  const QString ein = Text("SELECT Comp_ID FROM COMPANY WHERE CompanyID = 1");
  const auto states = StateListW3(1, ein, Filing::All);
  ASSERT_TRUE(states);
  EXPECT_TRUE(states->contains("OR")) << states->join(',').toStdString();
  EXPECT_FALSE(states->contains("WA")) << states->join(',').toStdString();
}

}  // namespace
