/*
 * Keeps one prepared SQLite statement for many runs: values are bound, then run or runRebinding
 * steps it to its end, or next hands out its rows one at a time. Both ways copy the connection's
 * error before resetting, so a failed run still leaves the statement ready. Once next has returned
 * true, SQLite refuses new values until reset or the end of the rows.
 */
#include "platform/sqlstatement.h"

#include "platform/sqlengine.h"
#include "platform/sqllease.h"

namespace sql {

Statement::Statement(Database &db, const QString &sql)
    : db_(db), st_(db.prepareNew(sql)), texts_(std::make_unique<TextSlots>()) {}

Statement::~Statement() { sqlite3_finalize(st_); }

void Statement::check(int rc) const {
  if (rc != SQLITE_OK) db_.fail(rc);
}

void Statement::bind(int index, const QString &text) { check(texts_->bind(st_, index + 1, text)); }

void Statement::bind(int index, qint64 number) { check(sqlite3_bind_int64(st_, index + 1, number)); }

void Statement::bindUtf8(int index, const char *utf8, int size) {
  // SQLite binds a null pointer as NULL, so a size of 0 passes "" instead and the value stays an
  // empty text.
  check(sqlite3_bind_text(st_, index + 1, size > 0 ? utf8 : "", size, SQLITE_STATIC));
}

void Statement::bindNull(int index) { check(sqlite3_bind_null(st_, index + 1)); }

void Statement::bindReal(int index, double number) { check(sqlite3_bind_double(st_, index + 1, number)); }

void Statement::run() { step(true); }

void Statement::runRebinding() { step(false); }

void Statement::step(bool clear) {
  int rc;
  while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
  }
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(Engine::handle(db_));
  const QString message = code == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(Engine::handle(db_)));
  sqlite3_reset(st_);
  // Clearing sets the parameters to NULL, so one left unbound before the next run does not repeat
  // the last run's value.
  if (clear) sqlite3_clear_bindings(st_);
  if (code != SQLITE_OK) throw Error(errorNumberFor(code, message), message);
}

bool Statement::next() {
  const int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(Engine::handle(db_));
  const QString message = code == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(Engine::handle(db_)));
  sqlite3_reset(st_);
  if (code != SQLITE_OK) throw Error(errorNumberFor(code, message), message);
  return false;
}

void Statement::reset() { sqlite3_reset(st_); }

Statement::Type Statement::type(int column) const { return Type(sqlite3_column_type(st_, column)); }

qint64 Statement::int64(int column) const { return sqlite3_column_int64(st_, column); }

double Statement::real(int column) const { return sqlite3_column_double(st_, column); }

QByteArrayView Statement::bytes(int column) const {
  // The text is fetched before its length: this call may convert the value to UTF-8, and the count
  // must be of the converted bytes. SQLite leaves a column's type undefined after a conversion, so
  // ask type first.
  const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st_, column));
  return text ? QByteArrayView(text, sqlite3_column_bytes(st_, column)) : QByteArrayView();
}

}  // namespace sql
