#pragma once
// One record line from a record's field values: every field at its width,
// a missing value written as the field's filler (blanks for text, zeros for
// amounts and counts), filler fields always blank. A value longer than its
// field is never cut: the line is refused and the field named. Only
// printable ASCII goes into a line: accents come off their letters, and a
// value with any other character refuses the line.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "efile/recordlayout.h"

namespace efile {

// A record's values by the position of each field in its pair's fields.
// A build finds the positions of the fields it fills once, so filling and
// writing a record never looks a field up by name.
class Record {
 public:
  explicit Record(const RecordPair &pair) : pair_(&pair), values_(pair.fields.size()) {}
  const RecordPair &pair() const { return *pair_; }
  QString &operator[](int field) { return values_[field]; }
  const QString &operator[](int field) const { return values_[field]; }
  // A field by its exact name, for the records a build fills by name; a
  // name the record does not have takes its value nowhere (and reads
  // empty), as a value of that name left out of the record would.
  QString &operator[](const QString &name);
  QString value(const QString &name) const;

 private:
  const RecordPair *pair_;
  QList<QString> values_;
  QString nowhere_;
};

// The position of the field a record fills by that exact name (see
// Record::operator[]); -1 where the record's line carries none.
int RecordField(const RecordPair &pair, const QString &name);

// A record of values by field name (a field not named stays empty).
Record RecordOf(const RecordPair &pair, const QMap<QString, QString> &values);

struct LineResult {
  QString line;         // empty when refused
  QString tooWide;      // the field whose value was longer than its width
  QString unprintable;  // the field whose value holds a character outside printable ASCII
};

// The line of a record. Each field's value is left as the line carries it
// (accents off), up to a refused field, which keeps its value as it was.
LineResult RecordLine(Record &record);

// A record's line in the text's own bytes (printable ASCII, no line end),
// and where each field's value stands in it, so that a build can stage the
// very bytes it writes rather than encoding every value again.
struct LineBytes {
  QByteArray line;
  // Per field of the pair: the value's offset and length in `line`; the
  // offset is -1 where the line does not hold the value as the record
  // does (a filler, a name whose runs of blanks the line made one, a field
  // outside the record).
  std::vector<std::pair<int, int>> values;
};

// RecordLine into bytes: on success `out` holds the line and the answer's
// line is left empty; a refusal names its field as RecordLine does, and
// `out` is then not a line. `out` keeps its room from one record to the next.
LineResult RecordLineBytes(Record &record, LineBytes &out);

// The line end of every record in the e-file text.
inline const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace efile
