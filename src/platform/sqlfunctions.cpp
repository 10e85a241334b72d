/*
 * Turns C++ callables into SQL functions of one connection. Each define function hands the engine
 * a callable as user data with a trampoline, which on a call turns the engine's values into C++
 * arguments and the answer back into an SQL result. A registration the engine refuses is thrown as
 * Error; one it takes is noted with the innermost FunctionsScope open on that connection, if there
 * is one. Closing that scope removes what was noted in it. The map of open scopes is shared by all
 * connections and guarded by one mutex.
 */
#include "platform/sqlfunctions.h"
#include "platform/sqlengine.h"

#include <sqlite3.h>

#include <QByteArray>

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>

namespace sql {

namespace {

void call(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  const auto &function = *static_cast<TextFunction *>(sqlite3_user_data(ctx));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the length is that of the converted form. NULL becomes a null QString.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
    arguments << (text ? QString::fromUtf8(text, sqlite3_value_bytes(argv[i])) : QString());
  }
  const std::optional<QString> result = function(arguments);
  if (!result) {
    sqlite3_result_null(ctx);
    return;
  }
  const QByteArray utf8 = result->toUtf8();
  // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is gone when this returns.
  sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The engine calls this when the function is redefined or removed, when the connection closes, and
// also when the registration itself fails, so a refused define leaks nothing and must not delete
// the callable again.
void drop(void *function) { delete static_cast<TextFunction *>(function); }

// Stops at the first argument that fails, so later ones are never tested; with no arguments the
// answer is 1. The test gets the position too and may judge each argument differently. NULL
// arrives as a view whose data is null.
void every(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  const auto &test = *static_cast<BytesTest *>(sqlite3_user_data(ctx));
  for (int i = 0; i < argc; ++i) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
    if (!test(i, text ? QByteArrayView(text, sqlite3_value_bytes(argv[i])) : QByteArrayView())) {
      sqlite3_result_int(ctx, 0);
      return;
    }
  }
  sqlite3_result_int(ctx, 1);
}

void dropTest(void *test) { delete static_cast<BytesTest *>(test); }

void rowTest(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  const auto &test = *static_cast<RowTest *>(sqlite3_user_data(ctx));
  // An exception must not unwind through the engine's C frames, so it becomes an SQL error of the
  // running statement. The engine copies the message before e goes.
  try {
    sqlite3_result_int(ctx, test(RowValues(argc, reinterpret_cast<void *const *>(argv))) ? 1 : 0);
  } catch (const std::exception &e) {
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (...) {
    sqlite3_result_error(ctx, "a row test failed", -1);
  }
}

void dropRowTest(void *test) { delete static_cast<RowTest *>(test); }

void number(sqlite3_context *ctx, int, sqlite3_value **argv) {
  const auto &function = *static_cast<NumberFunction *>(sqlite3_user_data(ctx));
  // The engine's conversion makes NULL, and text with no leading number, 0, so the function cannot
  // tell these from a real 0.
  if (const std::optional<qint64> n = function(sqlite3_value_int64(argv[0])))
    sqlite3_result_int64(ctx, *n);
  else
    sqlite3_result_null(ctx);
}

void dropNumber(void *function) { delete static_cast<NumberFunction *>(function); }

void bytes(sqlite3_context *ctx, int, sqlite3_value **argv) {
  const auto &function = *static_cast<BytesFunction *>(sqlite3_user_data(ctx));
  const QByteArrayView text = function(sqlite3_value_int64(argv[0]));
  // The pointer decides, not the length: a view of no bytes with a non-null pointer gives empty
  // text, and only a null pointer gives NULL.
  if (text.data())
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
  else
    sqlite3_result_null(ctx);
}

void dropBytes(void *function) { delete static_cast<BytesFunction *>(function); }

// Must be called straight after the failed call, as the engine's message describes the latest call
// on the handle. It never returns.
void refused(Database &db, const QString &name, int rc) {
  const QString message = QString::fromUtf8(sqlite3_errmsg(Engine::handle(db)));
  throw Error(errorNumberFor(rc, message),
              QStringLiteral("The function %1 could not be defined: %2").arg(name, message));
}

// The innermost scope open on each connection.
std::mutex scopesLock;
// An entry exists only while a scope is open on the handle; the scopes outside it are reached
// through outer_.
std::map<sqlite3 *, FunctionsScope *> innermost;

}  // namespace

void noteDefined(Database &db, const QString &name, int argumentCount) {
  const std::lock_guard<std::mutex> lock(scopesLock);
  const auto it = innermost.find(Engine::handle(db));
  // With no scope open the function is not noted and stays until it is replaced or the connection
  // closes.
  if (it == innermost.end()) return;
  std::pair<QByteArray, int> named{name.toUtf8(), argumentCount};
  auto &list = it->second->named_;
  if (std::find(list.begin(), list.end(), named) == list.end()) list.push_back(std::move(named));
}

FunctionsScope::FunctionsScope(Database *db) : handle_(db ? Engine::handle(*db) : nullptr), db_(db) {
  if (!handle_) return;
  const std::lock_guard<std::mutex> lock(scopesLock);
  // The lookup inserts null for the first scope on a handle, so a null outer_ marks the outermost.
  // With A open and then B, B's outer_ is A; closing B puts A back, and closing A erases the
  // entry. Scopes on one connection must therefore close in reverse order.
  FunctionsScope *&top = innermost[handle_];
  outer_ = top;
  top = this;
}

FunctionsScope::~FunctionsScope() {
  if (!handle_) return;
  sqlite3 *handle = handle_;
  {
    // The entry goes even when the connection is already closed, so a later connection given the
    // same handle address finds no dead scope.
    const std::lock_guard<std::mutex> lock(scopesLock);
    if (outer_)
      innermost[handle] = outer_;
    else
      innermost.erase(handle);
  }
  // A connection closed meanwhile took its functions with it.
  if (Engine::handle(*db_) != handle) return;
  // No function, step or final: the engine lets the function go, and calls
  // the destructor of what it held.
  for (const auto &[name, argumentCount] : named_)
    sqlite3_create_function_v2(handle, name.constData(), argumentCount, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

void defineFunction(Database &db, const QString &name, int argumentCount, TextFunction function) {
  // The engine owns the copy from here on and drops it with the name.
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), argumentCount,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, new TextFunction(std::move(function)),
                                            call, nullptr, nullptr, drop);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, argumentCount);
}

// The -1 registers the name for any number of arguments. SQLITE_DETERMINISTIC lets the engine
// reuse an answer, so the test must answer alike for equal arguments within a statement.
void defineEveryFunction(Database &db, const QString &name, BytesTest test) {
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), -1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, new BytesTest(std::move(test)), every,
                                            nullptr, nullptr, dropTest);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, -1);
}

std::optional<QByteArrayView> RowValues::storedText(int i) const {
  auto *v = static_cast<sqlite3_value *>(values_[i]);
  // The type is checked before the text is read, because reading a number as text would convert
  // it. Stored text '5' gives its bytes, NULL a null view, and the integer 5 or a blob gives
  // nullopt.
  switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: return QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    case SQLITE_NULL: return QByteArrayView();
    default: return std::nullopt;
  }
}

// Converts where storedText refuses: the text '12ab' gives 12 and NULL gives 0. The index is not
// checked here.
qint64 RowValues::integer(int i) const { return sqlite3_value_int64(static_cast<sqlite3_value *>(values_[i])); }

void defineRowTest(Database &db, const QString &name, RowTest test) {
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), -1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, new RowTest(std::move(test)), rowTest,
                                            nullptr, nullptr, dropRowTest);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, -1);
}

void defineNumberFunction(Database &db, const QString &name, NumberFunction function) {
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), 1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, new NumberFunction(std::move(function)),
                                            number, nullptr, nullptr, dropNumber);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, 1);
}

// Registers the caller's own engine callback and state, without the deterministic flag, so the
// engine does not assume equal arguments give equal results. When drop is given, the engine calls
// it on state even if the registration fails, so the caller must not free state after an Error.
void defineEngineFunction(Database &db, const QString &name, EngineCall call, void *state, void (*drop)(void *)) {
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), -1, SQLITE_UTF8, state,
                                            call, nullptr, nullptr, drop);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, -1);
}

void defineBytesFunction(Database &db, const QString &name, BytesFunction function) {
  const int rc = sqlite3_create_function_v2(Engine::handle(db), name.toUtf8().constData(), 1,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC, new BytesFunction(std::move(function)),
                                            bytes, nullptr, nullptr, dropBytes);
  if (rc != SQLITE_OK) refused(db, name, rc);
  noteDefined(db, name, 1);
}

}  // namespace sql
