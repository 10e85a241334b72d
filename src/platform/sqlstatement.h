#pragma once
// A statement prepared once and run many times with new values, for a
// caller that writes many rows alike (an e-file build staging thousands of
// records) or looks up one row after another (a roll-over's payees): no
// statement text is looked up or converted per run, and the values go to
// the engine as they are. It must not outlive its connection.
#include <QByteArrayView>
#include <QString>
#include <memory>

#include "platform/sqldatabase.h"

namespace sql {

class Statement {
 public:
  Statement(Database &db, const QString &sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  // Values by position, from 0. A null text is stored as the empty text,
  // as Database::exec stores it.
  void bind(int index, const QString &text);
  void bind(int index, qint64 number);
  // A text already in UTF-8, taken as it stands: the bytes must stay as
  // they are until run(). A caller that binds one value to several
  // statements encodes it once.
  void bindUtf8(int index, const char *utf8, int size);
  void bindNull(int index);
  void bindReal(int index, double number);
  // Runs the statement with the values bound, then clears them. Throws
  // sql::Error on failure; the statement is ready for the next run either way.
  void run();
  // The same for a caller that binds every value again before each run:
  // the values stay bound (a text bound by bindUtf8 must then be bound
  // afresh before the next run, as such a caller does).
  void runRebinding();

  // Steps to the next row of a query: true while one stands, false at the
  // end, when the statement is ready to run again (the values stay bound).
  // Throws sql::Error on failure, the statement ready again.
  bool next();
  // Back to the start before the end is reached; the values stay bound.
  void reset();
  // The row's values, by column from 0.
  enum class Type { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
  Type type(int column) const;
  qint64 int64(int column) const;
  double real(int column) const;
  // A text's UTF-8 bytes (or a blob's), valid until the next step; a null
  // reads as no bytes at all (data() null).
  QByteArrayView bytes(int column) const;

 private:
  void check(int rc) const;
  void step(bool clear);
  Database &db_;
  sqlite3_stmt *st_ = nullptr;
  std::unique_ptr<TextSlots> texts_;
};

}  // namespace sql
