#pragma once
// Last year's database written for a test: as a Jet file by the Jet 4
// writer beside this file, or as a SQLite file with the same tables.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/prioryear/source.h"

struct PriorColumn {
  QString name;
  QString type;  // the writer's types: long, text, boolean ...
};
struct PriorTableSpec {
  QString name;
  std::vector<PriorColumn> columns;
  std::vector<QVariantList> rows;  // null QVariant: an empty cell
};

enum class PriorKind { Jet, Sqlite };

// Writes the file at path; false (with a test failure) when it could not.
bool WritePriorFile(PriorKind kind, const QString &path, const std::vector<PriorTableSpec> &tables);

// The last-year tables the roll-over reads, with a few rows each: three
// payers, ten payees of the first, account numbers and alignment rows.
std::vector<PriorTableSpec> SmallPriorYear();

// Every row of a table of the file at once, as Source::each reads them.
inline std::vector<prioryear::Row> ReadRows(const prioryear::Source &source, const QString &table,
                                            const QStringList &columns) {
  std::vector<prioryear::Row> rows;
  source.each(table, columns, [&](prioryear::Row &row) { rows.push_back(std::move(row)); });
  return rows;
}

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
