#pragma once
// The readers behind ReadSheet, one per kind of file; each hands rows to a
// RowFeeder, which pads them and fills the gaps between them.
#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

#include "platform/sheet/sheetreader.h"
#include "platform/ziparchive.h"

namespace sheet {

class FormulaBook;

// Hands the file's rows below `rows` to the sink in order, filling the gaps
// between them, each cut or padded to `columns` cells; nothing past the
// file's last row. A row that comes before or repeats one already handed
// stops the feed: the file is then refused (fault()), never read with rows
// lost.
class RowFeeder {
 public:
  // refused: told of each refused cell before its row (none: the first
  // refuses the file).
  RowFeeder(int rows, int columns, const RowSink &sink, const ColumnReading &reading = {},
            const RefusedSink &refused = {})
      : rows_(rows), columns_(columns), kept_(columns), sink_(sink), refused_(refused), reading_(reading) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const ColumnReading &reading() const { return reading_; }
  // The text of a number in column `col`: as `code` shows it (or as
  // `shown`, the text the workbook saved beside it, when there is one), or
  // as the column's reading asks. `value` is the number the cell holds, in
  // a workbook whose serials count from `dateShift` days after the 1900
  // system's day 0 (SerialShown): only a number shown as a date is moved
  // by it, a column read as numbers takes the cell's number as it stands.
  QString NumberText(int col, double value, const QString &code, double dateShift, const QString &shown = {}) const;
  // The number cell (no formula's) at row, column shows under `code`: in a
  // column of dates, one shown as no date is refused, naming it (NoDate).
  // Told before the row is.
  void NumberCell(int row, int col, double value, const QString &code);
  // Row `index` of the file.
  void Row(int index, QStringList cells);
  // The cell at row, column (0 based) holds a formula: what it shows is
  // settled once the workbook's cells are all read (Settle), and the rows
  // from its own on are held till then. `code`: the number format it shows
  // a number under.
  void Formula(int row, int col, const QString &code);
  bool HasFormulas() const { return !formulas_.empty(); }
  // A read of the sheet's first rows alone (ReadSheetTitles, or a few
  // records) with no formula to settle: once a cell past them is seen, the
  // rest of the sheet is not read (the read that follows reads it whole).
  bool DonePastLimit() const { return rows_ <= kTitleRowsSought && formulas_.empty(); }
  // Settles every formula cell as `book` shows it (the cells of `sheet`
  // being the rows read) and hands on the rows held; a formula that fails
  // in its sheet, or that cannot be worked out where its stored result
  // proves nothing, is a refused cell of its row.
  void Settle(FormulaBook &book, int sheet);
  // A cell of a row not yet handed on is refused (the rows come after
  // the cells of theirs refused); without a refused sink the file is.
  void Refused(RefusedCell cell);
  // The cell at row, column holds what the file cannot mean (`why`: "names
  // a shared text the workbook does not hold"): the file is refused with
  // the cell named.
  void Refuse(int row, int col, const QString &why);
  // Why the rows could not be handed on in order ("" when they were).
  const QString &fault() const { return fault_; }
  // Hands the rows on in the template's `columns` columns, each read from
  // the file's column `order` gives, and the refused cells in them; a
  // value in a column the file's first row leaves unnamed refuses its row
  // (RefusedCell::Unnamed, named as a text's line where `text`).
  // A feeder made wider than `order` reads (as wide as a title row may
  // name columns) keeps the columns it reads, and a value right of them
  // refuses its row (RefusedCell::Unnamed, naming its cell).
  // Below the title row (order.titleRow), a row that names the template's
  // columns again (two or more of `names`, as spelt there) is refused as one
  // (RefusedCell::TitleAgain): it is never read as a record.
  void Arrange(const ColumnOrder &order, int columns, bool text, const QList<QStringList> &names = {});

 private:
  bool arranged_ = false, text_ = false;
  int titleRow_ = 0;
  // The template's column names as it spells them, and the longest.
  QSet<QString> titles_;
  qsizetype longestTitle_ = 0;
  // How many of a row's cells name a template column.
  int Titled(const QStringList &cells) const;
  std::vector<int> from_, into_, unnamed_;
  QStringList arrangedRow_;  // the row handed on, in the template's order
  // The cells read of a row (columns_), and those it keeps: a feeder
  // arranged by a title row reads wider, that a value right of the
  // columns kept refuses its row (Arrange).
  int rows_, columns_, kept_;
  const RowSink &sink_;
  RefusedSink refused_;
  ColumnReading reading_;
  void Hand(int index, QStringList cells);
  // Tells the refused cells of row `index` (those of rows before it, never
  // handed on, are dropped) and hands the row on (its cells moved out where
  // the rows are arranged).
  void Send(int index, QStringList &cells);
  std::deque<RefusedCell> refusedCells_;  // in the order of their rows
  int next_ = 0;
  int last_ = -1;  // the last row the file gave
  QString fault_;
  // A formula cell to settle: its place and the format it shows a number
  // under (its place in codes_).
  struct PendingFormula {
    int row, col;
    quint32 code;
  };
  static constexpr quint32 kNullCell = 0x80000000;
  std::deque<PendingFormula> formulas_;
  std::vector<QString> codes_;
  QHash<QString, quint32> codeIndex_;
  // The rows held: their numbers, and their cells' texts one after another
  // in heldText_, each cell's end in heldEnds_ (columns_ of them a row;
  // kNullCell marks a cell that held no text at all, as told apart from
  // an empty one).
  // Deques grow without moving what they hold.
  std::deque<int> heldRows_;
  std::deque<quint32> heldEnds_;
  QString heldText_;
  // Appends a text to one of the pools; its start.
  static quint32 Keep(QString &pool, const QString &text);
};

// Whether a workbook's sheet name is the one asked for: letter case does
// not count, as the spreadsheet programs themselves keep it.
inline bool SheetNamed(QStringView name, QStringView wanted) {
  return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The refusal of a workbook whose reading ran out of the memory a reader
// is given, `cells` of it held for its formulas by then (0: before them).
QString OutOfReaderMemory(const QString &path, std::size_t cells);

// Keeps the count of the cells a formula book held as it goes, whether the
// reading ends or is stopped (declared after the book, it is told first).
class BookCount {
 public:
  BookCount(const FormulaBook &book, std::size_t &cells) : book_(book), cells_(cells) {}
  ~BookCount();
  BookCount(const BookCount &) = delete;
  BookCount &operator=(const BookCount &) = delete;

 private:
  const FormulaBook &book_;
  std::size_t &cells_;
};

// The zip packages, their parts inflated no further than `limits` allow.
ReadResult ReadXlsx(const QString &path, const QString &sheetName, RowFeeder &feeder, const PartLimits &limits = {});
ReadResult ReadOds(const QString &path, const QString &sheetName, RowFeeder &feeder, const PartLimits &limits = {});
ReadResult ReadXls(const QString &path, const QString &sheetName, RowFeeder &feeder);

}  // namespace sheet
