#pragma once
// The import rows of the 1098 and 1099 family built so far.
#include <vector>

#include "import/importmodule.h"

namespace imports::family {

std::vector<ModuleDef> Modules();

}  // namespace imports::family
