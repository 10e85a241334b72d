#pragma once
// Rows of texts held in memory, compactly (each row one run of bytes, each
// value its length and its UTF-8, a run of empty values one length), and served to a connection's statements
// as a read-only table in the temp schema, so that SQL written against a
// table of the main database reads them there without their being written
// to the file first.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/sqldatabase.h"

namespace sql {

struct HeldRowsSlot;

class HeldRows {
 public:
  explicit HeldRows(int columns) : columns_(columns) {}
  int columns() const { return columns_; }
  qsizetype size() const { return qsizetype(starts_.size()); }
  // Appends a row of the texts (in UTF-8) and then `last`.
  void append(const std::vector<QString> &texts, QByteArrayView last);
  // The values of row `at` (from 0), viewing the held bytes.
  void row(qsizetype at, std::vector<QByteArrayView> &values) const;
  // Row `at` takes these values instead (its old bytes stay held).
  void replace(qsizetype at, const std::vector<QString> &texts, QByteArrayView last);

 private:
  // Writes the row; its start: the block in the high bits, the offset in it
  // in the low ones.
  qsizetype writeTexts(const std::vector<QString> &texts, QByteArrayView last);
  static constexpr qsizetype kBlock = qsizetype(1) << 20;
  static constexpr int kOffsetBits = 40;
  int columns_;
  std::vector<QByteArray> blocks_;
  std::vector<qsizetype> starts_;
};

// Serves the rows `served` of `rows` (places in it, ascending) as
// temp.<name>, with the columns (names and declared types, collations
// included) of main.<name>: row place p has rowid p + 1, and value i of a
// row is the value of column i. An unqualified <name> reads these rows
// while the scope lasts; the table goes when it ends. `integerColumn`
// (-1 none) is served as an integer. The rows must outlast the scope.
class HeldRowsTable {
 public:
  HeldRowsTable(Database &db, const QString &name, const HeldRows &rows, std::vector<qsizetype> served,
                int integerColumn = -1);
  ~HeldRowsTable();
  HeldRowsTable(const HeldRowsTable &) = delete;
  HeldRowsTable &operator=(const HeldRowsTable &) = delete;
  // Whether the table was made; false when main.<name> has other columns
  // than the rows or the engine refused it.
  bool ok() const { return ok_; }

  struct Served {
    const HeldRows *rows = nullptr;
    std::vector<qsizetype> places;
    int integerColumn = -1;
    QByteArray declaration;  // the table's columns, as the engine is told them
    QString name;
  };
  const Served &served() const { return served_; }

 private:
  Database &db_;
  QString name_;
  Served served_;
  struct HeldRowsSlot *slot_ = nullptr;
  bool ok_ = false;
};

// The rows a scope open on the connection serves as temp.<name> (its
// name in any letter case), so a caller that would read them through the
// table can read them straight; null when no scope serves that name.
const HeldRowsTable::Served *ServedRows(Database &db, const QString &name);

// Per column of the rows served: whether `is` holds for its value in any
// of them.
template <typename Is>
std::vector<bool> HeldColumnsWithAny(const HeldRowsTable::Served &s, Is is) {
  std::vector<bool> any(std::size_t(s.rows->columns()), false);
  std::vector<QByteArrayView> values;
  for (const qsizetype p : s.places) {
    s.rows->row(p, values);
    for (std::size_t i = 0; i < any.size(); ++i)
      if (!any[i] && is(values[i])) any[i] = true;
  }
  return any;
}

// The columns of main.<table> as a table declaration takes them: each
// quoted name with its declared type and its collation. Empty when there
// is no such table.
QStringList DeclaredColumns(Database &db, const QString &table);

}  // namespace sql
