// The W-2c beside the selection window, used as a person uses it: a
// correction typed box by box and saved with the answer whether it is
// completed, reloaded; the answer No; a further correction and the delete;
// and the W-3c of each year kept in step; a new employee's street and the
// employer's boxes typed for the correction. Then the pair rule of its
// amounts as a table.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <tuple>
#include <functional>

#include "../../selection/selectionfixture.h"
#include "../entryscreen/typing.h"
#include "forms/entryscreen/entryseams.h"
#include "data/richconst.h"
#include "forms/table/table.h"
#include "forms/w2c/frmw2c.h"
#include "forms/w2c/w2cchecks.h"
#include "forms/w2c/w2csave.h"
#include "pastedtins.h"
#include "testrows.h"
#include "work/records.h"

namespace {

const QString kAnn = QStringLiteral("111-11-1112");
const QString kBob = QStringLiteral("222-22-2223");
const QString kCompleted = QStringLiteral("Is this W-2C completed?");

class W2CTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    entryscreen::ResetSeams();
    w2c_ = new frmW2C;
    OpenBeside(QStringLiteral("W2C"), w2c_->View());
    ChoosePayer("acm");
  }
  void TearDown() override {
    SelectionTest::TearDown();
    entryscreen::ResetSeams();
  }

  QLineEdit *B(const char *name) const {
    QLineEdit *box = w2c_->Named(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box ? box : const_cast<QLineEdit *>(&missing_);
  }
  void Type(const char *name, const QString &text) { TypeInto(B(name), text); }
  void SaveAnswering(int answer) {
    prompts_->message(kCompleted, answer);
    Save();
  }
  // A further correction of the employee of `ssn`, started from his stored one.
  void StartFurtherCorrection(const QString &ssn) {
    PickLower(ssn);
    prompts_->message(QStringLiteral("W-2C form for the same employee?"), prompt::Yes);
    Click(w_->cmdNew());
  }
  // A column of the payer's correction of a payee.
  static QString Stored(const char *column, int persId, const char *id = "1") {
    return Text(QStringLiteral("SELECT IFNULL(%1, '') FROM W2C WHERE COMPFEDID = 1 AND PERSID = ? AND ID_CLIENT = ?")
                    .arg(QLatin1String(column)),
                {persId, QLatin1String(id)});
  }
  static QString W3C(const char *columns, const char *year) {
    return Text(QStringLiteral("SELECT %1 FROM W3C WHERE COMPFEDID = 1 AND YR_CORR = ?").arg(QLatin1String(columns)),
                {QLatin1String(year)});
  }
  static qint64 Switch(int persId) {
    return Count(QStringLiteral("SELECT W2C FROM PERSON WHERE CompanyID = 1 AND PersID = ?"), {persId});
  }

  frmW2C *w2c_ = nullptr;
  QLineEdit missing_;
};

// Picking payees stores nothing: leaving them asks nothing and leaves no
// correction behind.
TEST_F(W2CTest, PickingPayeesWritesNoCorrection) {
  PickUpper(kAnn);
  EXPECT_EQ(B("txtAYear")->text(), "2014");
  EXPECT_EQ(B("txtFirst")->text(), "Ann");
  PickUpper(kBob);
  EXPECT_EQ(B("txtFirst")->text(), "Bob");
  EXPECT_FALSE(w2c_->bChange());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 0);
  EXPECT_TRUE(prompts_->seen().empty());
}

// The W-2c's amounts keep the W-2's limit and its warning.
TEST_F(W2CTest, AnAmountAboveTheW2LimitIsRefusedWithTheW2Warning) {
  PickUpper(kAnn);
  prompts_->message(QStringLiteral("The maximum amount allowed in this field is 999,999,999.99."));
  Type("txt_1b", QStringLiteral("1234567890"));
  EXPECT_EQ(B("txt_1b")->text(), "1234567890");
  EXPECT_EQ(prompts_->seen().back().title, "W-2 Tax");
  B("txt_1b")->clear();
}

// A TIN pasted into a TIN box with an invisible format character inside
// it (as one copied from another program comes) is that TIN.
TEST_F(W2CTest, ATinPastedWithAFormatCharacterIsThatTin) {
  PickUpper(kAnn);
  QLineEdit *box = B("txtIncorrect_SSN");
  box->setFocus();
  box->selectAll();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("111-11\u200B1113"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "111-11-1113");
}

// A TIN pasted from a workbook or a mail into any of the correction's TIN
// boxes, in any form the TIN rule reads, is that TIN laid out as the box
// lays out its kind, never cut to the box's length; the saved correction
// holds it.
TEST_F(W2CTest, ATinPastedInAnyFormOfTheRuleIsTheBoxsTinAndIsSaved) {
  PickUpper(kAnn);
  const struct {
    const char *box;
    QString (*layout)(const QString &);
  } boxes[] = {{"txtCorrectSSN", richconst::FormatSSN},
               {"txtIncorrect_SSN", richconst::FormatSSN},
               {"txtEIN", richconst::FormatEIN}};
  for (const auto &b : boxes)
    for (const auto &t : pastedtins::kPasted) {
      SCOPED_TRACE(std::string(b.box) + " " + t.pasted);
      pastedtins::PasteInto(B(b.box), t.pasted);
      EXPECT_EQ(B(b.box)->text(), b.layout(QLatin1String(t.digits)));
    }
  pastedtins::PasteInto(B("txtCorrectSSN"), " 111-11\xE2\x80\x8B-1112 ");
  pastedtins::PasteInto(B("txtIncorrect_SSN"), "\xEF\xBB\xBF" "111 11 1113 ");
  Type("txt_1a", QStringLiteral("1000"));
  Type("txt_1b", QStringLiteral("1200"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(Stored("INCOR_SSN", 1), "111-11-1113");
  EXPECT_EQ(Stored("EE_SSN", 1), "111-11-1112");
}

TEST_F(W2CTest, AFirstCorrectionAnsweredCompletedIsSavedWithItsW3CAndReloadsBoxByBox) {
  PickUpper(kAnn);
  EXPECT_EQ(B("txtAYear")->text(), "2014");
  EXPECT_EQ(B("txtE_Name1")->text(), "Acme Co");
  Type("txtIncorrect_SSN", QStringLiteral("111111113"));
  Type("txtIncorrectName", QStringLiteral("Ann O'Brien"));
  Type("txt_1a", QStringLiteral("1000"));
  Type("txt_1b", QStringLiteral("1200.5"));
  Type("txt_3b", QStringLiteral("500"));
  Type("txt_12aCodeA", QStringLiteral("d"));
  Type("txt_12aAmtA", QStringLiteral("100"));
  Type("txt_12aCodeB", QStringLiteral("dd"));
  Type("txtPre_Retire", QStringLiteral("x"));
  Type("txtCorr_Stat_E", QStringLiteral("X"));
  Type("txt14_1b", QStringLiteral("union"));
  Type("txt15_State1A", QStringLiteral("il"));
  Type("txt15_StLn1A", QStringLiteral("old-1"));
  Type("txt15_State1B", QStringLiteral("in"));
  Type("txt15_StLn1B", QStringLiteral("new-1"));
  Type("txt16_StWg1B", QStringLiteral("300"));
  Type("txt15_State2A", QStringLiteral("oh"));
  Type("txt16_StWg2A", QStringLiteral("70"));
  Type("txt20_LcNm1B", QStringLiteral("o'fallon"));
  EXPECT_EQ(B("txt_3a")->text(), "0.00") << "the pair rule";
  EXPECT_EQ(B("txtIncorrect_SSN")->text(), "111-11-1113");
  EXPECT_TRUE(w2c_->bChange());
  SaveAnswering(prompt::Yes);

  const struct {
    const char *column, *stored, *box, *shown;
  } row[] = {
      {"INCOR_SSN", "111-11-1113", "txtIncorrect_SSN", "111-11-1113"},
      {"INCOR_NAM", "Ann O\"Brien", "txtIncorrectName", "Ann O'Brien"},
      {"WAGES", "1000.00", "txt_1a", "1,000.00"},
      {"CORR_WAGE", "1200.50", "txt_1b", "1,200.50"},
      {"SS_WAGES", "0.00", "txt_3a", "0.00"},
      {"CORR_SSWG", "500.00", "txt_3b", "500.00"},
      {"CODE12A", "D", "txt_12aCodeA", "D"},
      {"AMT12A", "100.00", "txt_12aAmtA", "100.00"},
      {"CORR_CODE12A", "DD", "txt_12aCodeB", "DD"},
      {"CORR_AMT12A", "", "txt_12aAmtB", ""},
      {"RETIRE_PLAN", "X", "txtPre_Retire", "X"},
      {"CORR_STAT", "X", "txtCorr_Stat_E", "X"},
      {"STAT_EE", "", "txtPre_Stat_E", ""},
      {"CORR_OTHER1", "UNION", "txt14_1b", "UNION"},
      {"STATE1", "IL", "txt15_State1A", "IL"},
      {"STATE_LN1", "OLD-1", "txt15_StLn1A", "OLD-1"},
      {"CORR_STATE1", "IN", "txt15_State1B", "IN"},
      {"CORR_STATE_LN1", "NEW-1", "txt15_StLn1B", "NEW-1"},
      {"STWG1", "0.00", "txt16_StWg1A", "0.00"},
      {"CORR_STWG1", "300.00", "txt16_StWg1B", "300.00"},
      {"STATE2", "OH", "txt15_State2A", "OH"},
      {"STWG2", "70.00", "txt16_StWg2A", "70.00"},
      {"CORR_STWG2", "", "txt16_StWg2B", ""},
      {"CORR_LCNAME1", "O\"FALLON", "txt20_LcNm1B", "O'FALLON"},
      {"YR_CORR", "2014", "txtAYear", "2014"},
      {"EE_FNAME", "Ann", "txtFirst", "Ann"},
  };
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 1) << "made by its first save";
  for (const auto &r : row) EXPECT_EQ(Stored(r.column, 1), QLatin1String(r.stored)) << r.column;
  EXPECT_EQ(Stored("YEAR", 1), "X");
  EXPECT_EQ(Stored("PRINTED", 1), "0");
  EXPECT_EQ(Switch(1), -1);
  EXPECT_EQ(W3C("FORMCOUNT || '|' || WAGES || '|' || CORR_WAGE || '|' || CODE1", "2014"), "1|1000.00|1200.50|100.00");

  PickUpper(kBob);
  PickLower(kAnn);
  for (const auto &r : row) EXPECT_EQ(B(r.box)->text(), QLatin1String(r.shown)) << r.box;
  EXPECT_FALSE(w2c_->bChange());
}

TEST_F(W2CTest, AnsweredNotCompletedItCountsNowhereAndIsNoLongerPrinted) {
  PickUpper(kAnn);
  Type("txt_1b", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  ASSERT_EQ(W3C("FORMCOUNT", "2014"), "1");
  Exec(QStringLiteral("UPDATE W2C SET PRINTED = -1"));

  PickLower(kAnn);
  Type("txt_1b", QStringLiteral("20"));
  SaveAnswering(prompt::No);
  EXPECT_EQ(Stored("CORR_WAGE", 1), "20.00") << "the boxes are written whatever the answer";
  EXPECT_EQ(Stored("YEAR", 1), "");
  EXPECT_EQ(Stored("PRINTED", 1), "0");
  EXPECT_EQ(Switch(1), -1) << "the stored correction stays listed";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3C"), 0) << "the W-3c of the year goes with its last counted form";
}

TEST_F(W2CTest, AFurtherCorrectionThenDeletesKeepTheSwitchAndEachYearsW3C) {
  PickUpper(kAnn);
  Type("txt_1a", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(w2c_->lblRecordUpdated()->text(), "New W-2C form added.");
  StartFurtherCorrection(kAnn);
  EXPECT_EQ(B("txt_1a")->text(), "") << "a further correction starts empty";
  EXPECT_EQ(B("txtCorrectSSN")->text(), kAnn);
  Type("txt_1a", QStringLiteral("5"));
  SaveAnswering(prompt::Yes);
  ASSERT_EQ(Stored("WAGES", 1, "2"), "5.00") << "the payee's next number";
  EXPECT_EQ(w2c_->lblRecordUpdated()->text(), "New W-2C form added.");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM PERSON WHERE SSN = ?", {kAnn}), 1) << "no second payee";
  PickUpper(kBob);
  Type("txtAYear", QStringLiteral("2013"));
  Type("txt_1a", QStringLiteral("7"));
  SaveAnswering(prompt::Yes);
  ASSERT_EQ(W3C("FORMCOUNT || '|' || WAGES", "2014"), "2|15.00");
  ASSERT_EQ(W3C("FORMCOUNT || '|' || WAGES", "2013"), "1|7.00");

  // The first of Ann's two goes; she keeps a completed correction.
  PickLower(kBob);
  PickLower(kAnn);
  ASSERT_EQ(w2c_->Document().key.idClient, "1");
  prompts_->message(QStringLiteral("Are you sure you want to delete"), prompt::Yes);
  prompts_->message(QStringLiteral("Delete this W2C tax?"), prompt::Yes);
  Click(w_->cmdDelete());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C WHERE PERSID = 1"), 1);
  EXPECT_EQ(Stored("WAGES", 1, "2"), "5.00") << "only the correction shown goes";
  EXPECT_EQ(Switch(1), -1);
  EXPECT_EQ(W3C("FORMCOUNT || '|' || WAGES", "2014"), "1|5.00");

  // Then the last: the year's W-3c goes, the other year's stays.
  PickLower(kBob);
  PickLower(kAnn);
  prompts_->message(QStringLiteral("Are you sure you want to delete"), prompt::Yes);
  prompts_->message(QStringLiteral("Delete this W2C tax?"), prompt::Yes);
  Click(w_->cmdDelete());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C WHERE PERSID = 1"), 0);
  EXPECT_EQ(Switch(1), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W3C WHERE YR_CORR = '2014'"), 0);
  EXPECT_EQ(W3C("FORMCOUNT || '|' || WAGES", "2013"), "1|7.00");
}

// A deleted correction is gone from the screen as from the file: nothing
// of it is shown, listed or offered to save.
TEST_F(W2CTest, ADeletedCorrectionLeavesNothingToSave) {
  PickUpper(kAnn);
  Type("txt_1a", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  PickLower(kAnn);
  ASSERT_EQ(w_->lstFinishedW2()->count(), 1);
  prompts_->message(QStringLiteral("Are you sure you want to delete"), prompt::Yes);
  prompts_->message(QStringLiteral("Delete this W2C tax?"), prompt::Yes);
  Click(w_->cmdDelete());
  prompts_->verifyDone();
  ASSERT_EQ(Count("SELECT COUNT(*) FROM W2C"), 0);
  EXPECT_EQ(w_->lstFinishedW2()->count(), 0);
  EXPECT_EQ(B("txt_1a")->text(), "") << "the deleted correction is not shown";
  EXPECT_EQ(B("txtCorrectSSN")->text(), "");
  EXPECT_FALSE(w_->cmdDelete()->isEnabled());
  EXPECT_EQ(w2c_->Document().key.persId, 0);
  // Save offers nothing of it: no question whether it is completed, only
  // what to do first.
  prompts_->message(QStringLiteral("Please select an employee first."));
  Save();
  prompts_->verifyDone();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 0);
}

// An employee's corrections are found by the employee, whatever SSN each
// holds: the count and the form selector name both.
TEST_F(W2CTest, TheCountAndTheSelectorHoldTheEmployeesCorrectionsWhateverTheirSsn) {
  PickUpper(kAnn);
  Type("txt_1a", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  StartFurtherCorrection(kAnn);
  Type("txt_1a", QStringLiteral("5"));
  SaveAnswering(prompt::Yes);
  PickUpper(kBob);
  Type("txt_1a", QStringLiteral("7"));
  SaveAnswering(prompt::Yes);
  Exec(QStringLiteral("UPDATE W2C SET EE_SSN = '999-99-9998' WHERE PERSID = 1 AND ID_CLIENT = '2'"));

  PickLower(kBob);
  EXPECT_TRUE(w2c_->lblTaxCount()->isHidden()) << "one correction is not counted";
  PickLower(kAnn);
  EXPECT_FALSE(w2c_->lblTaxCount()->isHidden());
  EXPECT_EQ(w2c_->lblTaxCount()->text(), "This employee has:  2 forms.");
  ASSERT_EQ(w2c_->cboAmount()->count(), 2);
  EXPECT_EQ(w2c_->cboAmount()->itemData(1).toString(), "2");
}

// The correction keeps the employer as it was typed: a payer saved
// elsewhere is not shown again, and the void mark is never shown.
TEST_F(W2CTest, AnEditedPayerAndADeleteLeaveTheEmployerAndTheVoidBoxAlone) {
  PickUpper(kAnn);
  B("txtE_Name1")->setText(QStringLiteral("Acme Co (old name)"));
  Exec(QStringLiteral("UPDATE COMPANY SET Name = 'Acme Renamed' WHERE CompanyID = 1"));
  emit work::records().payerChanged(1);
  EXPECT_EQ(B("txtE_Name1")->text(), "Acme Co (old name)");
  w2c_->SetVoid(true);
  EXPECT_EQ(w2c_->Document().value(QStringLiteral("VOID")), "");
}

TEST_F(W2CTest, ANewEmployeesKnownSsnFillsHisNameAndAddress) {
  Exec(QStringLiteral("UPDATE PERSON SET Address1 = '5 Oak Ave', City = 'Dover', State = 'DE', Zip = '19901' WHERE "
                      "PersID = 3"));
  Click(w_->cmdNew());
  ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");
  Type("txtCorrectSSN", QStringLiteral("3333"));
  EXPECT_EQ(B("txtFirst")->text(), "") << "an incomplete SSN is not looked up";
  B("txtCorrectSSN")->clear();
  Type("txtCorrectSSN", QStringLiteral("333333334"));
  EXPECT_EQ(B("txtCorrectSSN")->text(), "333-33-3334");
  EXPECT_EQ(B("txtFirst")->text(), "Cy");
  EXPECT_EQ(B("txtLast")->text(), "Cole");
  EXPECT_EQ(B("txtEE_Address")->text(), "5 Oak Ave");
  EXPECT_EQ(B("txtEE_State_Zip")->text(), "Dover, DE 19901");
}

// A new correction's checks read its document: the document with no screen
// is refused with the message the screen shows. Another payee's SSN is
// refused for a new employee, not for a further correction of the one shown.
TEST_F(W2CTest, ANewCorrectionsDocumentWithoutTheScreenIsRefusedAsTheScreenRefusesIt) {
  PickUpper(kAnn);
  Type("txt_1a", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  const struct {
    const char *what;
    std::function<void()> enter;
    const char *message;
  } cases[] = {
      {"a new employee with another payee's SSN",
       [this] {
         Click(w_->cmdNew());
         Type("txtCorrectSSN", QStringLiteral("333333334"));
       },
       "Social Security number currently in use."},
      {"a further correction without a last name",
       [this] {
         StartFurtherCorrection(kAnn);
         B("txtLast")->clear();
       },
       "Please enter employee's last name."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.enter();
    prompts_->message(QLatin1String(c.message));
    Save();
    const prompt::Request shown = prompts_->seen().back();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM W2C"), 1);

    const work::ReturnDocument doc = w2c_->Document();
    const auto refused =
        w2c::CheckNew(formdata::CheckedDocument(w2c_->Def(), doc), 1, w2c::FurtherCorrection(doc));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text(), shown.text);
    EXPECT_EQ(refused->style, shown.style);
    EXPECT_EQ(shown.title, w2c_->Def().displayName);
    ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");
    Click(w_->cmdDelete());
  }
}

// A new correction's employer boxes and year come from the payer's record
// into the document, and from there into the boxes: shown, no edit, saved.
TEST_F(W2CTest, ANewCorrectionTakesTheEmployerAndTheYearIntoItsDocumentUnedited) {
  Click(w_->cmdNew());
  const work::ReturnDocument doc = w2c_->Document();
  for (const char *column : {"E_NAME", "E_FEDIDNO", "E_CSZ", "YR_CORR"})
    EXPECT_EQ(doc.value(QLatin1String(column)),
              EntryScreen::BoxText(w2c_->Widget(w2c_->Def().BoxOf(QLatin1String(column))->name)))
        << column;
  EXPECT_EQ(doc.value(QStringLiteral("E_NAME")), "Acme Co");
  EXPECT_EQ(doc.value(QStringLiteral("YR_CORR")), "2014");
  EXPECT_FALSE(w2c_->Document().dirty);
  Type("txtCorrectSSN", QStringLiteral("444444445"));
  Type("txtFirst", QStringLiteral("Dan"));
  Type("txtLast", QStringLiteral("Dorn"));
  Type("txt_1b", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(Text("SELECT E_NAME || '|' || YR_CORR FROM W2C WHERE EE_SSN = ?", {QStringLiteral("444-44-4445")}),
            "Acme Co|2014");
}

TEST_F(W2CTest, ANewEmployeeSavedWithoutACityLineKeepsHisStreet) {
  Click(w_->cmdNew());
  ASSERT_EQ(w_->cmdDelete()->text(), "&Cancel");
  Type("txtCorrectSSN", QStringLiteral("444444445"));
  Type("txtFirst", QStringLiteral("Dan"));
  Type("txtLast", QStringLiteral("Dorn"));
  Type("txtEE_Address", QStringLiteral("9 Pine's Rd"));
  Type("txtEE_Address2", QStringLiteral("Unit 3"));
  Type("txt_1b", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(Text("SELECT Address1 || '|' || Address2 || '|' || IFNULL(City, '') FROM PERSON WHERE SSN = ?",
                 {QStringLiteral("444-44-4445")}),
            "9 Pine\"s Rd|Unit 3|");
  EXPECT_EQ(Text("SELECT EE_ADDR1 || '|' || EE_ADDR2 FROM W2C WHERE EE_SSN = ?", {QStringLiteral("444-44-4445")}),
            "9 Pine\"s Rd|Unit 3");
}

// A correction of a stored employee that shows another street and city
// line hands them to his one save: his record and every return of his take
// them, never his record alone.
TEST_F(W2CTest, AStoredEmployeesNewAddressReachesHisRecordAndEveryReturnOfHis) {
  {
    const work::Records::Arranging arranging;
    Exec("UPDATE PERSON SET Address1 = '1 Elm St', City = 'Dover', State = 'DE', Zip = '19901' WHERE PersID = 1");
    testrows::AddReturn("W2", 1, 1, "1",
                        {{"EE_SSN", kAnn}, {"EE_FNAME", "Ann"}, {"EE_LNAME", "Able"}, {"EE_ADDR1", "1 Elm St"},
                         {"EMP_CITY", "Dover, DE 19901"}, {"FEDERALID", SamplePayer(1).Comp_ID}, {"WAGES", "10.00"}});
  }
  PickUpper(kAnn);
  Type("txt_1a", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  // Her further correction, typed with another street and city line.
  StartFurtherCorrection(kAnn);
  B("txtEE_Address")->clear();
  Type("txtEE_Address", QStringLiteral("9 Pine Rd"));
  B("txtEE_State_Zip")->clear();
  Type("txtEE_State_Zip", QStringLiteral("Salem, OR 97301"));
  Type("txt_1a", QStringLiteral("5"));
  SaveAnswering(prompt::Yes);
  ASSERT_EQ(Count("SELECT COUNT(*) FROM W2C WHERE PERSID = 1"), 2);
  EXPECT_EQ(Text("SELECT Address1 || '|' || City || '|' || State || '|' || Zip FROM PERSON WHERE PersID = 1"),
            "9 Pine Rd|Salem|OR|97301");
  EXPECT_EQ(Text("SELECT EE_ADDR1 || '|' || EMP_CITY FROM W2 WHERE PERSID = 1"), "9 Pine Rd|Salem, OR 97301");
}

// A new employee typed with his street on the second line alone has it for
// his street, on the correction and on his record, as every road places
// it.
TEST_F(W2CTest, ANewEmployeesSecondStreetLineAloneIsHisStreet) {
  Click(w_->cmdNew());
  Type("txtCorrectSSN", QStringLiteral("444444445"));
  Type("txtFirst", QStringLiteral("Dan"));
  Type("txtLast", QStringLiteral("Dorn"));
  Type("txtEE_Address2", QStringLiteral("Unit 3"));
  Type("txtEE_State_Zip", QStringLiteral("Dover, DE 19901"));
  Type("txt_1b", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(Text("SELECT Address1 || '|' || Address2 || '|' || NameList FROM PERSON WHERE SSN = ?",
                 {QStringLiteral("444-44-4445")}),
            "Unit 3||444-44-4445   Dorn, Dan");
  EXPECT_EQ(Text("SELECT EE_ADDR1 || '|' || EE_ADDR2 FROM W2C WHERE EE_SSN = ?", {QStringLiteral("444-44-4445")}),
            "Unit 3|");
}

// The employer's boxes are the correction's: typed, kept in its row only,
// passed by the Tab key.
TEST_F(W2CTest, TheEmployerBoxesTakeTypedTextForTheCorrectionOnly) {
  PickUpper(kAnn);
  for (const char *name : {"txtE_Name1", "txtE_Name2", "txtE_Address", "txtE_State_Zip", "txtEIN"})
    EXPECT_EQ(B(name)->focusPolicy(), Qt::ClickFocus) << name;
  B("txtE_Name1")->clear();
  Type("txtE_Name1", QStringLiteral("Acme's Old Name"));
  B("txtE_Address")->clear();
  Type("txtE_Address", QStringLiteral("2 Old Rd"));
  B("txtEIN")->clear();
  prompts_->message(entryscreen::kDigitsOnlyMsg);  // the x is told, not dropped unseen
  Type("txtEIN", QStringLiteral("98x7654321"));
  EXPECT_EQ(B("txtEIN")->text(), "98-7654321") << "digits only, the hyphen in its place";
  Type("txt_1b", QStringLiteral("10"));
  SaveAnswering(prompt::Yes);
  EXPECT_EQ(Stored("E_NAME || '|' || E_ADDRLN1 || '|' || E_FEDIDNO", 1), "Acme\"s Old Name|2 Old Rd|98-7654321");
  EXPECT_EQ(Text("SELECT Name || '|' || Comp_ID FROM COMPANY WHERE CompanyID = 1"), "Acme Co|12-3456781")
      << "the payer is not changed";
}

TEST_F(W2CTest, StatesAreCheckedAndOnlyACorrectStateTakesThePayersNumber) {
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES ('x', 'Acme Co', "
                      "'IN', 'IN-55', 1), ('x', 'Acme Co', 'OH', 'OH-9', 1)"));
  PickUpper(kAnn);
  Type("txt15_State1A", QStringLiteral("in"));
  EXPECT_EQ(B("txt15_StLn1A")->text(), "") << "a previously reported state takes no number";
  Type("txt15_State1B", QStringLiteral("in"));
  EXPECT_EQ(B("txt15_StLn1B")->text(), "IN-55");
  Type("txt15_StLn2B", QStringLiteral("typed"));
  Type("txt15_State2B", QStringLiteral("oh"));
  EXPECT_EQ(B("txt15_StLn2B")->text(), "TYPED") << "a number already there stays";
  prompts_->message(QStringLiteral("Please select a proper state."));
  Type("txt15_State2A", QStringLiteral("zz"));
  EXPECT_EQ(B("txt15_State2A")->text(), "ZZ") << "refused, kept as typed";
  B("txt15_State2A")->clear();
}

// The form stands on pages. The Tab key goes from the year through every
// box a person types in the order the form reads (page by page, row by
// row, left to right), showing each box's page; Shift+Tab goes back over a
// page's edge; a save that sends the user to a box on another page shows
// that page.
TEST_F(W2CTest, TheTabKeyReadsTheFormPageAfterPage) {
  PickUpper(kAnn);
  auto *pages = w2c_->findChild<QTabWidget *>(QStringLiteral("tabFormPages"));
  ASSERT_NE(pages, nullptr);
  const formtable::Entry &form = *formtable::Find(QStringLiteral("W2C"));
  ASSERT_EQ(pages->count(), int(form.screenPages.size()));
  struct At {
    int page, row, column;
    QString name;
  };
  std::vector<At> boxes;
  for (const formtable::Box &b : form.boxes) {
    QWidget *w = w2c_->findChild<QWidget *>(b.name);
    if (b.cell.row < 0 || !w || !(w->focusPolicy() & Qt::TabFocus)) continue;
    int page = 0;
    while (page + 1 < int(form.screenPages.size()) && form.screenPages[size_t(page) + 1].firstRow <= b.cell.row) ++page;
    boxes.push_back({page, b.cell.row, b.cell.column, b.name});
  }
  std::stable_sort(boxes.begin(), boxes.end(), [](const At &x, const At &y) {
    return std::tie(x.page, x.row, x.column) < std::tie(y.page, y.row, y.column);
  });
  ASSERT_GT(boxes.size(), 80u);
  QWidget *top = w2c_->window();
  top->show();
  QApplication::setActiveWindow(top);
  B("txtAYear")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QStringList expected, walked;
  for (const At &at : boxes) {
    expected << at.name;
    QWidget *focus = QApplication::focusWidget();
    walked << (focus ? focus->objectName() : QString());
    EXPECT_EQ(pages->currentIndex(), at.page) << "the page of " << at.name.toStdString();
    EXPECT_TRUE(focus && focus->isVisible()) << at.name.toStdString();
    QTest::keyClick(focus, Qt::Key_Tab);
    QApplication::processEvents();
  }
  EXPECT_EQ(walked.join(u' ').toStdString(), expected.join(u' ').toStdString());

  B("txt_12aCodeA")->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), B("txt_11b")) << "back over the page's edge";
  EXPECT_EQ(pages->currentIndex(), 0);

  Exec(QStringLiteral("DELETE FROM States WHERE State = 'ZZ'"));
  prompts_->message(QStringLiteral("Please select a proper state."));
  Type("txt15_State2A", QStringLiteral("zz"));
  pages->setCurrentIndex(0);
  Save();
  QApplication::processEvents();
  prompts_->verifyDone();
  EXPECT_EQ(QApplication::focusWidget(), B("txt15_State2A")) << "sent to the refused box";
  EXPECT_EQ(pages->currentIndex(), 2) << "on its page";
}

TEST(W2CPairs, TheEmptySideOfAPairWithAnAmountTakesZero) {
  const struct {
    const char *reported, *correct, *reportedAfter, *correctAfter;
  } cases[] = {
      {"", "500.00", "0.00", "500.00"},
      {"500.00", "", "500.00", "0.00"},
      {"", "0.00", "", "0.00"},  // zero is no amount
      {"", "", "", ""},
      {"1.00", "2.00", "1.00", "2.00"},
  };
  for (const auto &c : cases) {
    const auto [r, k] = frmW2C::PairRule(QLatin1String(c.reported), QLatin1String(c.correct));
    EXPECT_EQ(r, QLatin1String(c.reportedAfter)) << c.reported << " / " << c.correct;
    EXPECT_EQ(k, QLatin1String(c.correctAfter)) << c.reported << " / " << c.correct;
  }
}

TEST(W2CPairs, EveryCorrectBoxCorrectsABoxOfItsKind) {
  const formtable::Entry &form = *formtable::Find(QStringLiteral("W2C"));
  int pairs = 0;
  for (const formtable::Box &b : form.boxes) {
    if (b.corrects.isEmpty()) continue;
    ++pairs;
    const formtable::Box *reported = form.BoxOf(b.corrects);
    ASSERT_NE(reported, nullptr) << b.column.toStdString();
    EXPECT_TRUE(reported->corrects.isEmpty()) << b.column.toStdString();
    EXPECT_EQ(int(reported->kind), int(b.kind)) << b.column.toStdString();
    EXPECT_EQ(reported->stateLine, b.stateLine) << b.column.toStdString();
  }
  EXPECT_EQ(pairs, 11 + 8 + 3 + 3 + 14) << "boxes 1 to 11, box 12, 13, 14 and the two state lines";
}

TEST(W2CPairs, ACityLineSplitsIntoCityStateAndZip) {
  const struct {
    const char *line, *city, *state, *zip;
  } cases[] = {
      {"Springfield, IL 62701", "Springfield", "IL", "62701"},
      {"Springfield, IL", "Springfield", "", ""},
      {"Springfield IL 62701", "Springfield IL 62701", "", ""},
  };
  for (const auto &c : cases) {
    const w2c::CityLine got = w2c::SplitCityLine(QLatin1String(c.line));
    EXPECT_EQ(got.city + u'|' + got.state + u'|' + got.zip,
              QLatin1String(c.city) + u'|' + QLatin1String(c.state) + u'|' + QLatin1String(c.zip))
        << c.line;
  }
}

}  // namespace
