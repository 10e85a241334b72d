/*
 * Flips a blink flag and counts timer ticks, stopping at 32767 instead of wrapping round.
 */
#include "payees/blink.h"

#include <limits>

namespace payees {

bool ToggleFlag(qint16 &flag) {
  if (flag == -1) {
    flag = 0;
    return true;
  }
  if (flag == 0) flag = -1;
  return false;
}

qint16 CountBlinkTick() {
  if (BlinkTicks < std::numeric_limits<qint16>::max()) ++BlinkTicks;
  return BlinkTicks;
}

}  // namespace payees
