#pragma once
// The saved queries an earlier release's runs left in the file itself:
// the print runs' and the reports' (both make theirs in the connection's
// temporary schema now). The program and each of its tools open a file
// taking these for the program's own leftovers, which the open drops, and
// no other view.
#include <QList>
#include <QString>

#include "print/printquery.h"
#include "reports/earlierqueries.h"

namespace app {

inline QList<sql::SchemaObject> EarlierViews(sql::Database &d, const QString &database) {
  return print::EarlierQueries(d, database) + reports::EarlierQueries(d, database);
}

}  // namespace app
