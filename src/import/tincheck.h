#pragma once
// The TIN rules of the imports; the error text of the first rule a TIN
// breaks, empty when it passes.
#include <QString>

#include "import/importmodule.h"

namespace imports {

QString TinError(const QString &tin, TinForm form, const QString &noun);

// The module's TIN rules, in its nouns. A TIN of the EIN form where the
// type's own save rules take an SSN only passes them: those rules refuse
// it in the screen's words.
QString TinError(const ModuleDef &m, const QString &tin);

}  // namespace imports
