// The checks before a W-2 is saved: each refusal shows its message and
// writes nothing.
#include "forms/formdata/documentsave.h"
#include "forms/w2/w2checks.h"
#include "w2fixture.h"

namespace {

class W2VerifyTest : public W2Test {
 protected:
  void SetUp() override {
    W2Test::SetUp();
    PickUpper(QStringLiteral("111-11-1112"));
  }
  // The boxes as the user left them (the leave checks only advise).
  struct Box {
    QLineEdit *box;
    const char *text;
  };
  void Fill(std::initializer_list<Box> boxes) {
    w2_->ClearReturn();
    w2_->txtSSN->setText(QStringLiteral("111-11-1112"));
    w2_->txtFName->setText(QStringLiteral("Ann"));
    for (const Box &b : boxes) b.box->setText(QLatin1String(b.text));
  }
};

TEST_F(W2VerifyTest, BadBoxesAreRefusedWithTheirMessageAndNothingIsWritten) {
  const struct {
    std::initializer_list<Box> boxes;
    const char *message;
  } cases[] = {
      {{{w2_->txt2, "10.00"}}, "Please enter at least one Amount."},
      {{{w2_->txt3, "5.00"}}, "(Box 5) must be greater than OR equal to\r\nSocial Security Wage (Box 3) + Social"},
      {{{w2_->txt3, "5.00"}, {w2_->txt5, "5.00"}, {w2_->txt7, "1.00"}},
       "Social Security Wage (Box 3) and Social Security Tips (Box 7)."},
      {{{w2_->txt3, "100,000.00"}, {w2_->txt7, "17,000.01"}, {w2_->txt5, "120,000.00"}},
       "must not be more than $117,000.00"},
      {{{w2_->txt3, "1,000.00"}, {w2_->txt5, "1,000.00"}, {w2_->txt4, "7,254.01"}},
       "Social security tax withheld (Box 4) cannot exceed $7,254.00."},
      {{{w2_->txt1, "100.00"}, {w2_->txt4, "10.00"}}, "Please enter zero in Social Security Tax withheld (Box 4)."},
      {{{w2_->txt1, "100.00"}, {w2_->txt6, "10.00"}}, "Please enter zero in Medicare Tax withheld (Box 6)."},
      {{{w2_->txt1, "100.00"}, {w2_->txtStateBox[0], "IL"}}, "For Box 15 Both State Code and ID must be entered."},
      {{{w2_->txt1, "100.00"}, {w2_->txtStateID[1], "OH-1"}}, "For Box 15 Both State Code and ID must be entered."},
      {{{w2_->txt1, "100.00"}, {w2_->txtFName, "Smith & Co"}}, "Invalid Employee Name."},
      {{{w2_->txt1, "100.00"}, {w2_->txtFName, "Anne_Marie"}}, "Invalid Employee Name."},
      {{{w2_->txt1, "100.00"}, {w2_->txtFName, ""}}, "Please enter employee's first name."},
  };
  for (const auto &c : cases) {
    Fill(c.boxes);
    prompts_->message(QLatin1String(c.message));
    Save();
    EXPECT_EQ(prompts_->seen().back().title, "W-2") << c.message;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 0) << c.message;
  }
  // An SSN short of its last digit fails the SSN rules before the W-2's own checks.
  Fill({{w2_->txt1, "100.00"}, {w2_->txtSSN, "111-11-111"}});
  prompts_->message(QStringLiteral("Please enter a valid SSN."));
  Save();
  EXPECT_EQ(prompts_->seen().back().title, "Invalid SSN");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), 0);
}

// Box 12's amounts that fill one field of the SSA wage file (two lines of
// one code; codes A and B, which share one field) may not add up past the
// 999,999,999.99 that field holds: the save names the codes and the limit.
TEST_F(W2VerifyTest, Box12AmountsOfOneFieldAddUpToNoMoreThanItHolds) {
  const struct {
    const char *codes[2];
    const char *amounts[2];
    const char *message;  // null: saved
  } cases[] = {
      {{"D", "D"}, {"600000000", "400000000"},
       "The amounts of code D in box 12 add up to 1,000,000,000.00, more than the 999,999,999.99 the e-file record "
       "holds."},
      {{"A", "B"}, {"999999999.99", "0.01"},
       "The amounts of codes A and B in box 12 add up to 1,000,000,000.00, more than the 999,999,999.99 the e-file "
       "record holds."},
      {{"D", "D"}, {"999999999.98", "0.01"}, nullptr},  // last: it is saved
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.amounts[0]);
    Exec(QStringLiteral("DELETE FROM W2"));
    Fill({{w2_->txt1, "100.00"}});
    for (int i = 0; i < 2; ++i) {
      ChooseCode(i, QLatin1String(c.codes[i]));
      w2_->txt12Amount[i]->setText(QLatin1String(c.amounts[i]));
    }
    if (c.message) prompts_->message(QLatin1String(c.message));
    Save();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().text, QLatin1String(c.message));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), c.message ? 0 : 1);
  }
}

TEST_F(W2VerifyTest, HouseholdEmployersKeepTheMinimum) {
  Exec(QStringLiteral("UPDATE COMPANY SET TYPE = 'Household Employer' WHERE CompanyID = 1"));
  PickUpper(QStringLiteral("222-22-2223"));
  PickUpper(QStringLiteral("111-11-1112"));
  const struct {
    std::initializer_list<Box> boxes;
    const char *message;  // empty: saved
  } cases[] = {
      {{{w2_->txt1, "1,899.99"}, {w2_->txt5, "10.00"}}, "less than the current year minimum of $1,900."},
      {{{w2_->txt1, "2,000.00"}, {w2_->txt3, "1,000.00"}, {w2_->txt5, "2,000.00"}},
       "The Social Security Wages and Social Security Tips amount entered is less than"},
      {{{w2_->txt8, "5.00"}}, "Please enter an amount in box 1."},
      {{{w2_->txt1, "1,899.99"}, {w2_->txt3, "0.00"}, {w2_->txt5, "0.00"}}, ""},
  };
  for (const auto &c : cases) {
    Fill(c.boxes);
    if (*c.message) prompts_->message(QLatin1String(c.message));
    Save();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM W2"), *c.message ? 0 : 1) << c.message;
  }
}

// The W-2's checks read the return document: the document with no screen
// is refused with the message and icon the screen shows, the payer's kind
// of employer read from his record.
TEST_F(W2VerifyTest, ADocumentWithoutTheScreenIsRefusedAsTheScreenRefusesIt) {
  const struct {
    std::initializer_list<Box> boxes;
    const char *message;
    bool household;
  } cases[] = {  // in this order: Fill leaves the last name and the EIN as the case before left them
      {{{w2_->txt3, "5.00"}}, "Social Security Wage (Box 3) + Social Security Tips (Box 7).", false},
      {{{w2_->txt1, "1,899.99"}, {w2_->txt5, "10.00"}}, "less than the current year minimum of $1,900.", true},
      {{{w2_->txt1, "100.00"}, {w2_->txtLName, ""}}, "Employee Last Name is required.", false},
      {{{w2_->txt1, "100.00"}, {w2_->txtComp_ID, ""}}, "Payer Federal identification number is required.", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    Exec(QStringLiteral("UPDATE COMPANY SET TYPE = '%1' WHERE CompanyID = 1")
             .arg(c.household ? QStringLiteral("Household Employer") : QString()));
    Fill(c.boxes);
    prompts_->message(QLatin1String(c.message));
    Save();
    ASSERT_EQ(Count("SELECT COUNT(*) FROM W2"), 0);
    const prompt::Request shown = prompts_->seen().back();

    const work::ReturnDocument doc = w2_->Document();
    const formdata::CheckedDocument checked(w2_->Def(), doc);
    const formdata::ReturnValues v = formdata::ValuesOf(w2_->Def(), doc);
    auto refused = w2checks::People(checked, formdata::HasData(w2_->Def(), v));
    if (!refused) refused = w2checks::Own(checked);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text(), shown.text);
    EXPECT_EQ(refused->style, shown.style);
  }
}

TEST_F(W2VerifyTest, UnsavedEditsAskBeforeAnotherPickAndOnlyOnceAnSsnIsShown) {
  Type(w2_->txt1, QStringLiteral("5"));
  EXPECT_TRUE(w2_->bChange());
  prompts_->message("You have unsaved data.  Do you want to stay and click Save on the form screen", prompt::Yes);
  PickUpper(QStringLiteral("222-22-2223"));
  EXPECT_EQ(w2_->txtSSN->text(), "111-11-1112") << "Yes keeps the edits";

  w2_->Clear();
  EXPECT_FALSE(w2_->DataEditted()) << "no SSN shown: nothing to ask";
  Type(w2_->txt1, QStringLiteral("5"));
  EXPECT_FALSE(w2_->bChange()) << "no SSN shown";
}

// Once the employee is cleared away nothing unsaved is left: the next
// New asks no question.
TEST_F(W2VerifyTest, ANewEmployeeAfterAnEditedW2WasLeftAsksOnlyOnce) {
  Type(w2_->txt1, QStringLiteral("5"));
  Save();
  PickLower(QStringLiteral("111-11-1112"));
  Type(w2_->txt2, QStringLiteral("1"));
  prompts_->message("You have unsaved data.  Do you want to stay and click Save on the form screen", prompt::No);
  prompts_->message("W-2 form for the same employee?", prompt::No);
  Click(w_->cmdNew());
  ASSERT_EQ(w2_->txtSSN->text(), "");
  EXPECT_FALSE(w2_->bChange());
  Click(w_->cmdNew());
  EXPECT_EQ(Text("SELECT FEDTX_WH FROM W2 WHERE PERSID = 1"), "") << "the edit was left";
}

}  // namespace
