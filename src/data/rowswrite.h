#pragma once
// Rows of a table rewritten by their rowids in one statement, whatever
// their count: the values are handed to the engine by functions, not bound
// to an update run once per row.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "data/dbbatch.h"

// Row r's value i (from 0): its bytes, and whether it is NULL.
using RowValue = std::function<std::pair<QByteArrayView, bool>(std::size_t row, int value)>;

// Row r's rowid.
using RowRowid = std::function<qint64(std::size_t row)>;

// Rows of `table` rewritten by `sets`, the SET list of an update of one
// row that names the row's values ?1 .. ?count (none where count is 0),
// piece after piece: the functions handing the engine each piece's rows
// and values are named once, as the writer opens, so a piece may be
// written while another statement of the connection is still reading
// (the engine refuses to name a function again then: a writer opened while
// one reads takes names of its own, never named before). Two writers open
// at once take functions of their own (`functions`, a prefix of their names).
class RowsByRowid {
 public:
  RowsByRowid(const QString &table, const QString &sets, int count, const QString &label,
              const QString &functions = QStringLiteral("import_row"));
  ~RowsByRowid();
  RowsByRowid(const RowsByRowid &) = delete;
  RowsByRowid &operator=(const RowsByRowid &) = delete;
  // Names the functions. False, with the batch failed, when the engine
  // refuses them.
  bool Open(DBBatch &batch);
  // Each of `rows` rows (by rowidOf, none twice) rewritten, in the order
  // of their rowids, each page of them once; `value` gives their values.
  // False, with the batch failed, when the statement fails.
  bool Write(DBBatch &batch, std::size_t rows, const RowRowid &rowidOf, const RowValue &value);

 private:
  std::size_t PlaceAt(std::size_t at) const { return ascending_ ? at : std::size_t(byRowid_[at]); }
  qint64 RowidAt(std::size_t at) const { return (*rowidOf_)(PlaceAt(at)); }
  void Forget();
  // The two updates of the SET list, by the functions' names.
  void Compose();
  // Names the functions; false when the engine refuses.
  bool Define();

  const QString table_, label_, sets_;
  QString functions_;
  const int count_;
  QString walk_, list_;  // the update over a stretch of rowids, and over a list of them
  bool open_ = false;
  // The piece being written.
  std::size_t rows_ = 0, last_ = 0;
  const RowRowid *rowidOf_ = nullptr;
  const RowValue *value_ = nullptr;
  bool ascending_ = true;
  std::vector<quint32> byRowid_;  // the places of the piece's rows in the order of their rowids
};

// Each of `rows` rows of `table` (by rowidOf, none twice) rewritten by
// `sets` (as RowsByRowid takes it) in one statement. False, with the batch
// failed, when the statement fails.
bool WriteRowsByRowid(DBBatch &batch, const QString &table, const QString &sets, int count, std::size_t rows,
                      const RowRowid &rowidOf, const RowValue &value, const QString &label);
