#include "data/stored.h"

#include "data/dbobj.h"

namespace stored {

QSet<QString> TableNames(bool *ok) {
  QSet<QString> names;
  *ok = false;
  sql::Database *d = db().IsOpen() ? db().GetDBHandle() : nullptr;
  if (!d) return names;
  try {
    for (const auto &t : d->tableNames()) names.insert(t.toLower());
  } catch (const sql::Error &) {
    return names;
  }
  *ok = true;
  return names;
}

}  // namespace stored
