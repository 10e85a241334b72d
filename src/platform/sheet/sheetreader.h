#pragma once
// Reads one sheet of a workbook as the text each cell displays: a number
// with its number format applied (a TIN formatted 000-00-0000 keeps its
// dashes, an amount its separators, a date reads as shown). .xlsx and .ods
// workbooks, legacy .xls workbooks and delimited text (.csv, .txt: one
// sheet, comma separated, fields in double quotes may hold commas).
//
// Rows are handed over one at a time, in order, as the file is read, so a
// long sheet is never held twice; from a sheet's first formula cell on its
// rows are held by the reader till every formula is shown as its sheet
// shows it (formulabook.h), worked out over the whole workbook's cells, or
// its cell is refused, naming it, with the row it stands in.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/sheet/delimited.h"
#include "platform/sheet/titlerow.h"

namespace sheet {

enum class ReadStatus {
  Ok,
  CannotOpen,  // missing file, unknown or damaged format
  NoSheet,     // the workbook has no sheet of that name
};

struct ReadResult {
  ReadResult() = default;
  ReadResult(ReadStatus s, QString e = {}) : status(s), error(std::move(e)) {}
  ReadStatus status = ReadStatus::Ok;
  QString error;  // what went wrong, for a message
  // How a delimited text file read by its first line was read
  // ("Tab-separated text"); empty for a workbook.
  QString reading;
  bool ok() const { return status == ReadStatus::Ok; }
};

// Called once per row, index 0 for the sheet's first row; cells holds
// exactly `columns` texts (empty for empty cells).
using RowSink = std::function<void(int index, const QStringList &cells)>;

// A cell whose value the sheet does not give: a formula that fails in its
// sheet (an error result such as #DIV/0!, or a fault of the formula
// itself), or one whose result the file does not vouch for and that cannot
// be worked out here, or a number of a column of dates, stored or a
// formula's, that its cell shows as no date (DATE(2014,6,15) or 41805
// under "General"): a day this program would only guess at. Its row is
// handed over all the same, the cell showing the error it gives, else
// nothing.
// A field of a delimited text file is refused too where its qualifier
// opened no field (StrayQualifier, `why` the qualifier), and where it holds
// the line breaks of a record of several lines (JoinedLines, its row the
// first line, lastRow the last); and a line whose fields do not number as
// they should (FieldCount: `had` of them where `wanted`, its col the first
// past them, or where it has fewer the qualified field that holds the
// delimiter, `why` that delimiter; `ofTemplate` where counted against the
// template's columns, not the first line's).
// A value under a column its first row leaves unnamed is refused too
// (Unnamed, `line` where the file is a text, its fields counted in lines),
// and a text's field that holds bytes its encoding gives no character for
// (Undecodable: its row that line, `why` the bytes and where they stand).
struct RefusedCell {
  // Numbered so across the file reader process (Unnamed, TitleAgain, a
  // row below the title row that names the template's columns again, and
  // Undecodable are told by the reader's caller alone).
  enum Kind { Fails, CannotWorkOut, StrayQualifier, JoinedLines, NoDate, FieldCount, Unnamed, TitleAgain, Undecodable };
  Kind kind = Fails;
  // 0 based; `col` the template's column where the file's first row puts
  // its columns in another order (-1: none of the template's), `fileCol`
  // then the file's, which the words name (-1: as `col`).
  int row = 0, col = 0;
  // "gives the error #DIV/0!", "uses FOO, a function this program does
  // not know"; of NoDate, all the cell holds ("holds the number 41805 under
  // a format that shows no date").
  QString why;
  int lastRow = 0;
  int had = 0, wanted = 0;
  bool ofTemplate = false;
  int fileCol = -1;
  bool line = false;
  // Whether the cell's own value is not known (a quote or a line break
  // refused it): a line refused by its count of fields keeps its values.
  bool Unknown() const { return kind != FieldCount && kind != Unnamed && kind != TitleAgain; }
  // What the cell holds, naming it ("Cell D3 holds a formula that gives
  // the error #DIV/0!"); `column`, where given, is named after the cell.
  QString Words(const QString &column = {}) const;
  // The whole file's refusal, where the reader's caller takes no refused
  // cells.
  QString FileRefusal() const;
};
// Told of each refused cell of a row just before the row is handed over.
using RefusedSink = std::function<void(const RefusedCell &cell)>;

// What refuses a record of a delimited text file, in the reader's words
// (its qualifier, its delimiter), each field the way a workbook's refused
// cell is: a qualifier that opened no value, a value over line breaks, a
// count of fields (`ofTemplate`: counted against the template's), bytes
// no character stands for (one refusal a field of a line, naming them).
QList<RefusedCell> RecordRefusals(const DelimitedRecord &record, const QString &qualifier, QChar delimiter,
                                  bool ofTemplate = false);

// How the number cells of some columns (0 for column A) are read; a text
// cell is always handed over as it stands.
struct ColumnReading {
  // Columns whose number cells are handed over as the numbers they hold
  // (StoredNumber), not as their formats show them: "$1,234.50" and
  // "(5.00)" read 1234.5 and -5, and 100 under a date format reads 100 in
  // a workbook of either date system.
  QSet<int> numbers;
  // Columns of codes of so many digits: a whole number shown under no
  // format of its own ("General", or a format that cannot be known) has
  // lost its leading zeros and gets them back (2134 in a five-digit
  // column reads 02134); in a five-digit column a number of six to nine
  // digits is the code's nine-digit form (a ZIP+4: 41012345 reads
  // 041012345).
  QHash<int, int> digits;
  // Columns of percentages: a number cell under a percent format gives the
  // figure it shows, without its sign (50.00% reads 50), as it does in the
  // columns read as numbers.
  QSet<int> percents;
  // Columns of dates: a number cell under a date format gives its date,
  // as mm/dd/yyyy, whatever the format shows ("15-Jun-2014", a time of
  // day); a formula cell that gives a number under a format that shows no
  // date is refused (NoDate).
  QSet<int> dates;
  // How a delimited text file's qualified field may hold line breaks.
  LineBreaks textBreaks;
  // The encoding a delimited text file is read in, where the user chose
  // one (none: the one found, FoundEncoding).
  std::optional<TextEncoding> textEncoding;
  // The names each of the template's columns goes by, in its order. Where
  // given, the sheet's first row decides where each column is read from
  // (JudgeTitleRow), or refuses the file before any other row is read. A
  // delimited text file is read by its first line: its delimiter is the one
  // of comma, tab and semicolon that splits it into most of those names (a
  // line that holds none refuses the file before any row is read), and a
  // line whose fields do not number as that line's is refused (FieldCount).
  // A value under a column the first row leaves unnamed refuses its row
  // (Unnamed). The cells handed over, and the columns named above, are the
  // template's.
  QList<QStringList> names;
  // The first row as ReadSheetTitles judged it, where it was judged before
  // the read (none: ReadSheet judges it).
  struct Titles {
    ColumnOrder order;
    QChar delimiter = u',';  // of a delimited text file
    QString said;            // how it was read ("Tab-separated text")
  };
  std::optional<Titles> titles;
};

// Judges the sheet's first row by `reading.names` as ReadSheet does before
// it reads another row: a missing sheet, a file that cannot be read and a
// first row that refuses the file give their result; `titles` gets the
// judgement, for a ReadSheet that reads by it.
ReadResult ReadSheetTitles(const QString &path, const QString &sheetName, int columns, const ColumnReading &reading,
                           ColumnReading::Titles &titles);

// The files ReadSheet reads, as a file chooser's filter offers them: the
// workbooks (.xlsx, .xls, .ods) and the delimited text it reads by its
// first line (.txt, .csv), each name in small letters or capitals, then
// every file.
QString SheetFileFilter();
// The delimited text files alone (.txt, .csv), as the same filter.
QString TextFileFilter();

// Hands over the first `rows` rows of the sheet, `columns` cells each;
// empty rows between rows with cells come as empty rows, but nothing past
// the sheet's last row: the count asked for is a limit, never a size to
// fill (a count far above the sheet costs nothing). Nothing is handed over when the
// file or the sheet cannot be opened; rows are handed on as the file is
// read, so a file found damaged part way may have handed some on before
// the failure: the caller keeps them only when the read succeeded. A delimited text file has one sheet,
// whatever its name. A sheet is found by its name whatever the letter case.
// A refused cell is told to `refused` before its row; without it, the
// first refuses the file, naming the cell.
ReadResult ReadSheet(const QString &path, const QString &sheetName, int rows, int columns, const RowSink &sink,
                     const ColumnReading &reading = {}, const RefusedSink &refused = {});

}  // namespace sheet
