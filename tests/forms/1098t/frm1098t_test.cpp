// What the 1098-T screen does that other forms do not: one statement per
// student, which picking the student again opens and the save updates; its
// checks (an SSN, both names, not both box 1 and box 2, an amount of boxes
// 1, 2, 4, 5, 6 or 10); the warning on a student TIN in EIN form.
#include <QTest>

#include "../../efile/efilefixture.h"
#include "../entryscreen/returnformfixture.h"
#include "efile/irs/firebuild.h"
#include "efiletexts.h"
#include "efile/tablesetup.h"
#include "forms/1098t/frm1098t.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

// Ann's SSN in the test data; it both picks her in the list and fills R_SSN of the row inserted by
// hand.
const QString kAnn = QStringLiteral("111-11-1112");

class Form1098TTest : public ReturnFormTest {};

TEST_P(Form1098TTest, TheChecksInTheirOrder) {
  // Rows that test a name or the TIN also enter tuition, so the missing amount is not what refuses
  // them. The marks of boxes 3 and 8 do not count as amounts, whereas 0.00 in txtBox7, which is
  // box 10, does. The corrected mark passes without any amount.
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    const char *message;  // the refusal; null: saved complete
    const char *focus = nullptr;
    bool einForm = false;
  } cases[] = {
      {"EIN form", {{"txt_EE_SSN", "12-3456789"}, {"txtTuition", "5.00"}}, "Please check student's SSN.", "txt_EE_SSN",
       true},
      {"no first name", {{"txt_EE_FName", ""}, {"txtTuition", "5.00"}}, "Please enter student's first name.",
       "txt_EE_FName"},
      {"no last name", {{"txt_EE_LName", ""}, {"txtTuition", "5.00"}}, "Student Last Name is required.",
       "txt_EE_LName"},
      {"boxes 1 and 2", {{"txtTuition", "5.00"}, {"txtRelatedPay", "6.00"}},
       "Please enter an amount in either Box 1 or 2. Do not enter both amounts."},
      {"only box 3 marked", {{"txtMethod", "X"}}, "Please enter at least one amount in Box 1, 2, 4, 5, 6 or 10."},
      {"only box 8 marked", {{"txtDesc1", "X"}}, "Please enter at least one amount in Box 1, 2, 4, 5, 6 or 10."},
      {"the corrected mark alone", {{"txtCorrected", "X"}}, nullptr},
      {"box 10 alone", {{"txtBox7", "0.00"}}, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (c.einForm) m_->chkSSN()->setChecked(false);
    if (c.message) prompts_->message(QLatin1String(c.message));
    // The whole save is run here and not just the check, so that the table can show whether a
    // refused return was kept out of it.
    Save();
    if (c.message) {
      EXPECT_EQ(prompts_->seen().back().title, "1098-T");
      EXPECT_EQ(AnnStored("FINISHED"), "") << "nothing is saved";
      if (c.focus) {
        EXPECT_TRUE(B(c.focus)->hasFocus());
      }
    } else {
      // The two columns are joined without a separator: FINISHED -1 and ID_CLIENT 1 read "-11".
      EXPECT_EQ(AnnStored("FINISHED || ID_CLIENT"), "-11");
    }
    m_->chkSSN()->setChecked(true);  // the box left next holds no number in EIN form
  }
}

TEST_P(Form1098TTest, ATinInEinFormWarnsOnLeavingItsBox) {
  FreshAnn();
  B("txt_EE_SSN")->setText(QStringLiteral("12-3456789"));
  m_->chkSSN()->setChecked(false);
  prompts_->message("This student's ID should be in SSN format.");
  auto *tin = qobject_cast<entryscreen::TextBox *>(B("txt_EE_SSN"));
  ASSERT_NE(tin, nullptr);
  // The leave handler is called directly, so the warning does not depend on where the focus goes.
  // The second call below has the same text but the SSN box ticked, and must stay silent.
  tin->onLeave();
  EXPECT_EQ(prompts_->seen().back().title, "1098-T");
  EXPECT_EQ(B("txt_EE_SSN")->text(), "12-3456789") << "nothing is changed";
  m_->chkSSN()->setChecked(true);
  tin->onLeave();  // an unexpected prompt fails the test
}

TEST_P(Form1098TTest, PickingTheStudentAgainOpensHerOneStatementAndTheSaveUpdatesIt) {
  // Her statement left without content (box 3 alone), so she is still
  // among the recipients without a filed statement.
  FreshAnn();
  // The row is written past the screen with FINISHED 0 and only METHOD2006 marked. The save at the
  // end has to turn this same row into a finished one.
  Exec(QStringLiteral("INSERT INTO \"1098T\" (COMPFEDID, PERSID, ID_CLIENT, R_SSN, R_FNAME, R_LNAME, R_ADDR, R_CSZ, "
                      "FEDERALID, METHOD2006, FINISHED) VALUES (1, 1, '1', ?, 'Ann', 'Able', '5 Oak Ave', "
                      "'Dover, DE 19901', '12-3456781', 'X', 0)"),
       {kAnn});
  // Another student is picked in between, so that picking Ann is a real change and reads the row
  // just inserted.
  PickUpper(QStringLiteral("333-33-3334"));
  PickUpper(kAnn);
  EXPECT_EQ(B("txtMethod")->text(), "X") << "her statement is opened";
  EXPECT_TRUE(m_->cboAmount()->isHidden()) << "no selector";
  EXPECT_TRUE(m_->lblTaxCount()->isHidden()) << "no count";
  Type(B("txtTuition"), QStringLiteral("100"));
  Save();
  // Number 1 and the X of box 3 come from the inserted row, 100.00 is the tuition typed as 100,
  // and FINISHED has gone from 0 to -1.
  EXPECT_EQ(AnnStored("ID_CLIENT || ':' || METHOD2006 || ':' || TUITION || ':' || FINISHED"), "1:X:100.00:-1")
      << "one statement, updated";
}

TEST_P(Form1098TTest, ANewStudentsAccountNumberIsFiledUnderNumber1AfterAnotherStudentWasShown) {
  Exec(QStringLiteral("UPDATE \"1098T\" SET ID_CLIENT = '7' WHERE PERSID = 2"));
  PickLower(QStringLiteral("222-22-2223"));
  // The test rests on this: only if the screen holds number 7 before New can it show that the
  // number is not carried over to the next student.
  ASSERT_EQ(m_->Document().key.idClient, "7");
  Click(w_->cmdNew());
  // Whatever New has left in the event queue runs before the boxes are filled, so it cannot
  // disturb the new entries.
  QCoreApplication::processEvents();
  const std::pair<const char *, const char *> student[] = {
      {"txt_EE_SSN", "345-67-8901"}, {"txt_EE_FName", "Eve"},         {"txt_EE_LName", "Park"},
      {"txt_EE_Address", "7 Elm St"}, {"txt_EE_CSZ", "Dover, DE 19901"},
  };
  for (const auto &[box, text] : student) B(box)->setText(QLatin1String(text));
  m_->chkSSN()->setChecked(true);
  Type(B("txtAcct"), QStringLiteral("S-9"));
  Type(B("txtTuition"), QStringLiteral("900"));
  Save();
  EXPECT_EQ(Text("SELECT ID_CLIENT || ':' || ACCT_NO || ':' || FINISHED FROM \"1098T\" WHERE R_SSN = '345-67-8901'"),
            "1:S-9:-1");
  // The account number is also kept in ControlID. All client numbers filed for S-9 are joined, so
  // a stray entry under 7 would show up beside the 1 or in its place.
  EXPECT_EQ(Text("SELECT group_concat(ClientID) FROM ControlID WHERE TaxForm = '1098T' AND AccountNumber = 'S-9'"),
            "1");
}

// The using line in a struct makes the fixture's static helper public, so a test of another
// fixture class can call it. No object of this type is made.
struct SampleService : EfileTest {
  using EfileTest::useSampleService;
};

TEST_P(Form1098TTest, ASavedStatementGoesIntoTheIrsFileFromItsBoxes) {
  SampleService::useSampleService();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  // With the table emptied, Ann's statement is the only one in the file and her record is certain
  // to be the third line.
  Exec(QStringLiteral("DELETE FROM \"1098T\""));
  FreshAnn();
  const std::pair<const char *, const char *> typed[] = {
      {"txtTuition", "5000"}, {"txtBox3", "1.5"}, {"txtGrants", "1500"}, {"txtBox5", "2"}, {"txtBox7", "12.34"},
  };
  for (const auto &[box, text] : typed) Type(B(box), QLatin1String(text));
  for (const char *mark : {"txtDesc1", "txtBox6"}) Type(B(mark), QStringLiteral("x"));
  Save();
  ASSERT_EQ(AnnStored("FINISHED"), "-1");
  const auto b = efiletexts::BuildFire({QStringLiteral("1098T"), {1}, {}});
  ASSERT_TRUE(b.status.ok()) << b.status.message().toStdString();
  const QStringList lines = b.text.split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 2);
  // The return type takes two characters, "8 ", and the amount codes follow. Code 2 is listed
  // although its amount is zero; code 6 is not listed.
  EXPECT_EQ(lines[1].mid(25, 16), QStringLiteral("8 123457").leftJustified(16));
  QString amounts;
  // One field of 12 digits in cents for each of the codes 1 to 7, making the 84 characters
  // compared: 5000 becomes 500000 and 12.34 becomes 1234. Codes 2 and 6 still take up their places
  // with zeros, or the later amounts would shift.
  for (const char *cents : {"500000", "0", "150", "150000", "200", "0", "1234"})
    amounts += QString::fromLatin1(cents).rightJustified(12, QLatin1Char('0'));
  EXPECT_EQ(lines[2].mid(54, 84), amounts);
  // Of the four marks only the first and third were typed, in txtDesc1 and txtBox6; the blanks
  // between and after them hold the places of the others.
  EXPECT_EQ(lines[2].mid(546, 4), "1 1 ") << "half-time, graduate, academic period, method";
}

// The second amount, txtGrants with its column, is filled in here; the state boxes and the
// messages stay empty.
FormCase Form1098T() {
  return {"1098T",      "1098-T",     [] { return new frm1098T; },
          [] { entryscreen::RegisterScreen<frm1098T>(QStringLiteral("1098T")); },
          "txtTuition", "TUITION",    "txtGrants", "Grants", "", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, Form1098TTest, ::testing::Values(Form1098T()));

}  // namespace
