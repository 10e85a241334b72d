// The state lines as a person fills them: a state code is checked and brings
// the payer's state number, a half-filled box 17 is named on leaving, and
// the second line warns that it goes on paper only.
#include "miscfixture.h"

namespace {

class MiscStateTest : public Misc1099Test {};

TEST_F(MiscStateTest, AKnownStateBringsThePayersNumberAndAnUnknownOneIsRefused) {
  Exec(QStringLiteral("INSERT INTO StateID (Comp_ID, CompName, State, StateID, CompanyID) VALUES "
                      "('12-3456781', 'Acme Co', 'IL', 'IL-555', 1), ('98-7654321', 'Other', 'IL', 'XX-1', 9)"));
  PickUpper(QStringLiteral("111-11-1111"));
  ASSERT_EQ(m_->txtFedID->text(), "12-3456781");
  Type(m_->txtState[0], QStringLiteral("il"));
  EXPECT_EQ(m_->txtState[0]->text(), "IL");
  EXPECT_EQ(m_->txtStateID[0]->text(), "IL-555") << "the number of this payer's TIN";

  prompts_->message("Please enter a proper state.");
  m_->txtState[0]->clear();
  Type(m_->txtState[0], QStringLiteral("qq"));
  EXPECT_EQ(m_->txtState[0]->text(), "QQ") << "the code stays for the user to mend";
  EXPECT_TRUE(m_->txtState[0]->hasFocus());
  m_->txtState[0]->clear();
  Type(m_->txtState[0], QStringLiteral("il"));
}

TEST_F(MiscStateTest, HalfABox17IsNamedOnLeavingAndTheSecondLineWarns) {
  PickUpper(QStringLiteral("111-11-1111"));
  prompts_->message("Please enter State and Payer's State No. in Box 17.");
  Type(m_->txtStateID[0], QStringLiteral("77"));
  prompts_->message("It looks like you are about to enter tax data for a second state.  If you decide");
  Type(m_->txtStateInc[1], QStringLiteral("10"));
  EXPECT_EQ(m_->txtStateInc[1]->text(), "10.00");
}

}  // namespace
