#pragma once
// The import rows of the savings-account forms 5498-SA and 5498-ESA.
#include <vector>

#include "import/importmodule.h"

namespace imports::savings {

std::vector<ModuleDef> Modules();

}  // namespace imports::savings
