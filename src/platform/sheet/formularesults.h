#pragma once
// What a formula can give, judged from its steps alone: whether its last
// step proves the kind of its result (a number from arithmetic or a
// number function, a text from a join or a text function, a mark from a
// comparison), so that a stored result of that kind can be taken as the
// cell's value; a stored result of another kind, or one of a formula whose
// last step proves nothing (a reference, IF, a look-up), is worked out
// from the workbook's cells instead.
#include "platform/sheet/formulatree.h"

namespace sheet {

// What the formula's last step gives (Any where the tree was not read).
FormulaFunction::Gives LastStepGives(const FormulaTree &tree);

}  // namespace sheet
