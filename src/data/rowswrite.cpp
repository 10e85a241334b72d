#include "data/rowswrite.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>

#include "data/statements.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"

RowsByRowid::RowsByRowid(const QString &table, const QString &sets, int count, const QString &label,
                         const QString &functions)
    : table_(table), label_(label), sets_(sets), functions_(functions), count_(std::max(0, count)) {
  Compose();
}

void RowsByRowid::Compose() {
  // Each value the update asks for names its row by rowid; the rows come
  // in order, so the row found last is mostly the one asked for again.
  QString set = sets_;
  static const QRegularExpression mark(QStringLiteral("\\?(\\d+)"));
  // The row's rowid named by its table: a subquery of the SET list (a
  // country's listed name) has a rowid of its own.
  if (count_ > 0)
    set.replace(mark, QStringLiteral("%3_value(%3_at(%1.rowid) * %2 + \\1 - 1)").arg(table_).arg(count_).arg(functions_));
  // Rowids close together are found by one walk of the table over their
  // range; others each from the list.
  walk_ = QStringLiteral("UPDATE OR FAIL %1 SET %2 WHERE rowid BETWEEN ? AND ? AND %3_at(rowid) IS NOT NULL")
              .arg(table_, set, functions_);
  list_ = QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) UPDATE OR "
                         "FAIL %1 SET %2 WHERE rowid IN (SELECT %3_rowid(i) FROM k)")
              .arg(table_, set, functions_);
}

RowsByRowid::~RowsByRowid() {
  if (open_) Forget();
}

void RowsByRowid::Forget() {
  try {
    sql::Database &c = db().Connection();
    sql::defineNumberFunction(c, functions_ + QStringLiteral("_at"), [](qint64) { return std::nullopt; });
    sql::defineNumberFunction(c, functions_ + QStringLiteral("_rowid"), [](qint64) { return std::nullopt; });
    if (count_ > 0)
      sql::defineBytesFunction(c, functions_ + QStringLiteral("_value"), [](qint64) { return QByteArrayView(); });
  } catch (const sql::Error &) {
    // Kept until the next import names them again.
  }
  open_ = false;
}

bool RowsByRowid::Open(DBBatch &batch) {
  if (batch.Failed()) return false;
  if (Define()) return true;
  // The engine names no function again while another statement of the
  // connection is reading (an import's post over its spilled rows): the
  // writer takes names of its own, never named before, which it may.
  static std::atomic<int> taken{0};
  functions_ += QStringLiteral("_") + QString::number(++taken);
  Compose();
  if (Define()) return true;
  Forget();
  batch.Fail();
  return false;
}

bool RowsByRowid::Define() {
  try {
    sql::Database &c = db().Connection();
    open_ = true;
    sql::defineNumberFunction(c, functions_ + QStringLiteral("_at"), [this](qint64 rowid) {
      if (last_ < rows_ && RowidAt(last_) == rowid) return std::optional<qint64>(qint64(last_));
      std::size_t from = 0, to = rows_;
      while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (RowidAt(mid) < rowid)
          from = mid + 1;
        else
          to = mid;
      }
      if (from == rows_ || RowidAt(from) != rowid) return std::optional<qint64>();
      last_ = from;
      return std::optional<qint64>(qint64(last_));
    });
    sql::defineNumberFunction(c, functions_ + QStringLiteral("_rowid"), [this](qint64 at) {
      return at >= 0 && std::size_t(at) < rows_ ? std::optional<qint64>(RowidAt(std::size_t(at))) : std::nullopt;
    });
    if (count_ > 0)
      sql::defineBytesFunction(c, functions_ + QStringLiteral("_value"), [this](qint64 at) {
        if (at < 0 || std::size_t(at / count_) >= rows_) return QByteArrayView();
        const auto [v, isNull] = (*value_)(PlaceAt(std::size_t(at / count_)), int(at % count_));
        // An empty text is no NULL.
        return isNull ? QByteArrayView() : v.data() ? v : QByteArrayView("", 0);
      });
  } catch (const sql::Error &) {
    return false;
  }
  return true;
}

bool RowsByRowid::Write(DBBatch &batch, std::size_t rows, const RowRowid &rowidOf, const RowValue &value) {
  if (batch.Failed() || !open_) return false;
  if (rows == 0) return true;
  // The places of the rows given in the order of their rowids (none made
  // where they come in that order already, as they mostly do). Rows given
  // as two ascending runs (one list of rows, then another) are merged in
  // one pass; any other order is sorted.
  byRowid_.clear();
  std::size_t run = 1;
  while (run < rows && rowidOf(run - 1) < rowidOf(run)) ++run;
  ascending_ = run >= rows;
  if (!ascending_) {
    std::size_t second = run + 1;
    while (second < rows && rowidOf(second - 1) < rowidOf(second)) ++second;
    byRowid_.reserve(rows);
    if (second >= rows) {
      std::size_t a = 0, b = run;
      while (a < run && b < rows) byRowid_.push_back(quint32(rowidOf(b) < rowidOf(a) ? b++ : a++));
      for (; a < run; ++a) byRowid_.push_back(quint32(a));
      for (; b < rows; ++b) byRowid_.push_back(quint32(b));
    } else {
      for (std::size_t r = 0; r < rows; ++r) byRowid_.push_back(quint32(r));
      std::sort(byRowid_.begin(), byRowid_.end(), [&](quint32 a, quint32 b) { return rowidOf(a) < rowidOf(b); });
    }
  }
  rowidOf_ = &rowidOf;
  value_ = &value;
  rows_ = rows;
  last_ = 0;
  const qint64 many = qint64(rows), low = RowidAt(0), high = RowidAt(rows - 1);
  // Rowids close together (the range they span at most twice their
  // count) are found by one walk of the table over that range.
  const bool walk = high - low < 2 * many;
  const bool ok = walk ? batch.Run(walk_, label_, {low, high}) : batch.Run(list_, label_, {many});
  // The piece is let go: the functions answer nothing until the next.
  rows_ = 0;
  rowidOf_ = nullptr;
  value_ = nullptr;
  return ok && !batch.Failed();
}

bool WriteRowsByRowid(DBBatch &batch, const QString &table, const QString &sets, int count, std::size_t rows,
                      const RowRowid &rowidOf, const RowValue &value, const QString &label) {
  if (batch.Failed()) return false;
  if (rows == 0 || count <= 0) return true;
  RowsByRowid writer(table, sets, count, label);
  return writer.Open(batch) && writer.Write(batch, rows, rowidOf, value);
}
