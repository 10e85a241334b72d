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

// Adds a row to the named table, its values by column name (letter case
// aside); the other columns are empty cells.
void AddPriorRow(std::vector<PriorTableSpec> &tables, const QString &table, const QVariantMap &values);
// Gives a column another of the writer's types (a Jet text column holds at
// most 255 characters; a memo more).
void SetPriorColumnType(std::vector<PriorTableSpec> &tables, const QString &table, const QString &column,
                        const QString &type);

// Every row of a table of the file at once, each value as text (null: an
// empty cell).
inline std::vector<QVariantList> ReadRows(const prioryear::Source &source, const QString &table,
                                          const QStringList &columns) {
  std::vector<QVariantList> rows;
  source.eachUtf8(table, columns, [&](const prioryear::Source::Utf8Row &values) {
    QVariantList row;
    for (const auto &v : values) row << (v.null ? QVariant() : QVariant(QString::fromUtf8(v.data, v.size)));
    rows.push_back(row);
  });
  return rows;
}

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
