// .xlsx workbooks read as they come: the wanted sheet's part is inflated
// and parsed a piece at a time, each row turned into text and handed on
// when the next row begins, so of a long sheet only one row is held. The
// formats and the shared strings are read first, wherever the package
// keeps them.
#include <QStringList>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sheet/formulabook.h"
#include "platform/sheet/limits.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xlsxparts.h"
#include "platform/sheet/xmlscanner.h"

namespace sheet {

namespace {

// A whole number as written; false for anything else.
template <typename T>
bool Whole(QByteArrayView text, T &out) {
  const char *end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

// "B12" as row 11, column 1; false for a reference that is none.
bool CellAddress(QByteArrayView ref, int &row, int &col) {
  qsizetype i = 0;
  int c = 0;
  for (; i < ref.size() && c <= 16384; ++i) {
    const char letter = ref[i];
    if (letter >= 'A' && letter <= 'Z')
      c = c * 26 + (letter - 'A' + 1);
    else if (letter >= 'a' && letter <= 'z')
      c = c * 26 + (letter - 'a' + 1);
    else
      break;
  }
  int r = 0;
  if (!Whole(ref.sliced(i), r) || c == 0 || c > 16384 || r <= 0) return false;
  row = r - 1;
  col = c - 1;
  return true;
}

double Number(QByteArrayView text) {
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

size_t Index(QByteArrayView text) {
  size_t value = 0;
  return Whole(text, value) ? value : 0;
}

// The cells a merged cell covers (all of its range but its first), which
// the sheet shows empty. The sheet part lists its merged cells after its
// rows, so they are found first in the part's bytes as it inflates,
// without reading its XML: a <mergeCell ref="B2:C3"/> tag (with any
// prefix) at a time.
class MergedCells {
 public:
  void Read(ZipArchive &zip, const QString &part) {
    const std::unique_ptr<ZipEntryStream> stream = zip.Open(part, ZipArchive::Use::Streamed);
    QByteArray carry;
    for (QByteArray piece = stream->Next(); !piece.isEmpty(); piece = stream->Next()) {
      carry += piece;
      qsizetype done = 0;
      for (qsizetype at = carry.indexOf("mergeCell ", 0); at >= 0; at = carry.indexOf("mergeCell ", at + 1)) {
        const qsizetype end = carry.indexOf('>', at);
        if (end < 0) break;
        Take(QByteArrayView(carry).sliced(at, end - at));
        done = end;
      }
      // A tag cut by the piece's end is read with the next piece; the rest
      // is kept no longer than a tag can be.
      const qsizetype open = carry.lastIndexOf('<');
      carry = open >= done && carry.size() - open < 1024 ? carry.mid(open) : QByteArray();
    }
  }
  bool Covers(int row, int col) const {
    for (const Range &m : ranges_)
      if (row >= m.firstRow && row <= m.lastRow && col >= m.firstCol && col <= m.lastCol)
        return row != m.firstRow || col != m.firstCol;
    return false;
  }
  bool empty() const { return ranges_.empty(); }

 private:
  struct Range {
    int firstRow, firstCol, lastRow, lastCol;
  };
  void Take(QByteArrayView tag) {
    const qsizetype at = tag.indexOf("ref=\"");
    if (at < 0) return;
    const QByteArrayView ref = tag.sliced(at + 5);
    const qsizetype end = ref.indexOf('"');
    const qsizetype colon = ref.indexOf(':');
    if (end < 0 || colon < 0 || colon > end) return;
    Range r;
    if (CellAddress(ref.first(colon), r.firstRow, r.firstCol) &&
        CellAddress(ref.sliced(colon + 1, end - colon - 1), r.lastRow, r.lastCol) && r.firstRow <= r.lastRow &&
        r.firstCol <= r.lastCol && ranges_.size() < 100000)
      ranges_.push_back(r);
  }
  std::vector<Range> ranges_;
};

struct ColumnFormat {
  int first, last;
  size_t xf;
};

// A formula's text is kept up to one character longer than a formula can
// be, so that a longer one is refused for its length.
constexpr qsizetype kMaxFormulaBytes = 4 * (kMaxFormulaLength + 1);

class SheetPart {
 public:
  SheetPart(RowFeeder &feeder, const SharedStrings &strings, const CellFormats &formats, bool date1904,
            const MergedCells &merged)
      : feeder_(feeder), strings_(strings), formats_(formats), merged_(merged), date1904_(date1904) {}
  // Every cell of the sheet put in the book as sheet `sheet`, for the
  // formulas of the sheet read to refer to; nothing is fed.
  void Collect(FormulaBook &book, int sheet) {
    book_ = &book;
    sheet_ = sheet;
  }

  void Read(XmlScanner &part) {
    for (auto token = part.Next(); token != XmlScanner::Done; token = part.Next()) {
      if (token == XmlScanner::Text) {
        if ((inValue_ || inText_) && value_.size() <= kMaxCellBytes) {
          part.AppendText(value_);
          CapCellBytes(value_, 0);
        } else if (inFormula_ && formulaText_.size() <= kMaxFormulaBytes) {
          part.AppendText(formulaText_);
          if (formulaText_.size() > kMaxFormulaBytes) formulaText_.truncate(kMaxFormulaBytes);
        }
      } else if (token == XmlScanner::Start) {
        Start(part);
      } else {
        End(part.Name());
        if (pastLimit_ && !book_ && feeder_.DonePastLimit()) break;
      }
    }
    HandOn();
    // The sheet goes on past the rows wanted: its empty rows up to there count.
    if (pastLimit_) feeder_.Row(feeder_.rows(), {});
  }

 private:
  enum class Kind { Number, Shared, Bool, Formula, Inline, Error, Other };

  static Kind KindOf(QByteArrayView t) {
    if (t.isEmpty() || t == "n") return Kind::Number;
    if (t == "s") return Kind::Shared;
    if (t == "b") return Kind::Bool;
    if (t == "str") return Kind::Formula;
    if (t == "inlineStr") return Kind::Inline;
    if (t == "e") return Kind::Error;
    return Kind::Other;
  }

  [[noreturn]] static void Damaged(const char *why) { throw ZipError(std::string("the sheet is damaged: ") + why); }

  void Start(const XmlScanner &x) {
    const QByteArrayView name = x.Name();
    if (name == "c") {
      int row = row_, col = col_ + 1;
      const QByteArrayView ref = x.Attribute("r");
      if (!ref.isEmpty()) {
        if (!CellAddress(ref, row, col)) Damaged("a cell has no valid reference");
        if (row != row_) Damaged("a cell lies outside its row");
      }
      col_ = col;
      kind_ = KindOf(x.Attribute("t"));
      xf_ = Index(x.Attribute("s"));
      formula_ = valueGiven_ = false;
      value_.truncate(0);  // keeps its room for the next value
      formulaText_.truncate(0);
    } else if (name == "v") {
      inValue_ = valueGiven_ = true;
      value_.truncate(0);
    } else if (name == "f") {
      formula_ = inFormula_ = true;
      sharedFormula_ = x.Attribute("t") == "shared";
      sharedIndex_ = Index(x.Attribute("si"));
    } else if (name == "is") {
      inString_ = true;
    } else if (name == "t") {
      inText_ = inString_ && !inPhonetic_;
    } else if (name == "rPh") {
      inPhonetic_ = true;
    } else if (name == "row") {
      // A row without its number follows the one before it.
      int row = row_ + 1;
      const QByteArrayView number = x.Attribute("r");
      if (!number.isEmpty()) {
        if (!Whole(number, row) || row <= 0) Damaged("a row has no valid number");
        --row;
      }
      // Every row element is handed on by itself, so a repeated number
      // reaches the feeder (which refuses it) rather than merging rows.
      HandOn();
      row_ = row;
      col_ = -1;
      const QByteArrayView custom = x.Attribute("customFormat");
      rowXf_ = custom == "1" || custom == "true" ? Index(x.Attribute("s")) : 0;
    } else if (name == "col") {
      int first = 0, last = 0;
      Whole(x.Attribute("min"), first);
      Whole(x.Attribute("max"), last);
      const size_t xf = Index(x.Attribute("style"));
      if (first > 0 && first <= last && xf) columnFormats_.push_back({first - 1, last - 1, xf});
    }
  }

  void End(QByteArrayView name) {
    if (name == "c")
      EndCell();
    else if (name == "v")
      inValue_ = false;
    else if (name == "f")
      inFormula_ = false;
    else if (name == "t")
      inText_ = false;
    else if (name == "is")
      inString_ = false;
    else if (name == "rPh")
      inPhonetic_ = false;
  }

  // The format a number in the cell shows under: its own, else its row's,
  // else its column's.
  QString CodeOf(int col) const {
    size_t xf = xf_ ? xf_ : rowXf_;
    for (auto it = columnFormats_.crbegin(); !xf && it != columnFormats_.crend(); ++it)
      if (col >= it->first && col <= it->last) xf = it->xf;
    return formats_.CodeOf(xf);
  }

  // A cell with a value, a formula or a format of its own belongs to the
  // sheet, even when it shows nothing. A formula cell shows its stored
  // result till the formulas are settled.
  void EndCell() {
    if (book_) return PutInBook();
    bool kept = formula_ || xf_ != 0;
    QString text;
    const bool hasValue = !value_.isEmpty();
    // A shared text the workbook does not hold refuses it: the cell is
    // named, never read as another text or as nothing.
    bool unknownString = false;
    std::optional<double> number;  // a number cell's, a stored formula result's aside
    switch (kind_) {
      case Kind::Number:
        if (hasValue) {
          const QString code = CodeOf(col_);
          const double value = Number(value_);
          text = feeder_.NumberText(col_, value, code, date1904_ ? k1904Days : 0);
          if (!formula_) number = value;
        }
        break;
      case Kind::Shared:
        if (hasValue) {
          qsizetype index = -1;
          unknownString = !Whole(value_, index) || index < 0 || index >= strings_.size();
          if (!unknownString) text = strings_.At(index);
        }
        break;
      case Kind::Bool:
        if (hasValue) text = Number(value_) != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
      case Kind::Formula:
        // A text outside a formula is none the sheet shows.
        if (formula_) text = XlsxText(value_);
        break;
      case Kind::Inline:
        text = XlsxText(value_);
        kept = true;
        break;
      case Kind::Error:
        text = XlsxText(value_);  // as the sheet shows it: "#DIV/0!"
        break;
      case Kind::Other: break;
    }
    const bool plainValue = kind_ == Kind::Number || kind_ == Kind::Shared || kind_ == Kind::Bool || kind_ == Kind::Error;
    kept = kept || (hasValue && plainValue);
    value_.truncate(0);
    inValue_ = inText_ = inString_ = inPhonetic_ = inFormula_ = false;
    if (!kept || row_ < 0) return;
    if (row_ >= feeder_.rows()) {
      pastLimit_ = true;
      return;
    }
    if (col_ >= feeder_.columns()) return;
    // A cell under a merged cell shows nothing, whatever it holds.
    if (!merged_.empty() && merged_.Covers(row_, col_)) return;
    if (formula_) feeder_.Formula(row_, col_, CodeOf(col_));
    if (number) feeder_.NumberCell(row_, col_, *number, CodeOf(col_));
    if (unknownString) feeder_.Refuse(row_, col_, QStringLiteral("names a shared text the workbook does not hold"));
    rowKept_ = true;
    if (cells_.size() <= col_) cells_.resize(col_ + 1);
    cells_[col_] = text;
  }

  // The cell as the book holds it: its value, or its formula with the
  // result stored beside it (none where the file holds none).
  void PutInBook() {
    const bool hasValue = !value_.isEmpty();
    std::optional<CellValue> value;
    switch (kind_) {
      case Kind::Number:
        if (hasValue) value = CellValue::Of(Number(value_));
        break;
      case Kind::Shared: {
        qsizetype index = -1;
        if (hasValue && Whole(value_, index) && index >= 0 && index < strings_.size()) value = CellValue::Of(strings_.At(index));
        break;
      }
      case Kind::Bool:
        if (hasValue) value = CellValue::MarkOf(Number(value_) != 0);
        break;
      case Kind::Formula:
        if (valueGiven_) value = CellValue::Of(XlsxText(value_));
        break;
      case Kind::Inline: value = CellValue::Of(XlsxText(value_)); break;
      case Kind::Error:
        if (hasValue) value = CellValue::ErrorOf(XlsxText(value_));
        break;
      case Kind::Other: break;
    }
    value_.truncate(0);
    inValue_ = inText_ = inString_ = inPhonetic_ = inFormula_ = false;
    if (row_ < 0 || col_ < 0) return;
    if (!formula_) {
      if (value) book_->Put(sheet_, row_, col_, *value);
      return;
    }
    // A shared formula is written once, at its first cell; the cells after
    // it take it moved to their place.
    // Each is kept as its text and read when it is worked out.
    if (sharedFormula_ && formulaText_.isEmpty()) {
      const auto it = shared_.find(sharedIndex_);
      if (it != shared_.end()) book_->PutSharedFormula(sheet_, row_, col_, it->second, value);
      else book_->PutFormula(sheet_, row_, col_, FormulaTree{}, value);
    } else if (sharedFormula_) {
      const int shared = book_->ShareFormula(XlsxText(formulaText_), FormulaSpelling::Xlsx, row_, col_);
      shared_[sharedIndex_] = shared;
      book_->PutSharedFormula(sheet_, row_, col_, shared, value);
    } else {
      book_->PutFormulaText(sheet_, row_, col_, XlsxText(formulaText_), FormulaSpelling::Xlsx, value);
    }
  }

  // The row read so far, when it holds a cell of the sheet.
  void HandOn() {
    if (rowKept_) feeder_.Row(row_, cells_);
    rowKept_ = false;
    cells_.clear();
  }

  RowFeeder &feeder_;
  const SharedStrings &strings_;
  const CellFormats &formats_;
  const MergedCells &merged_;
  std::vector<ColumnFormat> columnFormats_;
  QStringList cells_;
  QByteArray value_, formulaText_;
  const bool date1904_;
  int row_ = -1, col_ = -1;
  size_t xf_ = 0, rowXf_ = 0;
  Kind kind_ = Kind::Number;
  bool formula_ = false, inFormula_ = false, valueGiven_ = false;
  bool inValue_ = false, inString_ = false, inText_ = false, inPhonetic_ = false;
  bool rowKept_ = false, pastLimit_ = false;
  // Collecting the cells for the formulas.
  FormulaBook *book_ = nullptr;
  int sheet_ = -1;
  bool sharedFormula_ = false;
  size_t sharedIndex_ = 0;
  std::map<size_t, int> shared_;  // the book's number of each shared formula
};

}  // namespace

ReadResult ReadXlsx(const QString &path, const QString &sheetName, RowFeeder &feeder, const PartLimits &limits) {
  std::size_t cellsHeld = 0;
  try {
    ZipArchive zip(path, limits);
    const XlsxParts parts = FindXlsxParts(zip, sheetName);
    if (parts.sheet.isEmpty())
      return {ReadStatus::NoSheet, QStringLiteral("The workbook has no sheet named %1.").arg(sheetName)};
    const CellFormats formats = ReadXlsxFormats(zip, parts.styles);
    SharedStrings strings;
    strings.Read(zip, parts.sharedStrings);
    MergedCells merged;
    // A first row read alone for its titles is read without the merges (a
    // second pass over the sheet): writers keep no text under a merge.
    if (feeder.rows() > 1) merged.Read(zip, parts.sheet);
    {
      XmlScanner part(zip, parts.sheet, ZipArchive::Use::Streamed);
      SheetPart(feeder, strings, formats, parts.date1904, merged).Read(part);
    }
    if (feeder.HasFormulas() && feeder.fault().isEmpty()) {
      // The formulas are settled over every sheet's cells.
      FormulaBook book;
      const BookCount count(book, cellsHeld);
      if (parts.recalculateOnLoad) book.StoredResultsStale();
      if (parts.date1904) book.CountDatesFrom(k1904Days);
      const MergedCells none;
      int wanted = -1;
      for (const auto &[name, sheetPart] : parts.sheets) {
        const int index = book.AddSheet(name);
        if (sheetPart == parts.sheet && wanted < 0) wanted = index;
        XmlScanner part(zip, sheetPart, ZipArchive::Use::Streamed);
        SheetPart collect(feeder, strings, formats, parts.date1904, none);
        collect.Collect(book, index);
        collect.Read(part);
      }
      feeder.Settle(book, wanted);
    }
  } catch (const std::bad_alloc &) {
    return {ReadStatus::CannotOpen, OutOfReaderMemory(path, cellsHeld)};
  } catch (const std::exception &e) {
    return {ReadStatus::CannotOpen,
            QStringLiteral("The workbook %1 could not be read (%2).").arg(path, QString::fromUtf8(e.what()))};
  }
  return {};
}

}  // namespace sheet
