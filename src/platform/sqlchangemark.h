#pragma once
// A mark of a database file's rows as one connection sees them: a mark taken
// later differs when rows may have changed in between, written by this
// connection (its count of rows changed) or committed by another (the
// file's data version).
#include <QtGlobal>

namespace sql {

class Database;

struct ChangeMark {
  qint64 written = 0, version = 0;
  bool operator==(const ChangeMark &) const = default;
};

ChangeMark changeMarkOf(const Database &db);

}  // namespace sql
