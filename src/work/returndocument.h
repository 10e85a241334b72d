#pragma once
// The return an entry screen shows, by its keys: the payer whose return it
// is, the payee it is for and its number among the payee's returns. The
// screen's boxes hold the return's values; its keys are held here, typed,
// so that where a save writes never depends on the text of a box.
#include "data/keys.h"

namespace work {

struct ReturnDocument {
  // Zero while no payer is shown.
  PayerId payer = 0;
  // persId zero: no payee shown (or a new payee not yet stored); an empty
  // idClient: a return not yet stored, or a type that numbers none.
  ReturnKey key;

  // No payee and no return: the payer stays.
  void forgetPayee() { key = {}; }
  void clear() { *this = {}; }
};

}  // namespace work
