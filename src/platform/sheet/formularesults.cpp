/*
 * Walks a formula's steps once, front to back, noting the kind of result each gives; the note on
 * the last step is the answer. One pass is enough because a step's operands stand before it in the
 * list, so their kinds are already in `gives` when IF looks them up.
 */
#include "platform/sheet/formularesults.h"

#include <vector>


namespace sheet {

FormulaFunction::Gives LastStepGives(const FormulaTree &tree) {
  if (!tree.last()) return FormulaFunction::Any;
  // What each step gives, in order: an operator's kind is its own; IF's is
  // its choices' where they agree.
  std::vector<FormulaFunction::Gives> gives(tree.steps.size(), FormulaFunction::Any);
  for (std::size_t i = 0; i < tree.steps.size(); ++i) {
    const FormulaStep &step = tree.steps[i];
    FormulaFunction::Gives &g = gives[i];
    switch (step.kind) {
      case FormulaStep::Number: g = FormulaFunction::Number; break;
      case FormulaStep::Text: g = FormulaFunction::Text; break;
      case FormulaStep::Mark: g = FormulaFunction::Mark; break;
      case FormulaStep::Operator:
        g = step.op == 0x08                     ? FormulaFunction::Text
            : step.op >= 0x09 && step.op <= 0x0E ? FormulaFunction::Mark
            : step.op >= 0x0F && step.op <= 0x11 ? FormulaFunction::Any
                                                 : FormulaFunction::Number;
        break;
      case FormulaStep::Call:
        if (!step.function) break;
        g = step.function->gives;
        // IF without its third argument gives FALSE when the test fails, hence Mark: IF(A1,"x")
        // sets Text against Mark and comes out as Any.
        if (step.function->id == 1 && step.count >= 2) {
          const FormulaFunction::Gives yes = gives[std::size_t(tree.argIndex(step, 1))];
          const FormulaFunction::Gives no =
              step.count > 2 ? gives[std::size_t(tree.argIndex(step, 2))] : FormulaFunction::Mark;
          g = yes == no ? yes : FormulaFunction::Any;
        }
        break;
      default: break;
    }
  }
  return gives.back();
}

}  // namespace sheet
