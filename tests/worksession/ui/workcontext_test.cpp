/*
 * Drives a WorkContext with no window and counts its signals through QSignalSpy. Each spy is
 * connected before the first change, so the counts run on through a test and every expected number
 * includes the signals of the steps before it. The order of steps therefore matters: a call added
 * in the middle can shift the later counts.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "worksession/ui/workcontext.h"
#include "workinhandaccess.h"

namespace {

TEST(WorkContextTest, SignalsOnlyRealChangesAndForgetsTheReturnOfAnotherPayerOrForm) {
  WorkContext context;
  QSignalSpy payer(&context, &WorkContext::payerChanged);
  QSignalSpy form(&context, &WorkContext::formChanged);
  QSignalSpy shown(&context, &WorkContext::currentReturnChanged);

  context.chooseForm("1099MISC");
  context.putPayerInWork(7, "Acme Supply - 12-3456789");
  // Set after the form and payer, because a change of either clears the current return.
  work::WorkInHandTestAccess::setCurrentReturn(context, {42, "2"});
  EXPECT_EQ(form.count(), 1);
  EXPECT_EQ(payer.count(), 1);
  EXPECT_EQ(payer.at(0).at(0).value<PayerId>(), 7);
  EXPECT_EQ(context.currentReturn(), (ReturnKey{42, "2"}));

  // The same values again, or only the payer's shown name: no new signal.
  context.chooseForm("1099MISC");
  // The payer number is still 7, so payerChanged stays at 1 although the text is replaced.
  context.putPayerInWork(7, "Acme Supply Co - 12-3456789");
  work::WorkInHandTestAccess::setCurrentReturn(context, {42, "2"});
  EXPECT_EQ(form.count(), 1);
  EXPECT_EQ(payer.count(), 1);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(context.payerText(), "Acme Supply Co - 12-3456789");

  // Another payer: the return shown belonged to the old one.
  context.putPayerInWork(8, "Birch Ltd - 98-7654321");
  EXPECT_EQ(payer.count(), 2);
  EXPECT_TRUE(context.currentReturn().isNull());
  // Clearing signals too: one for setting {42, "2"}, one for dropping it.
  EXPECT_EQ(shown.count(), 2);

  // The payer change left no return, so one is set again; otherwise the null check after
  // chooseForm would prove nothing.
  work::WorkInHandTestAccess::setCurrentReturn(context, {5, "1"});
  context.chooseForm("1098");
  EXPECT_TRUE(context.currentReturn().isNull());
  EXPECT_EQ(context.payer(), 8) << "another form keeps the payer";

  context.dropPayer();
  EXPECT_EQ(context.payer(), 0);
  EXPECT_TRUE(context.payerText().isEmpty());
}

// A transmittal's lists and their captions are set apart; each signals
// only when it changes, and the other part stays as it was.
TEST(WorkContextTest, TheListsAndTheirCaptionsSignalApart) {
  WorkContext context;
  QSignalSpy lists(&context, &WorkContext::listedChanged);
  QSignalSpy captions(&context, &WorkContext::listCaptionsChanged);

  context.listRecipients({"111-11-1111 :  Lee, Ann"}, {});
  context.captionLists("1 recipient", "0 recipients");
  context.listRecipients({"111-11-1111 :  Lee, Ann"}, {});
  EXPECT_EQ(lists.count(), 1);
  EXPECT_EQ(captions.count(), 1);
  EXPECT_EQ(context.listing().upper, QStringList{"111-11-1111 :  Lee, Ann"});
  EXPECT_EQ(context.listing().lowerCaption, "0 recipients");

  context.listRecipients({}, {"111-11-1111 :  Lee, Ann"});
  EXPECT_EQ(lists.count(), 2);
  EXPECT_EQ(captions.count(), 1) << "the captions stay until the screen counts again";
  EXPECT_EQ(context.listing().upperCaption, "1 recipient");

  context.forgetListing();
  // Both parts held something, so each signals once more: lists 2 to 3, captions 1 to 2.
  EXPECT_EQ(lists.count(), 3);
  EXPECT_EQ(captions.count(), 2);
  EXPECT_TRUE(context.listing().lower.isEmpty() && context.listing().upperCaption.isEmpty());
}

}  // namespace
