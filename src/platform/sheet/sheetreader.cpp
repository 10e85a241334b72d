#include "platform/sheet/sheetreader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sheet/formulabook.h"
#include "platform/sheet/limits.h"
#include "platform/sheet/numberformat.h"
#include "platform/sheet/readers.h"
#include "platform/sheet/textapart.h"
#include "platform/sheet/xlsapart.h"

namespace sheet {

QString RowFeeder::NumberText(int col, double value, const QString &code, double dateShift,
                              const QString &saved) const {
  const bool number = reading_.numbers.contains(col);
  if ((number || reading_.percents.contains(col)) && IsPercentFormat(code)) return StoredNumber(value * 100);
  // An amount under a date format is the number it holds, whatever day the
  // workbook counts its dates from.
  if (number) return StoredNumber(value);
  value = SerialShown(value, code, dateShift);
  // A cell of a date column the workbook holds as a date is that date,
  // whatever format shows it ("15-Jun-2014", with its time of day).
  if (reading_.dates.contains(col) && IsDateFormat(code)) {
    const QDate day = QDate(1899, 12, 30).addDays(qint64(std::floor(value)));
    if (day.isValid()) return day.toString(QStringLiteral("MM/dd/yyyy"));
  }
  const QString shown = saved.isEmpty() ? FormatNumber(value, code) : saved;
  int digits = reading_.digits.value(col);
  const bool general = code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
  // A five-digit code's long form has nine (a ZIP code's ZIP+4).
  if (digits == 5 && shown.size() > 5 && shown.size() <= 9) digits = 9;
  if (digits > 0 && general && value >= 0 && value == std::floor(value) && shown.size() < digits &&
      std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }))
    return shown.rightJustified(digits, u'0');
  return shown;
}

QString RefusedCell::Words(const QString &column) const {
  // The place in the file, whichever column of the template it fills.
  const int col = fileCol >= 0 ? fileCol : this->col;
  const QString field = column.isEmpty() ? QStringLiteral("column %1").arg(col + 1)
                                         : QStringLiteral("column %1 (%2)").arg(col + 1).arg(column);
  if (kind == TitleAgain)
    return line ? QStringLiteral("Line %1 of the file names the template's columns, as its title line does: it is no "
                                 "record")
                      .arg(row + 1)
                : QStringLiteral("Row %1 names the template's columns, as its title row does: it is no record")
                      .arg(row + 1);
  if (kind == Unnamed)
    return line ? QStringLiteral("Line %1 of the file holds a value in column %2, which its first line does not name")
                      .arg(row + 1)
                      .arg(col + 1)
                : QStringLiteral("Cell %1 holds a value in a column its first row does not name").arg(CellName(row, col));
  if (kind == StrayQualifier)
    return QStringLiteral("Line %1 of the file opens a quote (%2) in %3 that no quote closes")
        .arg(row + 1)
        .arg(why, field);
  if (kind == Undecodable)
    return (this->col >= 0 || fileCol >= 0
                ? QStringLiteral("Line %1 of the file holds bytes in %2 that are no UTF-8 text, as the file is read: %3")
                      .arg(row + 1)
                      .arg(field, why)
                : QStringLiteral("Line %1 of the file holds bytes that are no UTF-8 text, as the file is read: %2")
                      .arg(row + 1)
                      .arg(why));
  if (kind == JoinedLines)
    return QStringLiteral("Lines %1 to %2 of the file are one record: a quoted value in %3 runs over their line breaks")
        .arg(row + 1)
        .arg(lastRow + 1)
        .arg(field);
  if (kind == FieldCount) {
    const QString against = ofTemplate ? QStringLiteral("the template has %1 columns").arg(wanted)
                                       : QStringLiteral("its first line has %1").arg(wanted);
    if (had > wanted)
      return QStringLiteral("Line %1 of the file has %2 fields where %3: %4 holds a value past them")
          .arg(row + 1)
          .arg(had)
          .arg(against, field);
    if (why.isEmpty())
      return QStringLiteral("Line %1 of the file has %2 fields where %3: which of them it leaves out is not known")
          .arg(row + 1)
          .arg(had)
          .arg(against);
    return QStringLiteral("Line %1 of the file has %2 fields where %3: the quoted value in %4 holds the delimiter (%5)")
        .arg(row + 1)
        .arg(had)
        .arg(against, field, why == QStringLiteral("\t") ? QStringLiteral("tab") : why);
  }
  const QString cell = column.isEmpty() ? CellName(row, col) : QStringLiteral("%1 (%2)").arg(CellName(row, col), column);
  if (kind == NoDate) return QStringLiteral("Cell %1 %2").arg(cell, why);
  return kind == Fails ? QStringLiteral("Cell %1 holds a formula that %2").arg(cell, why)
                       : QStringLiteral("Cell %1 holds a formula whose result the file does not vouch for and that "
                                        "this program cannot work out: it %2")
                             .arg(cell, why);
}

QString RefusedCell::FileRefusal() const {
  const int col = fileCol >= 0 ? fileCol : this->col;
  if (kind == NoDate)
    return QStringLiteral("Cell %1 %2. Give the cell a date format in a spreadsheet program and save the workbook "
                          "again.")
        .arg(CellName(row, col), why);
  if (kind == Undecodable)
    return Words() + QStringLiteral(". The line was saved in another encoding than the rest of the file: type its "
                                    "characters again in a text editor, save the file as UTF-8 text and read it "
                                    "again.");
  if (kind == StrayQualifier || kind == JoinedLines || kind == FieldCount || kind == Unnamed || kind == TitleAgain)
    return Words() + QStringLiteral(". Mend the file in a text editor and read it again.");
  return kind == Fails ? QStringLiteral("Cell %1 holds a formula that %2, so the sheet shows an error there. Mend the "
                                        "formula in a spreadsheet program and save the workbook again.")
                             .arg(CellName(row, col), why)
                       : QStringLiteral("Cell %1 holds a formula whose result the file does not hold in a form this "
                                        "program can vouch for, and that this program cannot work out: it %2. Put the "
                                        "value in place of the formula in a spreadsheet program and save the workbook "
                                        "again.")
                             .arg(CellName(row, col), why);
}

QList<RefusedCell> RecordRefusals(const DelimitedRecord &record, const QString &qualifier, QChar delimiter,
                                  bool ofTemplate) {
  QList<RefusedCell> out;
  const int row = int(record.first);
  if (record.strayQualifier >= 0) out.push_back({RefusedCell::StrayQualifier, row, record.strayQualifier, qualifier});
  if (record.last > record.first)
    out.push_back({RefusedCell::JoinedLines, row, qMax(0, record.BrokenField()), {}, int(record.last)});
  if (record.fieldsHad > 0) {
    RefusedCell count{RefusedCell::FieldCount, row,
                      record.quotedDelimiter >= 0 ? record.quotedDelimiter : record.fieldsWanted,
                      record.quotedDelimiter >= 0 ? QString(delimiter) : QString()};
    count.had = record.fieldsHad;
    count.wanted = record.fieldsWanted;
    count.ofTemplate = ofTemplate;
    out.push_back(count);
  }
  // The bytes no character stands for, a refusal for each field of a line
  // that holds them.
  for (std::size_t k = 0; k < record.undecodable.size();) {
    const UndecodableBytes &first = record.undecodable[k];
    QStringList where, read;
    bool readable = true;
    for (; k < record.undecodable.size() && record.undecodable[k].line == first.line &&
           record.undecodable[k].field == first.field;
         ++k) {
      const UndecodableBytes &u = record.undecodable[k];
      const QString hex = QString::fromLatin1(u.bytes.toHex(' ').toUpper());
      where << (u.bytes.size() == 1 ? QStringLiteral("%1 at byte %2").arg(hex).arg(u.at + 1)
                                    : QStringLiteral("%1 at bytes %2 to %3").arg(hex).arg(u.at + 1).arg(u.at + u.bytes.size()));
      // What they are in the code page a spreadsheet program saves text
      // in, where it gives each a printable character.
      const QString cp1252 = DecodeBytes(u.bytes, TextEncoding::Windows1252);
      readable = readable && std::none_of(cp1252.cbegin(), cp1252.cend(), [](QChar c) {
                   return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
                 });
      read << u'"' + cp1252 + u'"';
    }
    const auto listed = [](const QStringList &items) {
      return items.size() == 1 ? items.first()
                               : items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
                                     items.last();
    };
    QString why = listed(where) + QStringLiteral(" of the line");
    if (readable) why += QStringLiteral(" (in Windows-1252, %1)").arg(listed(read));
    out.push_back({RefusedCell::Undecodable, int(first.line), first.field, why});
  }
  return out;
}

QString OutOfReaderMemory(const QString &path, std::size_t cells) {
  const qulonglong mb = kReaderMemoryBytes / (1024 * 1024);
  if (cells == 0)
    return QStringLiteral("The workbook %1 could not be read: it takes more than the %L2 MB this program gives the "
                          "reading of a workbook.")
        .arg(path)
        .arg(mb);
  return QStringLiteral("The workbook %1 could not be read: working out its formulas takes more than the %L2 MB this "
                        "program gives the reading of a workbook (%L3 cells held when it stopped). Put the values in "
                        "place of the formulas in a spreadsheet program, or import the rows in parts.")
      .arg(path)
      .arg(mb)
      .arg(qulonglong(cells));
}

BookCount::~BookCount() { cells_ = book_.cells(); }

void RowFeeder::Formula(int row, int col, const QString &code) {
  // A sheet has few formats: each is kept once.
  quint32 at = 0;
  if (!codes_.empty() && codes_.back() == code) {
    at = quint32(codes_.size() - 1);
  } else {
    const auto it = codeIndex_.constFind(code);
    if (it != codeIndex_.cend()) {
      at = *it;
    } else {
      at = quint32(codes_.size());
      codes_.push_back(code);
      codeIndex_.insert(code, at);
    }
  }
  formulas_.push_back({row, col, at});
}

quint32 RowFeeder::Keep(QString &pool, const QString &text) {
  // Past 4 G characters no place fits its 32 bits: as a book past the
  // reader's room.
  if (quint64(pool.size()) + quint64(text.size()) > 0xFFFFFFFFULL) throw std::bad_alloc();
  const quint32 at = quint32(pool.size());
  pool += text;
  return at;
}

void RowFeeder::Settle(FormulaBook &book, int sheet) {
  if (!fault_.isEmpty()) return;
  if (book.full()) {
    fault_ = QStringLiteral("The workbook holds more cells than this program works formulas out over (%L1).")
                 .arg(qulonglong(kMaxBookCells));
    return;
  }
  // In the order of their rows (a row's own in the order given), as the
  // rows held are.
  const auto byRow = [](const PendingFormula &a, const PendingFormula &b) { return a.row < b.row; };
  if (!std::is_sorted(formulas_.begin(), formulas_.end(), byRow))
    std::stable_sort(formulas_.begin(), formulas_.end(), byRow);
  // Each formula's refusal first: a file refused for one hands on no row.
  for (const PendingFormula &f : formulas_) {
    const FormulaBook::Shown s = book.Show(sheet, f.row, f.col);
    if (s.state == FormulaBook::Shown::Fails || s.state == FormulaBook::Shown::Unknown) {
      Refused({s.state == FormulaBook::Shown::Fails ? RefusedCell::Fails : RefusedCell::CannotWorkOut, f.row, f.col,
               s.why});
    } else if (reading_.dates.contains(f.col) && s.value.kind == CellValue::Number && !IsDateFormat(codes_[f.code])) {
      Refused({RefusedCell::NoDate, f.row, f.col,
               QStringLiteral("holds a formula that gives the number %1 under a format that shows no date")
                   .arg(StoredNumber(s.value.number))});
    }
    if (!fault_.isEmpty()) return;
  }
  // The number cells refused as they were read stand among them, in the
  // order of their rows and columns, as the rows are handed on.
  std::stable_sort(refusedCells_.begin(), refusedCells_.end(), [](const RefusedCell &a, const RefusedCell &b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  // Then the rows held, each with its formula cells as the book shows
  // them (each shown once already: the book tells it again as it stands),
  // and let go as they go.
  QStringList cells;
  quint32 start = 0;
  while (!heldRows_.empty()) {
    const int index = heldRows_.front();
    heldRows_.pop_front();
    cells.clear();
    for (int c = 0; c < kept_; ++c) {
      const quint32 end = heldEnds_.front() & ~kNullCell;
      cells << ((heldEnds_.front() & kNullCell) != 0 ? QString() : heldText_.mid(start, end - start));
      heldEnds_.pop_front();
      start = end;
    }
    for (; !formulas_.empty() && formulas_.front().row <= index; formulas_.pop_front()) {
      const PendingFormula &f = formulas_.front();
      if (f.row != index || f.col >= kept_) continue;
      const FormulaBook::Shown s = book.Show(sheet, f.row, f.col);
      QString text;
      switch (s.state) {
        case FormulaBook::Shown::Stored: continue;
        case FormulaBook::Shown::Fails:
        case FormulaBook::Shown::Unknown:
          // The cell shows the error it gives, else nothing.
          if (s.value.kind == CellValue::Error) text = s.value.text;
          break;
        case FormulaBook::Shown::Worked: {
          // A worked-out date shows as a stored one does, from the
          // workbook's count of days.
          const QString &code = codes_[f.code];
          switch (s.value.kind) {
            case CellValue::Number: text = NumberText(f.col, s.value.number, code, book.DateShift()); break;
            case CellValue::Empty: text = NumberText(f.col, 0, code, book.DateShift()); break;
            case CellValue::Mark: text = s.value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
            default: text = s.value.text; break;
          }
          CapCell(text);
          break;
        }
      }
      cells[f.col] = text;
    }
    Send(index, cells);
  }
  formulas_.clear();
  codes_.clear();
  codeIndex_.clear();
  heldEnds_.clear();
  heldText_ = QString();
}

void RowFeeder::Refused(RefusedCell cell) {
  if (!fault_.isEmpty()) return;
  if (!refused_) {
    fault_ = cell.FileRefusal();
    return;
  }
  refusedCells_.push_back(std::move(cell));
}

void RowFeeder::Arrange(const ColumnOrder &order, int columns, bool text, const QList<QStringList> &names) {
  text_ = text;
  kept_ = std::min(columns_, order.Width(columns));
  titleRow_ = order.TitleEnd();
  if (titleRow_ >= 0)
    for (const QStringList &of : names)
      for (const QString &name : of)
        if (!name.trimmed().isEmpty()) {
          titles_.insert(name.trimmed());
          longestTitle_ = std::max(longestTitle_, name.trimmed().size());
        }
  arranged_ = !order.AsTheyStand();
  if (!arranged_) return;
  from_ = order.from;
  into_ = order.Into(columns);
  for (std::size_t k = 0; k < order.unnamed.size(); ++k)
    if (order.unnamed[k]) unnamed_.push_back(int(k));
}

int RowFeeder::Titled(const QStringList &cells) const {
  int n = 0;
  for (const QString &cell : cells) {
    if (cell.isEmpty() || cell.size() > longestTitle_ + 8) continue;
    const QString title = cell.trimmed();
    if (!title.isEmpty() && titles_.contains(title)) ++n;
  }
  return n;
}

void RowFeeder::Send(int index, QStringList &cells) {
  while (!refusedCells_.empty() && refusedCells_.front().row < index) refusedCells_.pop_front();
  while (!refusedCells_.empty() && refusedCells_.front().row == index) {
    RefusedCell &cell = refusedCells_.front();
    if (arranged_) {
      // Named by its place in the file, told of the template's column.
      cell.fileCol = cell.col;
      cell.col = cell.col >= 0 && std::size_t(cell.col) < into_.size() ? into_[std::size_t(cell.col)] : -1;
    }
    refused_(cell);
    refusedCells_.pop_front();
  }
  // Titles again below the title row (a second table's, or the columns in
  // another order) are no record.
  if (index > titleRow_ && !titles_.isEmpty() && Titled(cells) >= 2) {
    RefusedCell cell{RefusedCell::TitleAgain, index, -1, {}};
    cell.line = text_;
    if (!refused_) {
      fault_ = cell.FileRefusal();
      return;
    }
    refused_(cell);
  }
  if (!arranged_) return sink_(index, cells);
  // The title row heads the columns: below it no column it leaves unnamed
  // may hold a value.
  for (const int k : unnamed_) {
    if (index <= titleRow_ || k >= cells.size() || cells[k].trimmed().isEmpty()) continue;
    RefusedCell cell{RefusedCell::Unnamed, index, -1, {}};
    cell.fileCol = k;
    cell.line = text_;
    if (!refused_) {
      fault_ = cell.FileRefusal();
      return;
    }
    refused_(cell);
  }
  // Each cell moved into the row kept for the purpose, not copied: the row
  // read is the feeder's own.
  const qsizetype n = cells.size();
  if (arrangedRow_.size() != qsizetype(from_.size())) arrangedRow_ = QStringList(qsizetype(from_.size()));
  QString *out = arrangedRow_.data();
  QString *in = cells.data();
  for (std::size_t c = 0; c < from_.size(); ++c) {
    const int k = from_[c];
    if (k >= 0 && k < n) out[c] = std::move(in[k]);
    else out[c].clear();
  }
  sink_(index, arrangedRow_);
}

void RowFeeder::NumberCell(int row, int col, double value, const QString &code) {
  if (row >= rows_ || col >= columns_ || !reading_.dates.contains(col) || reading_.numbers.contains(col) ||
      IsDateFormat(code))
    return;
  Refused({RefusedCell::NoDate, row, col,
           QStringLiteral("holds the number %1 under a format that shows no date").arg(StoredNumber(value))});
}

void RowFeeder::Refuse(int row, int col, const QString &why) {
  if (!fault_.isEmpty()) return;
  fault_ = QStringLiteral("Cell %1 %2: the workbook is damaged.").arg(CellName(row, col), why);
}

void RowFeeder::Row(int index, QStringList cells) {
  if (!fault_.isEmpty()) return;
  if (index <= last_) {
    fault_ = QStringLiteral("Row %1 of the sheet comes after row %2: the rows are out of order or repeated.")
                 .arg(index + 1)
                 .arg(last_ + 1);
    return;
  }
  last_ = index;
  // The lines a text's record of several lines took are no rows of it.
  if (text_) next_ = index;
  // A row at or past the limit still shows that the empty rows before it
  // belong to the sheet.
  const int upTo = index < rows_ ? index : rows_;
  while (next_ < upTo) Hand(next_++, QStringList(QList<QString>(kept_)));
  if (index >= rows_) return;
  if (cells.size() > columns_) cells = cells.mid(0, columns_);
  // A value right of the columns read (the title row's, or the template's
  // where the file has none) is under no title: it refuses its row, naming
  // its cell, as a text's line with a value past its fields is refused.
  if (cells.size() > kept_) {
    if (index > titleRow_)
      for (qsizetype k = kept_; k < cells.size(); ++k)
        if (!cells[k].trimmed().isEmpty()) {
          RefusedCell cell{RefusedCell::Unnamed, index, int(k), {}};
          Refused(cell);
          break;
        }
    cells.resize(kept_);
  }
  while (cells.size() < kept_) cells << QString();
  for (QString &cell : cells) CapCell(cell);
  Hand(next_++, std::move(cells));
}

// A row is held from the first formula cell on, till the formulas are
// settled.
void RowFeeder::Hand(int index, QStringList cells) {
  if (formulas_.empty()) return Send(index, cells);
  heldRows_.push_back(index);
  for (const QString &cell : cells) {
    Keep(heldText_, cell);
    if (heldText_.size() >= qsizetype(kNullCell)) throw std::bad_alloc();
    heldEnds_.push_back(quint32(heldText_.size()) | (cell.isNull() ? kNullCell : 0));
  }
}

namespace {

// Whether the file begins as a zip package does: a newer workbook saved
// under the old name, which the .xlsx reader reads. Any other refused .xls
// keeps its own reader's reason.
bool IsZipPackage(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04");
}

// A read whose rows could not be handed on in order is refused.
ReadResult Refused(const QString &path, const ReadResult &r, const RowFeeder &feeder) {
  if (!r.ok() || feeder.fault().isEmpty()) return r;
  return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be read. %2").arg(path, feeder.fault())};
}

struct TextDelimiter {
  ReadResult result;
  QChar delimiter;
  QString said;  // "Tab-separated text"
  QList<QStringList> first;  // the first lines' fields, split at it
  // The first and last line of each of them (a quoted value may run over
  // a line break).
  std::vector<std::pair<qint64, qint64>> lines;
};

// The delimiter that splits the title line of a text file (the first of
// its first lines that names a column) into most of the column names, each
// read as a field: comma, tab or semicolon.
TextDelimiter FindTextDelimiter(const QString &path, const QString &qualifier, const QList<QStringList> &names,
                                LineBreaks breaks, std::optional<TextEncoding> encoding) {
  // A quoted title runs over a line break as a value may.
  for (const QStringList &of : names)
    for (const QString &name : of) breaks.longestField = std::max(breaks.longestField, int(name.size()) + 2);
  const struct {
    QChar delimiter;
    const char *said;
  } tried[] = {{u',', "Comma-separated text"}, {u'\t', "Tab-separated text"}, {u';', "Semicolon-separated text"}};
  TextDelimiter out;
  int most = 0;
  // Where no line names a column: the delimiter that splits the first line
  // into most fields, no more than the template has, where that line reads
  // as a record (FindTitleRow), as a workbook's first row does.
  TextDelimiter record;
  qsizetype widest = 1;
  for (const auto &t : tried) {
    QList<QStringList> first;
    std::vector<std::pair<qint64, qint64>> lines;
    const ReadResult r = ReadDelimitedApart(path, t.delimiter, qualifier, breaks, kTitleRowsSought, 0,
                                            [&](const TextRecord &record) {
                                              first << record.fields;
                                              lines.emplace_back(record.first, record.last);
                                            },
                                            {}, encoding);
    if (!r.ok()) return {r, {}, {}, {}, {}};
    int named = 0;
    for (const QStringList &line : first)
      if ((named = NamedColumns(line, names)) > 0) break;
    if (named > most) {
      most = named;
      out.delimiter = t.delimiter;
      out.said = QLatin1String(t.said);
      out.first = first;
      out.lines = lines;
    }
    const qsizetype fields = first.value(0).size();
    if (most == 0 && fields > widest && fields <= names.size() && FindTitleRow(first, names).order.titleRow < 0) {
      widest = fields;
      record.delimiter = t.delimiter;
      record.said = QLatin1String(t.said);
      record.first = first;
      record.lines = std::move(lines);
    }
  }
  if (most == 0 && widest > 1) return record;
  if (most == 0)
    out.result = {ReadStatus::CannotOpen,
                  QStringLiteral("The file %1 cannot be read as a worksheet: none of its first %2 lines holds a "
                                 "column name of the template, split at a comma, a tab or a semicolon, nor does its "
                                 "first line read as a record of the template's columns. A text file read as a "
                                 "worksheet begins with a line of the template's column names, or with its first "
                                 "record.")
                      .arg(path)
                      .arg(kTitleRowsSought)};
  return out;
}

}  // namespace

namespace {

// What ReadSheet reads by a file's suffix (in any letter case): delimited
// text, and the workbooks.
const QStringList kTextSuffixes = {QStringLiteral("txt"), QStringLiteral("csv")};
const QStringList kWorkbookSuffixes = {QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("ods")};

// "Name (*.a *.A *.b *.B);;All files (*)": each suffix in small letters
// and in capitals, for a dialog that matches a name as it is spelt.
QString Filter(const QString &name, const QStringList &suffixes) {
  QStringList patterns;
  for (const QString &s : suffixes) patterns << QStringLiteral("*.") + s << QStringLiteral("*.") + s.toUpper();
  return QStringLiteral("%1 (%2);;All files (*)").arg(name, patterns.join(QLatin1Char(' ')));
}

}  // namespace

QString SheetFileFilter() {
  return Filter(QStringLiteral("Workbooks and text files"), kWorkbookSuffixes + kTextSuffixes);
}

QString TextFileFilter() { return Filter(QStringLiteral("Text files"), kTextSuffixes); }

namespace {

// The widest first row read for its names.
constexpr int kTitleColumns = 256;

// The reading of the file's own columns, where its first row puts the
// template's columns in another order.
ColumnReading InFileColumns(const ColumnReading &reading, const ColumnOrder &order) {
  if (!order.ByName()) return reading;
  ColumnReading out = reading;
  const auto moved = [&](const QSet<int> &columns) {
    QSet<int> in;
    for (const int c : columns)
      if (c >= 0 && std::size_t(c) < order.from.size() && order.from[std::size_t(c)] >= 0)
        in.insert(order.from[std::size_t(c)]);
    return in;
  };
  out.numbers = moved(reading.numbers);
  out.percents = moved(reading.percents);
  out.dates = moved(reading.dates);
  out.digits.clear();
  for (auto it = reading.digits.cbegin(); it != reading.digits.cend(); ++it)
    if (it.key() >= 0 && std::size_t(it.key()) < order.from.size() && order.from[std::size_t(it.key())] >= 0)
      out.digits.insert(order.from[std::size_t(it.key())], it.value());
  return out;
}

}  // namespace

ReadResult ReadSheetTitles(const QString &path, const QString &sheetName, int columns, const ColumnReading &reading,
                           ColumnReading::Titles &titles) {
  titles = {};
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable())
    return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be opened.").arg(path)};
  if (reading.names.isEmpty() || columns <= 0) return {};
  QList<QStringList> first;
  std::vector<std::pair<qint64, qint64>> lines;
  if (kTextSuffixes.contains(info.suffix().toLower())) {
    const TextDelimiter found =
        FindTextDelimiter(path, QStringLiteral("\""), reading.names, reading.textBreaks, reading.textEncoding);
    if (!found.result.ok()) return found.result;
    titles.delimiter = found.delimiter;
    titles.said = found.said;
    first = found.first;
    lines = found.lines;
  } else {
    // The first rows alone, as wide as a title row may name columns; a
    // sheet whose first rows are empty names none.
    ColumnReading plain;
    const ReadResult r = ReadSheet(
        path, sheetName, kTitleRowsSought, std::max(columns, kTitleColumns),
        [&](int, const QStringList &cells) {
          QStringList row = cells;
          while (!row.isEmpty() && row.last().trimmed().isEmpty()) row.removeLast();
          first << row;
        },
        plain, [](const RefusedCell &) {});
    if (!r.ok()) return r;
  }
  const TitleRow judged = FindTitleRow(first, reading.names);
  if (!judged.ok()) return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be read. %2").arg(path, judged.refusal)};
  titles.order = judged.order;
  // A text's title row stands on the lines its record was read from.
  const int r = titles.order.titleRow;
  if (r >= 0 && std::size_t(r) < lines.size()) {
    titles.order.titleRow = int(lines[std::size_t(r)].first);
    titles.order.titleLines = int(lines[std::size_t(r)].second - lines[std::size_t(r)].first) + 1;
  }
  return {};
}

ReadResult ReadSheet(const QString &path, const QString &sheetName, int rows, int columns, const RowSink &sink,
                     const ColumnReading &reading, const RefusedSink &refused) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable())
    return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be opened.").arg(path)};
  if (rows <= 0 || columns <= 0) return {};
  const QString ext = info.suffix().toLower();
  // The first row decides, before any other is read, where each column is.
  ColumnReading::Titles titles;
  if (reading.titles) {
    titles = *reading.titles;
  } else if (!reading.names.isEmpty()) {
    const ReadResult judged = ReadSheetTitles(path, sheetName, columns, reading, titles);
    if (!judged.ok()) return judged;
  }
  const bool text = kTextSuffixes.contains(ext);
  // Every reader hands its rows on as the file is read, none holds them: a
  // failed read may have handed some on, which the caller then drops. A
  // refused cell is told just before its row.
  // A workbook read by a template's names is read as wide as a title row
  // may name columns: a value right of its titles refuses its row.
  const int width = titles.order.Width(columns);
  // A text's rows are its records, each handed on by its first line: the
  // rows asked for below its title row are counted in records, however
  // many lines a record takes, and no line index cuts them.
  const RecordsPast past{titles.order.TitleEnd(), std::max(0, rows - titles.order.TitleEnd() - 1)};
  RowFeeder feeder(text ? std::numeric_limits<int>::max() : rows,
                   !reading.names.isEmpty() && !text ? std::max(width, kTitleColumns) : width, sink,
                   InFileColumns(reading, titles.order), refused);
  feeder.Arrange(titles.order, columns, text, reading.names);
  ReadResult r;
  if (text) {
    const QString qualifier = QStringLiteral("\"");
    const QChar delimiter = titles.delimiter;
    // A text without a line of names is counted against the template.
    const bool named = !reading.names.isEmpty() && titles.order.titleRow >= 0;
    const FieldCount count{named, named || reading.names.isEmpty() ? 0 : columns, std::max(0, titles.order.titleRow)};
    r = ReadDelimitedApart(
        path, delimiter, qualifier, reading.textBreaks, 0, 0,
        [&](const TextRecord &record) {
          // The captions and the title row are no records, whatever their
          // count of fields or their line breaks.
          if (record.first > titles.order.TitleEnd())
            for (const RefusedCell &cell : RecordRefusals(record, qualifier, delimiter, !named)) feeder.Refused(cell);
          feeder.Row(int(record.first), record.fields);
        },
        count, reading.textEncoding, past);
    r.reading = titles.said;
  } else if (ext == QLatin1String("ods")) {
    r = ReadWorkbookApart(WorkbookKind::Ods, path, sheetName, feeder);
  } else if (ext == QLatin1String("xls") && !IsZipPackage(path)) {
    r = ReadXlsApart(path, sheetName, feeder);
  } else {
    // .xlsx, or a newer workbook saved under the old name.
    r = ReadWorkbookApart(WorkbookKind::Xlsx, path, sheetName, feeder);
  }
  return Refused(path, r, feeder);
}

}  // namespace sheet
