#pragma once
// The cells of every sheet of a workbook, as held, and the value each
// formula cell shows: its stored result where its last step proves it and
// it is not the default a writer that works nothing out leaves (0),
// else worked out from the cells it refers to (within and across sheets,
// through IF, IFERROR, INDEX, VLOOKUP, T, N, VALUE and the text and number
// functions known here). A formula that fails in its sheet (as written, by
// referring to its own result, by an error it gives) or that cannot be
// worked out here says why. Bounded whatever the workbook: a text never
// grows past what a cell holds, the steps taken and the depth reached have
// their limits.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sheet/formulatree.h"

namespace sheet {

struct CellValue {
  enum Kind { Empty, Number, Text, Mark, Error };
  Kind kind = Empty;
  double number = 0;  // a number, or a mark's 1 or 0
  QString text;       // a text, or an error's "#VALUE!"
  // Why an error came about, where it is known ("REPT's count is below 0").
  QString why;
  static CellValue Of(double n) { return {Number, n, {}, {}}; }
  static CellValue Of(const QString &t) { return {Text, 0, t, {}}; }
  static CellValue MarkOf(bool set) { return {Mark, set ? 1.0 : 0.0, {}, {}}; }
  static CellValue ErrorOf(const QString &code, const QString &why = {}) { return {Error, 0, code, why}; }
};

// The longest text a cell holds (characters).
inline constexpr qsizetype kMaxCellText = 32767;

// The cells a workbook may hold for its formulas to be worked out.
inline constexpr std::size_t kMaxBookCells = 3'000'000;

// A constant formula's result (one that refers to no cell and is worked
// out here), else none.
std::optional<CellValue> WorkOutConstant(const FormulaTree &tree);

class FormulaBook {
 public:
  FormulaBook();
  ~FormulaBook();
  FormulaBook(const FormulaBook &) = delete;
  FormulaBook &operator=(const FormulaBook &) = delete;

  // A sheet, in the workbook's order; its index.
  int AddSheet(const QString &name);
  // The first sheet of that name (letter case aside), or -1.
  int SheetIndex(const QString &name) const;
  // A cell of a sheet; false once the book holds kMaxBookCells.
  bool Put(int sheet, int row, int col, CellValue value);
  // A formula cell, with the result its file holds (none: no result).
  bool PutFormula(int sheet, int row, int col, FormulaTree tree, std::optional<CellValue> stored);
  // The same by its text as the file writes it, read into its steps only
  // when it is worked out.
  bool PutFormulaText(int sheet, int row, int col, QStringView text, FormulaSpelling spelling,
                      std::optional<CellValue> stored);
  // The text of a formula the file writes once for a block of cells, at
  // the cell of row, col; its number for PutSharedFormula.
  int ShareFormula(QStringView text, FormulaSpelling spelling, int row, int col);
  // A cell of the block: the shared formula moved to its place.
  bool PutSharedFormula(int sheet, int row, int col, int shared, std::optional<CellValue> stored);
  // The workbook asks to be worked out again on loading: no stored result
  // stands, every formula is worked out or said why not.
  void StoredResultsStale();
  // The workbook's serials count days from a day `days` after the one the
  // 1900 date system counts from (k1904Days for the 1904 system; an .ods
  // names its own null date): DATE gives, and YEAR, MONTH, DAY and TEXT
  // under a date format read, a serial in that count.
  void CountDatesFrom(double days);
  // Those days: what a worked-out serial gains to show as its date (0 in
  // the 1900 system).
  double DateShift() const;
  // Whether the book took fewer cells than it was given.
  bool full() const;
  // The cells it holds.
  std::size_t cells() const;

  struct Shown {
    enum State {
      Stored,   // the stored result stands
      Worked,   // `value` is worked out
      Fails,    // the formula fails in its sheet: `why` (`value` the error it gives, where it gives one)
      Unknown,  // it cannot be worked out here: `why`
    };
    State state = Stored;
    CellValue value;
    QString why;
  };
  // What the formula cell at row, col of a sheet shows (read every cell
  // first).
  Shown Show(int sheet, int row, int col);

 private:
  class Impl;
  std::unique_ptr<Impl> d_;
};

// For tests: a book's memory runs out as it takes its cell `at` (0: never),
// as a reader's does on a workbook past its room.
void RunOutOfMemoryAtCellForTesting(std::size_t at);

// "B12" for row 11, column 1.
QString CellName(int row, int col);

}  // namespace sheet
