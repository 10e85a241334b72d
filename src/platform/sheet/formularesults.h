#pragma once
// What a formula can give, judged from its steps alone: whether its last
// step proves the kind of its result (a number from arithmetic or a
// number function, a text from a join or a text function, a mark from a
// comparison), so that a stored result of that kind can be taken as the
// cell's value; a stored result of another kind, or one of a formula whose
// last step proves nothing (a reference, IF, a look-up), is worked out
// from the workbook's cells instead.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "platform/sheet/formulatree.h"

namespace sheet {

struct FormulaShape {
  // The formula was read to its end, and fails in no way its steps show.
  bool known = false;
  // What its last step gives (Any: it proves nothing).
  FormulaFunction::Gives gives = FormulaFunction::Any;
  // Its result, worked out where it holds only constants.
  std::optional<QString> value;
};

// What the formula's last step gives (Any where the tree was not read).
FormulaFunction::Gives LastStepGives(const FormulaTree &tree);

FormulaShape JudgeFormula(const FormulaTree &tree);
// A formula as the .xlsx and .ods formats write it ("A1&B1", "=\"ABC\"",
// "of:=100+23.45", "of:=UPPER(\"a\";[.A1])").
FormulaShape JudgeFormula(QStringView formula);
// A legacy .xls formula's parsed expression (its tokens, BIFF8 or BIFF5).
FormulaShape JudgeFormula(QByteArrayView tokens, bool biff8);

}  // namespace sheet
