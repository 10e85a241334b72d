#include "import/rowswrite.h"

#include <QRegularExpression>
#include <algorithm>

#include "data/statements.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"

namespace imports {

bool WriteRowsByRowid(DBBatch &batch, const QString &table, const QString &sets, int count, std::size_t rows,
                      const RowRowid &rowidOf, const RowValue &value, const QString &label) {
  if (batch.Failed()) return false;
  if (rows == 0 || count <= 0) return true;
  // The rows by rowid, each with its place among those given.
  std::vector<std::pair<qint64, quint32>> sorted(rows);
  for (std::size_t r = 0; r < rows; ++r) sorted[r] = {rowidOf(r), quint32(r)};
  std::sort(sorted.begin(), sorted.end());
  // Each value the update asks for names its row by rowid; the rows come
  // in order, so the row found last is mostly the one asked for again.
  QString set = sets;
  static const QRegularExpression mark(QStringLiteral("\\?(\\d+)"));
  // The row's rowid named by its table: a subquery of the SET list (a
  // country's listed name) has a rowid of its own.
  set.replace(mark, QStringLiteral("import_row_value(import_row_at(%1.rowid) * %2 + \\1 - 1)").arg(table).arg(count));
  const qint64 many = qint64(sorted.size()), low = sorted.front().first, high = sorted.back().first;
  // Rowids close together (the range they span at most twice their count)
  // are found by one walk of the table over that range; others each from
  // the list.
  const bool walk = high - low < 2 * many;
  const QString sql =
      walk ? QStringLiteral("UPDATE OR FAIL %1 SET %2 WHERE rowid BETWEEN ? AND ? AND import_row_at(rowid) IS NOT NULL")
                 .arg(table, set)
           : QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) UPDATE OR "
                            "FAIL %1 SET %2 WHERE rowid IN (SELECT import_row_rowid(i) FROM k)")
                 .arg(table, set);
  const auto forget = [] {
    try {
      sql::Database &c = db().Connection();
      sql::defineNumberFunction(c, QStringLiteral("import_row_at"), [](qint64) { return std::nullopt; });
      sql::defineNumberFunction(c, QStringLiteral("import_row_rowid"), [](qint64) { return std::nullopt; });
      sql::defineBytesFunction(c, QStringLiteral("import_row_value"), [](qint64) { return QByteArrayView(); });
    } catch (const sql::Error &) {
      // Kept until the next import names them again.
    }
  };
  try {
    sql::Database &c = db().Connection();
    sql::defineNumberFunction(c, QStringLiteral("import_row_at"), [&sorted, last = std::size_t(0)](qint64 rowid) mutable {
      if (last < sorted.size() && sorted[last].first == rowid) return std::optional<qint64>(qint64(last));
      const auto it = std::lower_bound(sorted.begin(), sorted.end(), std::pair<qint64, quint32>(rowid, 0));
      if (it == sorted.end() || it->first != rowid) return std::optional<qint64>();
      last = std::size_t(it - sorted.begin());
      return std::optional<qint64>(qint64(last));
    });
    sql::defineNumberFunction(c, QStringLiteral("import_row_rowid"), [&sorted](qint64 at) {
      return at >= 0 && std::size_t(at) < sorted.size() ? std::optional<qint64>(sorted[std::size_t(at)].first)
                                                         : std::nullopt;
    });
    sql::defineBytesFunction(c, QStringLiteral("import_row_value"), [&](qint64 at) {
      if (at < 0 || std::size_t(at / count) >= sorted.size()) return QByteArrayView();
      const auto [v, isNull] = value(sorted[std::size_t(at / count)].second, int(at % count));
      // An empty text is no NULL.
      return isNull ? QByteArrayView() : v.data() ? v : QByteArrayView("", 0);
    });
  } catch (const sql::Error &) {
    forget();
    batch.Fail();
    return false;
  }
  const bool ok = walk ? batch.Run(sql, label, {low, high}) : batch.Run(sql, label, {many});
  forget();
  return ok && !batch.Failed();
}

}  // namespace imports
