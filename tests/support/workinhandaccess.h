#pragma once
// A test's door to the work in hand: a return put in work with no screen
// to show it. The program's windows ask the work session by command.
#include "work/workinhand.h"
#include "support/workinhandaccess.h"

namespace work {

struct WorkInHandTestAccess {
  static void setCurrentReturn(WorkInHand &work, const ReturnKey &key) { work::WorkInHandTestAccess::setCurrentReturn(work, key); }
};

}  // namespace work
