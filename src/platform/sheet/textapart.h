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

#include "platform/sheet/sheetreader.h"

namespace sheet {

// One line of the file: its index (0 for the first line), how many bytes
// of the file were read with it, and its fields.
using TextLineSink = std::function<void(qint64 index, qint64 bytesRead, const QStringList &fields)>;

// The lines as LineReader reads them, split by SplitDelimited; at most
// `lines` lines and `fields` fields a line (0: no limit).
ReadResult ReadDelimitedApart(const QString &path, QChar delimiter, const QString &qualifier, int lines, int fields,
                              const TextLineSink &sink);

// The records of the whole file as DecodeText and EachQuotePairRecord read
// it, each split by SplitQuotePairs (an empty line has no fields).
ReadResult ReadQuotePairsApart(const QString &path, int maxFields, const TextLineSink &sink);

}  // namespace sheet
