#pragma once
// A formula read into its steps, as the .xlsx and .ods formats write it
// ("A1&B1", "of:=UPPER([.A1];[$Aux.B2])") or as a legacy .xls holds it
// (its BIFF8 or BIFF5 tokens). The steps are kept in the order they are
// worked out: every step's operands come before it, the last step is the
// formula's result, so a walk in order needs no recursion.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace sheet {

// A built-in function known here: its number in the .xls tokens, its name,
// how many arguments it takes, and what it gives.
struct FormulaFunction {
  enum Gives { Number, Text, Mark, Any };
  int id;
  const char *name;
  int fewest, most;  // most -1: as many as given
  Gives gives;
};

// A cell or a block of cells: the sheet by its name (the formula's own
// sheet when both are unset) or by its place in the workbook.
struct CellRange {
  QString sheetName;
  int sheetIndex = -1;
  int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
  // Which parts are written fixed ("$A$1"): the rest move with a shared
  // formula to the cell that takes it.
  enum : quint8 { FirstRowFixed = 1, FirstColFixed = 2, LastRowFixed = 4, LastColFixed = 8 };
  quint8 fixed = 0x0F;
  bool ownSheet() const { return sheetName.isEmpty() && sheetIndex < 0; }
  bool single() const { return firstRow == lastRow && firstCol == lastCol; }
};

struct FormulaStep {
  enum Kind {
    Number,   // a constant
    Text,     // a constant
    Mark,     // TRUE or FALSE (`number` 1 or 0)
    Error,    // an error constant ("#N/A" in `text`)
    Missing,  // a left-out argument
    Cells,    // a reference
    Operator, // `op`: the .xls token of the operator (0x03 + to 0x11, 0x12 to 0x14 signs and percent)
    Call,     // `function` (null: `text` names a function not known here)
    Unknown,  // a step not worked out here (a defined name, an array): `text` says which
  };
  Kind kind = Number;
  int op = 0;
  double number = 0;
  QString text;
  CellRange range;
  const FormulaFunction *function = nullptr;
  // A Call of a function named in a spelling the file's own spreadsheet
  // program does not know (a newer function without its "_xlfn." prefix):
  // the sheet shows #NAME? for it.
  bool unknownToWriter = false;
  // The operands: the steps args[first] .. args[first + count - 1].
  int first = 0, count = 0;
};

struct FormulaTree {
  std::vector<FormulaStep> steps;
  std::vector<int> args;
  // The formula could not be read to its end (a syntax not followed here);
  // nothing is said of it.
  bool read = false;
  // Why the formula fails in its sheet, where it does as written (too few
  // arguments to a function, longer than a formula can be): its
  // spreadsheet program shows an error for it.
  QString fault;
  // Why it is not worked out here though its sheet may show it (nested
  // deeper than is followed), or "".
  QString unworkable;
  // The step that gives the result (the last).
  const FormulaStep *last() const { return read && fault.isEmpty() && !steps.empty() ? &steps.back() : nullptr; }
  const FormulaStep &arg(const FormulaStep &s, int i) const { return steps[std::size_t(args[std::size_t(s.first + i)])]; }
  int argIndex(const FormulaStep &s, int i) const { return args[std::size_t(s.first + i)]; }
};

// The longest formula a spreadsheet program keeps in a cell (characters).
inline constexpr qsizetype kMaxFormulaLength = 8192;

// How a package spells its functions: an .xlsx writes the functions newer
// than its format with the prefix "_xlfn." (a bare "CONCAT" is a name its
// spreadsheet program does not know); an .ods names them its own way.
enum class FormulaSpelling { Ods, Xlsx };

// A formula as written in a package's XML.
FormulaTree ReadFormula(QStringView formula, FormulaSpelling spelling = FormulaSpelling::Ods);

// How a legacy workbook names what its tokens point at: the sheet of an
// entry of its EXTERNSHEET table (-1: none of this workbook), the name of
// a function given by its name (an add-in's or a newer one's, by an
// external name or by one of its own defined names), and the
// tokens of a shared formula by the cell they were given at.
struct XlsTokenNames {
  std::function<int(int entry)> sheetOf;
  std::function<QString(int entry, int name)> functionName;
  std::function<QString(int index)> definedName;  // a NAME record's, from 1
  std::function<QByteArray(int row, int col)> sharedTokens;
};

// A legacy .xls formula's tokens, of the cell at row, col (its relative
// references are read from there).
FormulaTree ReadFormula(QByteArrayView tokens, bool biff8, int row, int col, const XlsTokenNames &names = {});

// A shared formula's steps as the cell `rows` below and `cols` right of the
// one it was written at takes them.
FormulaTree Shifted(const FormulaTree &tree, int rows, int cols);

const FormulaFunction *FunctionByName(QStringView name);

// The text of an error by its code in a legacy workbook ("#DIV/0!").
QString XlsErrorName(quint8 code);

}  // namespace sheet
