#pragma once
// The import row of the 1099-MISC.
#include "import/importmodule.h"

namespace imports::misc {

ModuleDef Module();

}  // namespace imports::misc
