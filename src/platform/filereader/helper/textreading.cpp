/*
 * Answers one question about a text file: ReadText picks the reading by op, the arguments are
 * checked before the file is touched, and each record that goes out is one text line message, with
 * a single end message after them. A return of 2 means the arguments made no sense. A file that
 * cannot be opened or decoded still returns 0, and its end message carries the reason. One reading
 * takes records from a reader one by one; the other loads and decodes the whole file first.
 */
#include "platform/filereader/helper/textreading.h"

#include <QFile>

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

void unknownEncoding(Writer &out, const QString &path, const QString &why = sheet::UnknownEncodingWords()) {
  out.end(Unreadable, QStringLiteral("The file %1 cannot be read as text: %2.").arg(path, why));
}

int delimited(Writer &out, const QStringList &args) {
  int code = 0, lines = 0, fields = 0, longest = 0, most = 0, firstLine = 0, counted = 0, titleLine = 0;
  // At most so many records past a line, wherever their lines end (-1:
  // every record).
  bool pastOk = false, recordsOk = false;
  // value() gives an empty text for a missing argument, which then fails the conversion; the
  // number of arguments is tested only afterwards.
  const qint64 after = args.value(11).toLongLong(&pastOk);
  const int records = args.value(12).toInt(&recordsOk);
  // The size is tested first, so the indexing after it stays in range. The delimiter's code must
  // be a single UTF-16 unit other than zero: 44 gives a comma, 9 a tab.
  if (args.size() != 13 || !pastOk || !recordsOk || after < -1 || records < -1 || !count(args[1], code) || code == 0 || code > 0xFFFF || !count(args[3], lines) ||
      !count(args[4], fields) || !count(args[5], longest) || !count(args[6], most) || !count(args[7], firstLine) ||
      !count(args[8], counted) || !count(args[9], titleLine))
    return askedWrongly(out);
  // The encoding chosen, by its name; none: the one the file shows.
  const std::optional<sheet::TextEncoding> chosen = sheet::EncodingNamed(args[10]);
  if (!args[10].isEmpty() && !chosen) return askedWrongly(out);
  sheet::DelimitedReader reader(QChar(char16_t(code)), args[2], {longest, most}, {firstLine != 0, counted, titleLine});
  if (!reader.Open(args[0], chosen)) {
    if (reader.UnknownEncoding()) unknownEncoding(out, args[0], reader.error());
    else cannotOpen(out, args[0], reader.error());
    return 0;
  }
  sheet::DelimitedRecord record;
  int handed = 0;
  // The limit is on a record's first line: with lines at 10, a record that starts at index 9 goes
  // out whole even if it ends at 12.
  while (reader.Next(record) && (lines == 0 || record.first < lines)) {
    // Only records starting past `after` count: with after 4 and records 2, two such records go
    // out and the third ends the loop.
    if (records >= 0 && record.first > after && handed++ >= records) break;
    if (fields > 0 && record.fields.size() > fields) record.fields.resize(fields);
    out.textLine(record.first, reader.BytesRead(), record.fields, record.last, record.strayQualifier,
                 record.brokenField, record.fieldsHad, record.fieldsWanted, record.quotedDelimiter,
                 [&](FieldsOut &more) {
                   // The bytes no character stands for: their line, place,
                   // bytes and field each.
                   more.i32(qint32(record.undecodable.size()));
                   for (const sheet::UndecodableBytes &u : record.undecodable)
                     more.i64(u.line).i32(u.at).bytes(u.bytes).i32(u.field);
                 });
  }
  out.end(Done);
  return 0;
}

int quotePairs(Writer &out, const QStringList &args) {
  int fields = 0, longest = 0, most = 0;
  if (args.size() != 4 || !count(args[1], fields) || fields == 0 || !count(args[2], longest) || !count(args[3], most))
    return askedWrongly(out);
  QFile file(args[0]);
  if (!file.open(QIODevice::ReadOnly)) {
    cannotOpen(out, args[0], file.errorString());
    return 0;
  }
  const qint64 size = file.size();
  const QByteArray bytes = file.readAll();
  if (sheet::HoldsNulWithoutMark(bytes)) {
    unknownEncoding(out, args[0]);
    return 0;
  }
  const QString text = sheet::DecodeText(bytes);
  // A line whose message would pass the message limit refuses the file;
  // the rest of its fields would be read with nothing to tell them apart.
  constexpr qsizetype kMaxLine = kMaxMessage / 2 - 4096;
  // Each record by the index of its first line, that a refusal names it.
  qint64 tooLong = -1;
  sheet::EachQuotePairRecord(text, {longest, most}, [&](const QString &line, qint64 at) {
    // The callback cannot stop the walk, so it ignores what follows; this keeps the line of the
    // first record that was too long.
    if (tooLong >= 0) return;
    // Each UTF-16 unit takes two bytes in a message, so the limit is half of 16 MiB less 4096:
    // 8,384,512 units.
    if (line.size() > kMaxLine) {
      tooLong = at;
      return;
    }
    // The whole file is already in memory, so every line reports its full size as read. A record
    // at index 4 with two line breaks inside ends at index 6.
    out.textLine(at, size, line.isEmpty() ? QStringList() : sheet::SplitQuotePairs(line, fields),
                 at + line.count(u'\n'), -1);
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
