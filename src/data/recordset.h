#pragma once
// The cursor a statement of the database object hands out, and a saved
// query's name and text: what the screen and grid bindings and the import
// statements hold without running anything themselves (data/dbobj.h runs
// the statements).
#include <QString>
#include <memory>

#include "platform/sqlcursor.h"

using Recordset = std::unique_ptr<sql::Cursor>;

struct QueryDef {
  QString name;
  QString sql;
};
