// What the 5498-ESA and 5498-SA screens share besides the other forms' rules:
// one return per recipient whose Delete also clears the recipient's switch
// (and Undelete sets it again); and what the 5498-ESA keeps apart: a
// rollover alone makes the return complete, and the recipient's second name
// line, which the screen does not show, is kept by its save.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/5498esa/frm5498esa.h"
#include "forms/5498msa/frm5498msa.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

const QString kAnn = QStringLiteral("111-11-1112");

class OneReturn5498Test : public ReturnFormTest {
 protected:
  QString AnnSwitch() {
    return Text(QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = 1 AND PersID = 1").arg(Table()));
  }
};

TEST_P(OneReturn5498Test, DeleteClearsTheSwitchAndUndeleteSetsItAgain) {
  FreshAnn();
  Type(B(F().amount), QStringLiteral("300"));
  Save();
  ASSERT_EQ(AnnSwitch(), "-1");
  ASSERT_EQ(AnnStored("ID_CLIENT || '|' || FINISHED"), "1|-1");

  PickLower(kAnn);
  prompts_->message("Are you sure you want to delete", prompt::Yes);
  QTest::mouseClick(B("txtVoid"), Qt::LeftButton);
  EXPECT_EQ(AnnSwitch(), "0");
  EXPECT_EQ(AnnStored((QByteArray("VOID || '|' || ") + F().amountColumn).constData()), "X|300.00") << "kept for Undelete";

  // Without her switch she is back among the recipients without a return;
  // picked there, her void return offers Undelete.
  PickUpper(kAnn);
  ASSERT_EQ(w_->cmdDelete()->text(), "Undelete");
  Click(w_->cmdDelete());
  EXPECT_EQ(AnnSwitch(), "-1");
  EXPECT_EQ(AnnStored((QByteArray("VOID || '|' || FINISHED || '|' || ") + F().amountColumn).constData()), "|-1|300.00");
}

TEST_P(OneReturn5498Test, PickingTheRecipientAgainOpensTheOneReturn) {
  FreshAnn();
  Type(B(F().amount), QStringLiteral("10"));
  Save();
  PickLower(QStringLiteral("222-22-2223"));
  PickLower(kAnn);
  EXPECT_FALSE(m_->cboAmount()->isVisible());
  Type(B(F().second), QStringLiteral("20"));
  Save();
  EXPECT_EQ(AnnStored("ID_CLIENT"), "1") << "one row, never a second";
}

FormCase Form5498ESA() {
  return {"5498ESA", "5498-ESA", [] { return new frm5498ESA; },
          [] { entryscreen::RegisterScreen<frm5498ESA>(QStringLiteral("5498ESA")); },
          "txtESA", "ESA_CONTRI", "txtRollover", "ROLLOVER", "", "", "", "", "", "", "", "",
          "Please enter an amount in Box 1 and/or 2."};
}

FormCase Form5498MSA() {
  return {"5498MSA", "5498-SA", [] { return new frm5498MSA; },
          [] { entryscreen::RegisterScreen<frm5498MSA>(QStringLiteral("5498MSA")); },
          "txtMSA", "MSA_CONTRI", "txtRollover", "ROLLOVER", "", "", "", "", "", "", "", "",
          "Please enter an amount in Box 1."};
}

INSTANTIATE_TEST_SUITE_P(Forms, OneReturn5498Test, ::testing::Values(Form5498ESA(), Form5498MSA()));

class Form5498ESATest : public ReturnFormTest {};

TEST_P(Form5498ESATest, ARolloverAloneLeavesTheReturnUnfinishedAndTheSecondNameLineIsKept) {
  FreshAnn();
  Type(B("txtRollover"), QStringLiteral("1500"));
  Save();
  EXPECT_EQ(AnnStored("FINISHED || '|' || ROLLOVER"), "0|1500.00");

  // A second name line that the payee's propagation or an import wrote.
  Exec(QStringLiteral("UPDATE \"5498ESA\" SET R_NAME2 = 'Able Trust' WHERE PERSID = 1"));
  PickLower(kAnn);  // listed among the forms filed, as it is stored
  Type(B("txtESA"), QStringLiteral("200"));
  Save();
  EXPECT_EQ(AnnStored("R_NAME2 || '|' || ESA_CONTRI || '|' || FINISHED"), "Able Trust|200.00|-1");
}

TEST_P(Form5498ESATest, ABlankScreenListsThePayerTheRecipientAndTheBoxes) {
  ExpectBlankScreenRefused(RecipientLines("Recipient", false),
                           QStringLiteral("- Please enter an amount in Box 1 and/or 2."));
}

INSTANTIATE_TEST_SUITE_P(Form, Form5498ESATest, ::testing::Values(Form5498ESA()));

}  // namespace
