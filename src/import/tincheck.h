#pragma once
// The TIN rules of the imports; the error text of the first rule a TIN
// breaks, empty when it passes.
#include <QString>

#include "import/importmodule.h"

namespace imports {

QString TinError(const QString &tin, TinForm form, const QString &noun);

}  // namespace imports
