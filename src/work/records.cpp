#include "work/records.h"

namespace work {

Records &records() {
  static Records r;
  return r;
}

}  // namespace work
