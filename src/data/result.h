#pragma once
// What a data operation (a payer, payee or return save, a check) answers
// its screen. A refusal carries the
// message the screen shows; a failure means a statement or query failed and
// nothing was kept (the failure is in SQLErrors).
#include <QString>

namespace result {

enum class Status {
  Ok,
  NotFound,  // the row to change or delete is not there; nothing was kept
  Refused,   // a check refused the values; nothing was written
  Failed,    // a statement or query failed; nothing was kept
};

struct Result {
  Status status = Status::Ok;
  QString message;            // Refused: the text to show
  QString focus;              // Refused: the name of the box that takes the focus, or empty
  bool markRequired = false;  // Refused: the screen marks its first empty required box

  bool ok() const { return status == Status::Ok; }
  static Result Done() { return {}; }
  static Result Missing() { return {Status::NotFound, {}, {}, false}; }
  static Result Failure() { return {Status::Failed, {}, {}, false}; }
  static Result Refusal(const QString &text, const QString &box = {}, bool mark = false) {
    return {Status::Refused, text, box, mark};
  }
};

// The answer of a duplicate or clash check. A check whose query failed says
// so; it never reads as "no duplicate".
enum class Check { Clear, Conflict, Failed };

}  // namespace result
