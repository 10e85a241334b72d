// What the 1099-MISC screen does that other forms do not: box 18 is not
// e-filed, so a save with state income says so; a second state line that
// holds a state, a number and an income survives the save.
#include "../entryscreen/returnformfixture.h"
#include "forms/table/table.h"
#include "testrows.h"

namespace {

class Misc1099Test : public ReturnFormTest {};

TEST_P(Misc1099Test, StateIncomeInBox18IsNotedBeforeTheSave) {
  PickLower(QStringLiteral("222-22-2223"));
  Type(B("txtStateInc1"), QStringLiteral("1,250"));
  prompts_->message("You have entered state income in box 18.  If you e-file this form, this data will not be "
                    "imported.  You must re-enter box 18 data once your form has been uploaded to e-file.");
  Save();
  EXPECT_EQ(prompts_->seen().back().title, "1099-MISC Alert!");
  EXPECT_EQ(Text("SELECT STATEINC1 FROM \"1099MISC\" WHERE PERSID = 2"), "1250.00") << "the save goes on";

  B("txtStateInc1")->clear();
  Type(B("txtOther"), QStringLiteral("5"));
  Save();  // no notice without state income: an unexpected prompt fails the test
  EXPECT_EQ(Text("SELECT OTHER_INC FROM \"1099MISC\" WHERE PERSID = 2"), "5.00");
}

// Delete and Undelete write the void mark alone: box 18, untouched since
// its save told of it, raises no notice again.
TEST_P(Misc1099Test, DeleteAndUndeleteRaiseNoNoticeOfBox18) {
  PickLower(QStringLiteral("222-22-2223"));
  Type(B("txtStateInc1"), QStringLiteral("1,250"));
  prompts_->message("You have entered state income in box 18.");
  Save();
  prompts_->verifyDone();
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(B("txtVoid"), Qt::LeftButton);
  prompts_->verifyDone();
  PickUpper(QStringLiteral("111-11-1112"));
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());  // an unexpected notice fails the test
  EXPECT_EQ(Text("SELECT IFNULL(VOID, '') || '|' || STATEINC1 FROM \"1099MISC\" WHERE PERSID = 2"), "|1250.00");
}

TEST_P(Misc1099Test, ASecondStateLineWithoutTaxIsKept) {
  PickLower(QStringLiteral("222-22-2223"));
  for (int i = 0; i < 3; ++i) prompts_->message("about to enter tax data for a second state");
  Type(B("txtState2"), QStringLiteral("ny"));
  Type(B("txtStateID2"), QStringLiteral("n-9"));
  Type(B("txtStateInc2"), QStringLiteral("75"));
  Save();
  EXPECT_EQ(Text("SELECT P_STATE2 || '|' || P_STATEID2 || '|' || STATEINC2 || '|' || STATETX2 FROM \"1099MISC\" "
                 "WHERE PERSID = 2"),
            "NY|N-9|75.00|");
}

// What a return shows of its recipient is his: Bob's 1099-MISC holding
// another first name than his record (as a book's row may leave it), saved
// as it is, gives that name to his record and to his 1098-E, judged over
// them first, in place of handing it to his other returns alone.
TEST_P(Misc1099Test, TheRecipientAReturnShowsIsSavedIntoHisRecordAndAllHisReturns) {
  Exec("UPDATE PERSON SET ADDRESS1 = '1 Elm St', CITY = 'Dover', STATE = 'DE', ZIP = '19901' WHERE PersID = 2");
  Exec("UPDATE \"1099MISC\" SET R_FNAME = 'Rob', R_LNAME = 'Baker', R_ADDR = '1 Elm St', R_CSZ = 'Dover, DE 19901' "
       "WHERE PERSID = 2");
  const formtable::Entry &e = *formtable::Find(QStringLiteral("1098E"));
  testrows::Columns more{{e.shape.cityLine, QStringLiteral("Dover, DE 19901")}};
  for (const formtable::Box &b : e.boxes)
    if (b.entered && b.kind == formtable::Kind::Amount) {
      more.insert(b.column, QStringLiteral("40.00"));
      break;
    }
  testrows::AddReturnFor(e.code, 1, 2, QStringLiteral("1"),
                         {QStringLiteral("222-22-2223"), QStringLiteral("Bob"), QStringLiteral("Baker"),
                          QStringLiteral("1 Elm St")},
                         more);
  PickLower(QStringLiteral("222-22-2223"));
  ASSERT_EQ(B("txt_EE_FName")->text(), "Rob");
  Type(B("txtOther"), QStringLiteral("5"));
  Save();
  EXPECT_EQ(Text("SELECT FNAME FROM PERSON WHERE CompanyID = 1 AND PersID = 2"), "Rob");
  EXPECT_EQ(Text("SELECT R_FNAME || '|' || R_LNAME FROM \"1098E\" WHERE PERSID = 2"), "Rob|Baker");
}

INSTANTIATE_TEST_SUITE_P(Form, Misc1099Test, ::testing::Values(ReturnForms()[0]));

}  // namespace
