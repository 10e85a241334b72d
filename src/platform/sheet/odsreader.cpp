// .ods workbooks read as they come: content.xml is inflated and parsed a
// piece at a time and each row handed on when it ends, so of a long sheet
// only one row is held. A number cell (float, currency, percentage, date,
// time) is shown as the program that wrote it shows it: the text it saved
// beside the value, or, where it saved none, the value under the cell's
// data style; the columns read as numbers take the value itself.
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <optional>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/sheet/formulabook.h"
#include "platform/sheet/limits.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/odsstyles.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/xmlscanner.h"

namespace sheet {

namespace {

QString Q(const QByteArray &utf8) { return QString::fromUtf8(utf8); }

double Number(QByteArrayView text) {
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() ? value : 0;
}

// A repeat count; at least 1.
qint64 Repeats(const XmlScanner &x, QByteArrayView name) {
  const QByteArrayView text = x.Attribute(name);
  qint64 n = 1;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && n >= 1 ? n : 1;
}

// "PT10H30M00S" as a fraction of a day (more than one for a longer time).
double Duration(QByteArrayView text) {
  double days = 0;
  const bool negative = text.startsWith('-');
  if (negative) text = text.sliced(1);
  if (!text.startsWith('P')) return 0;
  bool time = false;
  qsizetype from = 1;
  for (qsizetype i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'T') {
      time = true;
      from = i + 1;
    } else if ((c >= 'A' && c <= 'Z')) {
      const double v = Number(text.sliced(from, i - from));
      if (c == 'D') days += v;
      else if (c == 'H' && time) days += v / 24;
      else if (c == 'M' && time) days += v / 1440;
      else if (c == 'S' && time) days += v / 86400;
      from = i + 1;
    }
  }
  return negative ? -days : days;
}

// The day the 1900 date system counts from, as a date system's serial 0.
const QDate kDay0(1899, 12, 30);

// "2016-04-01" or "2016-04-01T10:30:00" as days from `day0`.
// A day as a writer spells it: 1904-01-01, 1904-1-1, either with a time
// after a T. `rest`, where given, is told where the day's text ends.
QDate DayOf(const QString &text, qsizetype *rest = nullptr) {
  static const QRegularExpression day(QStringLiteral("^\\s*(-?\\d{4,})-(\\d{1,2})-(\\d{1,2})(?=$|T|\\s)"));
  const QRegularExpressionMatch m = day.match(text);
  if (!m.hasMatch()) return {};
  if (rest) *rest = m.capturedEnd();
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool DateSerial(const QString &text, const QDate &day0, double &serial) {
  qsizetype rest = 0;
  const QDate date = DayOf(text, &rest);
  if (!date.isValid()) return false;
  serial = double(date.toJulianDay() - day0.toJulianDay());
  if (rest + 1 < text.size() && text[rest] == u'T') {
    const QTime t = QTime::fromString(text.mid(rest + 1, 8), Qt::ISODate);
    if (t.isValid()) serial += t.msecsSinceStartOfDay() / 86400000.0;
  }
  return true;
}

class Content {
 public:
  Content(RowFeeder &feeder, const OdsStyles &styles, const QString &sheetName)
      : feeder_(feeder), styles_(styles), sheetName_(sheetName) {}

  bool found() const { return found_; }
  // The days the workbook's serials count from after the 1900 system's
  // day 0 (its null date; none: that day).
  double DateShift() const { return double(kDay0.daysTo(nullDate_)); }
  // Every table's cells put in the book, for the formulas of the sheet
  // read to refer to; nothing is fed.
  void Collect(FormulaBook &book) { book_ = &book; }

  void Read(XmlScanner &x) {
    for (auto token = x.Next(); token != XmlScanner::Done; token = x.Next()) {
      if (token == XmlScanner::Text) {
        if (inCell_ && paragraph_ > 0 && skip_ == 0 && text_.size() <= kMaxCellBytes) {
          x.AppendText(text_);
          CapCellBytes(text_, 0);
        }
      } else if (token == XmlScanner::Start) {
        Start(x);
      } else {
        End(x.Name());
        if (pastLimit_ && !book_ && feeder_.DonePastLimit()) break;
      }
    }
    // The sheet goes on past the rows wanted: its empty rows up to there count.
    if (pastLimit_) feeder_.Row(feeder_.rows(), {});
  }

 private:
  enum class Type { None, Number, Date, Time, Bool, String };

  void Start(const XmlScanner &x) {
    const QByteArrayView n = x.Name();
    // The workbook's settings, before its tables: the day its serials
    // count from.
    if (n == "null-date" && tables_ == 0) {
      const QDate day = DayOf(Q(x.AttributeText("table:date-value")));
      if (day.isValid()) nullDate_ = day;
      return;
    }
    if (n == "table") {
      ++tables_;
      if (tables_ == 1 && book_) {
        wanted_ = true;
        sheet_ = book_->AddSheet(Q(x.AttributeText("table:name")));
        row_ = 0;
      } else if (tables_ == 1 && !found_ && SheetNamed(Q(x.AttributeText("table:name")), sheetName_)) {
        found_ = wanted_ = true;
      }
      return;
    }
    if (!wanted_ || tables_ != 1) return;
    if (inCell_) {
      if (skip_ > 0 || n == "annotation" || n == "frame" || n == "custom-shape") {
        ++skip_;
      } else if (n == "p" || n == "h") {
        if (paragraph_ == 0 && paragraphs_++ > 0) text_ += '\n';
        ++paragraph_;
      } else if (paragraph_ > 0 && n == "s") {
        text_ += QByteArray(int(std::min<qint64>(Repeats(x, "text:c"), kMaxCellBytes)), ' ');
        CapCellBytes(text_, 0);
      } else if (paragraph_ > 0 && n == "tab") {
        text_ += '\t';
      } else if (paragraph_ > 0 && n == "line-break") {
        text_ += '\n';
      }
      return;
    }
    if (n == "table-column") {
      const qint64 repeat = Repeats(x, "table:number-columns-repeated");
      const QString style = Q(x.AttributeText("table:default-cell-style-name"));
      for (qint64 i = 0; i < repeat && columnStyles_.size() < feeder_.columns() && !book_; ++i) columnStyles_ << style;
    } else if (n == "table-row") {
      rowRepeat_ = Repeats(x, "table:number-rows-repeated");
      rowStyle_ = Q(x.AttributeText("table:default-cell-style-name"));
      col_ = 0;
      cells_.clear();
      rowFormulas_.clear();
    rowNumbers_.clear();
      rowBook_.clear();
      rowKept_ = false;
    } else if (n == "table-cell" || n == "covered-table-cell") {
      inCell_ = true;
      covered_ = n == "covered-table-cell";
      cellRepeat_ = Repeats(x, "table:number-columns-repeated");
      StartValue(x);
    }
  }

  void StartValue(const XmlScanner &x) {
    text_.truncate(0);
    paragraph_ = paragraphs_ = skip_ = 0;
    cellStyle_ = Q(x.AttributeText("table:style-name"));
    const QByteArrayView type = x.Attribute("office:value-type");
    value_ = 0;
    stringValue_.clear();
    hasStringValue_ = false;
    formula_ = !x.Attribute("table:formula").isEmpty();
    formulaText_ = formula_ ? x.AttributeText("table:formula") : QByteArray();
    valueGiven_ = true;
    if (type == "float" || type == "currency" || type == "percentage") {
      type_ = Type::Number;
      valueGiven_ = !x.Attribute("office:value").isEmpty();
      value_ = Number(x.Attribute("office:value"));
    } else if (type == "date") {
      type_ = DateSerial(Q(x.AttributeText("office:date-value")), nullDate_, value_) ? Type::Date : Type::String;
    } else if (type == "time") {
      type_ = Type::Time;
      valueGiven_ = !x.Attribute("office:time-value").isEmpty();
      value_ = Duration(x.Attribute("office:time-value"));
    } else if (type == "boolean") {
      type_ = Type::Bool;
      const QByteArrayView b = x.Attribute("office:boolean-value");
      value_ = b == "true" || b == "1" ? 1 : 0;
    } else if (type == "string") {
      type_ = Type::String;
      const QByteArrayView s = x.Attribute("office:string-value");
      if (!s.isEmpty()) {
        hasStringValue_ = true;
        stringValue_ = x.AttributeText("office:string-value");
      }
    } else {
      type_ = Type::None;
    }
    // A formula's error keeps a made-up value beside the text it shows
    // ("#DIV/0!"): the cell reads as shown.
    error_ = x.Attribute("calcext:value-type") == "error";
    if (error_) {
      type_ = Type::String;
      valueGiven_ = true;
    }
  }

  void End(QByteArrayView n) {
    if (n == "table") {
      if (tables_ == 1 && wanted_) wanted_ = false;
      --tables_;
      return;
    }
    if (!wanted_ || tables_ != 1) return;
    if (inCell_) {
      if (skip_ > 0) {
        --skip_;
      } else if (paragraph_ > 0 && (n == "p" || n == "h")) {
        --paragraph_;
      } else if (n == "table-cell" || n == "covered-table-cell") {
        EndCell();
      }
      return;
    }
    if (n == "table-row") EndRow();
  }

  // The style that shows the cell's number: its own, else its row's, else
  // its column's.
  QString CodeOf(int col) const {
    if (!cellStyle_.isEmpty()) return styles_.CodeOfCellStyle(cellStyle_);
    if (!rowStyle_.isEmpty()) return styles_.CodeOfCellStyle(rowStyle_);
    return styles_.CodeOfCellStyle(col < columnStyles_.size() ? columnStyles_[col] : QString());
  }

  QString Text(int col) const {
    const bool shown = paragraphs_ > 0;
    switch (type_) {
      case Type::None: return shown ? Q(text_) : QString();
      case Type::String: return hasStringValue_ ? Q(stringValue_) : Q(text_);
      case Type::Bool: return value_ != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      case Type::Number:
      case Type::Date: {
        // A date shows as the day the workbook's serial stands for.
        const QString code = CodeOf(col);
        return feeder_.NumberText(col, value_, code, DateShift(), shown ? Q(text_) : QString());
      }
      // A time of day counts no days.
      case Type::Time: return feeder_.NumberText(col, value_, CodeOf(col), 0, shown ? Q(text_) : QString());
    }
    return {};
  }

  void EndCell() {
    inCell_ = false;
    if (book_) return KeepForBook();
    // A cell a merged cell covers shows nothing, whatever it holds.
    if (covered_) {
      col_ += cellRepeat_;
      return;
    }
    // A formula cell shows its stored result till the formulas are
    // settled.
    const bool kept = type_ != Type::None || paragraphs_ > 0 || formula_;
    if (kept && col_ < feeder_.columns()) {
      const QString text = Text(int(col_));
      if (cells_.size() < col_) cells_.resize(col_);
      for (qint64 i = 0; i < cellRepeat_ && col_ + i < feeder_.columns(); ++i) {
        if (cells_.size() <= col_ + i) cells_.resize(col_ + i + 1);
        cells_[col_ + i] = text;
        if (formula_) rowFormulas_.push_back({int(col_ + i), CodeOf(int(col_))});
        else if (type_ == Type::Number) rowNumbers_.push_back({int(col_ + i), value_, CodeOf(int(col_))});
      }
      rowKept_ = true;
    }
    col_ += cellRepeat_;
  }

  // The cell as the book holds it, kept till its row ends (which may be
  // repeated): its value, or its formula with the result stored beside it
  // (none where the file holds none).
  void KeepForBook() {
    std::optional<CellValue> value;
    if (error_) value = CellValue::ErrorOf(Q(text_));
    else if (type_ == Type::Number || type_ == Type::Date || type_ == Type::Time) value = CellValue::Of(value_);
    else if (type_ == Type::Bool) value = CellValue::MarkOf(value_ != 0);
    else if (type_ == Type::String) value = CellValue::Of(hasStringValue_ ? Q(stringValue_) : Q(text_));
    else if (paragraphs_ > 0) value = CellValue::Of(Q(text_));
    if (formula_ && !valueGiven_) value.reset();
    if (formula_ || value)
      rowBook_.push_back({col_, cellRepeat_, formula_ ? std::optional<FormulaTree>(ReadFormula(Q(formulaText_))) : std::nullopt,
                          value});
    col_ += cellRepeat_;
  }

  void EndRow() {
    if (book_) {
      bool room = true;
      for (qint64 i = 0; i < rowRepeat_ && room && !rowBook_.empty(); ++i)
        for (const BookCell &c : rowBook_)
          for (qint64 j = 0; j < c.repeat && room; ++j) {
            const int row = int(std::min<qint64>(row_ + i, INT_MAX)), col = int(std::min<qint64>(c.col + j, INT_MAX));
            room = c.formula ? book_->PutFormula(sheet_, row, col, *c.formula, c.value)
                             : book_->Put(sheet_, row, col, *c.value);
          }
      row_ += rowRepeat_;
      rowBook_.clear();
      return;
    }
    if (rowKept_) {
      if (row_ >= feeder_.rows()) {
        pastLimit_ = true;
      } else {
        for (qint64 i = 0; i < rowRepeat_ && row_ + i < feeder_.rows(); ++i) {
          for (const RowFormula &f : rowFormulas_) feeder_.Formula(int(row_ + i), f.col, f.code);
          for (const RowNumber &n : rowNumbers_) feeder_.NumberCell(int(row_ + i), n.col, n.value, n.code);
          feeder_.Row(int(row_ + i), cells_);
        }
        if (row_ + rowRepeat_ > feeder_.rows()) pastLimit_ = true;
      }
    }
    row_ += rowRepeat_;
    cells_.clear();
    rowFormulas_.clear();
    rowNumbers_.clear();
    rowKept_ = false;
  }

  RowFeeder &feeder_;
  const OdsStyles &styles_;
  QString sheetName_;
  QDate nullDate_ = kDay0;
  int tables_ = 0;
  bool found_ = false, wanted_ = false;
  QStringList columnStyles_;
  // The row being read.
  qint64 row_ = 0, rowRepeat_ = 1, col_ = 0;
  QString rowStyle_;
  QStringList cells_;
  bool rowKept_ = false, pastLimit_ = false;
  // The cell being read.
  bool inCell_ = false, covered_ = false, hasStringValue_ = false, formula_ = false, valueGiven_ = true;
  qint64 cellRepeat_ = 1;
  int paragraph_ = 0, paragraphs_ = 0, skip_ = 0;
  Type type_ = Type::None;
  double value_ = 0;
  QString cellStyle_;
  QByteArray text_, stringValue_, formulaText_;
  bool error_ = false;
  // The formula cells of the row being read, fed when it ends.
  struct RowFormula {
    int col;
    QString code;
  };
  std::vector<RowFormula> rowFormulas_;
  // Its number cells (no formula's), for those of a column of dates.
  struct RowNumber {
    int col;
    double value;
    QString code;
  };
  std::vector<RowNumber> rowNumbers_;
  // Collecting the cells for the formulas: the table's index in the book,
  // and the row's cells.
  FormulaBook *book_ = nullptr;
  int sheet_ = -1;
  struct BookCell {
    qint64 col, repeat;
    std::optional<FormulaTree> formula;
    std::optional<CellValue> value;
  };
  std::vector<BookCell> rowBook_;
};

}  // namespace

ReadResult ReadOds(const QString &path, const QString &sheetName, RowFeeder &feeder, const PartLimits &limits) {
  std::size_t cellsHeld = 0;
  try {
    ZipArchive zip(path, limits);
    if (!zip.Has(QStringLiteral("content.xml")))
      return {ReadStatus::CannotOpen, QStringLiteral("The workbook %1 could not be read (it has no content part).").arg(path)};
    OdsStyles styles;
    if (zip.Has(QStringLiteral("styles.xml"))) {
      XmlScanner part(zip, QStringLiteral("styles.xml"), ZipArchive::Use::Held);
      styles.Read(part, zip.limits().held);
    }
    // Of the content only its own styles, before the tables, are kept.
    XmlScanner content(zip, QStringLiteral("content.xml"), ZipArchive::Use::Streamed);
    styles.Read(content, zip.limits().held);
    Content sheet(feeder, styles, sheetName);
    sheet.Read(content);
    if (!sheet.found())
      return {ReadStatus::NoSheet, QStringLiteral("The workbook has no sheet named %1.").arg(sheetName)};
    if (feeder.HasFormulas() && feeder.fault().isEmpty()) {
      // The formulas are settled over every table's cells.
      FormulaBook book;
      const BookCount count(book, cellsHeld);
      book.CountDatesFrom(sheet.DateShift());
      XmlScanner again(zip, QStringLiteral("content.xml"), ZipArchive::Use::Streamed);
      Content all(feeder, styles, sheetName);
      all.Collect(book);
      all.Read(again);
      feeder.Settle(book, book.SheetIndex(sheetName));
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
