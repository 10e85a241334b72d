#pragma once
// The readers behind ReadSheet, one per kind of file; each hands rows to a
// RowFeeder, which pads them and fills the gaps between them.
#include <QString>
#include <QStringList>

#include "platform/sheet/sheetreader.h"

namespace sheet {

// Hands the file's rows below `rows` to the sink in order, whatever order
// (and gaps) the file gives them in, each cut or padded to `columns` cells;
// nothing past the file's last row.
class RowFeeder {
 public:
  RowFeeder(int rows, int columns, const RowSink &sink) : rows_(rows), columns_(columns), sink_(sink) {}
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Row `index` of the file, when it comes after every row handed so far.
  void Row(int index, QStringList cells);

 private:
  int rows_, columns_;
  const RowSink &sink_;
  int next_ = 0;
};

ReadResult ReadXlsx(const QString &path, const QString &sheetName, RowFeeder &feeder);
ReadResult ReadOds(const QString &path, const QString &sheetName, RowFeeder &feeder);
ReadResult ReadXls(const QString &path, const QString &sheetName, RowFeeder &feeder);
ReadResult ReadDelimitedSheet(const QString &path, RowFeeder &feeder);

}  // namespace sheet
