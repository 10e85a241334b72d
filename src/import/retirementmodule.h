#pragma once
// The import row of the 1099-R.
#include "import/importmodule.h"

namespace imports::retirement {

ModuleDef F1099R();

}  // namespace imports::retirement
