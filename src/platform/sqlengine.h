#pragma once
// The engine's own handle of a connection, for the connection's own
// classes (statements, cursors, held rows, the file's copies) alone: no
// source above src/platform includes this header, so nothing above the
// connection runs a raw statement, writes a blob or undoes a hook beside
// the watchers of its rows.
#include "platform/sqldatabase.h"

namespace sql {

class Engine {
 public:
  static sqlite3 *handle(const Database &db) { return db.handle(); }
};

}  // namespace sql
