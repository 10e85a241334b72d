#pragma once
// The workbooks the import benchmarks read: a sheet of rows written cell by
// cell, and a W-2 row as a payroll export gives it (the employee's name,
// SSN, a street and ZIP the wage file takes, the wages and the state).
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QHash>
#include <QString>
#include <functional>

// The heading of a column that names none of the template's: "Heading A",
// "Heading B", ..., "Heading AA", ... Letters alone, as a first row holding
// a digit reads as a record rather than as titles.
inline QString UnnamedHeading(int c) {
  QString letters;
  for (int k = c + 1; k > 0; k = (k - 1) / 26) letters.prepend(QChar(u'A' + (k - 1) % 26));
  return QStringLiteral("Heading ") + letters;
}

// A workbook of one sheet: a heading row (UnnamedHeading's, or `heading`'s
// titles) and `rows` rows of `columns` cells, empty texts left out.
inline QString MakeBook(const QString &path, const char *sheet, int columns,
                        const std::function<QString(int row, int col)> &cell, int rows,
                        const std::function<QString(int col)> &heading = {}) {
  const QByteArray file = path.toUtf8();
  lxw_workbook *book = workbook_new(file.constData());
  lxw_worksheet *ws = workbook_add_worksheet(book, sheet);
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const QByteArray text =
          (r > 0 ? cell(r, c) : heading ? heading(c) : UnnamedHeading(c)).toUtf8();
      if (!text.isEmpty()) worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
    }
  workbook_close(book);
  return path;
}

// The same workbook made by a child of the process, so what the writer
// holds (every cell until it closes) never counts in this one's memory, by
// a heap profiler's count as by the kernel's.
inline QString MakeBookApart(const QString &path, const char *sheet, int columns,
                             const std::function<QString(int row, int col)> &cell, int rows,
                             const std::function<QString(int col)> &heading = {}) {
  const pid_t child = fork();
  if (child == 0) {
    MakeBook(path, sheet, columns, cell, rows, heading);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return MakeBook(path, sheet, columns, cell, rows, heading);
  return path;
}

// A distinct SSN for each row up to 100,000.
inline QString Ssn(int r) {
  return QStringLiteral("%1-%2-%3").arg(100 + r / 1000).arg(10 + r / 100 % 10).arg(1000 + r % 100);
}

// The W-2 sheet's columns and a W-2 row's cells: its state line holds the
// state and the employer's number, as a save asks of both.
constexpr int kW2SheetColumns = 54;
inline QString W2Cell(int r, int c) {
  switch (c) {
    case 0: return QStringLiteral("First%1").arg(r);
    case 2: return QStringLiteral("Last");
    case 4: return Ssn(r);
    case 5: return QStringLiteral("1 Main St");
    case 7: return QStringLiteral("Peoria");
    case 8: return QStringLiteral("IL");
    case 9: return QStringLiteral("61602");
    case 11:
    case 13:
    case 15: return QStringLiteral("52,000.50");
    case 12: return QStringLiteral("4,000");
    case 40: return QStringLiteral("IL");
    case 41: return QStringLiteral("IL-1");
    default: return QString();
  }
}

// A 1099-MISC row's cell by its staged column: the same people as the
// W-2 rows (row r names First<r> Last under Ssn(r)), rents and other income.
inline QString MiscCellOf(int r, const QString &column, bool someAbroad) {
  static const QHash<QString, QString> fixed = {
      {QStringLiteral("LASTNAME"), QStringLiteral("Last")},   {QStringLiteral("ADDR_LN1"), QStringLiteral("1 Main St")},
      {QStringLiteral("CITY"), QStringLiteral("Peoria")},     {QStringLiteral("STATE"), QStringLiteral("IL")},
      {QStringLiteral("ZIP"), QStringLiteral("61602")},       {QStringLiteral("BOX1"), QStringLiteral("1,250.00")},
      {QStringLiteral("BOX7"), QStringLiteral("3,100.00")}};
  // Where `someAbroad`, every tenth recipient lives abroad: his country is
  // looked up in the list. Else each lives where his W-2 row says.
  static const QHash<QString, QString> abroad = {
      {QStringLiteral("CITY"), QStringLiteral("Montreal")}, {QStringLiteral("STATE"), QString()},
      {QStringLiteral("ZIP"), QString()},                    {QStringLiteral("PROVINCE"), QStringLiteral("QC")},
      {QStringLiteral("POSTALCODE"), QStringLiteral("H2X 1Y4")}, {QStringLiteral("COUNTRYCODE"), QStringLiteral("CA")}};
  if (column == QLatin1String("FIRSTNAME")) return QStringLiteral("First%1").arg(r);
  if (column == QLatin1String("TIN")) return Ssn(r);
  if (someAbroad && r % 10 == 0)
    if (const auto it = abroad.constFind(column); it != abroad.constEnd()) return *it;
  return fixed.value(column);
}
inline QString MiscCell(int r, const QString &column) { return MiscCellOf(r, column, true); }
