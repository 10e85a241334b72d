#pragma once
// Where a record field stands in its line, for the tests that read one
// field out of a written line.
#include <QString>

#include "efile/recordlayout.h"

// First position (1-based) of a record field in the line, its name matched
// without regard to letter case; 0 when the record has none.
inline int FieldPosition(const efile::RecordPair &pair, const QString &name) {
  return efile::SpanOf(pair, name).offset + 1;
}
