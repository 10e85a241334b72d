/*
 * Steps a forward cursor from its opening to its end through a callback; a database error, even
 * one the callback throws, becomes false.
 */
#include "data/rowwalk.h"

#include "data/statements.h"

namespace rowwalk {

bool Each(const QString &sql, const sql::Params &params, const std::function<void(const sql::ForwardCursor &)> &each) {
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, sql, params)) return false;
  try {
    for (; !rows->eof(); rows->moveNext()) each(*rows);
  } catch (const sql::Error &) {
    return false;
  }
  return true;
}

}  // namespace rowwalk
