// What the 1099-MISC screen refuses before a save, through the selection
// window's Save: each case shows its message and writes nothing.
#include "miscfixture.h"

namespace {

// The screen shows this whole list whichever item is at fault: clearing the address alone brings
// all six lines.
const char *const kRecipientLines =
    "- Recipient identification number is required.\r\n- Recipient name is required.\r\n- Recipient address 1 is "
    "required.\r\n- Recipient city is required.\r\n- Recipient State is required.\r\n- Recipient ZIP is required.";

class MiscVerifyTest : public Misc1099Test {};

// Each case spoils one thing on Ann's otherwise complete screen, presses Save, and checks the
// message and that she still has no return.
TEST_F(MiscVerifyTest, RefusedReturnsShowTheirMessageAndWriteNothing) {
  const struct {
    const char *what;
    std::function<void(frm1099MISC *)> edit;
    QString message;
  } cases[] = {
      {"no amount", [](frm1099MISC *) {}, QStringLiteral("Please enter at least one amount.")},
      {"only federal tax and a state line",
       [](frm1099MISC *m) {
         // Withheld taxes do not count as amounts, so federal and state tax together still leave
         // the return without one.
         Type(m->txtFedTax, QStringLiteral("5"));
         Type(m->txtStateTx[0], QStringLiteral("5"));
       },
       QStringLiteral("Please enter at least one amount.")},
      {"state code without number",
       [](frm1099MISC *m) {
         Type(m->txtRent, QStringLiteral("5"));
         // setText skips the handlers that typing and leaving would run. Those would already
         // complain about a half-filled box 17, and here the check made by Save is wanted.
         m->txtState[0]->setText(QStringLiteral("IL"));
       },
       QStringLiteral("Please enter State and Payer's State No. in Box 17.")},
      {"second line number without code",
       [](frm1099MISC *m) {
         Type(m->txtRent, QStringLiteral("5"));
         m->txtStateID[1]->setText(QStringLiteral("77"));
       },
       QStringLiteral("Please enter State and Payer's State No. in Box 17.")},
      {"no address, an amount",
       [](frm1099MISC *m) {
         Type(m->txtRent, QStringLiteral("5"));
         m->txt_EE_Address->clear();
       },
       QLatin1String(kRecipientLines)},
      {"no address, no amount", [](frm1099MISC *m) { m->txt_EE_Address->clear(); },
       QLatin1String(kRecipientLines) + QStringLiteral("\r\n- Please enter at least one Amount.")},
      {"last name alone",
       [](frm1099MISC *m) {
         Type(m->txtRent, QStringLiteral("5"));
         // The last name stays, but without a business name a person needs both names.
         m->txt_EE_FName->clear();
       },
       QLatin1String(kRecipientLines)},
      {"an EIN where an SSN is marked",
       [](frm1099MISC *m) {
         Type(m->txtRent, QStringLiteral("5"));
         // The number has the form of an EIN while the screen is still marked for an SSN, and that
         // counts as a missing identification number.
         m->txt_EE_SSN->setText(QStringLiteral("12-3456789"));
       },
       QLatin1String(kRecipientLines)},
      {"a bad SSN", [](frm1099MISC *m) { m->txt_EE_SSN->setText(QStringLiteral("000-11-1111")); }, QString()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Choosing the payer and recipient again loads Ann afresh, so no case inherits the edits of
    // the one before. She is still in the upper list because nothing was saved.
    ChoosePayer("acm");
    PickUpper(QStringLiteral("111-11-1111"));
    c.edit(m_);
    if (c.message.isEmpty())
      prompts_->message("");
    else
      prompts_->message(c.message.toStdString().c_str());
    Save();
    // Only the beginning of the last message is compared, as long as the expected text. The bad
    // SSN case gives no text, so there the message's wording is left open.
    EXPECT_EQ(prompts_->seen().back().text.left(c.message.size()).toStdString(), c.message.toStdString());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM \"1099MISC\" WHERE PERSID = 1"), 0);
  }
}

TEST_F(MiscVerifyTest, ACorrectedReturnNeedsNoAmountAndABusinessNeedsNoFirstName) {
  // This runs before the pick, so the screen loads the payee with a business name only.
  Exec(QStringLiteral("UPDATE PERSON SET FNAME = '', LNAME = '', NAME2 = 'Able Works' WHERE PersID = 1"));
  PickUpper(QStringLiteral("111-11-1111"));
  prompts_->message("Please enter at least one amount.");
  // Getting as far as the amount message shows that the names were accepted.
  EXPECT_FALSE(m_->Verify()) << "past the names: the business name stands for both";
  Type(m_->txtCorrected, QStringLiteral("x"));
  EXPECT_TRUE(m_->Verify());
}

// The limit itself passes, and ten whole digits do too, but the eleven of 12345678901 are refused
// and stay without commas. A second decimal point ends the number, so 1..5 gives 1.00.
TEST_F(MiscVerifyTest, AmountsAboveTheLimitAreRefusedAndStayAsTyped) {
  PickUpper(QStringLiteral("111-11-1111"));
  const struct {
    const char *typed, *shown;
    bool refused;
  } cases[] = {
      {"9999999999.99", "9,999,999,999.99", false},
      {"12345678901", "12345678901", true},
      {"1234567890", "1,234,567,890.00", false},
      {"1..5", "1.00", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    // A refused entry stays in the box, so it is emptied before the next case is typed.
    m_->txtRoyal->clear();
    if (c.refused) prompts_->message("The maximum amount allowed in this field is 9,999,999,999.99.");
    Type(m_->txtRoyal, QLatin1String(c.typed));
    EXPECT_EQ(m_->txtRoyal->text(), QLatin1String(c.shown));
  }
}

}  // namespace
