#pragma once
// The import rows of the 1099-MISC, -SA, -OID, -PATR, -R, -S and -Q.
#include <vector>

#include "import/importmodule.h"

namespace imports::income {

std::vector<ModuleDef> Modules();

}  // namespace imports::income
