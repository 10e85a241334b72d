#pragma once
// The program folder: every file the program reads or writes is found by
// appending a name to it.
#include <QString>

namespace VBConst {

// The program's folder, ending in "/".
QString AppPath();

}  // namespace VBConst
