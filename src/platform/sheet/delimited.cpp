#include "platform/sheet/delimited.h"

#include <QStringDecoder>
#include <vector>

#include "platform/sheet/limits.h"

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

bool EndsInsideQualifier(const QString &line, QChar delimiter, const QString &qualifier) {
  if (qualifier.isEmpty()) return false;
  const qsizetype n = line.size(), q = qualifier.size();
  qsizetype i = 0;
  while (i <= n) {
    // The field's start, past its leading blanks, as SplitDelimited reads it.
    qsizetype start = i;
    while (start < n && line[start] == u' ' && line[start] != delimiter) ++start;
    qsizetype end = -1;
    if (QStringView(line).mid(start, q) == qualifier) {
      qsizetype j = start + q;
      bool closed = false;
      while (j < n) {
        if (QStringView(line).mid(j, q) == qualifier) {
          if (QStringView(line).mid(j + q, q) == qualifier) {
            j += 2 * q;
            continue;
          }
          j += q;
          closed = true;
          break;
        }
        ++j;
      }
      if (!closed) return true;
      end = line.indexOf(delimiter, j);
    } else {
      end = line.indexOf(delimiter, i);
    }
    if (end < 0) return false;
    i = end + 1;
  }
  return false;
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

QStringList SplitQuotePairs(const QString &line, int maxFields) {
  std::vector<bool> protectedComma(line.size(), false);
  qsizetype from = 0;
  while (true) {
    const qsizetype q1 = line.indexOf(QLatin1Char('"'), from);
    if (q1 < 0) break;
    const qsizetype q2 = line.indexOf(QLatin1Char('"'), q1 + 1);
    if (q2 < 0) break;
    for (qsizetype i = q1 + 1; i < q2; ++i) protectedComma[i] = true;
    from = q2 + 1;
  }
  QStringList fields;
  QString field;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == QLatin1Char(',') && !protectedComma[i]) {
      fields << field;
      field.clear();
      if (fields.size() == maxFields) break;
    } else {
      field += line[i];
    }
  }
  if (fields.size() < maxFields) fields << field;
  for (QString &f : fields) f = f.trimmed().remove(QLatin1Char('"'));
  return fields;
}

QString DecodeText(const QByteArray &bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  QStringDecoder cp1252("windows-1252");
  if (cp1252.isValid()) return cp1252.decode(bytes);
  return QString::fromLatin1(bytes);
}

void EachQuotePairRecord(const QString &text, const std::function<void(const QString &record)> &take) {
  // Quotes pair in the order they come over the whole text; an odd last
  // one pairs with none.
  const qsizetype unpaired = text.count(u'"') % 2 ? text.lastIndexOf(u'"') : -1;
  bool paired = false;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"' && i != unpaired) paired = !paired;
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      if (paired) {
        current += u'\n';
        continue;
      }
      take(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) take(current);
}

}  // namespace sheet
