#pragma once
// The aggregates of one pass over rows, written once and read in one of two
// ways. Plain: each is the engine's own aggregate (SUM, MIN, MAX), and the
// columns are read in one statement. Folded: every sum is one step of one
// ValSums a row and every least and greatest value one step of one
// TextRange, read over the rows first; the columns are then worked out from
// that one row's values, bound in their places. Both give the same values:
// ValSums and TextRange are SUM and MIN/MAX under BINARY as the engine
// works them out, and the columns' own expressions run on the engine in
// either way.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/jetfunctions.h"
#include "platform/sqldatabase.h"

namespace sql {
class Cursor;
}

namespace totals {

class Work;

class RowPass {
 public:
  enum class Way { Plain, Folded };
  explicit RowPass(Way way) : way_(way) {}

  // The text of SUM(Val(v1) + ... + Val(vk)) over the rows (at most nine
  // values): NULL where no row holds all of them.
  QString Sum(const QStringList &values);
  // The text of MIN and of MAX, under BINARY, of `column` over the rows
  // where it and each of `needed` hold something (neither NULL nor the
  // empty text): MIN(CASE WHEN n <> '' AND column <> '' THEN column END).
  // Folded, each column is read once a row however many ranges name it.
  QString Least(const QString &column, const QStringList &needed = {});
  QString Greatest(const QString &column, const QStringList &needed = {});
  // Any other aggregate, read as it is.
  QString Other(const QString &aggregate);

  // The one row of `columns` (texts made by the calls above, the values
  // they name read over `from`, which holds its WHERE and no GROUP BY: all
  // the rows it gives are one group): an empty cursor where `from` gives
  // no row; nothing (the work failed) when a statement failed.
  //
  // With a seed (a folded pass only), the aggregates begin from what the
  // same pass's aggregates gave over the rows before those `from` reads,
  // in the order one pass over both would read them: the values of that
  // one pass. A seed taken for other aggregates is not used.
  struct Seed {
    sql::FoldedRows rows;
    QString aggregates;  // Aggregates() of the pass it was taken for
  };
  std::unique_ptr<sql::Cursor> Read(Work &work, const QString &columns, const QString &from,
                                    const sql::Params &params, const QString &what,
                                    const Seed *seed = nullptr) const;

  // A folded pass's call, as statement text, that takes a row's values
  // into the RowFold named `fold`, for a walk of the rows its own statement
  // makes; nothing where an aggregate read as it is is other than a COUNT.
  std::optional<QString> FoldCall(const QString &fold) const;
  // What the pass's aggregates are, as one text.
  QString Aggregates() const;

 private:
  QString Place(int slot) const { return QStringLiteral("?%1").arg(slot + 1); }
  int RangeOf(const QString &column, const QStringList &needed);
  static QString Ranged(const QString &column, const QStringList &needed);
  std::optional<QStringList> Counted() const;

  Way way_;
  int slots_ = 0;
  QStringList sums_, ranges_, rangeShapes_, ranged_, others_;
  QString shape_;
  std::vector<int> sumSlots_, rangeSlots_, otherSlots_;
};

}  // namespace totals
