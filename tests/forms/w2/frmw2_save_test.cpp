// A W-2 entered, saved and reloaded through the screen and the selection
// window: a new employee's first W-2, a further W-2 of the same employee,
// Delete and Undelete, and the payer's paper W-3 after each.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "forms/entryscreen/amountbox.h"
#include "forms/table/table.h"
#include "forms/w2/w2save.h"
#include "platform/promptdialogs.h"
#include "worksession/session.h"
#include "../entryscreen/documentview.h"
#include "w2fixture.h"

namespace {

class W2SaveTest : public W2Test {
 protected:
  // Dee Dunn of last year's pool gets her first W-2 with every kind of box.
  void EnterDeesW2() {
    Exec(QStringLiteral("UPDATE Recipient SET AddressType = 'USA', Address1 = '1 Elm St', City = 'Springfield', "
                        "State = 'IL', Zip = '62701' WHERE SSN = '555-55-5556'"));
    ChoosePayer("acm");
    PickUpper(QStringLiteral("555-55-5556"));
    ASSERT_EQ(w2_->txtSSN->text(), "555-55-5556");
    ASSERT_EQ(w2_->txtAddress1->text(), "Acme Co");
    ASSERT_EQ(w2_->txtEmp_City->text(), "Springfield, IL 62701");
    Type(w2_->txtControl, QStringLiteral("C-7"));
    Type(w2_->txtStateBox[0], QStringLiteral("il"));
    Type(w2_->txtStateID[0], QStringLiteral("ab-123"));
    Type(w2_->txt1, QStringLiteral("52000"));
    Type(w2_->txt2, QStringLiteral("4100.5"));
    Type(w2_->txt3, QStringLiteral("50000"));
    Type(w2_->txt5, QStringLiteral("52000"));
    Type(w2_->txt8, QStringLiteral("10"));
    Type(w2_->txt10, QStringLiteral("1,000"));
    ChooseCode(0, QStringLiteral("D"));
    Type(w2_->txtYear[0], QStringLiteral("13"));
    Type(w2_->txt12Amount[0], QStringLiteral("2500"));
    ChooseCode(2, QStringLiteral("C"));
    Type(w2_->txt12Amount[2], QStringLiteral("75.5"));
    Type(w2_->txtRetire, QStringLiteral("x"));
    Type(w2_->txtSickPay, QStringLiteral("X"));
    Type(w2_->txt14Other[0], QStringLiteral("union dues"));
    Type(w2_->txt17[0], QStringLiteral("900"));
    Type(w2_->txt20[0], QStringLiteral("o'fallo"));
  }
};

TEST_F(W2SaveTest, NewEmployeesFirstW2IsSavedAndReloadsBoxByBox) {
  EnterDeesW2();
  EXPECT_EQ(w2_->txt4->text(), "3,100.00") << "6.2 percent of box 3";
  EXPECT_EQ(w2_->txt6->text(), "754.00") << "1.45 percent of box 5";
  EXPECT_EQ(w2_->txt16[0]->text(), "52,000.00") << "box 16 follows box 1 once the line has a state ID";
  EXPECT_TRUE(w2_->bChange());
  Save();

  const int pers = static_cast<int>(Count("SELECT PersID FROM PERSON WHERE CompanyID = 1 AND SSN = '555-55-5556'"));
  EXPECT_EQ(pers, 4) << "the payer's next payee number";
  EXPECT_EQ(Count("SELECT W2 FROM PERSON WHERE PersID = 4 AND CompanyID = 1"), -1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE SSN = '555-55-5556'"), 0) << "she leaves the pool";
  EXPECT_EQ(Text("SELECT City || '|' || State || '|' || Zip FROM PERSON WHERE PersID = 4"), "Springfield|IL|62701");

  const struct {
    const char *column, *stored;
  } row[] = {
      {"ID_CLIENT", "1"},         {"EE_SSN", "555-55-5556"}, {"EE_FNAME", "Dee"},        {"EE_LNAME", "Dunn"},
      {"CONTR_NO", "C-7"},        {"WAGES", "52000.00"},     {"FEDTX_WH", "4100.50"},    {"SS_WAGES", "50000.00"},
      {"SSTX_WH", "3100.00"},     {"MED_WAGES", "52000.00"}, {"MEDTX_WH", "754.00"},     {"ALLOC_TIPS", "10.00"},
      {"DEP_BENF", "1000.00"},    {"SS_TIPS", ""},           {"BX13_COD1", "D"},         {"BX13_YR1", "13"},
      {"BX13_AMT1", "2500.00"},   {"BX13_COD3", "C"},        {"BOX13_LN3", "75.50"},     {"RET_PLN", "X"},
      {"STAT_EE", ""},            {"SICKPAY", "X"},            {"OTH_LN1", "UNION DUES"}, {"STATE_LN1", "IL"},        {"E_ID_LN1", "AB-123"},
      {"STWGS_LN1", "52000.00"},  {"STTX_LN1", "900.00"},    {"LOC_LN1", "O\"FALLO"},    {"YEAR", "X"},
      {"VOID", ""},               {"E_NAME", "Acme Co"},     {"EE_ADDR1", "1 Elm St"},   {"EFILE", "N"},
  };
  for (const auto &c : row)
    EXPECT_EQ(Text(QStringLiteral("SELECT IFNULL(%1, '') FROM W2 WHERE COMPFEDID = 1 AND PERSID = 4")
                       .arg(QLatin1String(c.column))),
              QLatin1String(c.stored))
        << c.column;
  EXPECT_EQ(Text("SELECT AccountNumber FROM ControlID WHERE CompanyID = 1 AND PersID = 4 AND TaxForm = 'W2'"), "C-7");
  EXPECT_EQ(Text("SELECT StateID FROM StateID WHERE CompanyID = 1 AND State = 'IL'"), "AB-123");
  EXPECT_EQ(Text("SELECT Agency FROM EFileLog WHERE CompanyID = 1 AND TaxForm = 'W2'"), "SSA");
  EXPECT_EQ(Text("SELECT WAGES || '|' || SSTX_WH || '|' || DEF_COMP || '|' || SICKPAYTX || '|' || TOT_FORMS FROM W3 "
                 "WHERE COMPFEDID = 1 AND FILING = 'P'"),
            "52000.00|3100.00|2500.00|4100.50|1")
      << "box 12 code D counts as deferred compensation, code C does not";
  EXPECT_FALSE(w2_->bChange());

  // Another employee shown, then hers reloaded from the finished list, box
  // by box.
  PickUpper(QStringLiteral("111-11-1112"));
  ASSERT_NE(w2_->txtSSN->text(), "555-55-5556");
  PickLower(QStringLiteral("555-55-5556"));
  const struct {
    QWidget *box;
    const char *shown;
  } shown[] = {
      {w2_->txtSSN, "555-55-5556"}, {w2_->txtControl, "C-7"},     {w2_->txt1, "52,000.00"},
      {w2_->txt2, "4,100.50"},      {w2_->txt4, "3,100.00"},      {w2_->txt6, "754.00"},
      {w2_->txt7, ""},              {w2_->txt10, "1,000.00"},     {w2_->cbo12Code[0], "D"},
      {w2_->txtYear[0], "13"},      {w2_->txt12Amount[0], "2,500.00"}, {w2_->cbo12Code[1], ""},
      {w2_->txt12Amount[2], "75.50"}, {w2_->txtRetire, "X"},        {w2_->txt14Other[0], "UNION DUES"},
      {w2_->txtStateBox[0], "IL"},  {w2_->txtStateID[0], "AB-123"}, {w2_->txt20[0], "O'FALLO"},
  };
  for (const auto &s : shown) EXPECT_EQ(EntryScreen::BoxText(s.box), QLatin1String(s.shown)) << s.box->objectName().toStdString();
  EXPECT_EQ(w2_->Document().key, (ReturnKey{4, QStringLiteral("1")}));
  EXPECT_FALSE(w2_->bChange());
}

// A Canadian employee's city line is the one his record composes, and the
// W-2's save leaves his address parts as they were.
TEST_F(W2SaveTest, ACanadianEmployeesCityLineIsTheOneHisRecordComposes) {
  Exec(QStringLiteral("UPDATE PERSON SET City = 'Toronto', State = '', Zip = '', Province = 'ON', PostalCode = "
                      "'M5V 2T6', CountryCode = 'CA', CountryName = 'CANADA' WHERE PersID = 1"));
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
  EXPECT_EQ(w2_->txtEmp_City->text(), "Toronto, ON, M5V 2T6 CANADA");
  Type(w2_->txt1, QStringLiteral("700"));
  Save();
  EXPECT_EQ(Text("SELECT EMP_CITY FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "Toronto, ON, M5V 2T6 CANADA");
  EXPECT_EQ(Text("SELECT City || '|' || State || '|' || Zip || '|' || Province || '|' || PostalCode FROM PERSON "
                 "WHERE PersID = 1 AND CompanyID = 1"),
            "Toronto|||ON|M5V 2T6");
}

TEST_F(W2SaveTest, FurtherW2OfTheSameEmployeeTakesTheNextNumber) {
  EnterDeesW2();
  Save();
  PickLower(QStringLiteral("555-55-5556"));
  prompts_->message("W-2 form for the same employee?", prompt::Yes);
  Click(w_->cmdNew());
  EXPECT_EQ(w2_->txt1->text(), "") << "the W-2 boxes are emptied";
  EXPECT_EQ(w2_->txtSSN->text(), "555-55-5556");
  Type(w2_->txt1, QStringLiteral("700"));
  Save();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND PERSID = 4"), 2);
  EXPECT_EQ(Text("SELECT WAGES FROM W2 WHERE PERSID = 4 AND ID_CLIENT = '2'"), "700.00");
  EXPECT_EQ(Text("SELECT WAGES FROM W2 WHERE PERSID = 4 AND ID_CLIENT = '1'"), "52000.00") << "the first stays";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = '555-55-5556'"), 1) << "no second payee";
  EXPECT_EQ(Text("SELECT WAGES || '|' || TOT_FORMS FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "52700.00|2");
}

// The session's Save on the W-2's document with no screen writes the rows
// the screen's Save writes: W-2, PERSON and W-3, for a new employee's first
// W-2, a payee's first W-2 picked in the upper list and the update of a
// stored one, each with box 12 code lines and a state line.
TEST_F(W2SaveTest, TheDocumentSavedWithoutTheScreenWritesTheRowsTheScreenWrites) {
  const QStringList tables = {"W2", "PERSON", "W3", "Recipient", "StateID", "ControlID"};
  const auto rows = [] {
    return Rows("SELECT * FROM W2 ORDER BY COMPFEDID, PERSID, ID_CLIENT") + '\n' +
           Rows("SELECT * FROM PERSON ORDER BY CompanyID, PersID") + '\n' +
           Rows("SELECT * FROM W3 ORDER BY COMPFEDID, FILING");
  };
  const struct {
    const char *what;
    std::function<void()> enter;
    bool lower;
    const char *tin;
  } cases[] = {
      {"a new employee", [this] { EnterDeesW2(); }, false, "555-55-5556"},
      {"a payee's first W-2",
       [this] {
         PickUpper(QStringLiteral("111-11-1112"));
         Type(w2_->txt1, QStringLiteral("700"));
         ChooseCode(1, QStringLiteral("DD"));
         Type(w2_->txt12Amount[1], QStringLiteral("40"));
         Type(w2_->txtStateBox[1], QStringLiteral("oh"));
         Type(w2_->txtStateID[1], QStringLiteral("oh-9"));
         Type(w2_->txt17[1], QStringLiteral("12"));
       },
       false, "111-11-1112"},
      {"an update",
       [this] {
         PickLower(QStringLiteral("111-11-1112"));
         Type(w2_->txt1, QStringLiteral("800"));
         ChooseCode(1, QStringLiteral("E"));
         ChooseCode(3, QStringLiteral("D"));
         Type(w2_->txt12Amount[3], QStringLiteral("5"));
         Type(w2_->txtStateID[1], QStringLiteral("oh-10"));
       },
       true, "111-11-1112"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.enter();
    const work::ReturnDocument typed = w2_->Document();
    ASSERT_TRUE(typed.dirty);
    for (const QString &t : tables) {
      Exec(QStringLiteral("DROP TABLE IF EXISTS temp.Kept%1").arg(t));
      Exec(QStringLiteral("CREATE TEMP TABLE Kept%1 AS SELECT * FROM %1").arg(t));
    }
    Save();
    const QString byScreen = rows();
    for (const QString &t : tables) {
      Exec(QStringLiteral("DELETE FROM %1").arg(t));
      Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM Kept%1").arg(t));
    }
    ASSERT_NE(rows(), byScreen);

    DocumentSteps steps;
    steps.insert = [](work::ReturnDocument &doc) { return w2save::Insert(doc).ok(); };
    steps.update = [](work::ReturnDocument &doc) { return w2save::Update(doc).ok(); };
    steps.saveNew = [](work::ReturnDocument &doc) {
      return w2save::SaveNew(doc, formdata::RecipientRow::Insert).ok();
    };
    steps.w3Task = w2save::RebuildPaperW3;
    DocumentView view(w2save::Form(), typed, steps);
    work::Session session;
    session.chooseForm(QStringLiteral("W2"));
    session.putPayerInWork(1);
    session.setScreen(&view);
    if (c.lower) {
      session.pickLower(0, QLatin1String(c.tin), 1);
      session.setLowerList(1, true);
    } else {
      session.pickUpper(0, QLatin1String(c.tin), 1);
    }
    bool verifyFailed = false;
    ASSERT_EQ(session.saveListed(verifyFailed), SaveResult::Saved);
    EXPECT_EQ(rows(), byScreen);
  }
}

// What lets a W-2 be saved is what makes it count: a W-2 holding only one
// box is refused, or saved with its W-3 mark and kept at the next payer
// choice, box by box as the form table says.
TEST_F(W2SaveTest, EveryBoxThatLetsAW2BeSavedMakesItCountAndSurviveTheNextPayerChoice) {
  for (const formtable::Box &b : formtable::DataEntry(QStringLiteral("W2"))->boxes) {
    if (b.group != formtable::Group::Return || b.stateLine || b.kind == formtable::Kind::Mark) continue;
    auto *box = w2_->findChild<QLineEdit *>(b.name);
    if (!box || !box->isVisibleTo(w2_)) continue;  // box 12 codes are chosen, box 9 is not shown
    // Boxes 3 and 7 never stand alone: box 5 must hold at least their sum.
    if (b.column == QLatin1String("SS_WAGES") || b.column == QLatin1String("SS_TIPS")) continue;
    SCOPED_TRACE(b.column.toStdString());
    Exec(QStringLiteral("DELETE FROM W2 WHERE PERSID = 1"));
    Exec(QStringLiteral("UPDATE PERSON SET W2 = 0 WHERE PersID = 1"));
    w2_->Clear();  // the case before let go: a payer's choice asks about unsaved edits
    ChoosePayer("acm");
    PickUpper(QStringLiteral("111-11-1112"));
    const bool amount = b.kind == formtable::Kind::Amount;
    if (!b.data) prompts_->message("Please enter at least one Amount.");
    Type(box, amount ? QStringLiteral("500") : QStringLiteral("12"));
    // A box 12 amount goes with its code.
    if (!b.codedBy.isEmpty()) {
      auto *code = w2_->findChild<QComboBox *>(formtable::DataEntry(QStringLiteral("W2"))->BoxOf(b.codedBy)->name);
      ASSERT_NE(code, nullptr);
      code->setCurrentIndex(code->findText(QStringLiteral("D")));
    }
    Save();
    if (!b.data) {
      EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE PERSID = 1"), 0) << "refused";
      continue;
    }
    EXPECT_EQ(Text("SELECT YEAR FROM W2 WHERE PERSID = 1 AND COMPFEDID = 1"), "X");
    ChoosePayer("acm");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE PERSID = 1 AND COMPFEDID = 1"), 1) << "kept";
  }
  EXPECT_EQ(Text("SELECT NON_PLAN FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "");
}

TEST_F(W2SaveTest, OnlyBox11GoesOnThePaperW3) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt11, QStringLiteral("500"));
  Save();
  EXPECT_EQ(Text("SELECT NON_PLAN FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "500.00");
}

// The payer chosen again while the screen shows him counts his W-2s on the
// paper W-3 as they are stored now, however they were written.
TEST_F(W2SaveTest, ThePayerChosenAgainCountsHisW2sAsStored) {
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  ASSERT_EQ(Text("SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "1000.00");
  Exec(QStringLiteral("UPDATE W2 SET WAGES = '1500.00' WHERE PERSID = 1"));
  ChoosePayer("acm");
  EXPECT_EQ(Text("SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "1500.00");
}

TEST_F(W2SaveTest, DeleteKeepsTheW2UntilTheUserMovesOnAndUndeleteBringsItBackWhole) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, FEDERALID, WAGES, YEAR, VOID) VALUES "
                      "(1, 3, '1', '333-33-3334', '12-3456789', '5.00', 'X', '')"));
  Exec(QStringLiteral("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1 AND PersID = 3"));
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  PickLower(QStringLiteral("111-11-1112"));
  prompts_->message("Are you sure you want to delete this W-2 transaction?", prompt::Yes);
  QTest::mouseClick(w2_->txtVoid, Qt::LeftButton);
  EXPECT_EQ(Text("SELECT VOID || '|' || WAGES FROM W2 WHERE PERSID = 1"), "X|1000.00")
      << "void, boxes kept for Undelete";
  EXPECT_EQ(Text("SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "5.00") << "a void W-2 counts nowhere";

  // Picked again, the void W-2 offers Undelete.
  PickLower(QStringLiteral("333-33-3334"));
  PickLower(QStringLiteral("111-11-1112"));
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());
  EXPECT_EQ(Text("SELECT VOID || '|' || WAGES FROM W2 WHERE PERSID = 1"), "|1000.00");
  EXPECT_EQ(w2_->txt1->text(), "1,000.00");
  EXPECT_EQ(Text("SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "1005.00");
}

// Another payer chosen while the deleted W-2 waits for its Undelete empties
// the screen: the window offers Save, not an Update of nothing.
TEST_F(W2SaveTest, AnotherPayerChosenAfterADeleteOffersSave) {
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  PickLower(QStringLiteral("111-11-1112"));
  prompts_->message("Are you sure you want to delete this W-2 transaction?", prompt::Yes);
  QTest::mouseClick(w2_->txtVoid, Qt::LeftButton);
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  EXPECT_EQ(w2_->lblRecordUpdated()->text(), "W-2 form deleted.");
  ChoosePayer("aco");
  EXPECT_EQ(w2_->txtSSN->text(), "") << "the screen is emptied";
  EXPECT_EQ(w_->cmdDelete()->text(), "&Delete");
  EXPECT_EQ(w_->cmdSave()->text(), "&Save");
}

TEST_F(W2SaveTest, TheScreensPaperW3HasNoAdvanceEicAndMarksTheReturnByItsNumber) {
  // A W-2 that came in with an advance EIC, and a payer type the list does not name.
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, FEDERALID, WAGES, ADV_EIC, YEAR, VOID) "
                      "VALUES (1, 3, '1', '333-33-3334', '12-3456789', '5.00', '9.00', 'X', '')"));
  Exec(QStringLiteral("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1 AND PersID = 3"));
  Exec(QStringLiteral("UPDATE COMPANY SET Type = '941 Other' WHERE CompanyID = 1"));
  ChoosePayer("acm");
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  EXPECT_EQ(Text("SELECT WAGES || '|' || ADV_EIC || '|' || [941_CHKBX] FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"),
            "1005.00||X");

  // Cleared, the screen shows no payer: closing it leaves no totals behind
  // in the work table, and the stored row as it was.
  ASSERT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 1);
  w2_->Clear();
  Click(w2_->cmdClose);
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TempW3"), 0);
  EXPECT_EQ(Text("SELECT WAGES FROM W3 WHERE COMPFEDID = 1 AND FILING = 'P'"), "1005.00");
}

// The void mark of a new employee's W-2, which is not stored, deletes
// nothing and says so: no void row, no status line.
TEST_F(W2SaveTest, TheVoidMarkOfANewW2WritesNoVoidRow) {
  PickUpper(QStringLiteral("555-55-5556"));
  prompts_->message(QStringLiteral("This W-2 form has not been saved, so there is nothing to delete."));
  Type(w2_->txtVoid, QStringLiteral("x"));
  prompts_->verifyDone();
  EXPECT_EQ(w2_->txtVoid->text(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND PERSID = 4"), 0);
  EXPECT_TRUE(w2_->lblRecordUpdated()->isHidden());
}

// An e-filed W-2 is the SSA's as it was filed: a change typed into one is
// pointed to its W-2c before anything is written, kept only where the user
// says so, and what was kept is said.
TEST_F(W2SaveTest, AChangeToAnEfiledW2IsPointedToItsW2cBeforeItIsSaved) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  Exec(QStringLiteral("UPDATE W2 SET EFILE = 'Y' WHERE PERSID = 1"));
  PickLower(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1500"));
  prompts_->message(QStringLiteral("A change to an e-filed W-2 is filed on Form W-2c"), prompt::No);
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT WAGES || EFILE FROM W2 WHERE PERSID = 1"), "1000.00Y") << "nothing is written";
  EXPECT_EQ(w2_->txt1->text(), "1,500.00") << "what was typed stays";

  prompts_->message(QStringLiteral("A change to an e-filed W-2 is filed on Form W-2c"), prompt::Yes)
      .message(QStringLiteral("stays marked e-filed: the SSA holds the W-2 as it was filed"));
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT WAGES || EFILE FROM W2 WHERE PERSID = 1"), "1500.00Y");
}

// A W-2 an earlier version stored without its copies of the payer takes
// them from his record at its save, which says so.
TEST_F(W2SaveTest, AW2StoredWithoutItsPayersCopiesTakesThemFromHisRecordAtSave) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, EE_FNAME, EE_LNAME, WAGES, YEAR, VOID) "
                      "VALUES (1, 3, '1', '333-33-3334', 'Cy', 'Cole', '5.00', 'X', '')"));
  Exec(QStringLiteral("UPDATE PERSON SET W2 = -1 WHERE CompanyID = 1 AND PersID = 3"));
  const QString ein = Text("SELECT Comp_ID FROM COMPANY WHERE CompanyID = 1");
  ChoosePayer("acm");
  PickLower(QStringLiteral("333-33-3334"));
  ASSERT_EQ(w2_->txtComp_ID->text(), "");
  Type(w2_->txt1, QStringLiteral("6"));
  prompts_->message(QStringLiteral("it now holds them as the payer's record gives them"));
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT FEDERALID || '|' || E_NAME || '|' || WAGES FROM W2 WHERE PERSID = 3"),
            ein + QStringLiteral("|Acme Co|6.00"));
  EXPECT_EQ(w2_->txtComp_ID->text(), ein);
}

TEST_F(W2SaveTest, AFailedStatementKeepsNothingAndSaysSo) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  MakeFail(QStringLiteral("EFileLog"), "INSERT");
  prompts_->message("could not be saved");
  Save();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 0);
  EXPECT_EQ(Count("SELECT W2 FROM PERSON WHERE PersID = 1 AND CompanyID = 1"), 0);
  EXPECT_EQ(w2_->txt1->text(), "1,000.00") << "the screen keeps what was typed";
}

TEST_F(W2SaveTest, ClosingAsksAboutUnsavedEditsThenRemovesThePayersVoidW2s) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_SSN, FEDERALID, WAGES, YEAR, VOID) VALUES "
                      "(1, 3, '1', '333-33-3334', '12-3456781', '5.00', 'X', 'X'), "
                      "(3, 1, '1', '444-44-4445', '12-3456783', '7.00', 'X', 'X')"));
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("1000"));
  Save();
  EXPECT_EQ(w2_->lblRecordUpdated()->text(), "New W-2 form added.") << "his first W-2 is added, not updated";
  PickLower(QStringLiteral("111-11-1112"));
  ASSERT_EQ(w_->cmdSave()->text(), "&Update");
  Type(w2_->txt2, QStringLiteral("10"));

  prompts_->message("You have unsaved data.  Do you want to stay and click Update on the form screen", prompt::Yes);
  Click(w2_->cmdClose);
  ASSERT_NE(frmDataList::Loaded(), nullptr) << "Yes keeps the screen open with its edits";
  EXPECT_EQ(w2_->txt2->text(), "10.00");

  prompts_->message("You have unsaved data.  Do you want to stay and click Update on the form screen", prompt::No);
  Click(w2_->cmdClose);
  EXPECT_EQ(frmDataList::Loaded(), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND VOID = 'X'"), 0) << "the payer's void W-2s go";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 3 AND VOID = 'X'"), 1) << "other payers' stay";
  EXPECT_EQ(Text("SELECT FEDTX_WH FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "") << "the edit was not saved";
}

TEST_F(W2SaveTest, HeadingBoxesOpenThePayerAndPayeeScreensInsteadOfTakingTyping) {
  PickUpper(QStringLiteral("111-11-1112"));
  QTest::mouseClick(w2_->txtAddress1, Qt::LeftButton);
  EXPECT_EQ(payerScreens_, std::vector<PayerId>{1});
  QTest::keyClicks(w2_->txtLName, QStringLiteral("z"));
  EXPECT_EQ(w2_->txtLName->text(), "Able") << "the key is dropped";
  ASSERT_EQ(payeeScreens_.size(), 1u);
  EXPECT_FALSE(payeeScreens_[0].newRecord) << "Edit Recipient";
  EXPECT_EQ(payeeScreens_[0].tin, "111-11-1112");
  EXPECT_EQ(payeeScreens_[0].formCode, "W2");

  Click(w_->cmdNew());
  QTest::mouseClick(w2_->txtSSN, Qt::LeftButton);
  ASSERT_EQ(payeeScreens_.size(), 2u);
  EXPECT_TRUE(payeeScreens_[1].newRecord) << "Add Recipient while a new W-2 is under way";
  EXPECT_EQ(payeeScreens_[1].companyId, 1);

  w2_->Clear();
  prompts_->message("");  // the quick reference: no payer shown
  QTest::mouseClick(w2_->txtFName, Qt::LeftButton);
  EXPECT_EQ(payeeScreens_.size(), 2u);
}

}  // namespace

namespace {

// Account numbers longer than box d takes when typed: a recipient's number
// is shown in the box whole, without a word, and saved so, as his record and
// the W-2 import keep it (the e-file names a number its record cannot
// carry). A return stored with a longer number shows it whole and saves
// unchanged; the box still takes seven typed characters.
TEST_F(W2SaveTest, BoxDTakesTheRecipientsLongerAccountNumberWhole) {
  Exec(QStringLiteral("UPDATE PERSON SET ControlID = 'EMP-100' || PersID WHERE CompanyID = 1"));
  PickUpper(QStringLiteral("111-11-1112"));
  prompts_->verifyDone();
  EXPECT_EQ(w2_->txtControl->text(), "EMP-1001");
  Type(w2_->txt1, QStringLiteral("500"));
  // The save goes on to the next recipient, whose number is shown whole too.
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(w2_->txtControl->text(), "EMP-1002");
  EXPECT_EQ(Text("SELECT CONTR_NO FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "EMP-1001");
  EXPECT_EQ(Text("SELECT GROUP_CONCAT(ControlID, ' ') FROM (SELECT ControlID FROM PERSON WHERE CompanyID = 1 "
                 "ORDER BY PersID)"),
            "EMP-1001 EMP-1002 EMP-1003");

  Exec(QStringLiteral("UPDATE W2 SET CONTR_NO = 'LONGNUMBER-13' WHERE PERSID = 1"));
  PickLower(QStringLiteral("111-11-1112"));
  EXPECT_EQ(w2_->txtControl->text(), "LONGNUMBER-13");
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT CONTR_NO FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "LONGNUMBER-13");
  Exec(QStringLiteral("UPDATE PERSON SET ControlID = '' WHERE PersID = 3"));
  PickUpper(QStringLiteral("333-33-3334"));
  ASSERT_EQ(w2_->txtControl->text(), "");
  Type(w2_->txtControl, QStringLiteral("abcdefghij"));
  EXPECT_EQ(w2_->txtControl->text(), "ABCDEFG");
  EXPECT_EQ(w2_->txtControl->property(entryscreen::kSaidAtBox).toString(), "This box holds at most 7 characters.");
  prompts_->verifyDone();
}

// An amount in box 12 needs its code: the save refuses it without one, as
// the e-file has no place for it, and sends the user to the code.
TEST_F(W2SaveTest, ABox12AmountWithoutItsCodeIsRefusedAtSave) {
  PickUpper(QStringLiteral("111-11-1112"));
  Type(w2_->txt1, QStringLiteral("500"));
  Type(w2_->txt12Amount[1], QStringLiteral("120"));
  prompts_->message("Box 12b holds an amount without its code");
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "0");
  EXPECT_TRUE(w2_->cbo12Code[1]->hasFocus());
  w2_->cbo12Code[1]->setCurrentIndex(w2_->cbo12Code[1]->findText(QStringLiteral("D")));
  Save();
  EXPECT_EQ(Text("SELECT BX13_COD2 || ' ' || BOX13_LN2 FROM W2 WHERE COMPFEDID = 1 AND PERSID = 1"), "D 120.00");
}

// A typed character that box 14 or 20 has no room for is not dropped
// without a word.
TEST_F(W2SaveTest, ATypedCharacterBeyondABoxsLimitIsTold) {
  PickUpper(QStringLiteral("111-11-1112"));
  const struct {
    QLineEdit *box;
    const char *typed, *kept, *told;
  } cases[] = {
      {w2_->txt14Other[0], "union dues 240.00", "UNION DUES 240.0", "This box holds at most 16 characters."},
      {w2_->txt20[0], "new york city", "NEW YOR", "This box holds at most 7 characters."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.box, QLatin1String(c.typed));
    EXPECT_EQ(c.box->text(), QLatin1String(c.kept));
    EXPECT_EQ(c.box->property(entryscreen::kSaidAtBox).toString(), QLatin1String(c.told)) << "said at the box";
    prompts_->verifyDone();
  }
}

}  // namespace
