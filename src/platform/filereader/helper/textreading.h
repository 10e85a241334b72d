#pragma once
// The helper's side of delimited text files (the imports' .csv and .txt
// files, the roll-over's export files): each line split into its fields
// goes out as a text line message (messages.h).
#include <QString>
#include <QStringList>

#include "platform/filereader/messages.h"

namespace filereader {

// op "text-delimited" (args: file, the delimiter's character code, the
// text qualifier (may be empty), at most so many lines, at most so many
// fields a line (0 for no limit), then the sheet::LineBreaks: the longest
// field that may hold a line break and the most fields of a record of
// several lines, the sheet::FieldCount, the encoding's name and the
// sheet::RecordsPast): the records as sheet::DelimitedReader reads them, each
// with its first and last line and its stray qualifier's field.
// op "text-quotepairs" (args: file, at most so many fields a line, then
// the sheet::LineBreaks as above): the whole file read as
// sheet::DecodeText reads it, its records as sheet::EachQuotePairRecord
// finds them, each split by sheet::SplitQuotePairs; an empty line has no
// fields.
// Ends the answer; the exit code.
int ReadText(Writer &out, const QString &op, const QStringList &args);

}  // namespace filereader
