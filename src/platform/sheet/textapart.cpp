/*
 * Has the file reader helper split a delimited text and turns its answer back into records. Both
 * public readers only build the helper's argument list; one shared function runs it, unpacks each
 * message and hands the record to the sink while the answer is still coming in. A failure can
 * therefore follow records already handed on.
 */
#include "platform/sheet/textapart.h"

#include "platform/filereader/client.h"

namespace sheet {

namespace {

// Each text line message of the helper's answer, as a record.
ReadResult readApart(const QString &path, const QStringList &arguments, const TextRecordSink &sink) {
  const filereader::Answer a = filereader::RunRaw(arguments, [&](filereader::Kind kind, QByteArrayView fields) {
    if (kind != filereader::TextLine) return;
    // The fields carry no names, so these reads must keep the order in which the helper writes
    // them.
    filereader::FieldsIn in(fields);
    TextRecord r;
    r.first = in.i64();
    r.bytesRead = in.i64();
    r.fields = in.texts();
    r.last = in.i64();
    r.strayQualifier = in.i32();
    r.brokenField = in.i32();
    r.fieldsHad = in.i32();
    r.fieldsWanted = in.i32();
    r.quotedDelimiter = in.i32();
    // A message that ends here has no undecodable bytes to tell of.
    const qint32 undecodable = in.atEnd() ? 0 : in.i32();
    // Each run names bytes of the record's lines: no more of them than
    // the message holds.
    for (qint32 k = 0; k < undecodable && in.ok() && !in.atEnd(); ++k) {
      UndecodableBytes u;
      u.line = in.i64();
      u.at = in.i32();
      u.bytes = in.bytes();
      u.field = in.i32();
      r.undecodable.push_back(std::move(u));
    }
    if (in.ok() && r.first >= 0 && r.last >= r.first) sink(r);
  });
  if (a.ok()) return {};
  // A whole answer's message stands by itself; otherwise the path is put before it.
  if (a.whole) return {ReadStatus::CannotOpen, a.message};
  return {ReadStatus::CannotOpen, QStringLiteral("The file %1 could not be read. %2").arg(path, a.message)};
}

}  // namespace

ReadResult ReadDelimitedApart(const QString &path, QChar delimiter, const QString &qualifier, const LineBreaks &breaks,
                              int lines, int fields, const TextRecordSink &sink, const FieldCount &count,
                              std::optional<TextEncoding> encoding, RecordsPast past) {
  // The arguments are told apart by place alone. Negative limits are raised to the value that
  // means no limit: 0 for lines and fields, -1 for the records past a line.
  return readApart(path,
                   {QStringLiteral("text-delimited"), path, QString::number(delimiter.unicode()), qualifier,
                    QString::number(qMax(0, lines)), QString::number(qMax(0, fields)),
                    QString::number(qMax(0, breaks.longestField)), QString::number(qMax(0, breaks.mostFields)),
                    QString::number(count.firstLine ? 1 : 0), QString::number(qMax(0, count.most)),
                    QString::number(qMax(0, count.titleLine)), encoding ? EncodingName(*encoding) : QString(),
                    QString::number(qMax<qint64>(-1, past.after)), QString::number(qMax(-1, past.records))},
                   sink);
}

ReadResult ReadQuotePairsApart(const QString &path, int maxFields, const LineBreaks &breaks, const TextLineSink &sink) {
  return readApart(path,
                   {QStringLiteral("text-quotepairs"), path, QString::number(maxFields),
                    QString::number(qMax(0, breaks.longestField)), QString::number(qMax(0, breaks.mostFields))},
                   [&](const TextRecord &r) { sink(r.first, r.bytesRead, r.fields); });
}

}  // namespace sheet
