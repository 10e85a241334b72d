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
  // The places of the rows given in the order of their rowids (none made
  // where they come in that order already, as they mostly do). Rows given
  // as two ascending runs (one list of rows, then another) are merged in
  // one pass; any other order is sorted.
  std::vector<quint32> byRowid;
  std::size_t run = 1;
  while (run < rows && rowidOf(run - 1) < rowidOf(run)) ++run;
  const bool ascending = run >= rows;
  if (!ascending) {
    std::size_t second = run + 1;
    while (second < rows && rowidOf(second - 1) < rowidOf(second)) ++second;
    byRowid.reserve(rows);
    if (second >= rows) {
      std::size_t a = 0, b = run;
      while (a < run && b < rows) byRowid.push_back(quint32(rowidOf(b) < rowidOf(a) ? b++ : a++));
      for (; a < run; ++a) byRowid.push_back(quint32(a));
      for (; b < rows; ++b) byRowid.push_back(quint32(b));
    } else {
      for (std::size_t r = 0; r < rows; ++r) byRowid.push_back(quint32(r));
      std::sort(byRowid.begin(), byRowid.end(), [&](quint32 a, quint32 b) { return rowidOf(a) < rowidOf(b); });
    }
  }
  const auto placeAt = [&](std::size_t at) { return ascending ? at : std::size_t(byRowid[at]); };
  const auto rowidAt = [&](std::size_t at) { return rowidOf(placeAt(at)); };
  // Each value the update asks for names its row by rowid; the rows come
  // in order, so the row found last is mostly the one asked for again.
  QString set = sets;
  static const QRegularExpression mark(QStringLiteral("\\?(\\d+)"));
  // The row's rowid named by its table: a subquery of the SET list (a
  // country's listed name) has a rowid of its own.
  set.replace(mark, QStringLiteral("import_row_value(import_row_at(%1.rowid) * %2 + \\1 - 1)").arg(table).arg(count));
  const qint64 many = qint64(rows), low = rowidAt(0), high = rowidAt(rows - 1);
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
    sql::defineNumberFunction(c, QStringLiteral("import_row_at"), [&, last = std::size_t(0)](qint64 rowid) mutable {
      if (last < rows && rowidAt(last) == rowid) return std::optional<qint64>(qint64(last));
      std::size_t from = 0, to = rows;
      while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (rowidAt(mid) < rowid)
          from = mid + 1;
        else
          to = mid;
      }
      if (from == rows || rowidAt(from) != rowid) return std::optional<qint64>();
      last = from;
      return std::optional<qint64>(qint64(last));
    });
    sql::defineNumberFunction(c, QStringLiteral("import_row_rowid"), [&](qint64 at) {
      return at >= 0 && std::size_t(at) < rows ? std::optional<qint64>(rowidAt(std::size_t(at))) : std::nullopt;
    });
    sql::defineBytesFunction(c, QStringLiteral("import_row_value"), [&](qint64 at) {
      if (at < 0 || std::size_t(at / count) >= rows) return QByteArrayView();
      const auto [v, isNull] = value(placeAt(std::size_t(at / count)), int(at % count));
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
