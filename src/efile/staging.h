#pragma once
// Staging of e-file records and the lines written back from them. A build
// puts each record into its work table (with the run's keys and marks) and
// its twin (the record's fields at their widths, with real key columns),
// then writes the text from the twins.
#include <QMap>
#include <QString>
#include <QStringList>

#include "efile/recordlayout.h"
#include "platform/sqldatabase.h"

namespace efile {

using Values = QMap<QString, QString>;

// Thrown inside a build to end it with a message; the build's transaction
// then undoes whatever it staged.
struct Refused {
  QString message;
};

// The work row: each work-table column takes its value from `work` when
// named there, otherwise the record field's value from `record`; `keys`
// fill the key columns the table has.
void StageWork(const RecordPair &pair, const Values &record, const Values &work, const Values &keys);
// The twin row: the record's fields, each as its line carries it, and the
// keys the twin carries. Answers the line.
QString StageTwin(const RecordPair &pair, const Values &record, const Values &keys);

// The record line of these values at the record's width; Refused when a
// value does not fit its field or the line comes out at another width.
QString FullLine(const RecordPair &pair, const Values &values);

// A twin row's line with the values of its key columns, joined by "|".
struct KeyedLine {
  QString key;
  QString line;
};
QList<KeyedLine> KeyedTwinLines(const RecordPair &pair, const QStringList &keyColumns, const QString &where,
                                const sql::Params &params, const QString &order = QStringLiteral("rowid"));

// The lines of the twin rows `where` chooses, in `order`.
QStringList TwinLines(const RecordPair &pair, const QString &where, const sql::Params &params,
                      const QString &order = QStringLiteral("rowid"));

}  // namespace efile
