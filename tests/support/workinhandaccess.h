#pragma once
// A test's door to the work in hand: a return put in work with no screen
// to show it. The program's windows ask the work session by command.
#include "work/workinhand.h"
#include "workinhandaccess.h"

namespace work {

struct WorkInHandTestAccess {
  static void setCurrentReturn(WorkInHand &hand, const ReturnKey &key) { hand.setCurrentReturn(key); }
};

}  // namespace work
