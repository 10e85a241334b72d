#pragma once
// Functions written in C++ that a connection's statements may call by
// name, so a rule that SQL cannot spell runs over a whole table in one
// statement instead of one statement per row.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sqldatabase.h"

struct sqlite3;
struct sqlite3_context;
typedef struct Mem sqlite3_value;  // as the engine's own header names it

namespace sql {

// A function of texts to a text. A NULL argument reads as an empty text;
// no answer gives NULL.
using TextFunction = std::function<std::optional<QString>(const QStringList &)>;

// Names the function on this connection; naming it again replaces it.
// Throws sql::Error when the engine refuses the name.
void defineFunction(Database &db, const QString &name, int argumentCount, TextFunction function);

// A test of the value at place `at` (from 0) among those given, by the
// bytes of its text as the engine holds it (UTF-8), looked at where they
// lie with no text made of them; a NULL is a null view, an empty text an
// empty one.
using BytesTest = std::function<bool(int at, QByteArrayView)>;

// Names name(v1, v2, ...) on this connection: 1 when the test holds for
// every value given, else 0, so a filter over many columns of every row
// costs one call a row. Naming it again replaces it; throws sql::Error
// when the engine refuses the name.
void defineEveryFunction(Database &db, const QString &name, BytesTest test);

// The values a row test is given, read where the engine holds them, valid
// while the test runs.
class RowValues {
 public:
  // The engine's values (its sqlite3_value pointers).
  RowValues(int count, void *const *values) : count_(count), values_(values) {}
  int size() const { return count_; }
  // The bytes of a value stored as text (UTF-8); a NULL reads as a null
  // view. Nothing for a number or a blob.
  std::optional<QByteArrayView> storedText(int i) const;
  // A value as a whole number, as the engine casts it (a NULL reads as 0).
  qint64 integer(int i) const;

 private:
  int count_;
  void *const *values_;
};

// A test of the values a statement hands it from one row.
using RowTest = std::function<bool(const RowValues &)>;

// Names name(v1, v2, ...) on this connection: 1 where the test holds of
// the values, else 0, so that a statement hands over only the rows a rule
// in C++ keeps. A test that throws fails the statement that called it.
// Naming it again replaces it; throws sql::Error when the engine refuses
// the name.
void defineRowTest(Database &db, const QString &name, RowTest test);

// A function of one integer to an integer; no answer gives NULL.
using NumberFunction = std::function<std::optional<qint64>(qint64)>;

// Names name(n) on this connection. Naming it again replaces it; throws
// sql::Error when the engine refuses the name.
void defineNumberFunction(Database &db, const QString &name, NumberFunction function);

// A function of one integer to a text, answered as its UTF-8 bytes, which
// the engine copies before the next call; a null view gives NULL.
using BytesFunction = std::function<QByteArrayView(qint64)>;

// Names name(n) on this connection. Naming it again replaces it; throws
// sql::Error when the engine refuses the name.
void defineBytesFunction(Database &db, const QString &name, BytesFunction function);

// Names name(...) of any number of arguments on this connection, each call
// handed to `call` as the engine makes it, with `state` as its user data,
// which `drop` lets go when the name goes (also where the engine refuses
// it). For a function of the program's own SQL vocabulary that keeps its
// state across a statement's rows. Throws sql::Error when the engine
// refuses the name.
using EngineCall = void (*)(sqlite3_context *, int, sqlite3_value **);
void defineEngineFunction(Database &db, const QString &name, EngineCall call, void *state, void (*drop)(void *));

// How the calls above tell the innermost scope on the connection, if any,
// of a function they named.
void noteDefined(Database &db, const QString &name, int argumentCount);

// While a scope lives on a connection, the functions named on it through
// the calls above are noted; when it ends they go, and what they hold
// with them (a function keeps what it captured for as long as the
// connection lives otherwise). The statements that call them are prepared
// again if they run later. Scopes nest: each drops what was named within it.
class FunctionsScope {
 public:
  explicit FunctionsScope(Database *db);
  ~FunctionsScope();
  FunctionsScope(const FunctionsScope &) = delete;
  FunctionsScope &operator=(const FunctionsScope &) = delete;

 private:
  friend void noteDefined(Database &db, const QString &name, int argumentCount);
  sqlite3 *handle_;
  Database *db_;
  FunctionsScope *outer_ = nullptr;
  std::vector<std::pair<QByteArray, int>> named_;
};

}  // namespace sql
