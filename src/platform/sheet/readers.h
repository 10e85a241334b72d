#pragma once
// The readers behind ReadSheet, one per kind of file; each hands rows to a
// RowFeeder, which pads them and fills the rows the file lacks.
#include <QString>
#include <QStringList>

#include "platform/sheet/sheetreader.h"

namespace sheet {

// Hands rows 0..rows-1 to the sink in order, whatever order (and gaps)
// the file gives them in, each cut or padded to `columns` cells.
class RowFeeder {
 public:
  RowFeeder(int rows, int columns, const RowSink &sink) : rows_(rows), columns_(columns), sink_(sink) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Row `index` of the file, when it comes after every row handed so far.
  void Row(int index, QStringList cells);
  // Empty rows up to the end.
  void Finish();

 private:
  int rows_, columns_;
  const RowSink &sink_;
  int next_ = 0;
};

enum class WorkbookKind { Xlsx, Ods };
ReadResult ReadWithOrcus(WorkbookKind kind, const QString &path, const QString &sheetName, RowFeeder &feeder);
ReadResult ReadXls(const QString &path, const QString &sheetName, RowFeeder &feeder);
ReadResult ReadDelimitedSheet(const QString &path, RowFeeder &feeder);

}  // namespace sheet
