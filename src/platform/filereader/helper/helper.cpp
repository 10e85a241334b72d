// vantrel-filereader: reads one file that may be damaged or crafted (last
// year's Jet file through libmdb, a legacy .xls workbook through freexl)
// and writes what it read to its standard output as messages
// (messages.h); .xlsx and .ods workbooks, plain SQLite files and delimited
// text are read here too. Whatever the file does to the libraries and
// parsers here, only this process can fall.
//
//   vantrel-filereader jet-tables  <file>
//   vantrel-filereader jet-columns <file> <table>
//   vantrel-filereader jet-read    <file> <table> <column>...
//   vantrel-filereader jet-read-tables <file> (<table> <column count> <column>...)...
//   vantrel-filereader sqlite-tables, sqlite-columns, sqlite-read,
//     sqlite-read-tables: the same
//     of a plain SQLite file
//   vantrel-filereader xls|xlsx|ods <file> <sheet> <rows> <columns> <number columns> <code columns>
//     <percent columns> <date columns>
//     (number columns "2,5": read as the numbers they hold; code columns
//     "3=5": whole numbers get back their leading zeros to so many digits;
//     percent columns: percentages as the figures shown; date columns: a
//     date with its time as its date alone)
//   vantrel-filereader text-delimited <file> <delimiter code> <qualifier> <lines> <fields> <longest>
//     <most fields> <first line counts> <fields counted> <title line> <encoding name, or empty>
//     <records counted past this line> <at most so many records past it, -1 any>
//   vantrel-filereader text-quotepairs <file> <fields>   (textreading.h)
#include <sys/resource.h>
#include <unistd.h>

#include <QString>
#include <QStringList>

#include "platform/filereader/helper/jetreading.h"
#include "platform/filereader/messages.h"
#include "platform/filereader/helper/sqlitereading.h"
#include "platform/filereader/helper/textreading.h"
#include "platform/sheet/limits.h"
#include "platform/sheet/readers.h"

namespace {

// What the helper may take of the machine: a crafted file stops here
// (the reader then hears nothing more and refuses the file).
void limitResources() {
  const rlimit memory{sheet::kReaderMemoryBytes, sheet::kReaderMemoryBytes};
  setrlimit(RLIMIT_AS, &memory);
  const rlimit cpu{600, 600};
  setrlimit(RLIMIT_CPU, &cpu);
  const rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
}

int readSheet(filereader::Writer &out, const QStringList &args) {
  bool rowsOk = false, columnsOk = false;
  const int rows = args.value(4).toInt(&rowsOk);
  const int columns = args.value(5).toInt(&columnsOk);
  if (args.size() != 10 || !rowsOk || !columnsOk || rows <= 0 || columns <= 0) {
    out.end(filereader::Unreadable, QStringLiteral("The file reader was asked wrongly."));
    return 2;
  }
  sheet::ColumnReading reading;
  for (const QString &col : args[6].split(QLatin1Char(','), Qt::SkipEmptyParts)) reading.numbers.insert(col.toInt());
  for (const QString &pair : args[7].split(QLatin1Char(','), Qt::SkipEmptyParts))
    reading.digits.insert(pair.section(QLatin1Char('='), 0, 0).toInt(), pair.section(QLatin1Char('='), 1).toInt());
  for (const QString &col : args[8].split(QLatin1Char(','), Qt::SkipEmptyParts)) reading.percents.insert(col.toInt());
  for (const QString &col : args[9].split(QLatin1Char(','), Qt::SkipEmptyParts)) reading.dates.insert(col.toInt());
  // A row is read as wide as a title row may name columns, its cells past
  // the last one the sheet holds left empty: those go unsent, the reader
  // fills a short row out with them again.
  const sheet::RowSink sink = [&](int index, const QStringList &cells) {
    qsizetype held = cells.size();
    while (held > 0 && cells[held - 1].isNull()) --held;
    out.sheetRow(index, held == cells.size() ? cells : cells.first(held));
  };
  // Every refused cell goes to the reader, which refuses the file where its
  // caller takes none.
  const sheet::RefusedSink refused = [&](const sheet::RefusedCell &cell) {
    out.refusedCell(cell.row, cell.col, quint8(cell.kind), cell.why);
  };
  sheet::RowFeeder feeder(rows, columns, sink, reading, refused);
  const QString &op = args[1];
  const sheet::ReadResult r = op == QLatin1String("xlsx") ? sheet::ReadXlsx(args[2], args[3], feeder)
                              : op == QLatin1String("ods") ? sheet::ReadOds(args[2], args[3], feeder)
                                                           : sheet::ReadXls(args[2], args[3], feeder);
  if (!r.ok())
    out.end(r.status == sheet::ReadStatus::NoSheet ? filereader::NotFound : filereader::Unreadable, r.error);
  else if (!feeder.fault().isEmpty())
    out.end(filereader::Unreadable, QStringLiteral("The file %1 cannot be read. %2").arg(args[2], feeder.fault()));
  else
    out.end(filereader::Done);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  limitResources();
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  filereader::Writer out(STDOUT_FILENO);
  const QString op = args.value(1);
  if (op == QLatin1String("xls") || op == QLatin1String("xlsx") || op == QLatin1String("ods"))
    return readSheet(out, args);
  if (op.startsWith(QLatin1String("jet-")) && args.size() >= 3) return filereader::ReadJet(out, op, args.mid(2));
  if (op.startsWith(QLatin1String("sqlite-")) && args.size() >= 3) return filereader::ReadSqlite(out, op, args.mid(2));
  if (op.startsWith(QLatin1String("text-"))) return filereader::ReadText(out, op, args.mid(2));
  out.end(filereader::Unreadable, QStringLiteral("The file reader was asked wrongly."));
  return 2;
}
