#pragma once
// The export of payers and payees: the work tables ExportPayer and
// ExportPayee are filled for the chosen payer (or every payer), read as
// sheets, written as comma-separated text or as a workbook, and emptied.
// Names and addresses are exported with the apostrophes the user typed.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "reports/reportdata.h"

namespace reports {

inline const QString kExportPayer = QStringLiteral("ExportPayer");
inline const QString kExportPayee = QStringLiteral("ExportPayee");

// A table as it is written: its column names and its rows as text.
struct Sheet {
  QStringList columns;
  QVector<QStringList> rows;
};

// Fills both tables in one transaction; false when a statement failed.
bool FillExportTables(const Choice &choice);
// A table's rows in stored order; nothing when it cannot be read.
std::optional<Sheet> ReadExportTable(const QString &table);
void ClearExportTables();

// The first line of a text file: "This Payer File is created at: " and the
// date and time.
QString CsvTitle(const QString &table);
// The text of a comma-separated file: the title line, two empty lines, the
// column names, then one line per row; every line ends with CR LF. A value
// holding a comma, a quote or a line break is quoted, its quotes doubled.
QByteArray CsvText(const QString &title, const Sheet &sheet);
// Writes text to path whole or not at all; the reason in *error.
bool WriteFile(const QString &path, const QByteArray &text, QString *error);

}  // namespace reports
