#include "import/heldimport.h"

namespace imports {

namespace {

// Eight blocks of a megabyte: a sheet of some eighty thousand W-2 rows
// stays in memory whole, and one of a hundred thousand writes one or two
// blocks to the file (each block written is read back by every walk of
// the post, six of them, through the cipher); past them the rows take no
// more room, whatever their number.
HeldRoom room{qsizetype(8) << 20, qsizetype(1) << 20};

int wholeStaging = 0;

}  // namespace

HeldRoom HeldRowsRoom() { return room; }

HeldRoomScope::HeldRoomScope(HeldRoom r) : before_(room) { room = r; }

HeldRoomScope::~HeldRoomScope() { room = before_; }

WholeStagingScope::WholeStagingScope() { ++wholeStaging; }

WholeStagingScope::~WholeStagingScope() { --wholeStaging; }

bool WholeStagingScope::Active() { return wholeStaging > 0; }

}  // namespace imports
