#pragma once
// Delimited text from outside (the imports' .csv and .txt files, the
// roll-over's export files) is split into its fields by the file reader
// helper, as workbooks are (xlsapart.h): a crafted file must not cost this
// process its memory or its life. The helper's crash or silence means the
// file cannot be read. Lines reach the sink as the helper sends them.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/sheet/delimited.h"
#include "platform/sheet/sheetreader.h"

namespace sheet {

// One line of the file: its index (0 for the first line), how many bytes
// of the file were read with it, and its fields.
using TextLineSink = std::function<void(qint64 index, qint64 bytesRead, const QStringList &fields)>;

// One record of a delimited text file (DelimitedRecord), with how many
// bytes of the file were read with it. The record is the sink's for the
// call: it may take the fields it keeps rather than copy them.
struct TextRecord : DelimitedRecord {
  qint64 bytesRead = 0;
};
using TextRecordSink = std::function<void(TextRecord &record)>;

// At most so many records of a file past its line `after` (-1: counted
// from its first), however many lines each takes (-1: no limit): a
// count of records asked for below a title row.
struct RecordsPast {
  qint64 after = -1;
  int records = -1;
};

// The records as DelimitedReader reads them, a qualified field holding line
// breaks only as `breaks` lets it and its fields counted as `count` says;
// those from the first `lines` lines (0: no limit) and within `past`, at
// most `fields` fields each (0: no limit); its bytes read in `encoding`
// where one is chosen, else in the one found (LineReader).
ReadResult ReadDelimitedApart(const QString &path, QChar delimiter, const QString &qualifier, const LineBreaks &breaks,
                              int lines, int fields, const TextRecordSink &sink, const FieldCount &count = {},
                              std::optional<TextEncoding> encoding = std::nullopt, RecordsPast past = {});

// The records of the whole file as DecodeText and EachQuotePairRecord read
// it, a field holding line breaks only as `breaks` lets it, each split by
// SplitQuotePairs (an empty line has no fields); `index` is the record's
// first line (0 for the file's first).
ReadResult ReadQuotePairsApart(const QString &path, int maxFields, const LineBreaks &breaks, const TextLineSink &sink);

}  // namespace sheet
