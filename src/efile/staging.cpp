#include "efile/staging.h"

#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "data/statements.h"
#include "efile/recordline.h"
#include "efile/recordtext.h"
#include "platform/sqlcursor.h"
#include "platform/sqlstatement.h"

namespace efile {

namespace {

// An insert of the named columns; its statement text is made once for each
// table and set of columns, since a build stages thousands of rows alike.
struct Insert {
  const QString &table;
  const QList<Field> &fields;
  QByteArray chosen;  // per field: whether it is inserted
  QStringList extra;  // key columns after the fields
  sql::Params params;

  Insert(const QString &t, const QList<Field> &f) : table(t), fields(f) {
    chosen.fill('0', fields.size());
    params.reserve(fields.size() + 3);
  }
  void add(int field, const QVariant &value) {
    chosen[field] = '1';
    params << value;
  }
  void addKey(const QString &column, const QVariant &value) {
    extra << column;
    params << value;
  }
  void run() const {
    static QHash<QByteArray, QString> statements;
    const QByteArray signature = table.toUtf8() + '|' + chosen + '|' + extra.join(QLatin1Char(',')).toUtf8();
    auto it = statements.constFind(signature);
    if (it == statements.cend()) {
      QStringList columns, marks;
      for (int i = 0; i < fields.size(); ++i)
        if (chosen[i] == '1') columns << fields[i].name;
      columns << extra;
      for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
      it = statements.insert(signature, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    }
    db().Connection().exec(*it, params);
  }
};

// A value as its line carries it (accents off); the line itself refuses
// what cannot be carried.
QString carried(const QString &value) { return PrintableAscii(value).value_or(value); }

}  // namespace

void StageWork(const RecordPair &pair, const Values &record, const Values &work, const Values &keys) {
  Insert row(pair.work, pair.fields);
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (!f.inWork() || f.isKey()) continue;
    if (const auto w = work.constFind(f.name); w != work.cend()) row.add(i, *w);
    else if (f.inRecord()) row.add(i, carried(record.value(f.name)));
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (const Field *f = pair.field(it.key()); f && f->inWork()) row.addKey(it.key(), it.value());
  row.run();
}

QString StageTwin(const RecordPair &pair, const Values &record, const Values &keys) {
  // Each field as the line carries it: the twin row is the record's image.
  const QString line = FullLine(pair, record);
  Insert row(pair.twin, pair.fields);
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (f.inRecord()) row.add(i, f.fill == Fill::Blank ? QString() : carried(record.value(f.name)));
  }
  for (auto it = keys.begin(); it != keys.end(); ++it)
    if (pair.twinKeys.contains(it.key())) row.addKey(it.key(), it.value());
  row.run();
  return line;
}

QString FullLine(const RecordPair &pair, const Values &values) {
  Record record = RecordOf(pair, values);
  return CheckedLine(record);
}

QString CheckedLine(Record &record) {
  LineBytes bytes;
  return QString::fromLatin1(CheckedLine(record, bytes).line);
}

void RefuseLine(const Record &record, const LineResult &line, const QString &about) {
  const RecordPair &pair = record.pair();
  const QString kind = pair.work.section(QLatin1Char('_'), 1);
  const QString whose = about.isEmpty() ? QStringLiteral("a %1 record").arg(kind) : about;
  if (!line.tooWide.isEmpty())
    throw Refused{QStringLiteral("The %1 field of %2 is longer than the e-file record holds.").arg(line.tooWide, whose)};
  if (!line.unprintable.isEmpty()) {
    const int field = pair.indexOf(line.unprintable);
    throw Refused{QStringLiteral("The %1 field of %2 holds \"%3\", which the e-file text cannot carry.")
                      .arg(line.unprintable, whose, FirstUnprintable(field < 0 ? QString() : record[field]))};
  }
  throw Refused{QStringLiteral("A %1 record could not be written at its width.").arg(kind)};
}

// How many records a stager puts in before the changed pages are written
// out of the cache.
constexpr int kFlushEvery = 1000;

// What each column of a kind's two inserts takes.
struct Stager::Plan {
  enum class From { Mark, Value, Carried, Blank, Key, Amount };
  struct Column {
    From from;
    int index;  // the field's position, the mark's, or the key's
  };
  QStringList marks;
  std::vector<Column> work, twin;
  std::unique_ptr<sql::Statement> workInsert, twinInsert;
  QStringList carried;  // values of fillers for the work row, held while it runs
  // Per amount of the work row, the record's text its last work text was
  // made from, and that text: most amounts of a kind of record are the one
  // text of empty boxes, whose work text is made once.
  QStringList carriedFrom;
  struct AmountMade {
    char text[kAmountTextRoom];
    int size = 0;
  };
  std::vector<AmountMade> amountMade;
  AmountText workAmount = nullptr;
  int staged = 0;

  static std::unique_ptr<sql::Statement> insert(const QString &table, const QStringList &columns) {
    QStringList quoted, marks;
    for (const auto &c : columns) {
      quoted << sql::quoteIdentifier(c);
      marks << QStringLiteral("?");
    }
    return std::make_unique<sql::Statement>(
        db().Connection(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(sql::quoteIdentifier(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
  }

  // Every value of a record in UTF-8, encoded once for both inserts, or
  // found in the record's line: where each field's, carried value's and
  // key's bytes stand, as an offset into the line and the bytes encoded
  // after it, one run of bytes as the held records keep them.
  QByteArray bytes;
  struct At {
    int at = 0, size = 0;
  };
  std::vector<At> fieldAt, carriedAt, keyAt;
  std::vector<QByteArray> markBytes;
  const char *lineBytes = nullptr;  // the record's line while it is staged
  int lineSize = 0;

  // Appends a text's UTF-8 to the encoded bytes; its place counts from the
  // line's start.
  At append(char *&end, QStringView text) const {
    char *start = end;
    // Nearly every value is printable ASCII once its line is made, which is
    // its own UTF-8, and is copied as it is; a value with another character
    // is encoded from that character on.
    qsizetype plain = 0;
    for (; plain < text.size() && text[plain].unicode() < 0x80; ++plain) *end++ = char(text[plain].unicode());
    if (plain < text.size()) {
      QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
      end = utf8.appendToBuffer(end, text.mid(plain));
    }
    return {lineSize + int(start - bytes.constData()), int(end - start)};
  }

  // The work row's text of an amount the record holds, written after the
  // encoded bytes; made again only when the record's text is another one.
  At amount(char *&end, const QString &value, int field) {
    const At at{lineSize + int(end - bytes.constData()), 0};
    if (value.isEmpty()) return at;
    AmountMade &made = amountMade[std::size_t(field)];
    QString &from = carriedFrom[field];
    if (!(value.size() == from.size() && value.isSharedWith(from))) {
      from = value;
      made.size = workAmount(value, made.text);
    }
    std::memcpy(end, made.text, std::size_t(made.size));
    end += made.size;
    return {at.at, made.size};
  }

  void encode(const Record &record, const LineBytes &line, const QStringList &keys) {
    lineBytes = line.line.constData();
    lineSize = int(line.line.size());
    // A field the line holds as the record does is bound from the line.
    const auto inLine = [&](int i) { return line.values[std::size_t(i)].first >= 0; };
    qsizetype room = 0;
    for (const int i : fieldsBound)
      if (!inLine(i)) room += record[i].size();
    for (const int i : carriedBound) room += carried[i].size();
    room += qsizetype(amountsBound.size()) * kAmountTextRoom;
    for (const QString &k : keys) room += k.size();
    // Room for the longest encoding, so the bytes never move while encoded.
    if (bytes.size() < room * 3) bytes.resize(room * 3);
    char *end = bytes.data();
    for (const int i : fieldsBound) {
      if (inLine(i)) {
        const auto &[at, size] = line.values[std::size_t(i)];
        fieldAt[std::size_t(i)] = {at, size};
      } else {
        fieldAt[std::size_t(i)] = append(end, record[i]);
      }
    }
    for (const int i : carriedBound) carriedAt[std::size_t(i)] = append(end, carried[i]);
    for (const int i : amountsBound) carriedAt[std::size_t(i)] = amount(end, record[i], i);
    for (std::size_t k = 0; k < keyAt.size(); ++k)
      keyAt[k] = k < std::size_t(keys.size()) ? append(end, keys[qsizetype(k)]) : At{};
    encoded = std::size_t(end - bytes.constData());
  }
  std::size_t encoded = 0;  // how many of `bytes` the record's values took

  using Span = std::pair<const char *, int>;
  static void bindAt(sql::Statement &st, int c, const Span &at) { st.bindUtf8(c, at.first, at.second); }
  // The bytes of a place in the record being staged.
  Span bytesAt(const At &a) const {
    return {a.at < lineSize ? lineBytes + a.at : bytes.constData() + (a.at - lineSize), a.size};
  }

  // The place of the bytes an insert binds for a column that is not the
  // same for every record; nullptr for one that is.
  const At *placeOf(const Column &col) const {
    const std::size_t i = std::size_t(col.index);
    switch (col.from) {
      case From::Value: return &fieldAt[i];
      case From::Carried:
      case From::Amount: return &carriedAt[i];
      case From::Key: return &keyAt[i];
      case From::Mark:
      case From::Blank: return nullptr;
    }
    return nullptr;
  }
  // The bytes an insert binds, column by column, as run() would bind them.
  Span boundAt(const Column &col) const {
    if (const At *a = placeOf(col)) return bytesAt(*a);
    if (col.from == From::Mark) return {markBytes[std::size_t(col.index)].constData(), int(markBytes[std::size_t(col.index)].size())};
    return {"", 0};
  }

  // Records held to be written together: each one's line and the bytes
  // encoded after it, one after another; where the bytes of each place an
  // insert binds from stand, and whether they are those of the record
  // before.
  int hold = 0, held = 0;
  std::string heldBytes;
  struct Held {
    std::size_t at = 0;
    int size = 0;
    bool same = false;  // the bytes of the record held before at this place
  };
  std::vector<Held> heldAt;

  // A mark or a blank is the same for every record, and a statement keeps
  // its bindings from one run to the next: held records bind those once
  // for each insert, and only the other columns record by record.
  static bool constant(const Column &c) { return c.from == From::Mark || c.from == From::Blank; }
  std::vector<std::size_t> varyingWork, varyingTwin;  // positions of the columns bound record by record
  // The places those columns bind from, each once (most of the work row's
  // are the twin's), and per column, the work row's then the twin's, its
  // place among them.
  std::vector<const At *> places;
  std::vector<std::size_t> placeOfVarying;
  bool constantsBound = false;

  void addVarying(const Column &col) {
    const At *a = placeOf(col);
    const auto it = std::find(places.begin(), places.end(), a);
    placeOfVarying.push_back(std::size_t(it - places.begin()));
    if (it == places.end()) places.push_back(a);
  }

  // Whether two runs of bytes of that length are the same: eight or four
  // at a time, the last word overlapping the one before it.
  static bool sameBytes(const char *a, const char *b, int n) {
    const auto word = [](const char *p, auto w) {
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    if (n >= 8) {
      for (int k = 0; k + 8 < n; k += 8)
        if (word(a + k, std::uint64_t()) != word(b + k, std::uint64_t())) return false;
      return word(a + n - 8, std::uint64_t()) == word(b + n - 8, std::uint64_t());
    }
    if (n >= 4)
      return word(a, std::uint32_t()) == word(b, std::uint32_t()) &&
             word(a + n - 4, std::uint32_t()) == word(b + n - 4, std::uint32_t());
    for (; n > 0; ++a, ++b, --n)
      if (*a != *b) return false;
    return true;
  }

  void keep(const LineBytes &line) {
    // The line and the values encoded after it are copied once, and each
    // place's bytes stand at their place in the copy.
    const std::size_t lineAt = heldBytes.size();
    heldBytes.append(line.line.constData(), std::size_t(line.line.size()));
    heldBytes.append(bytes.constData(), encoded);
    const std::size_t perRecord = places.size();
    // The room for the held records' places is kept from one group to the
    // next: each record's places go to their own stretch of it.
    const std::size_t first = std::size_t(held) * perRecord;
    if (heldAt.size() < first + perRecord) heldAt.resize(first + perRecord);
    Held *to = heldAt.data() + first;
    const Held *before = held > 0 ? to - perRecord : nullptr;
    const char *const base = heldBytes.data();
    for (std::size_t k = 0; k < perRecord; ++k) {
      const At &a = *places[k];
      const std::size_t at = lineAt + std::size_t(a.at);
      to[k] = {at, a.size,
               before && before[k].size == a.size && sameBytes(base + before[k].at, base + at, a.size)};
    }
    ++held;
  }

  void writeHeld() {
    if (!constantsBound) {
      // The marks' bytes and the empty text stay as they are while the
      // statements live.
      for (const auto &[st, columns] : {std::pair{workInsert.get(), &work}, std::pair{twinInsert.get(), &twin}})
        for (std::size_t c = 0; c < columns->size(); ++c)
          if (constant((*columns)[c])) bindAt(*st, int(c), boundAt((*columns)[c]));
      constantsBound = true;
    }
    // Most columns of a record hold what they held in the record before
    // (the record type, the year, the empty boxes' zeros): such a column
    // keeps its binding to the earlier record's bytes, which stay where
    // they are until every held record is in.
    const std::size_t perRecord = places.size();
    const char *const base = heldBytes.data();
    const auto insert = [&](sql::Statement &st, std::size_t first, const std::vector<std::size_t> &varying) {
      for (int r = 0; r < held; ++r) {
        const Held *at = heldAt.data() + std::size_t(r) * perRecord;
        for (std::size_t v = 0; v < varying.size(); ++v) {
          const Held &h = at[placeOfVarying[first + v]];
          if (!h.same) st.bindUtf8(int(varying[v]), base + h.at, h.size);
        }
        st.runRebinding();
      }
    };
    insert(*workInsert, 0, varyingWork);
    insert(*twinInsert, varyingWork.size(), varyingTwin);
    held = 0;
    heldBytes.clear();
  }

  void run(sql::Statement &st, const std::vector<Column> &columns) {
    for (int c = 0; c < int(columns.size()); ++c) bindAt(st, c, boundAt(columns[std::size_t(c)]));
    // Every column is bound for each record.
    st.runRebinding();
  }

  // Which of a field's values an insert takes.
  static constexpr unsigned char kField = 1, kCarried = 2, kAmount = 4;
  std::vector<unsigned char> needed;
  std::vector<int> fieldsBound, carriedBound;  // the fields whose value, whose carried value an insert takes
  std::vector<int> amountsBound;  // the fields whose work amount an insert takes
  std::vector<Column> workCarried;  // the work row's fillers, whose values are carried
};

Stager::Stager(const RecordPair &pair, const Values &marks, const QStringList &keyColumns, AmountText workAmount)
    : pair_(pair), plan_(new Plan) {
  Plan &p = *plan_;
  p.workAmount = workAmount;
  QStringList workColumns, twinColumns;
  for (int i = 0; i < pair.fields.size(); ++i) {
    const Field &f = pair.fields[i];
    if (f.inWork() && !f.isKey()) {
      if (const auto m = marks.constFind(f.name); m != marks.cend()) {
        p.work.push_back({Plan::From::Mark, int(p.marks.size())});
        p.marks << *m;
        workColumns << f.name;
      } else if (f.inRecord()) {
        // A filler is not checked by its line: the work row takes it as
        // the line would carry any value.
        const Plan::From from = f.fill == Fill::Blank                  ? Plan::From::Carried
                                : f.fill == Fill::Amount && workAmount ? Plan::From::Amount
                                                                        : Plan::From::Value;
        p.work.push_back({from, i});
        workColumns << f.name;
      }
    }
    if (f.inRecord()) {
      p.twin.push_back({f.fill == Fill::Blank ? Plan::From::Blank : Plan::From::Value, i});
      twinColumns << f.name;
    }
  }
  for (int k = 0; k < keyColumns.size(); ++k) {
    if (const Field *f = pair.field(keyColumns[k]); f && f->inWork()) {
      p.work.push_back({Plan::From::Key, k});
      workColumns << keyColumns[k];
    }
    if (pair.twinKeys.contains(keyColumns[k])) {
      p.twin.push_back({Plan::From::Key, k});
      twinColumns << keyColumns[k];
    }
  }
  p.carried.resize(pair.fields.size());
  p.carriedFrom.resize(pair.fields.size());
  p.amountMade.resize(std::size_t(pair.fields.size()));
  p.needed.assign(std::size_t(pair.fields.size()), 0);
  for (const auto *columns : {&p.work, &p.twin})
    for (const auto &c : *columns) {
      if (c.from == Plan::From::Value) p.needed[std::size_t(c.index)] |= Plan::kField;
      if (c.from == Plan::From::Carried) p.needed[std::size_t(c.index)] |= Plan::kCarried;
      if (c.from == Plan::From::Amount) p.needed[std::size_t(c.index)] |= Plan::kAmount;
    }
  for (int i = 0; i < pair.fields.size(); ++i) {
    if (p.needed[std::size_t(i)] & Plan::kField) p.fieldsBound.push_back(i);
    if (p.needed[std::size_t(i)] & Plan::kCarried) p.carriedBound.push_back(i);
    if (p.needed[std::size_t(i)] & Plan::kAmount) p.amountsBound.push_back(i);
  }
  for (const auto &c : p.work)
    if (c.from == Plan::From::Carried) p.workCarried.push_back(c);
  for (std::size_t c = 0; c < p.work.size(); ++c)
    if (!Plan::constant(p.work[c])) p.varyingWork.push_back(c);
  for (std::size_t c = 0; c < p.twin.size(); ++c)
    if (!Plan::constant(p.twin[c])) p.varyingTwin.push_back(c);
  p.fieldAt.assign(std::size_t(pair.fields.size()), {});
  p.carriedAt.assign(std::size_t(pair.fields.size()), {});
  p.keyAt.assign(std::size_t(keyColumns.size()), {});
  for (const std::size_t c : p.varyingWork) p.addVarying(p.work[c]);
  for (const std::size_t c : p.varyingTwin) p.addVarying(p.twin[c]);
  for (const QString &m : p.marks) p.markBytes.push_back(m.toUtf8());
  p.workInsert = Plan::insert(pair.work, workColumns);
  p.twinInsert = Plan::insert(pair.twin, twinColumns);
}

Stager::~Stager() = default;

void Stager::stage(const Record &record, const LineBytes &line, const QStringList &keys) {
  Plan &p = *plan_;
  for (const auto &c : p.workCarried)
    // A filler's value is nearly always empty, and so is what it carried.
    if (!(record[c.index].isEmpty() && p.carried[c.index].isNull()))
      p.carried[c.index] = record[c.index].isEmpty() ? QString() : carried(record[c.index]);
  p.encode(record, line, keys);
  if (p.hold > 1) {
    p.keep(line);
    if (p.held >= p.hold) p.writeHeld();
  } else {
    p.run(*p.workInsert, p.work);
    p.run(*p.twinInsert, p.twin);
  }
  // A build reads its returns while it stages their records: the pages of
  // staged rows are written out now and then, so that the cache keeps
  // room for the pages still to be read rather than filling with changed
  // pages that are only written at the end.
  if (++p.staged % kFlushEvery == 0) {
    finish();
    db().Connection().flushCache();
  }
}

void Stager::holdRecords(int records) { plan_->hold = records; }

void Stager::finish() {
  if (plan_->held > 0) plan_->writeHeld();
}

}  // namespace efile
