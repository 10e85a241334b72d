#include "platform/filereader/helper/textreading.h"

#include <QFile>
#include <deque>

#include "platform/sheet/delimited.h"
#include "platform/sheet/limits.h"

namespace filereader {

namespace {

bool count(const QString &text, int &n) {
  bool ok = false;
  n = text.toInt(&ok);
  return ok && n >= 0;
}

int askedWrongly(Writer &out) {
  out.end(Unreadable, QStringLiteral("The file reader was asked wrongly."));
  return 2;
}

void cannotOpen(Writer &out, const QString &path, const QString &why) {
  out.end(NotFound, QStringLiteral("The file %1 cannot be opened (%2).").arg(path, why));
}

// Whether a line that goes on a qualified field left open on the line
// before still ends inside a qualified field: its own, or one it opens
// after the delimiter that ends it. Its own closes only at a qualifier
// that the delimiter or the line's end follows (blanks aside): a qualifier
// inside a value, as in 12"X, closes nothing, so two stray qualifiers far
// apart do not make the lines between them one record.
bool StaysInsideQualifier(const QString &line, QChar delimiter, const QString &qualifier) {
  const qsizetype n = line.size(), q = qualifier.size();
  for (qsizetype j = 0; j < n;) {
    if (QStringView(line).mid(j, q) != qualifier) {
      ++j;
      continue;
    }
    if (QStringView(line).mid(j + q, q) == qualifier) {
      j += 2 * q;
      continue;
    }
    qsizetype after = j + q;
    while (after < n && line[after] == u' ') ++after;
    if (after < n && line[after] != delimiter) {
      j += q;
      continue;
    }
    return after < n && sheet::EndsInsideQualifier(line.mid(after + 1), delimiter, qualifier);
  }
  return true;
}

int delimited(Writer &out, const QStringList &args) {
  int code = 0, lines = 0, fields = 0;
  if (args.size() != 5 || !count(args[1], code) || code == 0 || code > 0xFFFF || !count(args[3], lines) ||
      !count(args[4], fields))
    return askedWrongly(out);
  sheet::LineReader reader;
  if (!reader.Open(args[0])) {
    cannotOpen(out, args[0], reader.error());
    return 0;
  }
  const QChar delimiter{char16_t(code)};
  // Lines read ahead for a qualified field that was never closed: each is
  // read again as a record of its own, opening no field over the lines
  // after it (none of them closed the first one: so many lines read ahead
  // once, not again for each of them).
  std::deque<QString> ahead;
  size_t alone = 0;
  const auto next = [&](QString &line) {
    if (ahead.empty()) return reader.Next(line);
    line = std::move(ahead.front());
    ahead.pop_front();
    return true;
  };
  QString line;
  for (qint64 index = 0; (lines == 0 || index < lines) && next(line); ++index) {
    // A qualified field that holds a line break takes the lines up to its
    // closing qualifier: the record is one, the break a character of its
    // value (which the import refuses as it refuses one in a workbook). A
    // qualifier that is not closed before the end of the file, or within
    // the longest line read, opened no such field: its line is a record
    // alone and the lines after it are read as their own.
    if (alone > 0) {
      --alone;
    } else if (sheet::EndsInsideQualifier(line, delimiter, args[2])) {
      std::deque<QString> taken;
      QString joined = line;
      bool closed = false;
      while (joined.size() < sheet::kMaxLineBytes) {
        QString more;
        if (!next(more)) break;
        joined += u'\n' + more;
        const bool open = StaysInsideQualifier(more, delimiter, args[2]);
        taken.push_back(std::move(more));
        if (!open) {
          closed = true;
          break;
        }
      }
      if (closed)
        line = std::move(joined);
      else {
        alone = taken.size();
        ahead.insert(ahead.begin(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
      }
    }
    QStringList split = sheet::SplitDelimited(line, delimiter, args[2]);
    if (fields > 0 && split.size() > fields) split.resize(fields);
    out.textLine(index, reader.BytesRead(), split);
  }
  out.end(Done);
  return 0;
}

int quotePairs(Writer &out, const QStringList &args) {
  int fields = 0;
  if (args.size() != 2 || !count(args[1], fields) || fields == 0) return askedWrongly(out);
  QFile file(args[0]);
  if (!file.open(QIODevice::ReadOnly)) {
    cannotOpen(out, args[0], file.errorString());
    return 0;
  }
  const qint64 size = file.size();
  const QString text = sheet::DecodeText(file.readAll());
  // A line whose message would pass the message limit refuses the file;
  // the rest of its fields would be read with nothing to tell them apart.
  constexpr qsizetype kMaxLine = kMaxMessage / 2 - 4096;
  qint64 index = 0;
  qint64 tooLong = -1;
  sheet::EachQuotePairRecord(text, [&](const QString &line) {
    if (tooLong >= 0) return;
    if (line.size() > kMaxLine) {
      tooLong = index;
      return;
    }
    out.textLine(index++, size, line.isEmpty() ? QStringList() : sheet::SplitQuotePairs(line, fields));
  });
  if (tooLong >= 0)
    out.end(Unreadable,
            QStringLiteral("Line %1 of the file %2 is longer than can be read.").arg(tooLong + 1).arg(args[0]));
  else
    out.end(Done);
  return 0;
}

}  // namespace

int ReadText(Writer &out, const QString &op, const QStringList &args) {
  if (op == QLatin1String("text-delimited")) return delimited(out, args);
  if (op == QLatin1String("text-quotepairs")) return quotePairs(out, args);
  return askedWrongly(out);
}

}  // namespace filereader
