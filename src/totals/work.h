#pragma once
// One unit of totals work: its statements and its reads run in one
// transaction (joining the caller's when there is one). The first failure,
// of a statement or of a read, stops the work and undoes all of it, so a
// failed step is never read as "no rows". Failures are logged in SQLErrors
// once the transaction has ended.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "data/dbbatch.h"
#include "platform/sqldatabase.h"

namespace totals {

class Work {
 public:
  Work() = default;
  ~Work();
  Work(const Work &) = delete;
  Work &operator=(const Work &) = delete;

  // Runs one statement; false once anything has failed.
  bool Run(const QString &strSQL, const QString &strFrom, const sql::Params &params = {});
  // Rows changed by the last statement that ran.
  int RowsAffected() const { return batch_->RowsAffected(); }
  // First column of the first row (null when there is no row); nothing once
  // anything has failed.
  std::optional<QVariant> Scalar(const QString &strSQL, const QString &strFrom, const sql::Params &params = {});
  // The rows of a query, all held, for the reason why; nothing once
  // anything has failed.
  std::unique_ptr<sql::Cursor> Rows(sql::Hold why, const QString &strSQL, const QString &strFrom,
                                    const sql::Params &params = {});
  // Whether the query gives a row.
  std::optional<bool> HasRow(const QString &strSQL, const QString &strFrom, const sql::Params &params = {});
  bool Failed() const { return batch_->Failed(); }
  // Marks the work failed for a reason that is no statement.
  void Fail() { batch_->Fail(); }
  // Keeps the work; false (nothing kept) when anything failed.
  bool Commit();

 private:
  struct ReadFailure {
    int number;
    QString statement;
    QString from;
  };
  void logReads();

  std::optional<DBBatch> batch_{std::in_place};
  std::vector<ReadFailure> reads_;
};

}  // namespace totals
