#include "platform/sheet/textapart.h"

#include "platform/filereader/client.h"

namespace sheet {

namespace {

ReadResult readApart(const QString &path, const QStringList &arguments, const TextLineSink &sink) {
  const filereader::Answer a = filereader::Run(arguments, [&](filereader::Kind kind, QDataStream &in) {
    if (kind != filereader::TextLine) return;
    qint64 index = -1, bytesRead = 0;
    QStringList fields;
    in >> index >> bytesRead >> fields;
    if (in.status() == QDataStream::Ok && index >= 0) sink(index, bytesRead, fields);
  });
  if (a.ok()) return {};
  if (a.whole) return {ReadStatus::CannotOpen, a.message};
  return {ReadStatus::CannotOpen, QStringLiteral("The file %1 could not be read. %2").arg(path, a.message)};
}

}  // namespace

ReadResult ReadDelimitedApart(const QString &path, QChar delimiter, const QString &qualifier, int lines, int fields,
                              const TextLineSink &sink) {
  return readApart(path,
                   {QStringLiteral("text-delimited"), path, QString::number(delimiter.unicode()), qualifier,
                    QString::number(qMax(0, lines)), QString::number(qMax(0, fields))},
                   sink);
}

ReadResult ReadQuotePairsApart(const QString &path, int maxFields, const TextLineSink &sink) {
  return readApart(path, {QStringLiteral("text-quotepairs"), path, QString::number(maxFields)}, sink);
}

}  // namespace sheet
