// What the 1098-E screen does that other forms do not: its check of the
// borrower (both names, the street and city, an SSN of whole length, no
// TIN in EIN form), a TIN in EIN form told on leaving its box and on loading
// a return, box 1 as the amount it asks for, and the count of the
// borrower's statements in the student's words.
#include <QTest>

#include "../entryscreen/returnformfixture.h"
#include "forms/1098e/frm1098e.h"
#include "forms/entryscreen/registerscreen.h"

namespace {

class Form1098ETest : public ReturnFormTest {};

// The expected messages are put together from these pieces in the order of the check: lender,
// borrower, amount. With neither street nor lender the text is kPayerLines + kStreetLine +
// kAmountLine, which is why the lender's part carries the line break at its end.
const QString kPayerLines = ReturnFormTest::PayerLines() + QStringLiteral("\r\n");
const QString kNameLine = ReturnFormTest::RecipientLine("Recipient", "name");
const QString kStreetLine = ReturnFormTest::RecipientLine("Recipient", "address 1");
const QString kTinLine = ReturnFormTest::RecipientLine("Recipient", "identification number");
// The break and the dash belong to this text because it follows other lines. Where the amount is
// the only thing missing, the cases expect the bare sentence without them.
const QString kAmountLine = QStringLiteral("\r\n- Please enter an amount in Box 1.");

TEST_P(Form1098ETest, TheChecksInTheirOrder) {
  // A row names only what differs from Ann's filled boxes. Box 1 starts empty, so rows about
  // something else enter 5.00 to keep the amount line out of the message. "111-11-111" has 10
  // characters where an SSN has 11 and is refused; "000-00-0000" has the full length and passes. A
  // void or corrected return needs no amount, but the fee mark alone does not excuse it.
  const struct {
    const char *name;
    std::vector<std::pair<const char *, const char *>> boxes;
    QString message;  // empty: passes
    bool einForm = false;
    const char *focus = nullptr;
  } cases[] = {
      {"no last name", {{"txt_EE_LName", ""}, {"txtInterest", "5.00"}}, kNameLine},
      {"no first name, no amount", {{"txt_EE_FName", ""}}, kNameLine + kAmountLine},
      {"no street, no lender",
       {{"txt_EE_Address", ""}, {"txtPayer", ""}},
       kPayerLines + kStreetLine + kAmountLine},
      {"SSN form cut short", {{"txt_EE_SSN", "111-11-111"}, {"txtInterest", "5.00"}}, kTinLine},
      {"an incomplete TIN is not checked further", {{"txt_EE_SSN", "000-00-0000"}, {"txtInterest", "5.00"}}, {}},
      {"no amount", {}, QStringLiteral("Please enter an amount in Box 1.")},
      {"the fee mark alone", {{"txtFee", "X"}}, QStringLiteral("Please enter an amount in Box 1.")},
      {"EIN form",
       {{"txt_EE_SSN", "12-3456789"}, {"txtInterest", "5.00"}},
       QStringLiteral("Please check borrower's SSN."),
       true,
       "txt_EE_SSN"},
      {"void, no amount", {{"txtVoid", "X"}}, {}},
      {"corrected, no amount", {{"txtCorrected", "X"}}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FreshAnn();
    for (const auto &[box, text] : c.boxes) B(box)->setText(QLatin1String(text));
    if (c.einForm) m_->chkSSN()->setChecked(false);
    // The expected prompt is queued first, because it comes up inside Verify().
    if (!c.message.isEmpty()) prompts_->message(c.message);
    EXPECT_EQ(m_->Verify(), c.message.isEmpty());
    if (!c.message.isEmpty()) {
      EXPECT_EQ(prompts_->seen().back().title, "1098-E");
    }
    if (c.focus) {
      EXPECT_TRUE(B(c.focus)->hasFocus());
    }
    m_->chkSSN()->setChecked(true);
  }
}

TEST_P(Form1098ETest, TheCountNamesTheStudent) {
  PickLower(QStringLiteral("222-22-2223"));
  // The answer has to wait before the click: New asks whether the next form is for the same
  // borrower, and Yes keeps student 2 for the second return.
  prompts_->message("1098E form for the same borrower?", prompt::Yes);
  Click(w_->cmdNew());
  Type(B("txtInterest"), QStringLiteral("40"));
  Save();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM \"1098E\" WHERE PERSID = 2"), "2");
  // Picking her again loads her returns anew, so the label is read with both of them stored.
  PickLower(QStringLiteral("222-22-2223"));
  EXPECT_EQ(m_->lblTaxCount()->text(), " This student has:  2 forms. ");
}

const QString kNotSsnForm = QStringLiteral("This student's ID should be in SSN format.");

TEST_P(Form1098ETest, ABorrowerTinInEinFormIsToldOnLeavingItsBox) {
  FreshAnn();
  const struct {
    const char *tin;
    bool einForm;
    const char *message, *title;  // null: nothing is told
  } leaves[] = {
      {"12-3456789", true, "This student's ID should be in SSN format.", "1098-E"},
      {"123-45-6789", false, "Please enter a valid SSN.", "Invalid SSN"},
      {"111-11-1112", false, nullptr, nullptr},
      {"12-3456789", false, nullptr, nullptr},  // not in EIN form
      {"APPLIED FOR", false, nullptr, nullptr},
      {"", true, nullptr, nullptr},
  };
  auto *tin = qobject_cast<entryscreen::TextBox *>(B("txt_EE_SSN"));
  ASSERT_NE(tin, nullptr);
  for (const auto &l : leaves) {
    SCOPED_TRACE(l.tin);
    m_->chkSSN()->setChecked(!l.einForm);
    tin->setText(QLatin1String(l.tin));
    // seen() keeps the prompts of earlier rows, so its last title alone could stem from one of
    // them. The count taken here shows that this row brought its own.
    const size_t before = prompts_->seen().size();
    if (l.message) prompts_->message(QLatin1String(l.message));
    tin->onLeave();  // an unexpected prompt fails the test
    if (l.message) {
      ASSERT_GT(prompts_->seen().size(), before);
      EXPECT_EQ(prompts_->seen().back().title, QLatin1String(l.title));
    }
    EXPECT_EQ(tin->text(), QLatin1String(l.tin)) << "nothing is changed";
  }
  m_->chkSSN()->setChecked(true);
}

TEST_P(Form1098ETest, LoadingAReturnWhoseBorrowerTinIsInEinFormTellsIt) {
  Exec(QStringLiteral("UPDATE \"1098E\" SET R_SSN = '22-2222223' WHERE PERSID = 2"));
  Exec(QStringLiteral("UPDATE PERSON SET SSN = '22-2222223' WHERE PersID = 2"));
  // The payer is chosen after both updates, since the pick below looks for the return under its
  // new TIN.
  ChoosePayer("acm");
  prompts_->message(kNotSsnForm);
  PickLower(QStringLiteral("22-2222223"));
  ASSERT_FALSE(prompts_->seen().empty());
  EXPECT_EQ(prompts_->seen().back().title, "1098-E");
  EXPECT_EQ(B("txt_EE_SSN")->text(), "22-2222223");
  // The tick follows the form of the loaded TIN: 22-2222223 is laid out as an EIN, so it is
  // cleared.
  EXPECT_FALSE(m_->chkSSN()->isChecked());
  PickUpper(QStringLiteral("111-11-1112"));  // a borrower without a return: nothing is told
}

// The values go by position: table, title, screen factory, registration, then the amount box with
// its column. The empty strings stand for a second amount, state boxes and messages, which this
// form does not give.
FormCase Form1098E() {
  return {"1098E", "1098-E", [] { return new frm1098E; },
          [] { entryscreen::RegisterScreen<frm1098E>(QStringLiteral("1098E")); },
          "txtInterest", "INTEREST", "", "", "", "", "", "", "", "", "", "", ""};
}

INSTANTIATE_TEST_SUITE_P(Form, Form1098ETest, ::testing::Values(Form1098E()));

}  // namespace
