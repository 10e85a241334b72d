#include "platform/sheet/textapart.h"

#include "platform/filereader/client.h"

namespace sheet {

namespace {

// Each text line message of the helper's answer, as a record.
ReadResult readApart(const QString &path, const QStringList &arguments, const TextRecordSink &sink) {
  const filereader::Answer a = filereader::Run(arguments, [&](filereader::Kind kind, QDataStream &in) {
    if (kind != filereader::TextLine) return;
    TextRecord r;
    qint32 stray = -1, broken = -1, had = 0, wanted = 0, quoted = -1;
    in >> r.first >> r.bytesRead >> r.fields >> r.last >> stray >> broken >> had >> wanted >> quoted;
    r.strayQualifier = stray;
    r.brokenField = broken;
    r.fieldsHad = had;
    r.fieldsWanted = wanted;
    r.quotedDelimiter = quoted;
    qint32 undecodable = 0;
    if (!in.atEnd()) in >> undecodable;
    // Each run names bytes of the record's lines: no more of them than
    // the message holds.
    for (qint32 k = 0; k < undecodable && in.status() == QDataStream::Ok && !in.atEnd(); ++k) {
      UndecodableBytes u;
      qint32 at = 0, field = -1;
      in >> u.line >> at >> u.bytes >> field;
      u.at = at;
      u.field = field;
      r.undecodable.push_back(std::move(u));
    }
    if (in.status() == QDataStream::Ok && r.first >= 0 && r.last >= r.first) sink(r);
  });
  if (a.ok()) return {};
  if (a.whole) return {ReadStatus::CannotOpen, a.message};
  return {ReadStatus::CannotOpen, QStringLiteral("The file %1 could not be read. %2").arg(path, a.message)};
}

}  // namespace

ReadResult ReadDelimitedApart(const QString &path, QChar delimiter, const QString &qualifier, const LineBreaks &breaks,
                              int lines, int fields, const TextRecordSink &sink, const FieldCount &count,
                              std::optional<TextEncoding> encoding) {
  return readApart(path,
                   {QStringLiteral("text-delimited"), path, QString::number(delimiter.unicode()), qualifier,
                    QString::number(qMax(0, lines)), QString::number(qMax(0, fields)),
                    QString::number(qMax(0, breaks.longestField)), QString::number(qMax(0, breaks.mostFields)),
                    QString::number(count.firstLine ? 1 : 0), QString::number(qMax(0, count.most)),
                    QString::number(qMax(0, count.titleLine)), encoding ? EncodingName(*encoding) : QString()},
                   sink);
}

ReadResult ReadQuotePairsApart(const QString &path, int maxFields, const LineBreaks &breaks, const TextLineSink &sink) {
  return readApart(path,
                   {QStringLiteral("text-quotepairs"), path, QString::number(maxFields),
                    QString::number(qMax(0, breaks.longestField)), QString::number(qMax(0, breaks.mostFields))},
                   [&](const TextRecord &r) { sink(r.first, r.bytesRead, r.fields); });
}

}  // namespace sheet
