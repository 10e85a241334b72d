/*
 * Builds the framed messages of an answer, sends them in blocks, and takes their fields apart
 * again. Writer gathers finished frames in one pending buffer, which is flushed when it is full or
 * due and again at the end message. Rare messages are built through a QDataStream; frequent ones
 * are written straight into the buffer, by FieldsOut or by tableRow. FieldsIn and DecodeTableRow
 * are the reading counterparts, and both check each length against the bytes left before using it.
 * The question's side, the list of tables asked for, is turned into arguments and back here too.
 */
#include "platform/filereader/messages.h"

#include <unistd.h>

#include <QIODevice>
#include <QtEndian>
#include <cerrno>
#include <cstring>

namespace filereader {

// The result has one entry for each wanted name, in the wanted order, and the first match wins:
// have {Id, Name} and want {NAME, Zip} give {1, -1}.
std::vector<int> ColumnPositions(const QStringList &have, const QStringList &want) {
  std::vector<int> at;
  for (const QString &w : want) {
    int found = -1;
    for (int i = 0; i < have.size(); ++i)
      if (have[i].compare(w, Qt::CaseInsensitive) == 0) {
        found = i;
        break;
      }
    at.push_back(found);
  }
  return at;
}

// Walks groups of name, count and columns: A 2 x y B 0 gives A with two columns, then B with none.
// An empty list is refused. After a false return `tables` may hold the groups parsed so far.
bool ParseTablesAsked(const QStringList &args, std::vector<TableAsked> &tables) {
  tables.clear();
  qsizetype i = 0;
  while (i < args.size()) {
    bool ok = false;
    const int count = args.value(i + 1).toInt(&ok);
    // A name without a count fails here as well, since value() gives an empty text past the end.
    // The bound matters because mid() would quietly return fewer columns than were announced.
    if (!ok || count < 0 || count > args.size() - i - 2) return false;
    tables.push_back({args[i], args.mid(i + 2, count)});
    i += 2 + count;
  }
  return !tables.empty();
}

QString TableUnread(const QString &path, const QString &table) {
  if (table.trimmed().isEmpty()) return QStringLiteral("A table of the file %1 cannot be read: it has no name.").arg(path);
  return QStringLiteral("The table %1 of the file %2 cannot be read.").arg(table, path);
}

QStringList TablesAskedArguments(const std::vector<TableAsked> &tables) {
  QStringList args;
  for (const TableAsked &t : tables) args << t.table << QString::number(t.columns.size()) << t.columns;
  return args;
}

QByteArray Message(Kind kind, const std::function<void(QDataStream &)> &fields) {
  QByteArray body;
  {
    QDataStream out(&body, QIODevice::WriteOnly);
    // The version is fixed so that the layout does not change with the Qt library in use.
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(kind);
    if (fields) fields(out);
  }
  QByteArray framed(4, '\0');
  // The length covers the kind byte but not its own four bytes: a message with no fields has
  // length 1 and takes five bytes.
  qToBigEndian<quint32>(quint32(body.size()), framed.data());
  return framed + body;
}

namespace {

// Callers name T themselves because it sets the width written; a size passed without it would go
// out as eight bytes.
template <typename T>
void appendBig(QByteArray &to, T v) {
  char b[sizeof(T)];
  qToBigEndian<T>(v, b);
  to.append(b, qsizetype(sizeof(T)));
}

constexpr quint32 kNone = 0xFFFFFFFFu;

}  // namespace

FieldsOut &FieldsOut::u8(quint8 v) {
  to_.append(char(v));
  return *this;
}

FieldsOut &FieldsOut::i32(qint32 v) {
  appendBig<qint32>(to_, v);
  return *this;
}

FieldsOut &FieldsOut::i64(qint64 v) {
  appendBig<qint64>(to_, v);
  return *this;
}

// A null text is the marker alone, an empty one a length of 0, so the two stay distinct. The
// length is in bytes, not units: "ab" is 4, then 00 61 00 62.
FieldsOut &FieldsOut::text(const QString &v) {
  if (v.isNull()) {
    appendBig<quint32>(to_, kNone);
    return *this;
  }
  const qsizetype units = v.size();
  appendBig<quint32>(to_, quint32(units * 2));
  const qsizetype at = to_.size();
  to_.resize(at + units * 2);
  // The address is taken after the resize, which may have moved the buffer.
  qToBigEndian<char16_t>(v.utf16(), units, to_.data() + at);
  return *this;
}

FieldsOut &FieldsOut::texts(const QStringList &v) {
  appendBig<quint32>(to_, quint32(v.size()));
  for (const QString &t : v) text(t);
  return *this;
}

FieldsOut &FieldsOut::bytes(const QByteArray &v) {
  if (v.isNull()) {
    appendBig<quint32>(to_, kNone);
    return *this;
  }
  appendBig<quint32>(to_, quint32(v.size()));
  to_.append(v);
  return *this;
}

// Failure is lasting: after one short read every later take fails too, even if it would fit. A
// caller can therefore read all the fields and test ok() once.
const char *FieldsIn::take(qsizetype n) {
  if (!ok_ || end_ - p_ < n) {
    ok_ = false;
    return nullptr;
  }
  const char *at = p_;
  p_ += n;
  return at;
}

quint8 FieldsIn::u8() {
  const char *p = take(1);
  return p ? quint8(*p) : 0;
}

qint32 FieldsIn::i32() {
  const char *p = take(4);
  return p ? qFromBigEndian<qint32>(p) : 0;
}

qint64 FieldsIn::i64() {
  const char *p = take(8);
  return p ? qFromBigEndian<qint64>(p) : 0;
}

QString FieldsIn::text() {
  const quint32 bytes = quint32(i32());
  // A failed read of the length gives 0, so ok_ must be tested before 0 is taken to mean an empty
  // text.
  if (!ok_ || bytes == kNone) return {};
  // An empty text is not a null one (and needs no memory of its own).
  static const QString empty = QString(QLatin1StringView(""));
  if (bytes == 0) return empty;
  if (bytes % 2 != 0) {
    ok_ = false;
    return {};
  }
  // The bytes are claimed before the string is made, so a length larger than what is left
  // allocates nothing.
  const char *p = take(qsizetype(bytes));
  if (!p) return {};
  QString out(qsizetype(bytes / 2), Qt::Uninitialized);
  qFromBigEndian<char16_t>(p, out.size(), out.data());
  return out;
}

QStringList FieldsIn::texts() {
  const quint32 count = quint32(i32());
  // Each text takes four bytes at least: a count the bytes left cannot
  // hold is no list.
  if (ok_ && count > quint32((end_ - p_) / 4)) ok_ = false;
  if (!ok_) return {};
  QStringList out(static_cast<qsizetype>(count));
  QString *at = out.data();
  for (quint32 i = 0; i < count; ++i) {
    at[i] = text();
    if (!ok_) return {};
  }
  return out;
}

QByteArray FieldsIn::bytes() {
  const quint32 size = quint32(i32());
  if (!ok_ || size == kNone) return {};
  const char *p = take(qsizetype(size));
  return p ? QByteArray(p, qsizetype(size)) : QByteArray();
}

// Writes the fields in place in the pending buffer and fills in the length afterwards. The start
// is kept as an index because appending may move the buffer. A refused cell with a null reason has
// a body of 1 + 4 + 4 + 1 + 4 = 14 bytes.
template <typename Fields>
void Writer::framed(Kind kind, const Fields &fields) {
  const qsizetype at = pending_.size();
  pending_.append(4, '\0');  // the length, once the fields are written
  FieldsOut out(pending_);
  out.u8(kind);
  fields(out);
  qToBigEndian<quint32>(quint32(pending_.size() - at - 4), pending_.data() + at);
  queued();
}

// True means that the message was queued or sent, not that it has reached the descriptor.
bool Writer::write(const QByteArray &message) {
  pending_ += message;
  return queued();
}

bool Writer::queued() {
  // Messages go out in blocks: a write a row costs more than reading it.
  // A block leaves when it is full or a tenth of a second after the last
  // one, so the reader still hears from a helper that works slowly.
  if (!clock_.isValid()) clock_.start();
  if (pending_.size() < kBlock && clock_.elapsed() < 100) return true;
  return flush();
}

bool Writer::flush() {
  const char *p = pending_.constData();
  qsizetype left = pending_.size();
  clock_.restart();
  while (left > 0) {
    // A pipe may take only part of a block, so the rest is offered again; an interrupted call is
    // simply repeated.
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // What could not be sent is dropped, so the buffer does not keep growing after a failed
      // write.
      pending_.clear();
      return false;
    }
    p += n;
    left -= n;
  }
  pending_.clear();
  return true;
}

void Writer::list(const QStringList &names) {
  write(Message(List, [&](QDataStream &out) { out << names; }));
}

void Writer::tableRow(const std::vector<Cell> &values) {
  // Framed by hand: a hundred thousand rows through a QDataStream each
  // cost more than reading them.
  qsizetype body = 1 + 4;
  // Each value costs five bytes besides its text: "ab" and a null make a body of 5 + 7 + 5 = 17.
  // The sum must match what is written below, which goes through a bare pointer.
  for (const Cell &c : values) body += 1 + 4 + (c.null ? 0 : c.size);
  const qsizetype at = pending_.size();
  pending_.resize(at + 4 + body);
  char *p = pending_.data() + at;
  qToBigEndian<quint32>(quint32(body), p);
  p[4] = char(TableRow);
  qToBigEndian<qint32>(qint32(values.size()), p + 5);
  p += 9;
  for (const Cell &c : values) {
    const qsizetype size = c.null ? 0 : c.size;
    *p++ = c.null ? 1 : 0;
    qToBigEndian<quint32>(quint32(size), p);
    p += 4;
    if (size > 0) memcpy(p, c.data, size_t(size));
    p += size;
  }
  queued();
}

void Writer::tableBegins(int place) {
  write(Message(TableBegins, [&](QDataStream &out) { out << qint32(place); }));
}

// The cells only point into `fields`, so those bytes must outlive them. After a false return the
// cells may be a partial row.
bool DecodeTableRow(QByteArrayView fields, std::vector<Cell> &cells) {
  cells.clear();
  const char *p = fields.data();
  const char *const end = p + fields.size();
  if (end - p < 4) return false;
  const qint32 count = qFromBigEndian<qint32>(p);
  p += 4;
  // Each value takes at least five bytes, so a count the rest cannot hold is refused before the
  // loop.
  if (count < 0 || count > (end - p) / 5) return false;
  for (qint32 i = 0; i < count; ++i) {
    if (end - p < 5) return false;
    Cell c;
    c.null = *p != 0;
    const quint32 size = qFromBigEndian<quint32>(p + 1);
    p += 5;
    if (size > quint32(end - p)) return false;
    c.data = p;
    c.size = qsizetype(size);
    p += size;
    cells.push_back(c);
  }
  // Bytes left over after the last value also make the row invalid.
  return p == end;
}

void Writer::sheetRow(int index, const QStringList &cells) {
  framed(SheetRow, [&](FieldsOut &out) { out.i32(index).texts(cells); });
}

void Writer::refusedCell(int row, int col, quint8 kind, const QString &why) {
  framed(RefusedCell, [&](FieldsOut &out) { out.i32(row).i32(col).u8(kind).text(why); });
}

void Writer::textLine(qint64 index, qint64 bytesRead, const QStringList &fields, qint64 last, qint32 stray,
                      qint32 broken, qint32 had, qint32 wanted, qint32 quoted,
                      const std::function<void(FieldsOut &)> &more) {
  framed(TextLine, [&](FieldsOut &out) {
    // This order is the layout itself: a reader must take the fields in the same sequence, with
    // those of `more` last.
    out.i64(index).i64(bytesRead).texts(fields).i64(last).i32(stray).i32(broken).i32(had).i32(wanted).i32(quoted);
    if (more) more(out);
  });
}

void Writer::end(Status status, const QString &message) {
  // The cast makes the status exactly one byte on the stream.
  write(Message(End, [&](QDataStream &out) { out << quint8(status) << message; }));
  flush();
}

}  // namespace filereader
