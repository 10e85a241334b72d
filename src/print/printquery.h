#pragma once
// The saved queries TempPrint<code> that the report files read.
#include <QList>
#include <QString>

#include "platform/sqlfile.h"
#include "print/printforms.h"

namespace sql {
class Database;
}

namespace print {

// Readies a built print table for the report files: every text of the
// print copy gets its apostrophes back (the stored form holds a double
// quote for each), and the saved query is made anew over the table, its
// rows in the order they were added. One transaction; false (logged) when
// anything failed. With afterRowid, the rows up to that one were readied
// before (a table built in parts): only the later ones are, and the saved
// query is kept as it stands when it is already the table's.
[[nodiscard]] bool PrepareTempPrint(const PrintForm &form, qint64 afterRowid = 0);

// The saved queries an earlier release's print runs left in the file (in
// its database `database`, "main" for the file itself), in each definition
// those runs made them by over the print tables as the file holds them: a
// file's view of the same name and text is the program's leftover.
QList<sql::SchemaObject> EarlierQueries(sql::Database &d, const QString &database);

// The print screen's sort choice it opens on.
inline const QString kSortTin = QStringLiteral("TIN");

}  // namespace print
