#include "platform/sheet/delimited.h"

#include <QStringDecoder>

#include "platform/sheet/limits.h"
#include "platform/sheet/readers.h"

namespace sheet {

QStringList SplitDelimited(const QString &line, QChar delimiter, const QString &qualifier) {
  QStringList fields;
  const auto put = [&fields](QString field) {
    CapCell(field);
    fields << field;
  };
  const qsizetype n = line.size();
  qsizetype i = 0;
  while (true) {
    // Blanks before a qualified field do not count.
    qsizetype start = i;
    while (start < n && line[start] == u' ' && line[start] != delimiter) ++start;
    QString field;
    if (!qualifier.isEmpty() && line.mid(start, qualifier.size()) == qualifier) {
      qsizetype j = start + qualifier.size();
      while (j < n) {
        if (line.mid(j, qualifier.size()) == qualifier) {
          if (line.mid(j + qualifier.size(), qualifier.size()) == qualifier) {
            field += qualifier;
            j += 2 * qualifier.size();
            continue;
          }
          j += qualifier.size();
          break;
        }
        field += line[j++];
      }
      // Anything between the closing qualifier and the delimiter joins it.
      const qsizetype end = line.indexOf(delimiter, j);
      field += line.mid(j, (end < 0 ? n : end) - j);
      put(field.trimmed());
      if (end < 0) break;
      i = end + 1;
    } else {
      const qsizetype end = line.indexOf(delimiter, i);
      put(line.mid(i, (end < 0 ? n : end) - i).trimmed());
      if (end < 0) break;
      i = end + 1;
    }
  }
  return fields;
}

bool LineReader::Open(const QString &path) {
  file_.setFileName(path);
  read_ = 0;
  return file_.open(QIODevice::ReadOnly);
}

bool LineReader::Next(QString &line) {
  if (file_.atEnd()) return false;
  QByteArray bytes;
  char c;
  while (file_.getChar(&c)) {
    ++read_;
    if (c == '\n') break;
    if (c == '\r') {
      char next;
      if (file_.peek(&next, 1) == 1 && next == '\n') {
        file_.getChar(&next);
        ++read_;
      }
      break;
    }
    // Past kMaxLineBytes the line is passed over: a field it cuts is
    // longer than any cell is kept, so its row is refused all the same.
    if (bytes.size() < kMaxLineBytes) bytes += c;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  line = utf8(bytes);
  if (utf8.hasError()) line = QString::fromLatin1(bytes);
  return true;
}

ReadResult ReadDelimitedSheet(const QString &path, RowFeeder &feeder) {
  LineReader reader;
  if (!reader.Open(path))
    return {ReadStatus::CannotOpen, QStringLiteral("The file %1 cannot be opened (%2).").arg(path, reader.error())};
  QString line;
  for (int row = 0; row < feeder.rows() && reader.Next(line); ++row) feeder.Row(row, SplitDelimited(line, u','));
  return {};
}

}  // namespace sheet
