#include "import/heldimport.h"

namespace imports {

namespace {

// A few blocks of a megabyte: a sheet of some thirty thousand W-2 rows
// stays in memory whole; past it the rows take no more room, whatever
// their number.
HeldRoom room{qsizetype(4) << 20, qsizetype(1) << 20};

}  // namespace

HeldRoom HeldRowsRoom() { return room; }

HeldRoomScope::HeldRoomScope(HeldRoom r) : before_(room) { room = r; }

HeldRoomScope::~HeldRoomScope() { room = before_; }

}  // namespace imports
