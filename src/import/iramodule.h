#pragma once
// The import row of the 5498, IRA contribution information.
#include <vector>

#include "import/importmodule.h"

namespace imports::ira {

std::vector<ModuleDef> Modules();

}  // namespace imports::ira
