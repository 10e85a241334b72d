#pragma once
// Staging of e-file records and the lines written back from them. A build
// puts each record into its work table (with the run's keys and marks) and
// its twin (the record's fields at their widths, with real key columns),
// then writes the text from the twins.
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

#include "efile/recordlayout.h"
#include "efile/recordline.h"
#include "platform/sqldatabase.h"

namespace efile {

using Values = QMap<QString, QString>;

// The page cache a build runs with (KiB): it reads each return once, in
// the order of the text, and writes its staged rows out every thousand
// records, so a cache of half the program's size serves it as well.
inline constexpr int kBuildCacheKib = 32768;
// Within it, the room kept beside the file's own pages for the pages staged
// between two flushes.
inline constexpr int kStagedCacheKib = 1024;

// The records of a return a build's stager holds to insert together (see
// Stager::holdRecords): their inserts run back to back, the engine's insert
// code kept warm between the reading and making of the returns.
inline constexpr int kHeldRecords = 50;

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
// The same for a record by positions; its values are left as the line
// carries them (see RecordLine), ready to be staged.
QString CheckedLine(Record &record);
// Refuses a record's line that RecordLineBytes could not make at the
// record's width, naming the field and whom the record is about (`about`:
// "the W-2 of Ann Lee (payer Acme)"), or its kind where that is empty.
[[noreturn]] void RefuseLine(const Record &record, const LineResult &line, const QString &about);
// The same made into `out` in the text's own bytes (see RecordLineBytes),
// ready to be staged and written from them; `about()` is asked only when
// the line is refused.
template <class About>
const LineBytes &CheckedLine(Record &record, LineBytes &out, About about) {
  const LineResult line = RecordLineBytes(record, out);
  if (!line.tooWide.isEmpty() || !line.unprintable.isEmpty() || out.line.size() != record.pair().lineLength)
    RefuseLine(record, line, about());
  return out;
}
inline const LineBytes &CheckedLine(Record &record, LineBytes &out) {
  return CheckedLine(record, out, [] { return QString(); });
}

// Stages records of one kind, each with its keys, through two statements
// prepared once: its work row (the run's marks by name, otherwise the
// record's values, and the keys the work table has) and its twin row (the
// record's fields as the line carries them, and the keys the twin
// carries). Stages as StageWork and StageTwin would, for builds that
// stage thousands of records alike. It must not outlive the connection.
class Stager {
 public:
  // keyColumns: the keys stage() takes, in that order. workAmount, when
  // given, is how the work row keeps an amount the record holds (the
  // record's own text otherwise): it writes the row's text, at most
  // kAmountTextRoom bytes, and answers how many; an empty amount stays
  // empty.
  static constexpr int kAmountTextRoom = 32;
  using AmountText = int (*)(QStringView amount, char *out);
  Stager(const RecordPair &pair, const Values &marks, const QStringList &keyColumns, AmountText workAmount = nullptr);
  ~Stager();
  Stager(const Stager &) = delete;
  Stager &operator=(const Stager &) = delete;
  // A record whose line RecordLineBytes made (see CheckedLine): each value
  // the line holds as the record does is bound as the line's own bytes.
  void stage(const Record &record, const LineBytes &line, const QStringList &keys);
  // Holds the rows of up to `records` records and writes them together,
  // each table's rows in the order staged: a build's loop then runs the
  // engine's insert code once for many records rather than between the
  // reading and the making of each. finish() writes those held.
  void holdRecords(int records);
  void finish();
  const RecordPair &pair() const { return pair_; }

 private:
  struct Plan;
  const RecordPair &pair_;
  std::unique_ptr<Plan> plan_;
};

}  // namespace efile
