#include "platform/sqlerrors.h"

#include <sqlite3.h>

namespace sql {

Error::Error(int number, const QString &text, int engineCode, int systemError)
    : std::runtime_error(text.toStdString()),
      number_(number),
      text_(text),
      engineCode_(engineCode),
      systemError_(systemError) {}

bool Error::diskWriteError() const {
  return (engineCode_ & 0xff) == SQLITE_IOERR && engineCode_ != SQLITE_IOERR_READ && engineCode_ != SQLITE_IOERR_SHORT_READ;
}

namespace {

struct MessageRule {
  const char *fragment;
  int number;
};

// SQLITE_ERROR covers many failures; its message tells them apart.
constexpr MessageRule kMessageRules[] = {
    {"no such table", err::TableNotFound},
    {"no such view", err::ItemNotFound},
    {"no such index", err::ItemNotFound},
    {"no such column", err::TooFewParameters},
    {"already exists", err::ObjectExists},
    {"syntax error", err::SyntaxError},
    {"incomplete input", err::SyntaxError},
    {"unrecognized token", err::SyntaxError},
    // A function's failure (a copy into another file) carries the engine's words.
    {"database or disk is full", err::DiskFull},
};

}  // namespace

int errorNumberFor(int sqliteCode, const QString &message) {
  switch (sqliteCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      return err::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
      return err::RequiredValue;
    case SQLITE_CONSTRAINT_CHECK:
      return err::ValidationRule;
    default:
      break;
  }
  switch (sqliteCode & 0xff) {
    case SQLITE_CONSTRAINT:
      return err::DuplicateKey;
    case SQLITE_NOTADB:
      return err::UnrecognizedFormat;
    case SQLITE_CORRUPT:
      return err::Corrupt;
    case SQLITE_CANTOPEN:
      return err::FileNotFound;
    case SQLITE_READONLY:
      return err::ReadOnly;
    case SQLITE_FULL:
      return err::DiskFull;
    case SQLITE_BUSY:
      return err::Locked;
    // Never another program's lock: a table this connection is still
    // reading (a drop while a statement of its own runs).
    case SQLITE_LOCKED:
      return err::TableLocked;
    case SQLITE_MISUSE:
      return err::InvalidOperation;
    case SQLITE_ERROR:
      for (const auto &rule : kMessageRules) {
        if (message.contains(QLatin1String(rule.fragment), Qt::CaseInsensitive)) return rule.number;
      }
      return err::Reserved;
    default:
      return err::Reserved;
  }
}

}  // namespace sql
