#pragma once
// The helper's answer on its standard output: a run of messages, each a
// 4-byte big-endian length followed by that many bytes, which are a kind
// byte and the kind's fields in QDataStream form (Qt 6.0 layout):
//   'L'  a list of names (tables, columns): QStringList
//   'R'  a table row: qint32 count, then per value quint8 null (1/0),
//        quint32 length and that many bytes of UTF-8 text (the values go
//        out as the file holds them and are bound as they come, so no
//        value is converted on either side)
//   'B'  the rows of the next table begin (several tables asked for in one
//        question): qint32 the table's place among those asked for
//   'S'  a sheet row: qint32 index, QStringList cells
//   'C'  a refused cell of the sheet row that comes next: qint32 row,
//        qint32 column, quint8 kind (0 its formula fails, 1 it cannot be
//        worked out), QString why
//   'T'  a line of text split into its fields: qint64 index (0 for the
//        file's first line), qint64 bytes of the file read so far,
//        QStringList fields, then what the record's reading tells of it
// ('S', 'C' and 'T' are framed by hand, FieldsOut and FieldsIn, in the
// same layout.)
//   'E'  the end: quint8 status (0 done, 1 cannot be read, 2 no such sheet
//        or table), QString message
// An answer without its 'E' is not whole: the helper died or was stopped.
#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <vector>

namespace filereader {

enum Kind : quint8 { List = 'L', TableRow = 'R', TableBegins = 'B', SheetRow = 'S', RefusedCell = 'C', TextLine = 'T', End = 'E' };
enum Status : quint8 { Done = 0, Unreadable = 1, NotFound = 2 };

// No message is longer than this; a longer one stops the answer.
inline constexpr quint32 kMaxMessage = 16u * 1024 * 1024;

// A value of a table row: UTF-8 bytes that stay where they were read.
struct Cell {
  const char *data = nullptr;
  qsizetype size = 0;
  bool null = true;
};

// The values of a table row message ('R', its fields after the kind),
// pointing into those fields; false when the fields are not a whole row.
bool DecodeTableRow(QByteArrayView fields, std::vector<Cell> &cells);

// One message, framed, ready to be written.
QByteArray Message(Kind kind, const std::function<void(QDataStream &)> &fields);

// The fields of a sheet row, a refused cell or a text line, in the bytes
// QDataStream (Qt 6.0) gives them but written and read by hand: a stream a
// message, with a read through its device for every number and text, cost
// the reader more than the rows it carried. Numbers are big-endian; a text
// is quint32 its bytes (0xFFFFFFFF: a null text) and its UTF-16 code units
// big-endian; a list of texts quint32 its count and each text; bytes
// quint32 their count (0xFFFFFFFF: none) and the bytes.
class FieldsOut {
 public:
  explicit FieldsOut(QByteArray &to) : to_(to) {}
  FieldsOut &u8(quint8 v);
  FieldsOut &i32(qint32 v);
  FieldsOut &i64(qint64 v);
  FieldsOut &text(const QString &v);
  FieldsOut &texts(const QStringList &v);
  FieldsOut &bytes(const QByteArray &v);

 private:
  QByteArray &to_;
};

// Reads fields as FieldsOut writes them. A field the bytes left do not
// hold reads as zero or empty and the reading is no longer ok, as a
// QDataStream read past its end.
class FieldsIn {
 public:
  explicit FieldsIn(QByteArrayView fields) : p_(fields.data()), end_(fields.data() + fields.size()) {}
  quint8 u8();
  qint32 i32();
  qint64 i64();
  QString text();
  QStringList texts();
  QByteArray bytes();
  bool ok() const { return ok_; }
  bool atEnd() const { return p_ == end_; }

 private:
  // The next n bytes, or null (the reading failed) where fewer are left.
  const char *take(qsizetype n);
  const char *p_;
  const char *end_;
  bool ok_ = true;
};

// Writes messages to a file descriptor (the helper's standard output) in
// blocks of up to 64 KB, each block no later than a tenth of a second after
// the one before, so the reader hears from the helper while it works; the
// end goes out at once with what is left.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}
  bool write(const QByteArray &message);
  bool flush();
  void list(const QStringList &names);
  void tableRow(const std::vector<Cell> &values);
  void tableBegins(int place);
  void sheetRow(int index, const QStringList &cells);
  void refusedCell(int row, int col, quint8 kind, const QString &why);
  // A record of a text file: its first line (index), its fields, its last
  // line and the field whose qualifier opened none (-1: none).
  // `broken`, `had`, `wanted` and `quoted`: as sheet::DelimitedRecord's
  // brokenField, fieldsHad, fieldsWanted and quotedDelimiter.
  // `more`, where given, writes the record's further fields after these.
  void textLine(qint64 index, qint64 bytesRead, const QStringList &fields, qint64 last, qint32 stray,
                qint32 broken = -1, qint32 had = 0, qint32 wanted = 0, qint32 quoted = -1,
                const std::function<void(FieldsOut &)> &more = {});
  void end(Status status, const QString &message = {});

 private:
  static constexpr qsizetype kBlock = 64 * 1024;
  // Frames a message of this kind whose fields `fields` writes.
  template <typename Fields>
  void framed(Kind kind, const Fields &fields);
  // Sends the pending messages when the block is full or due.
  bool queued();
  int fd_;
  QByteArray pending_;
  QElapsedTimer clock_;
};

// Positions of the wanted columns among a table's own, found without regard
// to letter case (-1: missing); the helper and the reading of a file in
// this year's format pick their columns alike.
std::vector<int> ColumnPositions(const QStringList &have, const QStringList &want);

// The tables of a question for several ("<kind>-read-tables <file>", then
// each table as its name, the count of its columns and those columns).
struct TableAsked {
  QString table;
  QStringList columns;
};
// The tables asked for in these arguments (those after the file); false
// when they are not a list of that form.
bool ParseTablesAsked(const QStringList &args, std::vector<TableAsked> &tables);
// The arguments asking for these tables, the inverse of ParseTablesAsked.
QStringList TablesAskedArguments(const std::vector<TableAsked> &tables);
// Why a table asked for is not given: the file and the table named ("The
// table Person of the file /home/ann/W2013.mdb cannot be read."), the file
// alone where the table has no name.
QString TableUnread(const QString &path, const QString &table);

}  // namespace filereader
