#pragma once
// The saved queries the reports' runs make (the master lists, the payer
// and recipient report, each type's summary and totals, the import error
// list), as an earlier release made them in the file itself: it makes
// them in the connection's temporary schema now, so a file holds one only
// where such a release was stopped in the middle of a report.
#include <QList>
#include <QString>

#include "platform/sqlfile.h"

namespace sql {
class Database;
}

namespace reports {

// Each in every definition a run made it by, over the tables of the file's
// database `database` ("main" for the file itself) as they stand, a mark
// ("?") where the run wrote in its payer or list: a file's view of the same
// name and text, any value in a mark's place, is the program's leftover.
QList<sql::SchemaObject> EarlierQueries(sql::Database &d, const QString &database);

}  // namespace reports
