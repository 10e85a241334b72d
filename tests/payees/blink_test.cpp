/*
 * Flips the blink flag between -1 and 0, leaves a 5 alone and holds the tick counter at 32767.
 */
#include <gtest/gtest.h>

#include "payees/blink.h"

using namespace payees;

namespace {

TEST(BlinkPhase, ToggleFlagAnswersThePhaseAndFlipsIt) {
  qint16 flag = -1;
  EXPECT_TRUE(ToggleFlag(flag));
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(ToggleFlag(flag));
  EXPECT_EQ(flag, -1);
  qint16 odd = 5;
  EXPECT_FALSE(ToggleFlag(odd));
  EXPECT_EQ(odd, 5);
  BlinkTicks = 32766;
  EXPECT_EQ(CountBlinkTick(), 32767);
  EXPECT_EQ(CountBlinkTick(), 32767) << "the counter stops at its largest value";
  // BlinkTicks outlives the test, so it is set to zero.
  BlinkTicks = 0;
}

}  // namespace
