#pragma once
// Delimited text into a staging table, laid out as the import's template:
// field k of a line goes to the template's column k, or, where the first
// line names template columns, to the column it names there. Columns a
// line leaves out stay empty; a name that is none of the template's, or a
// value past its last column, refuses the file naming the column.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "platform/sheet/delimited.h"

namespace imports {

struct TextLoad {
  bool ok = true;
  QString error;   // the reason the file could not be read
  qint64 rows = 0;
  // The rows staged that the check refuses, by rowid, with the note naming
  // their lines: a record of several lines, a qualifier that opened no
  // field.
  std::map<qint64, QString> refused;
};

// Loads every record (after the first line when it holds field names) as
// one row of `table`; `columns`: the template's columns (staging columns)
// in its order; `breaks`: where a qualified field may hold a line break.
// `progress` gets the percentage read. With a payer key, every row is
// stamped with it in COMPFEDID, which no field fills.
TextLoad LoadDelimitedText(DBBatch &batch, const QString &path, const QString &table, const QStringList &columns,
                           QChar delimiter, const QString &qualifier, const sheet::LineBreaks &breaks,
                           bool firstRowNames, const std::function<void(int)> &progress, PayerId companyId = 0);

// The first lines of a file split for the wizard's preview: at most
// `lines` lines and `columns` fields per line.
struct Preview {
  bool ok = true;
  QString error;
  QStringList header;       // the first line's fields
  QList<QStringList> rows;  // the lines shown
};
Preview PreviewDelimitedText(const QString &path, QChar delimiter, const QString &qualifier,
                             const sheet::LineBreaks &breaks, int lines = 25, int columns = 27);

}  // namespace imports
