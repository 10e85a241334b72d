#pragma once
// What a formula can give, judged from its expression alone, so that a
// stored result it cannot have worked out is never read as the cell's
// value. A writer that works out no results (it leaves the spreadsheet
// program to do so when the workbook is opened) stores an empty text or a
// 0 in their place: a formula that can only give a number, or a text that
// is not empty, cannot have worked out to an empty text, and one whose
// last step joins texts or is a text function cannot have worked out to a
// number. Where the formula holds only constants and the text functions
// known here, its result is worked out here instead.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace sheet {

struct FormulaShape {
  // The expression was read to its end (a step not known here: false, and
  // nothing else is said).
  bool known = false;
  // Its last step gives a text, never a number.
  bool text = false;
  // It cannot give an empty text (a number, a mark, or a text that holds a
  // character).
  bool neverEmpty = false;
  // Its text result, worked out: it holds only constants and text steps.
  std::optional<QString> value;
};

// A formula as the .xlsx and .ods formats write it ("A1&B1", "=\"ABC\"",
// "of:=100+23.45", "of:=UPPER(\"a\";[.A1])").
FormulaShape JudgeFormula(QStringView formula);

// A legacy .xls formula's parsed expression (its tokens, BIFF8 or BIFF5).
FormulaShape JudgeFormula(QByteArrayView tokens, bool biff8);

// Whether the formula cannot give an empty text.
inline bool NeverEmptyText(QStringView formula) { return JudgeFormula(formula).neverEmpty; }
inline bool NeverEmptyText(QByteArrayView tokens, bool biff8) { return JudgeFormula(tokens, biff8).neverEmpty; }

}  // namespace sheet
