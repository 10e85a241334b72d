#pragma once
// One record line from a record's field values: every field at its width,
// a missing value written as the field's filler (blanks for text, zeros for
// amounts and counts), filler fields always blank. A value longer than its
// field is never cut: the line is refused and the field named. Only
// printable ASCII goes into a line: accents come off their letters, and a
// value with any other character refuses the line.
#include <QMap>
#include <QString>
#include <optional>

#include "efile/recordlayout.h"

namespace efile {

struct LineResult {
  QString line;         // empty when refused
  QString tooWide;      // the field whose value was longer than its width
  QString unprintable;  // the field whose value holds a character outside printable ASCII
};

LineResult RecordLine(const RecordPair &pair, const QMap<QString, QString> &values);

// The line end of every record in the e-file text.
inline const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace efile
