#include "import/newrecipients.h"

#include "platform/namefold.h"

#include <malloc.h>

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/richconst.h"
#include "data/statements.h"
#include "platform/namefold.h"
#include "forms/formdata/sourcevalue.h"
#include "import/heldfollow.h"
#include "import/heldnames.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "import/packedtin.h"
#include "platform/heldrows.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "platform/sqlstatement.h"

namespace imports {

namespace {

// A value as the engine gave it: its bytes and whether it is NULL.
struct Value {
  QByteArrayView bytes;
  bool null = false;
};

// The page cache while new recipients are written (KiB): their rows fill
// the table's pages in order and the import does not read them again. An
// index page the insert comes back to (rows not in TIN order) is read from
// the file again.
constexpr int kWrittenOnceKib = 1024;
// The page cache through the whole pass (KiB).
constexpr int kPassKib = 2048;
// The held recipients listed to write at once as their read finds them
// (NewRecipients::heldWrite): their pages are still among the pass's.
constexpr std::size_t kHeldPiece = 1024;
// The most held recipients told by number as standing for rows spelled
// otherwise (8 bytes each, and each a parameter of the names step, well
// within the engine's bound); past it the names step reads every return.
constexpr std::size_t kMostRenamed = 512;
// The most held recipients listed at once in the last writing.
std::size_t g_mostHeldListed = 0;

// The room a value's header takes.
constexpr qsizetype kMostHeader = 5;

// Values packed one after another: per value a header (0 for NULL, else
// its length plus one, seven bits a byte, low bits first, the top bit set
// on every byte but the last) and its bytes.
inline char *PutHeader(char *out, QByteArrayView v, bool isNull) {
  quint64 h = isNull ? 0 : quint64(v.size()) + 1;
  do {
    const uchar low = uchar(h & 0x7f);
    h >>= 7;
    *out++ = char(h ? (low | 0x80) : low);
  } while (h);
  return out;
}

struct Values {
  QByteArray packed;
  // Into `out`, whose room is kept from one call to the next.
  void all(std::vector<Value> &out) const {
    out.clear();
    const char *p = packed.constData(), *end = p + packed.size();
    while (p < end) {
      quint64 h = 0;
      for (int shift = 0;; shift += 7) {
        const uchar b = uchar(*p++);
        h |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
      }
      if (h == 0) {
        out.push_back({QByteArrayView(), true});
        continue;
      }
      out.push_back({QByteArrayView(p, qsizetype(h - 1)), false});
      p += h - 1;
    }
  }
};

// A text into `out` in the room it has (NULL as empty): whether not NULL.
bool CopyText(QByteArray &out, QByteArrayView v) {
  out.resize(v.size());
  if (!v.isEmpty()) std::memcpy(out.data(), v.data(), std::size_t(v.size()));
  return v.data() != nullptr;
}

// The engine's NOCASE folds ASCII letters only, to lower case.
inline uchar Folded(char c) { return c >= 'A' && c <= 'Z' ? uchar(c + 32) : uchar(c); }

bool SameText(QByteArrayView a, QByteArrayView b, bool nocase) {
  if (!nocase) return a == b;
  // Letters beyond ASCII compare as NAMEFOLD compares them: composed, and
  // folded by Unicode's rules.
  const auto ascii = [](QByteArrayView v) {
    return std::all_of(v.begin(), v.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  };
  if (!ascii(a) || !ascii(b))
    return sql::NameFolded(QString::fromUtf8(a)) == sql::NameFolded(QString::fromUtf8(b));
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

// NULL first, then as NOCASE orders texts.
bool NocaseLess(QByteArrayView a, bool aNull, QByteArrayView b, bool bNull) {
  if (aNull || bNull) return aNull && !bNull;
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i)
    if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
  return a.size() < b.size();
}

// What the hashes of the combinations and of their keys pass through
// (tests make them collide).
quint64 (*g_foldHash)(quint64) = nullptr;

inline quint64 Folding(quint64 h) { return g_foldHash ? g_foldHash(h) : h; }

// The most bytes the last writing's lists held between its passes, and
// those of the rows' numbers it handed on to the post.
std::size_t g_mostListBytes = 0;
std::size_t g_stagedBytes = 0;

// Whether the values of the combinations met last are kept (tests have
// every row compared read again).
bool g_keepRecent = true;

// Each TIN as one number that orders as NOCASE orders texts (NULL first):
// a TIN of at most 15 characters among space, '-' and the digits (the
// forms SSNs and EINs take) is its characters four bits each, the first
// highest, 0 past its end; any other is kept as its bytes, its number
// then its place among those kept. A hundred thousand TINs cost 8 bytes
// each.
class TinKeys {
 public:
  static constexpr quint64 kNull = 0;
  quint64 Key(QByteArrayView tin, bool isNull) {
    if (isNull) return kNull;
    if (tin.size() <= kMostPacked) {
      quint64 key = kPacked;
      bool packed = true;
      for (qsizetype i = 0; i < tin.size() && packed; ++i) {
        const int code = CodeOf(tin[i]);
        packed = code > 0;
        key |= quint64(code) << (4 * (kMostPacked - 1 - i));
      }
      if (packed) return key;
    }
    starts_.push_back(quint32(kept_.size()));
    kept_.append(tin);
    return kKept | quint64(starts_.size() - 1);
  }
  // The TIN of `key`, its bytes in `room` where they are not kept.
  Value Of(quint64 key, std::array<char, 16> &room) const {
    if (key == kNull) return {QByteArrayView(), true};
    if ((key & kTag) == kKept) {
      const std::size_t at = std::size_t(key & ~kTag);
      const qsizetype from = qsizetype(starts_[at]);
      const qsizetype to = at + 1 < starts_.size() ? qsizetype(starts_[at + 1]) : kept_.size();
      return {QByteArrayView(kept_.constData() + from, to - from), false};
    }
    qsizetype n = 0;
    for (; n < kMostPacked; ++n) {
      const int code = int(key >> (4 * (kMostPacked - 1 - n)) & 0xf);
      if (code == 0) break;
      room[std::size_t(n)] = kSymbols[code - 1];
    }
    return {QByteArrayView(room.data(), n), false};
  }
  // Whether `key` is a TIN packed in place, not empty: of spaces, hyphens
  // and digits alone, so it holds no letter.
  static bool PackedSome(quint64 key) { return (key & kTag) == kPacked && key != kPacked; }
  bool Less(quint64 a, quint64 b) const {
    if (a == b) return false;
    if ((a & kTag) == kPacked && (b & kTag) == kPacked) return a < b;
    std::array<char, 16> ra{}, rb{};
    const Value x = Of(a, ra), y = Of(b, rb);
    return NocaseLess(x.bytes, x.null, y.bytes, y.null);
  }
  // Equal as NOCASE compares them (a NULL equals none).
  bool Same(quint64 a, quint64 b) const {
    if (a == kNull || b == kNull) return false;
    if (a == b) return true;
    if ((a & kTag) == kPacked && (b & kTag) == kPacked) return false;
    std::array<char, 16> ra{}, rb{};
    return SameText(Of(a, ra).bytes, Of(b, rb).bytes, true);
  }
  // Equal byte for byte (a NULL equals none).
  bool Alike(quint64 a, QByteArrayView tin, bool isNull) const {
    if (a == kNull || isNull) return false;
    std::array<char, 16> room{};
    return Of(a, room).bytes == tin;
  }
  bool Alike(quint64 a, quint64 b) const {
    std::array<char, 16> room{};
    const Value y = Of(b, room);
    return Alike(a, y.bytes, y.null);
  }
  void Clear() {
    QByteArray().swap(kept_);
    std::vector<quint32>().swap(starts_);
  }

 private:
  static constexpr qsizetype kMostPacked = 15;
  static constexpr quint64 kTag = quint64(0xf) << 60;
  static constexpr quint64 kPacked = quint64(1) << 60;
  static constexpr quint64 kKept = quint64(2) << 60;
  // In byte order, so their codes order as the bytes do.
  static constexpr char kSymbols[] = " -0123456789";
  static int CodeOf(char c) {
    if (c == ' ') return 1;
    if (c == '-') return 2;
    return c >= '0' && c <= '9' ? 3 + (c - '0') : 0;
  }
  QByteArray kept_;
  std::vector<quint32> starts_;
};

// The collation each value is told apart by, as DISTINCT over the staged
// rows would: a staged column's own, BINARY for anything else.
std::vector<bool> NocaseOf(const ModuleDef &m, const QStringList &from) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  std::vector<bool> nocase;
  for (const QString &f : from)
    nocase.push_back(name.match(f).hasMatch() &&
                     db().Connection().columnCollation(m.staging, f).compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0);
  return nocase;
}

// A staged row read again by its rowid: every selected value.
struct RowValues {
  std::vector<Value> values;
  QByteArray bytes;  // where they are copied to
  quint32 row = std::numeric_limits<quint32>::max();  // the row they are of, as the writer numbers its rows (none)
};

// The staged rows of the payer in rowid order, each selected value as
// its bytes and whether it is NULL; read again from the first, or one
// row by its rowid.
class StagedRead {
 public:
  virtual ~StagedRead() = default;
  virtual bool AtEnd() const = 0;
  virtual void Next() = 0;
  virtual QByteArrayView Bytes(int i) const = 0;
  virtual bool IsNull(int i) const = 0;
  virtual qint64 Rowid() const = 0;
  // How many rows there may be, for room made once (0: not known).
  virtual std::size_t Expected() const { return 0; }
  virtual bool Rewind(DBBatch &batch) = 0;
  // Row `rowid`, one of those read, copied into `out`; the current row's
  // values looked at before are not to be used after. Throws sql::Error.
  virtual void Fetch(qint64 rowid, RowValues &out) = 0;
  // While what it gives lasts, the rows fetched keep what they read open
  // from one fetch to the next (held rows' handles on their blocks in the
  // file, sql::HeldRows::Reader::Kept): it spans fetches alone, or lasts
  // no longer than the caller's own statement open through them, never a
  // drop of a table. Null where nothing is kept.
  virtual std::unique_ptr<sql::HeldRows::Reader::Kept> KeepFetching() { return nullptr; }
};

// Through the engine: the selected values, then the mask of those NULL
// and the rowid.
class CursorRead final : public StagedRead {
 public:
  CursorRead(int count, QString sql, QString fetch, PayerId companyId, std::size_t expected)
      : maskAt_(count), sql_(std::move(sql)), fetchSql_(std::move(fetch)), companyId_(companyId), expected_(expected) {}
  bool AtEnd() const override { return cursor_->eof(); }
  void Next() override {
    cursor_->moveNext();
    Load();
  }
  QByteArrayView Bytes(int i) const override { return cursor_->bytes(i); }
  bool IsNull(int i) const override { return mask_ & (1LL << i); }
  qint64 Rowid() const override { return cursor_->value(maskAt_ + 1).toLongLong(); }
  std::size_t Expected() const override { return expected_; }
  bool Rewind(DBBatch &batch) override {
    cursor_.reset();
    if (!Step(batch, cursor_, sql_, {companyId_})) return false;
    Load();
    return true;
  }
  void Fetch(qint64 rowid, RowValues &out) override {
    if (!fetch_) fetch_.emplace(db().Connection(), fetchSql_);
    fetch_->bind(0, rowid);
    if (!fetch_->next()) throw sql::Error(0, QStringLiteral("a staged row went while it was read"));
    const qint64 mask = fetch_->int64(maskAt_);
    qsizetype size = 0;
    for (int i = 0; i < maskAt_; ++i) size += fetch_->bytes(i).size();
    out.bytes.resize(size);
    out.values.clear();
    char *p = out.bytes.data();
    for (int i = 0; i < maskAt_; ++i) {
      const QByteArrayView v = fetch_->bytes(i);
      if (!v.isEmpty()) std::memcpy(p, v.data(), std::size_t(v.size()));
      out.values.push_back({QByteArrayView(p, v.size()), (mask & (1LL << i)) != 0});
      p += v.size();
    }
    fetch_->reset();
  }

 private:
  void Load() {
    if (!cursor_->eof()) mask_ = cursor_->value(maskAt_).toLongLong();
  }
  int maskAt_;
  QString sql_, fetchSql_;
  PayerId companyId_;
  std::unique_ptr<sql::ForwardCursor> cursor_;
  std::optional<sql::Statement> fetch_;
  qint64 mask_ = 0;
  std::size_t expected_ = 0;
};

// The span of the staged rows' rowids: the table holds the import's rows
// only (it is emptied before they are staged), so this is how many there
// are, found from the ends of the table without reading it (0 where it
// cannot be told).
std::size_t SpanOfRowids(const QString &table) {
  try {
    sql::Statement span(db().Connection(), QStringLiteral("SELECT (SELECT MAX(rowid) FROM %1) - (SELECT MIN(rowid) "
                                                          "FROM %1) + 1")
                                               .arg(table));
    if (!span.next()) return 0;
    const qint64 n = span.int64(0);
    return n > 0 && n < qint64(RowidRuns::kNone) ? std::size_t(n) : 0;
  } catch (const sql::Error &) {
    return 0;
  }
}

// The engine's TRIM: spaces off both ends.
QByteArrayView TrimSpaces(QByteArrayView v) {
  qsizetype from = 0, to = v.size();
  while (from < to && v[from] == ' ') ++from;
  while (to > from && v[to - 1] == ' ') --to;
  return v.sliced(from, to - from);
}

// Straight from rows held in memory, as their table serves them to the
// engine: every value a text, none NULL, the payer key a number, a row's
// rowid its place + 1. The values view the held bytes, which stay, but
// for those of rows read back from the file: a row fetched from there is
// copied, and the walk and the fetches read with readers of their own.
class HeldRead final : public StagedRead {
 public:
  HeldRead(const sql::HeldRowsTable::Served &served, PayerId companyId)
      : s_(served), companyId_(companyId), companyText_(QByteArray::number(companyId)), walk_(*served.rows),
        fetch_(*served.rows) {}
  // What each selected expression takes: a held column as it stands or
  // trimmed, or the empty text; false when one is anything else.
  bool Take(const ModuleDef &m, const QStringList &select) {
    static const QRegularExpression trim(QStringLiteral("^TRIM\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    for (QString e : select) {
      Part p;
      if (const QRegularExpressionMatch t = trim.match(e); t.hasMatch()) {
        p.trim = true;
        e = t.captured(1);
      }
      if (e == QLatin1String("''")) {
        p.column = -1;
      } else {
        p.column = -2;
        for (std::size_t i = 0; i < m.columns.size(); ++i)
          if (m.columns[i].name.compare(e, Qt::CaseInsensitive) == 0) p.column = int(i);
        if (p.column < 0 || p.column == s_.integerColumn || p.column >= s_.rows->columns()) return false;
      }
      parts_.push_back(p);
    }
    company_ = s_.integerColumn;
    if (company_ < 0) return false;
    // A row read again is wanted for its parts alone, and its payer key
    // (the last column held) is not asked: it is parsed only as far as
    // they run.
    int wanted = 0;
    for (const Part &p : parts_) wanted = std::max(wanted, p.column + 1);
    fetch_.readColumns(wanted);
    Seek();
    return true;
  }
  bool AtEnd() const override { return at_ >= qsizetype(s_.places.size()); }
  void Next() override {
    ++at_;
    Seek();
  }
  QByteArrayView Bytes(int i) const override { return PartOf(i, values_); }
  bool IsNull(int) const override { return false; }
  qint64 Rowid() const override { return s_.places[std::size_t(at_)] + 1; }
  std::size_t Expected() const override { return s_.places.size(); }
  bool Rewind(DBBatch &) override {
    at_ = 0;
    Seek();
    return true;
  }
  void Fetch(qint64 rowid, RowValues &out) override {
    if (!fetch_.rowAlone(qsizetype(rowid - 1), fetched_))
      throw sql::Error(0, QStringLiteral("a held row could not be read back"));
    // Each part set where it lies in the room kept from the row before.
    out.values.resize(parts_.size());
    qsizetype size = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      out.values[i] = {PartOf(int(i), fetched_), false};
      size += out.values[i].bytes.size();
    }
    if (!fetch_.readBack()) return;
    out.bytes.resize(size);
    char *p = out.bytes.data();
    for (Value &v : out.values) {
      if (!v.bytes.isEmpty()) std::memcpy(p, v.bytes.data(), std::size_t(v.bytes.size()));
      v.bytes = QByteArrayView(p, v.bytes.size());
      p += v.bytes.size();
    }
  }
  std::unique_ptr<sql::HeldRows::Reader::Kept> KeepFetching() override {
    return std::make_unique<sql::HeldRows::Reader::Kept>(fetch_);
  }

 private:
  QByteArrayView PartOf(int i, const std::vector<QByteArrayView> &row) const {
    const Part &p = parts_[std::size_t(i)];
    if (p.column < 0) return QByteArrayView("", 0);
    const QByteArrayView v = row[std::size_t(p.column)];
    return p.trim ? TrimSpaces(v) : v;
  }
  // On to the next row of the payer from at_.
  void Seek() {
    for (; !AtEnd(); ++at_) {
      // A row that cannot be read back reads empty; the rows tell the
      // import so, which then fails as a whole.
      walk_.row(s_.places[std::size_t(at_)], values_);
      // The key as the rows are held with it, else read as a number.
      const QByteArrayView key = values_[std::size_t(company_)];
      if (key == companyText_ || key.toLongLong() == companyId_) return;
    }
  }
  struct Part {
    int column = -1;  // -1 the empty text
    bool trim = false;
  };
  const sql::HeldRowsTable::Served &s_;
  PayerId companyId_;
  QByteArray companyText_;
  std::vector<Part> parts_;
  int company_ = -1;
  qsizetype at_ = 0;
  sql::HeldRows::Reader walk_, fetch_;
  std::vector<QByteArrayView> values_, fetched_;
};

// The values of the combinations met last, packed one after another in a
// ring of a fixed room, so that a row of a combination met a little
// before is compared with them rather than with its row read again (a
// recipient's rows are often near one another, and a staged row read by
// its rowid costs its pages). The oldest go as the room fills.
class RecentValues {
 public:
  // Keeps `count` values of the current row of `rows` as combination c's
  // (those of its row met last).
  template <typename Row>
  void Keep(quint32 c, const Row &rows, int count) {
    if (!g_keepRecent) return;
    if (places_.empty()) places_.assign(kPlaces, Place{});
    // Packed in one write: the values, then their headers put before each.
    values_.clear();
    qsizetype room = 0;
    for (int i = 0; i < count; ++i) {
      const bool isNull = rows.IsNull(i);
      values_.push_back({isNull ? QByteArrayView() : rows.Bytes(i), isNull});
      room += kMostHeader + values_.back().bytes.size();
    }
    if (packed_.size() < room) packed_.resize(room);
    char *p = packed_.data();
    for (const Value &v : values_) {
      p = PutHeader(p, v.bytes, v.null);
      if (!v.bytes.isEmpty()) std::memcpy(p, v.bytes.data(), std::size_t(v.bytes.size()));
      p += v.bytes.size();
    }
    const quint64 size = quint64(p - packed_.constData());
    Place &place = places_[c & (kPlaces - 1)];
    if (size + 4 > kRoom / 4) {
      if (place.c == c) place = Place{};
      return;
    }
    if (ring_.empty()) ring_.resize(std::size_t(kRoom));
    // Places fit four bytes: past them every place kept is let go.
    if (written_ + size + 4 > kMostWritten) {
      std::fill(places_.begin(), places_.end(), Place{});
      written_ = 0;
    }
    place = {c, quint32(written_)};
    const quint32 header = quint32(size);
    Put(reinterpret_cast<const char *>(&header), 4);
    Put(packed_.constData(), size);
  }
  void Clear() {
    std::vector<char>().swap(ring_);
    std::vector<Place>().swap(places_);
  }
  // Combination c's values where they are still kept.
  bool Find(quint32 c, std::vector<Value> &out) {
    if (places_.empty()) return false;
    const Place &place = places_[c & (kPlaces - 1)];
    if (place.c != c || written_ - place.at > kRoom) return false;
    quint32 header = 0;
    Get(place.at, reinterpret_cast<char *>(&header), 4);
    if (written_ - place.at - 4 < header) return false;
    found_.packed.resize(qsizetype(header));
    Get(place.at + 4, found_.packed.data(), header);
    found_.all(out);
    return true;
  }

 private:
  static constexpr quint64 kRoom = quint64(2) << 20;
  static constexpr quint32 kGone = UINT32_MAX;
  static constexpr quint64 kMostWritten = quint64(UINT32_MAX) - 1;
  // Where the values of a combination were written last, found by the
  // combination's low bits: as many as the ring holds values of rows of a
  // few dozen bytes, a fixed room whatever the rows; a combination whose
  // place another took is read again.
  static constexpr std::size_t kPlaces = std::size_t(1) << 16;
  struct Place {
    quint32 c = kGone;
    quint32 at = 0;
  };
  void Put(const char *from, quint64 n) {
    const quint64 at = written_ % kRoom, first = std::min(n, kRoom - at);
    std::memcpy(ring_.data() + at, from, std::size_t(first));
    if (n > first) std::memcpy(ring_.data(), from + first, std::size_t(n - first));
    written_ += n;
  }
  void Get(quint64 from, char *to, quint64 n) const {
    const quint64 at = from % kRoom, first = std::min(n, kRoom - at);
    std::memcpy(to, ring_.data() + at, std::size_t(first));
    if (n > first) std::memcpy(to + first, ring_.data(), std::size_t(n - first));
  }
  std::vector<char> ring_;  // its room made exactly, once
  QByteArray packed_;
  std::vector<Value> values_;
  Values found_;
  quint64 written_ = 0;  // every byte written, from the start
  std::vector<Place> places_;
};

// Per combination a value that is, for nearly every one, its own (a
// recipient alone with its TIN): a bit each tells those whose value is
// another, kept apart as (combination, value) in the order of the
// combinations, so the lists cost a bit a recipient rather than four bytes.
class MostlyOwn {
 public:
  void Reset(quint32 n) {
    other_.assign(n, false);
    others_.clear();
  }
  bool Empty() const { return other_.empty(); }
  // Whether combination c's value is other than its own.
  bool Other(quint32 c) const { return other_[c]; }
  // One combination more, its value its own.
  void Append() { other_.push_back(false); }
  std::size_t Bytes() const { return other_.capacity() / 8 + others_.capacity() * sizeof(others_[0]); }
  // Combination c's value is v; set once for each, before Seal().
  void Set(quint32 c, quint32 v) {
    other_[c] = true;
    others_.push_back({c, v});
  }
  void Seal() {
    if (!std::is_sorted(others_.begin(), others_.end())) std::sort(others_.begin(), others_.end());
  }
  // Combination c's value, `own` where none other was set.
  quint32 Of(quint32 c, quint32 own) const {
    if (!other_[c]) return own;
    return std::lower_bound(others_.begin(), others_.end(), std::pair<quint32, quint32>(c, 0))->second;
  }
  void Clear() {
    std::vector<bool>().swap(other_);
    std::vector<std::pair<quint32, quint32>>().swap(others_);
  }

 private:
  std::vector<bool> other_;
  std::vector<std::pair<quint32, quint32>> others_;
};

// Places of distinct entries (combinations, or their keys), each found by
// its hash in one open-addressed array of slots of 8 bytes: the hash's
// high half and the place. Equal halves are told apart by `same`, which
// compares the entries' values.
class HashedPlaces {
 public:
  static constexpr quint32 kFree = UINT32_MAX;
  // Room for `expected` entries, a third more slots than that (the
  // slots are taken by the hash scaled to their count, not by its low
  // bits, so their count need not be a power of two).
  explicit HashedPlaces(std::size_t expected) { slots_.assign(std::max<std::size_t>(1024, expected + expected / 3 + 1), Slot{}); }
  // The place of the entry of hash `h` that `same` holds for, or
  // `place`, now added, and whether it was added.
  template <typename Same>
  std::pair<quint32, bool> Insert(quint64 h, quint32 place, Same same) {
    // Filled to three quarters at most: the slots are a few bytes a row.
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    const quint32 tag = Tag(h);
    for (std::size_t i = SlotOf(tag);; i = i + 1 == slots_.size() ? 0 : i + 1) {
      Slot &s = slots_[i];
      if (s.place == kFree) {
        s = {tag, place};
        ++count_;
        return {place, true};
      }
      if (s.tag == tag && same(s.place)) return {s.place, false};
    }
  }

 private:
  struct Slot {
    quint32 tag = 0;
    quint32 place = kFree;
  };
  // The hash spread over the bits the slots are taken by.
  static quint32 Tag(quint64 h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return quint32(h);
  }
  std::size_t SlotOf(quint32 tag) const { return std::size_t((quint64(tag) * slots_.size()) >> 32); }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    for (const Slot &s : old) {
      if (s.place == kFree) continue;
      std::size_t i = SlotOf(s.tag);
      while (slots_[i].place != kFree) i = i + 1 == slots_.size() ? 0 : i + 1;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace

void FoldCombinationHashesForTesting(quint64 (*fold)(quint64)) { g_foldHash = fold; }

std::size_t MostListBytesForTesting() { return g_mostListBytes; }

std::size_t StagedListBytesForTesting() { return g_stagedBytes; }

void KeepRecentValuesForTesting(bool keep) { g_keepRecent = keep; }

std::size_t MostHeldListedForTesting() { return g_mostHeldListed; }

QString ImportListLine(const QString &ssn, const QString &first, const QString &middle, const QString &last,
                       const QString &name2) {
  return richconst::EscapeQuotes(richconst::ComposedListLine(ssn, last, first, middle, name2));
}

namespace {

// The place of `column` in `columns`, in any letter case (-1 none).
int PlaceOf(const QStringList &columns, const QString &column) {
  return int(columns.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(column),
                                                QRegularExpression::CaseInsensitiveOption)));
}

// The TIN's length in characters, as the engine's LENGTH counts them.
qsizetype Characters(QByteArrayView utf8) {
  return std::count_if(utf8.begin(), utf8.end(), [](char b) { return (uchar(b) & 0xc0) != 0x80; });
}

// A short text as stored, kept in place: its bytes, or NULL, or too long
// to keep (then like no value).
struct ShortText {
  std::array<char, 14> bytes{};
  qint8 size = -2;  // -1 NULL, -2 too long
  void Set(QByteArrayView v) {
    size = !v.data() ? -1 : v.size() <= qsizetype(bytes.size()) ? qint8(v.size()) : -2;
    if (size > 0) std::memcpy(bytes.data(), v.data(), std::size_t(size));
  }
  bool Is(bool null, QByteArrayView v) const {
    return null ? size == -1 : size >= 0 && QByteArrayView(bytes.data(), size) == v;
  }
};

// One writing of new recipients, pass by pass: the staged rows read into
// their distinct combinations, those numbered in TIN order, each given its
// latest address, and then written as the rows are read again. A
// combination keeps none of its values: while the rows are read, its hash;
// after, its latest row and its TIN as a number. Its values are read again
// from its rows where they are needed (two rows of one hash are told apart
// so), and it is written as the second reading meets its first row.
// A held recipient of a TIN, as the writing looks it up.
struct Held {
  qint64 id = 0;
  QByteArray first, last, name2;  // NULL as empty
  bool named = false;  // neither name NULL
  qint64 rowid = 0;
  bool switchedOn = false;
  bool off = false;  // NewRecipients::heldSwitchOn not on
  Values address;  // per NewRecipients::latestColumns
  bool unchanged = false;  // holds his address already (`address` not kept)
  // By names, where compared: whether NAME2 is NULL, and his middle name
  // and suffix as stored.
  bool name2Null = false;
  ShortText middle, suffix;
};

class RecipientWriter {
 public:
  RecipientWriter(const ModuleDef &m, PayerId companyId, const QString &payerTin, qint64 top, const NewRecipients &r,
                  HeldProof *proof)
      : m_(m), companyId_(companyId), payerTin_(payerTin), top_(top), r_(r), proof_(proof) {}

  bool Open(DBBatch &batch);
  bool ReadCombinations(DBBatch &batch);
  void NumberByTin();
  bool LeaveHeld(DBBatch &batch);
  void ForgetProof() {
    if (proof_) proof_->Clear();
    proof_ = nullptr;
  }
  // The TINs and their order are let go once the held ones are looked up:
  // their room is the pages' the insert then writes. Each combination's
  // place in TIN order is kept (as its number), made only now from the
  // order, so the two are not held at once beside the TINs.
  void ForgetTins() {
    std::vector<quint64>().swap(tin_);
    tinKeys_.Clear();
    firstApart_.Clear();
    if (!order_.empty()) {
      rank_.resize(order_.size());
      for (quint32 i = 0; i < quint32(order_.size()); ++i) rank_[order_[i]] = i;
    }
    std::vector<quint32>().swap(order_);
  }
  // The bytes the writer's lists per row and per combination hold now
  // (what it holds of the held recipients apart).
  std::size_t ListBytes() const {
    const auto of = [](const auto &v) { return v.capacity() * sizeof(v[0]); };
    return of(combinationOf_) + of(last_) + of(tin_) + of(keyHash_) + of(order_) + of(rank_) + firstApart_.Bytes() +
           groupStart_.Bytes() + addressOf_.Bytes();
  }
  bool LatestOfKeys(DBBatch &batch);
  void PlanInsert();
  bool Insert(DBBatch &batch);
  void Report(RecipientsWritten &written);

 private:
  static constexpr quint32 kNone = RowidRuns::kNone;
  quint32 size() const { return combinations_; }
  bool Left(quint32 c) const { return !heldId_.empty() && heldId_[c] != 0; }
  // Row `row` (its place among those read) read again into `out`.
  // A row already read into `out` is not read again: the staged rows do
  // not change while the writer reads them.
  void Fetch(quint32 row, RowValues &out) {
    if (out.row == row) return;
    out.row = std::numeric_limits<quint32>::max();
    rows_->Fetch(rowids_.RowidOf(row), out);
    out.row = row;
  }
  Value Current(int i) const { return {rows_->Bytes(i), rows_->IsNull(i)}; }
  // Every selected value of combination g's latest row: kept among those
  // met last, else read again.
  const std::vector<Value> &LatestValues(quint32 g) {
    if (recent_.Find(g, kept_)) return kept_;
    Fetch(last_[g], a_);
    return a_.values;
  }
  quint64 HashOfRow() const;
  quint64 KeyHashOfRow() const;
  bool SameAsRow(quint32 c);
  bool SameKey(quint32 a, quint32 b);
  void AddressHeld(const std::vector<Held> &held, std::size_t i, std::size_t j, int columns);
  qint64 StandsFor(quint32 c, const std::vector<Held> &held);

  const ModuleDef &m_;
  const PayerId companyId_;
  const QString &payerTin_;
  const qint64 top_;
  const NewRecipients &r_;
  // What the walk of the payer's recipients proved of those it met (none
  // where nullptr): a held one proven is not read again (LeaveHeld).
  HeldProof *proof_;
  bool direct_ = false;  // the staged rows read where they are held (HeldRead)

  int count_ = 0;  // the recipient columns read
  int ssnAt_ = -1;
  std::vector<bool> nocase_;
  std::vector<int> latestKey_;  // each recipient's values of latestBy, by their places in `columns`
  bool latest_ = false;
  bool byTin_ = false;  // the held recipients addressed by their TIN's latest row
  int addressAt_ = 0, addressParts_ = 0;
  int streetAt_[2] = {-1, -1};  // the places of his two street lines among the parts of an address
  std::unique_ptr<StagedRead> rows_;
  RowValues a_, b_;  // rows read again
  // While the rows are read, the values of the combinations met last.
  RecentValues recent_;
  std::vector<Value> kept_;
  std::vector<Value> heldStored_;  // a held recipient's address, its room kept from one to the next

  RowidRuns rowids_;                    // each row's rowid
  std::vector<quint32> combinationOf_;  // each row's combination
  quint32 combinations_ = 0;
  // Per combination, in the order first seen: its latest row, its first
  // (where a held recipient may stand for it by its names: kept only for
  // those of more than one row, the others' first row being their latest),
  // its TIN, and the hash of its values of latestBy (where its address is
  // by them).
  std::vector<quint32> last_;
  MostlyOwn firstApart_;
  quint32 FirstOf(quint32 c) const { return firstApart_.Of(c, last_[c]); }
  std::vector<quint64> tin_;
  TinKeys tinKeys_;
  std::vector<quint32> keyHash_;
  bool keyNull_ = false;           // some combination has a NULL value of latestBy
  bool tinOfTenOrAppliedFor_ = false;
  bool tinsAlike_ = false;

  // The combinations in TIN order, and per combination its place there
  // (made from order_ as it goes): neither is held where the combinations
  // were met in TIN order, which is then the order first seen.
  std::vector<quint32> order_;
  std::vector<quint32> rank_;
  quint32 OrderAt(std::size_t i) const { return order_.empty() ? quint32(i) : order_[i]; }
  quint32 RankOf(quint32 c) const { return rank_.empty() ? c : rank_[c]; }
  // Per combination: the place in order_ where its TIN's combinations
  // start (its own place for the first of them).
  MostlyOwn groupStart_;
  quint32 GroupStart(quint32 c) const { return groupStart_.Of(c, RankOf(c)); }
  // Per combination: the combination whose latest row gives the address it
  // is written with (kNone none; mostly its own).
  MostlyOwn addressOf_;
  quint32 AddressOf(quint32 c) const { return addressOf_.Empty() ? kNone : addressOf_.Of(c, c); }
  bool tinsDistinct_ = false;

  std::vector<qint64> heldId_;  // per combination: the held recipient standing for it (0 none)
  // With NewRecipients::heldReadSwitch: what the look-up of the held ones
  // read, and per combination the TIN its held one was read by, packed.
  RecipientsWritten::HeldRead heldRead_;
  std::vector<quint64> heldTin_;
  bool noneToMerge_ = false;
  bool heldAddressed_ = false;
  bool heldSwitchListed_ = false;
  bool heldWritten_ = false;  // the held ones listed were handed to NewRecipients::heldWrite as read
  // Some staged row joined a combination spelled otherwise in a column
  // (compared NOCASE): a combination's rows may then differ byte for byte.
  bool spelledApart_ = false;
  bool heldNamedAsEveryRow_ = false;
  bool heldNamedAlike_ = false;
  std::vector<qint64> heldRenamed_;  // with it, those standing for rows spelled otherwise
  std::vector<int> names_;  // the places of FNAME, LNAME, NAME2 and MNAME among the columns
  HeldAddresses heldAddresses_;
  std::vector<std::pair<QByteArrayView, bool>> heldParts_;  // room kept from one to the next

  bool latestWritten_ = false;

  QStringList columns_, marks_;
  std::vector<int> latestAt_;  // per part: its place among the columns written
  int written0_ = 0;           // where the fixed columns start
  bool switched_ = false;
  std::vector<bool> emptyForNull_;
  std::vector<int> listAt_;
  bool onlyEmpty_ = true;
  // The country code's place among the columns written where the list's
  // name is written beside it (-1 not), each code's name by its letters
  // folded as NOCASE folds them, and whether every code written was one the
  // tidying of the countries would leave as written.
  int countryAt_ = -1;
  struct CountryName {
    QByteArray bytes;
    bool null = false;
  };
  std::unordered_map<std::string, CountryName> countryNames_;
  std::string foldedCode_;  // room for a code looked up
  bool countriesListed_ = false;

  bool ReadCountries(DBBatch &batch);
  Value ListedName(const Value &code);
};

// What is read of each staged row, and from where.
bool RecipientWriter::Open(DBBatch &batch) {
  count_ = int(r_.from.size());
  ssnAt_ = PlaceOf(r_.columns, QStringLiteral("SSN"));
  nocase_ = NocaseOf(m_, r_.from);
  // The staged rows in the order they were staged; where the streets are
  // written, each row's trimmed street lines follow its values.
  QStringList select, nulls;
  for (int i = 0; i < count_; ++i) select << r_.from[i];
  for (const QString &c : r_.latestBy) latestKey_.push_back(PlaceOf(r_.columns, c));
  latest_ = !r_.addressWritten && !latestKey_.empty() &&
            std::none_of(latestKey_.begin(), latestKey_.end(), [](int at) { return at < 0; }) &&
            r_.latestColumns.size() == r_.latestFrom.size();
  if (r_.addressWritten) {
    select << QStringLiteral("TRIM(%1)").arg(m_.street1)
           << QStringLiteral("TRIM(%1)").arg(m_.street2.isEmpty() ? QStringLiteral("''") : m_.street2);
    // The held recipients of a TIN take the rest of its latest row's
    // address too, as that row spells it.
    byTin_ = r_.addressHeld && r_.addressHeldByTin && r_.leaveHeldTins && !r_.leaveHeldByNames &&
             r_.heldSwitchOff.isEmpty();
    for (const QString &part : r_.heldParts) {
      const int at = PlaceOf(r_.columns, part);
      byTin_ = byTin_ && at >= 0 && at < count_;
      if (byTin_) select << QStringLiteral("TRIM(%1)").arg(r_.from[at]);
    }
    if (!byTin_) select = select.mid(0, count_ + 2);
  } else if (latest_)
    select << r_.latestFrom;
  for (int i = 0; i < select.size(); ++i) nulls << QStringLiteral("((%1) IS NULL) * %2").arg(select[i]).arg(1LL << i);
  addressAt_ = count_;
  addressParts_ = int(select.size()) - count_;
  {
    const QStringList held = HeldColumns(r_);
    streetAt_[0] = int(held.indexOf(QStringLiteral("ADDRESS1")));
    streetAt_[1] = int(held.indexOf(QStringLiteral("ADDRESS2")));
  }
  // Rows held in memory are read where they lie when every value taken is
  // one of their columns as it stands or trimmed; the others through SQL.
  if (const sql::HeldRowsTable::Served *held = sql::ServedRows(*db().GetDBHandle(), m_.staging)) {
    auto direct = std::make_unique<HeldRead>(*held, companyId_);
    if (direct->Take(m_, select)) rows_ = std::move(direct);
    direct_ = rows_ != nullptr;
  }
  if (rows_) return true;
  const QString values = QStringLiteral("%1, %2, rowid").arg(select.join(u','), nulls.join(u'+'));
  auto cursor = std::make_unique<CursorRead>(
      int(select.size()), QStringLiteral("SELECT %1 FROM %2 WHERE COMPFEDID = ? ORDER BY rowid").arg(values, m_.staging),
      QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(values, m_.staging), companyId_,
      SpanOfRowids(m_.staging));
  if (!cursor->Rewind(batch)) return false;
  rows_ = std::move(cursor);
  return true;
}

quint64 RecipientWriter::HashOfRow() const {
  quint64 h = 1469598103934665603ull;
  for (int i = 0; i < count_; ++i) {
    const bool isNull = rows_->IsNull(i);
    h = (h ^ (isNull ? 0x9eu : 0x5au)) * 1099511628211ull;
    if (!isNull)
      for (const char c : rows_->Bytes(i)) h = (h ^ (nocase_[std::size_t(i)] ? Folded(c) : uchar(c))) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  }
  return Folding(h);
}

// The hash of the row's values of latestBy, as their columns compare them.
quint64 RecipientWriter::KeyHashOfRow() const {
  quint64 h = 1469598103934665603ull;
  for (int at = 0; at < count_; ++at) {
    if (std::find(latestKey_.begin(), latestKey_.end(), at) == latestKey_.end()) continue;
    for (const char c : rows_->Bytes(at)) h = (h ^ (nocase_[std::size_t(at)] ? Folded(c) : uchar(c))) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  }
  return Folding(h);
}

// Whether the current row has combination c's values, as DISTINCT tells
// them apart: read again from its latest row.
bool RecipientWriter::SameAsRow(quint32 c) {
  const std::vector<Value> *values = &a_.values;
  if (!recent_.Find(c, kept_)) {
    Fetch(last_[c], a_);
  } else {
    values = &kept_;
  }
  bool spelledAlike = true;
  for (int i = 0; i < count_; ++i) {
    const Value &x = (*values)[std::size_t(i)];
    if (x.null != rows_->IsNull(i)) return false;
    if (!x.null && !SameText(x.bytes, rows_->Bytes(i), nocase_[std::size_t(i)])) return false;
    spelledAlike = spelledAlike && (x.null || x.bytes == rows_->Bytes(i));
  }
  spelledApart_ = spelledApart_ || !spelledAlike;
  return true;
}

// Each staged row's combination, and whether any row spells its TIN
// otherwise than the combination it joins.
bool RecipientWriter::ReadCombinations(DBBatch &batch) {
  const std::size_t expected = rows_->Expected();
  combinationOf_.reserve(expected);
  last_.reserve(expected);
  tin_.reserve(expected);
  if (latest_) keyHash_.reserve(expected);
  const bool keepFirst = r_.leaveHeldTins && r_.leaveHeldByNames;
  tinsAlike_ = ssnAt_ >= 0;
  try {
    HashedPlaces distinct(expected);
    for (quint32 row = 0; !rows_->AtEnd(); rows_->Next(), ++row) {
      if (row == kNone) throw sql::Error(0, QStringLiteral("too many rows"));
      rowids_.Add(rows_->Rowid());
      const auto [c, added] = distinct.Insert(HashOfRow(), quint32(tin_.size()), [&](quint32 p) { return SameAsRow(p); });
      combinationOf_.push_back(c);
      const Value tin = ssnAt_ >= 0 ? Current(ssnAt_) : Value{{}, true};
      recent_.Keep(c, *rows_, count_ + addressParts_);
      if (!added) {
        tinsAlike_ = tinsAlike_ && tinKeys_.Alike(tin_[c], tin.bytes, tin.null);
        if (keepFirst && !firstApart_.Other(c)) firstApart_.Set(c, last_[c]);
        last_[c] = row;
        continue;
      }
      last_.push_back(row);
      if (keepFirst) firstApart_.Append();
      tin_.push_back(tinKeys_.Key(tin.bytes, tin.null));
      if (!tin.null && (Characters(tin.bytes) == 10 || SameText(tin.bytes, "APPLIED FOR", true)))
        tinOfTenOrAppliedFor_ = true;
      if (latest_) {
        // Half the hash is enough to find the places by: two of one half are
        // told apart by their values.
        const quint64 key = KeyHashOfRow();
        keyHash_.push_back(quint32(key ^ (key >> 32)));
        for (const int at : latestKey_) keyNull_ = keyNull_ || rows_->IsNull(at);
      }
    }
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  combinations_ = quint32(tin_.size());
  firstApart_.Seal();
  return true;
}

// Numbered in TIN order (NULL first, then as NOCASE orders them), then in
// the order first seen.
void RecipientWriter::NumberByTin() {
  const quint32 n = quint32(tin_.size());
  const auto tinLess = [&](quint32 a, quint32 b) { return tinKeys_.Less(tin_[a], tin_[b]); };
  // Rows are often kept in TIN order already; then the first-seen order is
  // it, and no list of it is kept.
  bool inOrder = true;
  for (quint32 i = 1; i < n && inOrder; ++i) inOrder = !tinLess(i, i - 1);
  if (!inOrder) {
    order_.resize(n);
    for (quint32 i = 0; i < n; ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), tinLess);
  }
  // Each TIN's street lines are those of its latest staged row; a NULL TIN
  // matches none. PERSON compares TINs without regard to case.
  if (r_.addressWritten) addressOf_.Reset(n);
  groupStart_.Reset(n);
  tinsDistinct_ = ssnAt_ >= 0;
  for (quint32 i = 0; i < n;) {
    const quint64 tin = tin_[OrderAt(i)];
    quint32 j = i + 1;
    while (j < n && tinKeys_.Same(tin, tin_[OrderAt(j)])) {
      tinsAlike_ = tinsAlike_ && tinKeys_.Alike(tin, tin_[OrderAt(j)]);
      ++j;
    }
    if (j - i > 1 || tin == TinKeys::kNull) tinsDistinct_ = false;
    if (tin == TinKeys::kNull) tinsAlike_ = false;
    quint32 latest = OrderAt(i);
    for (quint32 k = i; k < j; ++k) {
      if (k > i) groupStart_.Set(OrderAt(k), i);
      if (last_[OrderAt(k)] > last_[latest]) latest = OrderAt(k);
    }
    if (r_.addressWritten)
      for (quint32 k = i; k < j; ++k)
        if (const quint32 c = OrderAt(k), from = tin == TinKeys::kNull ? kNone : latest; from != c)
          addressOf_.Set(c, from);
    i = j;
  }
  groupStart_.Seal();
  addressOf_.Seal();
}

// A held recipient with a combination's TIN stands for it (the merge
// keeps the lowest number of a TIN): the held ones of every TIN of the
// rows are read by one statement, each TIN found by the TIN index, before
// any recipient is written, and only the columns compared are read.
// By names, a held one stands for a combination whose names and name list
// it has as they are: the merge would take the combination away, and no
// return would find it first, as the held one has a lower number.
// The TINs asked for by import_held_tin and import_held_tin_next are not
// kept by the connection past the statement that asks for them.
void ForgetHeldTins() {
  try {
    sql::defineBytesFunction(db().Connection(), QStringLiteral("import_held_tin"), [](qint64) { return QByteArrayView(); });
  } catch (const sql::Error &) {
    // Named once already: the engine kept the first.
  }
  try {
    sql::defineRowTest(db().Connection(), QStringLiteral("import_held_tin_next"), [](const sql::RowValues &) { return false; });
  } catch (const sql::Error &) {
  }
}

// A recipient's record the walk proved (HeldProof), by its rowid; named
// for one statement at a time.
void ForgetProven() {
  try {
    sql::defineRowTest(db().Connection(), QStringLiteral("import_held_proven"), [](const sql::RowValues &) { return false; });
  } catch (const sql::Error &) {
  }
}

// The selected values, each but those the TIN index holds (the TIN and
// the rowid) and constants read only where `test` is false, so that the
// engine reads no record of a row it holds.
QString ReadUnless(const QString &select, const QString &test) {
  QStringList parts;
  QString part;
  int depth = 0;
  for (const QChar ch : select) {
    if (ch == u'(') ++depth;
    if (ch == u')') --depth;
    if (ch == u',' && depth == 0) {
      parts << part.trimmed();
      part.clear();
    } else {
      part += ch;
    }
  }
  parts << part.trimmed();
  for (QString &p : parts)
    if (p != QLatin1String("p.SSN") && p != QLatin1String("p.rowid") && p != QLatin1String("0"))
      p = QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END").arg(test, p);
  return parts.join(QStringLiteral(", "));
}

bool RecipientWriter::LeaveHeld(DBBatch &batch) {
  if (!r_.leaveHeldTins || ssnAt_ < 0 || (r_.leaveHeldByNames && !r_.listed)) return true;
  heldId_.assign(size(), 0);
  const auto letterFree = [](QByteArrayView v) {
    return std::none_of(v.begin(), v.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  };
  // Where the held ones are addressed here, their row, switch, name and
  // address are read with them; their names where they are compared or
  // told.
  const bool addressing = r_.addressHeld && ((r_.leaveHeldByNames && latest_) || byTin_);
  const bool named = r_.leaveHeldByNames || addressing;
  const bool switching = addressing && !r_.heldSwitchOn.isEmpty();
  const QStringList heldColumns = HeldColumns(r_);
  // Each row's TIN as it spells it first: the rows come in TIN order.
  QString select = QStringLiteral("p.SSN, p.PersID");
  if (named) select += QStringLiteral(", p.FNAME, p.LNAME");
  if (r_.leaveHeldByNames) select += QStringLiteral(", p.NAME2");
  const int rowAt = 2 + (named ? 2 : 0) + (r_.leaveHeldByNames ? 1 : 0);
  if (addressing) {
    QStringList parts;
    for (const QString &c : heldColumns) parts << QStringLiteral("p.") + c;
    select += QStringLiteral(", p.rowid, %1, %2")
                  .arg(r_.heldSwitchOff.isEmpty() ? QStringLiteral("0") : QStringLiteral("p.") + r_.heldSwitchOff,
                       parts.join(u','));
  }
  const int offAt = rowAt + 2 + int(heldColumns.size());
  // A NULL switch stays, as the pass at the end leaves it.
  if (switching) select += QStringLiteral(", COALESCE(p.%1 <> -1, 0)").arg(r_.heldSwitchOn);
  // The names a held one takes after the post from the first staged row of
  // his TIN where it names him otherwise (a book that finds him by TIN):
  // each read with him, so that where every held one found has his TIN's
  // first row's names already the post is told nothing is left to rename.
  // Each is a recipient's column whose value is a staged column's as it
  // stands, and the rows of a combination are spelled alike.
  std::vector<int> namedAt;  // per name: its place among the recipient's columns
  std::vector<int> namedRead;  // per name: its place among the columns read
  bool tellNamed = r_.leaveHeldTins && !r_.leaveHeldByNames && !spelledApart_;
  const int namesAt = rowAt + (addressing ? 2 + int(heldColumns.size()) : 0) + (switching ? 1 : 0);
  int namesRead = 0;  // those read for it alone
  for (const auto &[column, from] : m_.person) {
    if (!tellNamed) break;
    if (std::none_of(std::begin(kHeldNames), std::end(kHeldNames),
                     [&](const char *name) { return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }))
      continue;
    const int at = PlaceOf(r_.columns, column);
    tellNamed = at >= 0 && at < count_ && r_.from[at] == from;
    namedAt.push_back(at);
    // His first and last names are read with him already where he is named.
    const bool first = column.compare(QLatin1String("FNAME"), Qt::CaseInsensitive) == 0;
    if (named && (first || column.compare(QLatin1String("LNAME"), Qt::CaseInsensitive) == 0)) {
      namedRead.push_back(first ? 2 : 3);
      continue;
    }
    namedRead.push_back(namesAt + namesRead++);
    select += QStringLiteral(", p.%1").arg(column);
  }
  // Each such name NULL nowhere, and every combination of a TIN naming
  // its held one as his first does.
  bool namedExactly = tellNamed;
  std::vector<QByteArray> firstNames;  // a TIN's first combination's names, where it has more
  // By names: each held one standing for a combination beside its
  // names as its rows spell them, each of kHeldNames as stored (NULL
  // apart), so that where every one holds them byte for byte, and no row
  // spells his combination otherwise, each return the rows give him names
  // him as his record does. His first and last names and second name line
  // are read with him already; his middle name and suffix beside them.
  std::array<int, std::size(kHeldNames)> alikeAt{};  // per name: its place among the recipient's columns
  bool namedAlike = r_.leaveHeldByNames && !spelledApart_;
  for (std::size_t k = 0; k < alikeAt.size(); ++k) {
    alikeAt[k] = PlaceOf(r_.columns, QLatin1String(kHeldNames[k]));
    namedAlike = namedAlike && alikeAt[k] >= 0 && alikeAt[k] < count_;
  }
  const int heldNamesAt = namesAt + namesRead;
  if (namedAlike) select += QStringLiteral(", p.MNAME, p.SUFFIX");
  for (const char *c : {"FNAME", "LNAME", "NAME2", "MNAME"}) names_.push_back(PlaceOf(r_.columns, QLatin1String(c)));
  // Each held one read is counted, and his number and switch tested,
  // where the post would read the payer's recipients again for the TINs
  // his returns are compared by and the switches not on: the switch as the
  // addresses read it where they do, and no two read under one number
  // (kept as one bit a number up to a bound, past which nothing is told).
  const bool counting = !r_.heldReadSwitch.isEmpty() && !r_.leaveHeldByNames;
  const bool switchRead = switching && r_.heldSwitchOn.compare(r_.heldReadSwitch, Qt::CaseInsensitive) == 0;
  const int notOnAt = switchRead ? offAt : namesAt + namesRead;
  heldRead_ = {};
  std::vector<bool> numbersRead;
  const qint64 mostNumber = 16 * qint64(size()) + 4096;
  if (counting) {
    if (!switchRead) select += QStringLiteral(", COALESCE(p.%1 <> -1, 0)").arg(r_.heldReadSwitch);
    heldRead_.plain = true;
    heldTin_.assign(size(), 0);
  }
  // The groups of combinations by TIN, in TIN order; those whose TIN can be
  // looked up (neither NULL nor empty, no letters, so its spellings cannot
  // differ in case) are asked for in that order, by their count before:
  // the statement asks for each in turn, so the next is found by walking
  // on from the last, no list of them kept.
  const std::size_t n = size();
  // A TIN's combinations but its first join the group before them.
  const auto groupEnd = [&](std::size_t i) {
    std::size_t j = i + 1;
    while (j < n && groupStart_.Other(OrderAt(j))) ++j;
    return j;
  };
  const auto knownAt = [&](std::size_t i, std::array<char, 16> &room, Value &tin) {
    const quint64 key = tin_[OrderAt(i)];
    tin = tinKeys_.Of(key, room);
    return TinKeys::PackedSome(key) || (!tin.null && !tin.bytes.isEmpty() && letterFree(tin.bytes));
  };
  qint64 asked = 0;
  bool allKnown = true;
  // The groups of the first and the last TIN asked for, which bound a walk.
  std::size_t firstKnown = n, lastKnown = n;
  {
    std::array<char, 16> room{};
    Value tin;
    for (std::size_t i = 0; i < n; i = groupEnd(i)) {
      const bool known = knownAt(i, room, tin);
      asked += known ? 1 : 0;
      allKnown = allKnown && known;
      if (known) {
        if (firstKnown == n) firstKnown = i;
        lastKnown = i;
      }
    }
  }
  // Where the post writes the held ones addressed here (every TIN looked
  // up, each recipient's address by its latest row as the post would find
  // it), they are written a piece at a time as the read finds them: each
  // page of theirs is written while the cache still holds it from the
  // read, and no list of them all is kept.
  const bool pieces = r_.heldWrite && addressing && allKnown && ((latest_ && !keyNull_) || r_.addressHeldByTin);
  // Where the TINs asked for are many beside the recipients the file holds
  // (counted by the highest rowid), the TIN index is walked once from the
  // first of them to the last, each entry tested against the next asked
  // for, rather than searched from its top for each: a recipient's row is
  // read only for an entry of a TIN asked for. Either way the rows come in
  // TIN order.
  bool walk = false;
  if (asked > 0) {
    const std::optional<qint64> persons = Number(batch, QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM PERSON"));
    if (!persons) return false;
    walk = *persons <= 4 * asked;
  }
  // A held one the walk of the payer's recipients proved holds every value
  // compared here as his TIN's one row gives it (his number and switch
  // with them) is not read again: only his TIN's entry of the index is.
  // Where this writing compares anything the proof did not (a name, a
  // part, a switch of its own), or the rows are not read as the judge held
  // them, none is taken as proven.
  bool proven = proof_ && walk && direct_ && addressing && byTin_ && !r_.leaveHeldByNames && r_.heldSwitchOff.isEmpty() &&
                (!switching || proof_->switchColumn.compare(r_.heldSwitchOn, Qt::CaseInsensitive) == 0) &&
                (!counting || switchRead);
  if (proven) {
    const auto trimmed = [](const QString &from) { return QStringLiteral("TRIM(%1)").arg(from); };
    proven = proof_->Compares(QStringLiteral("ADDRESS1"), trimmed(m_.street1)) &&
             proof_->Compares(QStringLiteral("ADDRESS2"), trimmed(m_.street2.isEmpty() ? QStringLiteral("''") : m_.street2));
    for (const QString &part : r_.heldParts) {
      const int at = PlaceOf(r_.columns, part);
      proven = proven && at >= 0 && at < count_ && proof_->Compares(part, trimmed(r_.from[at]));
    }
    for (std::size_t k = 0; k < namedAt.size() && proven && tellNamed; ++k)
      proven = proof_->Compares(r_.columns[namedAt[k]], r_.from[namedAt[k]]);
  }
  const QString proveTest = QStringLiteral("import_held_proven(p.rowid)");
  const QString sql =
      walk ? QStringLiteral("SELECT %1 FROM PERSON p WHERE p.SSN BETWEEN ? AND ? AND import_held_tin_next(p.SSN) AND "
                            "%2 ORDER BY p.SSN")
                 .arg(proven ? ReadUnless(select, proveTest) : select,
                      proven ? QStringLiteral("(%1 OR +p.CompanyID = ?)").arg(proveTest) : QStringLiteral("+p.CompanyID = ?"))
           : QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) SELECT %1 FROM "
                            "k CROSS JOIN PERSON p ON p.SSN = import_held_tin(k.i) AND +p.CompanyID = ?")
                 .arg(select);
  // The held ones of a TIN; those of the TINs before kept aside, each
  // with the room of his texts, for the next TIN's.
  std::vector<Held> held, spare;
  std::vector<Value> parts;  // room kept from one recipient to the next
  bool distinct = true;
  g_mostHeldListed = 0;
  const auto listed = [&] { return heldAddresses_.rows.size() + heldAddresses_.switchOnly.size(); };
  // The pages read when the last piece began and when the changes were
  // last written out, and the pass's cache in pages.
  qint64 pieceFrom = db().Connection().pagesRead(), writtenFrom = pieceFrom, passPages = 0;
  bool writtenOut = false;
  // The staged rows fetched keep their handles on the held rows' blocks
  // while the walk's statement is open: that statement is a read of the
  // connection already, open across each piece's write too, so the
  // handles add nothing the write must wait for; closed at each piece,
  // the next read of each block would walk its pages from its start again.
  std::unique_ptr<sql::HeldRows::Reader::Kept> kept;
  if (pieces) {
    const std::optional<qint64> pageBytes = Number(batch, QStringLiteral("PRAGMA page_size"));
    if (!pageBytes) return false;
    passPages = *pageBytes > 0 ? qint64(kPassKib) * 1024 / *pageBytes : 0;
  }
  const auto writePiece = [&](bool more) {
    g_mostHeldListed = std::max(g_mostHeldListed, listed());
    if (!pieces || heldAddresses_.empty()) return true;
    if (!r_.heldWrite->Write(heldAddresses_)) return false;
    // The engine keeps changed pages in all but a tenth of its cache and
    // reads the next piece's pages into that tenth, where they would be let
    // go before their write, which reads them again. The changes are
    // written out (the commit would write the same pages) once the pages
    // read since the last write-out, with the next piece's (as many as
    // this one's), would come near that; and after the last piece where
    // they were written out before, so the steps after find the cache's
    // room free. A pass the cache holds writes none out: its pages stay
    // for the steps after.
    const qint64 read = db().Connection().pagesRead();
    const qint64 piece = std::max<qint64>(0, read - pieceFrom);
    pieceFrom = read;
    if (more ? read - writtenFrom + 2 * piece >= passPages * 9 / 10 : writtenOut) {
      if (!db().Connection().writeOutChangedPages()) {
        batch.Fail();
        return false;
      }
      writtenFrom = db().Connection().pagesRead();
      writtenOut = true;
    }
    heldAddresses_.rows.clear();
    heldAddresses_.texts.clear();
    heldAddresses_.switchOnly.clear();
    return true;
  };
  try {
    sql::defineBytesFunction(db().Connection(), QStringLiteral("import_held_tin"),
                             [&, room = std::array<char, 16>{}, at = std::size_t(0), count = qint64(-1),
                              last = Value{}](qint64 k) mutable {
                               // Asked again for the same, the engine has the same answer.
                               if (k == count) return last.bytes;
                               Value tin;
                               while (at < n && count < k) {
                                 const std::size_t i = at;
                                 at = groupEnd(i);
                                 if (knownAt(i, room, tin) && ++count == k) {
                                   last = tin;
                                   return last.bytes;
                                 }
                               }
                               return QByteArrayView();
                             });
    // Most held ones the rows name are switched on with the addresses
    // (another type for the same people): their rows listed once, in room
    // made once.
    if (switching) heldAddresses_.switchOnly.reserve(pieces ? std::min<std::size_t>(kHeldPiece, std::size_t(asked)) : std::size_t(asked));
    if (pieces && !r_.heldWrite->Open(switching)) {
      ForgetHeldTins();
      return false;
    }
    if (walk) {
      // The known TINs in TIN order, the next one not passed yet: an entry
      // of the index is one asked for where it is that one (each known TIN
      // holds no letter, so it is the same text under NOCASE only byte for
      // byte, and the index's order is NOCASE's).
      sql::defineRowTest(db().Connection(), QStringLiteral("import_held_tin_next"),
                         [&, rooms = std::array<std::array<char, 16>, 2>{}, turn = 0, at = std::size_t(0),
                          next = Value{{}, true}, started = false, last = QByteArray(),
                          lastIsNext = false](const sql::RowValues &v) mutable {
                           const std::optional<QByteArrayView> ssn = v.storedText(0);
                           if (!ssn || !ssn->data()) return false;
                           // Each TIN asked for is told in a room of its own by
                           // turns: the one passed stays told while the next is found.
                           const auto advance = [&] {
                             turn ^= 1;
                             while (at < n) {
                               const std::size_t i = at;
                               at = groupEnd(i);
                               if (knownAt(i, rooms[std::size_t(turn)], next)) return;
                             }
                             next = Value{{}, true};
                           };
                           if (!started) {
                             started = true;
                             advance();
                           }
                           // The next one asked for itself: it is never before the
                           // entry read last, which it stands for till it is passed.
                           if (!next.null && next.bytes == *ssn) {
                             lastIsNext = true;
                             return true;
                           }
                           // The test reads the entries in the index's order or
                           // fails the statement, never passing over a TIN. Most
                           // often the entry is the one asked for after the one it
                           // passes, which rise as the index does: it comes after
                           // that one, and stands for it in turn.
                           if (lastIsNext && !next.null) {
                             const Value passed = next;
                             advance();
                             if (!next.null && next.bytes == *ssn) return true;
                             if (NocaseLess(*ssn, false, passed.bytes, false))
                               throw sql::Error(0, QStringLiteral("the TIN index read out of its order"));
                           } else if (NocaseLess(*ssn, false, lastIsNext ? next.bytes : QByteArrayView(last), false)) {
                             throw sql::Error(0, QStringLiteral("the TIN index read out of its order"));
                           }
                           last.resize(ssn->size());
                           std::memcpy(last.data(), ssn->data(), std::size_t(ssn->size()));
                           lastIsNext = false;
                           while (!next.null && NocaseLess(next.bytes, false, *ssn, false)) advance();
                           return !next.null && next.bytes == *ssn;
                         });
    }
    if (proven)
      sql::defineRowTest(db().Connection(), QStringLiteral("import_held_proven"),
                         [this](const sql::RowValues &v) { return proof_->Proven(v.integer(0)); });
    std::optional<sql::Statement> rows;
    bool more = false;
    if (asked > 0) {
      rows.emplace(db().Connection(), sql);
      kept = rows_->KeepFetching();
      if (walk) {
        // The first and the last TIN asked for bound the walk.
        std::array<char, 16> room{};
        Value tin;
        knownAt(firstKnown, room, tin);
        rows->bind(0, QString::fromUtf8(tin.bytes));
        knownAt(lastKnown, room, tin);
        rows->bind(1, QString::fromUtf8(tin.bytes));
        rows->bind(2, qint64(companyId_));
      } else {
        rows->bind(0, asked);
        rows->bind(1, qint64(companyId_));
      }
      more = rows->next();
    }
    // The TIN of the row read, as the engine holds it till the next step.
    QByteArrayView rowTin = more ? rows->bytes(0) : QByteArrayView();
    const auto step = [&] {
      more = rows->next();
      if (more) rowTin = rows->bytes(0);
    };
    std::array<char, 16> room{};
    for (std::size_t i = 0; i < n;) {
      const std::size_t j = groupEnd(i);
      Value tin;
      const bool known = knownAt(i, room, tin);
      for (Held &h : held) spare.push_back(std::move(h));
      held.clear();
      // By TIN, each held one of it takes the address of its TIN's latest row.
      const quint32 latestOf = byTin_ && known ? AddressOf(OrderAt(i)) : kNone;
      // The latest values of the TIN's first combination, read once for
      // all its held ones where no other combination's are read between.
      const bool oneLatest = latestOf == kNone || latestOf == OrderAt(i);
      const std::vector<Value> *firstLatest = nullptr;
      const auto firstValues = [&]() -> const std::vector<Value> & {
        if (!oneLatest) return LatestValues(OrderAt(i));
        if (!firstLatest) firstLatest = &LatestValues(OrderAt(i));
        return *firstLatest;
      };
      if (known) {
        for (; more && rowTin == tin.bytes; step()) {
          if (spare.empty()) {
            held.emplace_back();
          } else {
            held.push_back(std::move(spare.back()));
            spare.pop_back();
          }
          Held &o = held.back();
          // A proven one's values but his TIN and rowid read as NULL: his
          // number and switch are the walk's, his other values the row's.
          const qint64 rowid = addressing ? rows->int64(rowAt) : 0;
          const bool sure = proven && proof_->Proven(rowid);
          o.id = sure ? proof_->Number(rowid) : rows->int64(1);
          if (counting && heldRead_.plain) {
            ++heldRead_.rows;
            heldRead_.plain = (sure || rows->type(1) == sql::Statement::Type::Integer) &&
                              (sure ? proof_->Off(rowid) : rows->int64(notOnAt) != 0) == false &&
                              o.id > 0 && o.id <= mostNumber;
            if (heldRead_.plain) {
              if (std::size_t(o.id) >= numbersRead.size()) numbersRead.resize(std::size_t(o.id) + 1 + size());
              heldRead_.plain = !numbersRead[std::size_t(o.id)];
              numbersRead[std::size_t(o.id)] = true;
            }
          }
          if (sure) {
            // His names are the row's byte for byte, none of his NULL.
            if (tellNamed) {
              const std::vector<Value> &latest = firstValues();
              for (std::size_t k = 0; k < namedAt.size() && tellNamed; ++k) {
                const Value &v = latest[std::size_t(namedAt[k])];
                tellNamed = TrimmedAlready(v.null ? QByteArrayView("", 0) : v.bytes);
                namedExactly = namedExactly && tellNamed && !v.null;
              }
              if (!tellNamed) namedExactly = false;
            }
            o.rowid = rowid;
            o.switchedOn = false;
            o.off = switching && proof_->Off(rowid);
            // And so is his address: nothing of it moves.
            o.unchanged = latestOf != kNone;
            if (!o.unchanged)
              throw sql::Error(0, QStringLiteral("a proven held recipient has no row to take an address from"));
            continue;
          }
          // His names as stored; by TIN, told only where his address moves.
          const auto copyNames = [&] {
            const bool first = CopyText(o.first, rows->bytes(2)), last = CopyText(o.last, rows->bytes(3));
            o.named = first && last;
          };
          if (named && !byTin_) copyNames();
          if (r_.leaveHeldByNames) o.name2Null = !CopyText(o.name2, rows->bytes(4));
          if (namedAlike) {
            o.middle.Set(rows->bytes(heldNamesAt));
            o.suffix.Set(rows->bytes(heldNamesAt + 1));
          }
          // His names beside those of the first row of his TIN, as the
          // post would give them: the combinations of a TIN are in the order
          // first seen, and each one's rows are spelled alike (none apart),
          // so the first's latest row spells them as the TIN's first row.
          if (tellNamed) {
            const std::vector<Value> &latest = firstValues();
            for (std::size_t k = 0; k < namedAt.size() && tellNamed; ++k) {
              const Value &v = latest[std::size_t(namedAt[k])];
              const QByteArrayView given = v.null ? QByteArrayView("", 0) : v.bytes;
              const QByteArrayView his = rows->bytes(namedRead[k]);
              tellNamed = TrimmedAlready(given) && his == given;
              namedExactly = namedExactly && tellNamed && !v.null && his.data() != nullptr;
            }
            if (!tellNamed) namedExactly = false;
          }
          if (!addressing) continue;
          o.rowid = rows->int64(rowAt);
          o.switchedOn = !r_.heldSwitchOff.isEmpty() && rows->int64(rowAt + 1) != 0;
          if (switching) o.off = rows->int64(offAt) != 0;
          // One who holds that address already, byte for byte, is told so
          // here, and no copy of his address is made: nothing of it moves.
          o.unchanged = false;
          if (latestOf != kNone) {
            const std::vector<Value> &latest = oneLatest ? firstValues() : LatestValues(latestOf);
            bool same = true;
            for (int k = 0; k < int(heldColumns.size()) && same; ++k) {
              const QByteArrayView part = rows->bytes(rowAt + 2 + k);
              const Value &v = latest[std::size_t(addressAt_ + k)];
              same = v.null == !part.data() && v.bytes == part;
            }
            o.unchanged = same;
            if (same) continue;
          }
          if (byTin_) copyNames();
          // The parts packed in one buffer made once, not a copy each.
          parts.clear();
          qsizetype room = 0;
          for (int k = 0; k < int(heldColumns.size()); ++k) {
            const QByteArrayView part = rows->bytes(rowAt + 2 + k);
            parts.push_back({part, !part.data()});
            room += kMostHeader + parts.back().bytes.size();
          }
          QByteArray &packed = o.address.packed;
          packed.resize(room);
          char *out = packed.data();
          for (const Value &v : parts) {
            out = PutHeader(out, v.bytes, v.null);
            if (!v.bytes.isEmpty()) std::memcpy(out, v.bytes.data(), std::size_t(v.bytes.size()));
            out += v.bytes.size();
          }
          packed.resize(out - packed.constData());
        }
        std::sort(held.begin(), held.end(), [](const Held &a, const Held &b) { return a.id < b.id; });
      }
      // The TIN's other combinations (another address, say) spell his
      // names as its first: read once a TIN, only where it has more.
      if (namedExactly && !held.empty() && j - i > 1) {
        firstNames.clear();
        const std::vector<Value> &first = LatestValues(OrderAt(i));
        for (const int at : namedAt) firstNames.push_back(first[std::size_t(at)].bytes.toByteArray());
        for (std::size_t k = i + 1; k < j && namedExactly; ++k) {
          const std::vector<Value> &latest = LatestValues(OrderAt(k));
          for (std::size_t a = 0; a < namedAt.size() && namedExactly; ++a) {
            const Value &v = latest[std::size_t(namedAt[a])];
            namedExactly = !v.null && v.bytes == QByteArrayView(firstNames[a]);
          }
        }
      }
      const std::size_t listedBefore = heldAddresses_.rows.size();
      if (addressing) AddressHeld(held, i, j, int(heldColumns.size()));
      bool allLeft = !held.empty();
      for (std::size_t k = i; k < j && !held.empty(); ++k) {
        const quint32 c = OrderAt(k);
        const qint64 standsFor = r_.leaveHeldByNames ? StandsFor(c, held) : held.front().id;
        heldId_[c] = standsFor;
        // StandsFor read the combination's first row where he stands (its
        // first and last names not NULL, as his).
        if (namedAlike && standsFor != 0) {
          const auto o = std::find_if(held.begin(), held.end(), [&](const Held &h) { return h.id == standsFor; });
          const auto v = [&](std::size_t k) -> const Value & { return a_.values[std::size_t(alikeAt[k])]; };
          static_assert(std::string_view(kHeldNames[0]) == "FNAME" && std::string_view(kHeldNames[1]) == "MNAME" &&
                        std::string_view(kHeldNames[2]) == "LNAME" && std::string_view(kHeldNames[3]) == "SUFFIX" &&
                        std::string_view(kHeldNames[4]) == "NAME2");
          namedAlike = o != held.end() && o->named && !v(0).null && !v(2).null;
          // One whose rows spell him otherwise is told by his number, so
          // that his returns alone take his record's names; a few at most.
          if (namedAlike && !(QByteArrayView(o->first) == v(0).bytes && o->middle.Is(v(1).null, v(1).bytes) &&
                              QByteArrayView(o->last) == v(2).bytes && o->suffix.Is(v(3).null, v(3).bytes) &&
                              o->name2Null == v(4).null && QByteArrayView(o->name2) == v(4).bytes)) {
            namedAlike = heldRenamed_.size() < kMostRenamed;
            if (namedAlike && (heldRenamed_.empty() || heldRenamed_.back() != standsFor))
              heldRenamed_.push_back(standsFor);
          }
        }
        allLeft = allLeft && standsFor != 0;
        if (counting) {
          heldTin_[c] = PackedTin(tin.bytes);
          heldRead_.plain = heldRead_.plain && heldTin_[c] != 0;
        }
      }
      // Each held one that stands for a combination and is not switched
      // on is switched on in the write of the addresses: with his address
      // where it moves, else alone.
      for (const Held &o : held) {
        if (!switching || !o.off) continue;
        bool stands = false;
        for (std::size_t k = i; k < j && !stands; ++k) stands = heldId_[OrderAt(k)] == o.id;
        if (!stands) continue;
        bool moves = false;
        for (std::size_t at = listedBefore; at < heldAddresses_.rows.size() && !moves; ++at)
          if (heldAddresses_.rows[at].rowid == o.rowid) moves = heldAddresses_.rows[at].switchOn = true;
        if (!moves) heldAddresses_.switchOnly.push_back(o.rowid);
      }
      if (!allLeft && (!known || j - i > 1 || !held.empty())) distinct = false;
      i = j;
      if (listed() >= kHeldPiece && !writePiece(true)) {
        kept.reset();
        rows.reset();
        ForgetHeldTins();
        if (proven) ForgetProven();
        return false;
      }
    }
    kept.reset();
    rows.reset();
    ForgetHeldTins();
    if (proven) ForgetProven();
    if (!writePiece(false)) return false;
  } catch (const sql::Error &e) {
    kept.reset();
    ForgetHeldTins();
    if (proven) ForgetProven();
    batch.Fail(e.number(), sql, QStringLiteral("Save to PERSON table"));
    return false;
  }
  if (!heldRead_.plain) std::vector<quint64>().swap(heldTin_);
  noneToMerge_ = distinct;
  heldAddressed_ = addressing && allKnown;
  heldNamedAsEveryRow_ = tellNamed && allKnown && namedExactly;
  heldNamedAlike_ = namedAlike && allKnown && distinct;
  if (heldNamedAlike_) {
    std::sort(heldRenamed_.begin(), heldRenamed_.end());
    heldRenamed_.erase(std::unique(heldRenamed_.begin(), heldRenamed_.end()), heldRenamed_.end());
  } else {
    heldRenamed_ = {};
  }
  heldSwitchListed_ = heldAddressed_ && switching;
  heldWritten_ = pieces;
  if (!heldAddressed_ || pieces) heldAddresses_ = {};
  return true;
}

// The number of the held recipient that stands for combination c (0
// none): the lowest numbered held one of its TIN whose first and last
// names and second name line are the combination's as values (in any
// letter case), as the return's lookup by TIN and names finds it. His
// name list is only what his lists show: however a road composed it, it
// tells no recipient apart.
qint64 RecipientWriter::StandsFor(quint32 c, const std::vector<Held> &held) {
  const int firstAt = names_[0], lastAt = names_[1], name2At = names_[2];
  if (firstAt < 0 || lastAt < 0) return 0;
  // The combination's values as its first row spells them.
  Fetch(FirstOf(c), a_);
  const std::vector<Value> &x = a_.values;
  const Value &first = x[std::size_t(firstAt)], &last = x[std::size_t(lastAt)];
  if (first.null || last.null) return 0;
  const QByteArrayView name2 =
      name2At >= 0 && !x[std::size_t(name2At)].null ? x[std::size_t(name2At)].bytes : QByteArrayView("", 0);
  for (const Held &o : held)
    if (o.named && SameText(o.first, first.bytes, true) && SameText(o.last, last.bytes, true) &&
        SameText(o.name2, name2, true))
      return o.id;
  return 0;
}

// Each held recipient of a TIN (from place i to j of order_) that the
// combinations name by its names, as the staged columns compare them (a
// NULL name matches nothing), takes the address of the latest row of
// those combinations. By TIN, every held recipient of the TIN takes the
// address of the TIN's latest row.
void RecipientWriter::AddressHeld(const std::vector<Held> &held, std::size_t i, std::size_t j, int columns) {
  const int firstAt = names_[0], lastAt = names_[1], name2At = names_[2];
  if (!byTin_ && (firstAt < 0 || lastAt < 0 || name2At < 0)) return;
  std::vector<Value> &stored = heldStored_;
  for (const Held &o : held) {
    if (o.switchedOn || o.unchanged || (!byTin_ && !o.named)) continue;
    quint32 best = byTin_ ? AddressOf(OrderAt(i)) : kNone;  // a combination
    for (std::size_t k = i; k < j && !byTin_; ++k) {
      const quint32 c = OrderAt(k);
      // Any row of the combination compares alike.
      Fetch(last_[c], a_);
      const auto same = [&](int at, const QByteArray &held) {
        const Value &v = a_.values[std::size_t(at)];
        return !v.null && SameText(v.bytes, held, nocase_[std::size_t(at)]);
      };
      if (same(firstAt, o.first) && same(lastAt, o.last) && same(name2At, o.name2) &&
          (best == kNone || last_[c] > last_[best]))
        best = c;
    }
    if (best == kNone) continue;
    // The latest row is often the one just compared, which is not read again.
    const std::vector<Value> &latest = LatestValues(best);
    o.address.all(stored);
    const std::size_t parts = std::size_t(columns);
    const auto part = [&](std::size_t k) { return latest[std::size_t(addressAt_) + k]; };
    // One that holds this address already, byte for byte, is left as it
    // is and not told (nothing of it moves): it is not kept.
    bool unchanged = stored.size() == parts;
    for (std::size_t k = 0; k < parts && unchanged; ++k) {
      const Value v = part(k);
      unchanged = v.null == stored[k].null && v.bytes == stored[k].bytes;
    }
    if (unchanged) continue;
    HeldAddress a;
    a.rowid = o.rowid;
    a.number = o.id;
    heldParts_.clear();
    for (std::size_t k = 0; k < parts; ++k) {
      const Value v = part(k);
      heldParts_.emplace_back(v.null ? QByteArrayView() : v.bytes, v.null);
      a.moved = a.moved || heldParts_.back().first != (k < stored.size() ? stored[k].bytes : QByteArrayView());
    }
    // His street lines as every road places them, as the row's are: a
    // street alone on his second line that the row gives on its first is
    // written where it belongs, but he has not moved.
    if (a.moved && streetAt_[0] >= 0 && streetAt_[1] >= 0 && std::size_t(streetAt_[1]) < parts &&
        std::size_t(streetAt_[0]) < parts && stored.size() == parts) {
      QByteArrayView his[2] = {TrimSpaces(stored[std::size_t(streetAt_[0])].bytes),
                               TrimSpaces(stored[std::size_t(streetAt_[1])].bytes)};
      if (his[0].isEmpty()) std::swap(his[0], his[1]);
      bool moved = false;
      for (std::size_t k = 0; k < parts && !moved; ++k) {
        const QByteArrayView given = heldParts_[k].first;
        moved = int(k) == streetAt_[0]   ? given != his[0]
                : int(k) == streetAt_[1] ? given != his[1]
                                         : given != stored[k].bytes;
      }
      a.moved = moved;
    }
    // Named as the engine's TRIM(first || ' ' || last) names it.
    heldAddresses_.Add(a, heldParts_, a.moved ? QByteArrayView(TrimSpaces(o.first + ' ' + o.last)) : QByteArrayView());
  }
}

bool RecipientWriter::SameKey(quint32 a, quint32 b) {
  Fetch(last_[a], a_);
  Fetch(last_[b], b_);
  for (const int at : latestKey_)
    if (!SameText(a_.values[std::size_t(at)].bytes, b_.values[std::size_t(at)].bytes, nocase_[std::size_t(at)]))
      return false;
  return true;
}

// The latest row of each recipient's values of latestBy, as the
// statement joining the staged rows with the recipients by them would
// find it (a NULL matches nothing: then the post finds them).
bool RecipientWriter::LatestOfKeys(DBBatch &batch) {
  latestWritten_ = latest_ && !keyNull_;
  if (latestWritten_) {
    // The recipients are told apart by the hashes of their values of
    // latestBy, each looked up once, its group's first recipient standing
    // for the group.
    // Nearly every recipient is alone with his values: only those that
    // join an earlier one's group are listed, (group, recipient).
    const quint32 n = size();
    std::vector<std::pair<quint32, quint32>> joined;
    try {
      // Rows compared two at a time, no statement between.
      const auto kept = rows_->KeepFetching();
      HashedPlaces groups(n);
      for (quint32 c = 0; c < n; ++c)
        if (const auto [group, added] = groups.Insert(keyHash_[c], c, [&](quint32 p) { return SameKey(p, c); });
            !added)
          joined.emplace_back(group, c);
    } catch (const sql::Error &) {
      batch.Fail();
      return false;
    }
    std::vector<quint32>().swap(keyHash_);
    std::sort(joined.begin(), joined.end());
    addressOf_.Reset(n);
    for (std::size_t i = 0; i < joined.size();) {
      const quint32 group = joined[i].first;
      std::size_t j = i;
      quint32 latest = group;
      for (; j < joined.size() && joined[j].first == group; ++j)
        if (last_[joined[j].second] > last_[latest]) latest = joined[j].second;
      if (latest != group) addressOf_.Set(group, latest);
      for (std::size_t k = i; k < j; ++k)
        if (joined[k].second != latest) addressOf_.Set(joined[k].second, latest);
      i = j;
    }
    addressOf_.Seal();
  }
  std::vector<quint32>().swap(keyHash_);
  return true;
}

// The columns the insert writes and what each is bound from.
void RecipientWriter::PlanInsert() {
  // Where the whole address is written, a recipient column it names takes
  // the latest row's value; the others are added.
  columns_ = r_.columns;
  for (int i = 0; i < count_; ++i) marks_ << QStringLiteral("?");
  if (latestWritten_)
    for (const QString &c : r_.latestColumns) {
      const int at = PlaceOf(columns_, c);
      if (at >= 0 && at < count_) {
        latestAt_.push_back(at);
        continue;
      }
      latestAt_.push_back(int(columns_.size()));
      columns_ << c;
      marks_ << QStringLiteral("?");
    }
  written0_ = int(columns_.size());
  columns_ << QStringLiteral("ControlID") << QStringLiteral("CompanyID") << QStringLiteral("Comp_ID")
           << QStringLiteral("PersID");
  marks_ << QStringLiteral("''") << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
  if (r_.listed) {
    columns_ << QStringLiteral("NAMELIST");
    marks_ << QStringLiteral("?");
  }
  if (r_.addressWritten) {
    columns_ << QStringLiteral("ADDRESS1") << QStringLiteral("ADDRESS2");
    marks_ << QStringLiteral("?") << QStringLiteral("?");
  }
  // Where every TIN is written alike and has one recipient, the returns
  // take each staged row's recipient from `staged` below, so each recipient
  // holds one.
  switched_ = !r_.switchWhenEachOwnsItsTin.isEmpty() && tinsAlike_ &&
              (r_.leaveHeldTins ? noneToMerge_ : tinsDistinct_) && size() > 0 &&
              (r_.latestBy.isEmpty() || latestWritten_);
  if (!r_.switchColumn.isEmpty() || switched_) {
    columns_ << (switched_ ? r_.switchWhenEachOwnsItsTin : r_.switchColumn);
    marks_ << QStringLiteral("-1");
  }
  if (switched_) {
    columns_ << QStringLiteral("CHKSSN");
    marks_ << QStringLiteral("?");
  }
  // A recipient written with a country code and without its name takes
  // the list's name of that code as it is written, as the tidying of the
  // countries after the post would give it.
  if (const int code = PlaceOf(columns_, QStringLiteral("COUNTRYCODE"));
      code >= 0 && code < written0_ && PlaceOf(columns_, QStringLiteral("COUNTRYNAME")) < 0) {
    countryAt_ = code;
    columns_ << QStringLiteral("COUNTRYNAME");
    marks_ << QStringLiteral("?");
  }
  emptyForNull_.assign(std::size_t(written0_), false);
  for (const QString &c : r_.emptyForNull)
    if (const int at = PlaceOf(columns_, c); at >= 0 && at < written0_) emptyForNull_[std::size_t(at)] = true;
  for (const char *c : {"SSN", "FNAME", "MNAME", "LNAME", "NAME2"})
    listAt_.push_back(PlaceOf(r_.columns, QLatin1String(c)));
}

// The combinations written fifty to a statement, each prepared once: one
// run of the engine's insert per fifty recipients rather than per
// recipient. Each is written as the staged rows, read again in their
// order, reach its first row: every value bound as that row holds it,
// its address as the row it takes it from holds it. The rows go in in
// the order first seen, so each takes the rowid it took one at a time.
// OR FAIL: a failing row leaves the rows before it, as one statement a row
// did, and the engine keeps no journal of each statement to undo it (which
// cost more than the statements saved); a failure fails the whole import.
// The cache holds a few of the recipients' pages and the others are
// written to the file as they fill (the commit would write each once either
// way), leaving its room to the returns, whose pages are read again after.
bool RecipientWriter::Insert(DBBatch &batch) {
  const sql::PageCacheScope writtenOnce(db().Connection(), kWrittenOnceKib);
  const int bound = int(std::count(marks_.begin(), marks_.end(), QStringLiteral("?")));
  // As many as the engine takes values in one statement.
  const int most = db().Connection().mostValues();
  const int rowsPerInsert = std::clamp(bound > 0 ? most / bound : 50, 1, 50);
  const QString rowMarks = QStringLiteral("(%1)").arg(marks_.join(u','));
  const auto sqlOf = [&](int rows) {
    QStringList values;
    for (int k = 0; k < rows; ++k) values << rowMarks;
    return QStringLiteral("INSERT OR FAIL INTO PERSON (%1) VALUES %2").arg(columns_.join(u','), values.join(u','));
  };
  const QString label = QStringLiteral("Save to PERSON table");
  const QByteArray tin = T(payerTin_).toString().toUtf8();
  quint32 toWrite = 0;
  for (quint32 c = 0; c < size(); ++c) toWrite += Left(c) ? 0 : 1;
  QString sql = sqlOf(rowsPerInsert);
  if (countryAt_ >= 0 && !ReadCountries(batch)) return false;
  // The staged rows are read again only as far as the last new recipient
  // among them: where every one is held already (another type for the same
  // people), not at all.
  if (toWrite == 0) {
    recent_.Clear();
    std::vector<quint32>().swap(last_);
    return true;
  }
  if (!rows_->Rewind(batch)) return false;
  try {
    std::unique_ptr<sql::Statement> full, rest;
    // The values of the rows of one run, copied from the staged rows as
    // they are read (each the columns written, then the street lines), and
    // their name lists, switches and country names, kept until it runs.
    struct Cell {
      qsizetype at = 0, size = 0;
      bool null = true;
    };
    const std::size_t perRow = std::size_t(written0_) + 2;
    std::vector<Cell> cells;
    // Their bytes, one after another: each recipient's few dozen values are
    // copied in inline, and the room stays from one run to the next.
    std::string bytes;
    std::vector<quint32> run;  // the combinations of the run
    std::vector<QByteArray> lists(std::size_t{std::size_t(rowsPerInsert)});
    std::vector<qint64> checked(std::size_t(rowsPerInsert), 0);
    std::vector<Value> countries(static_cast<std::size_t>(rowsPerInsert));
    std::vector<Value> v, row;  // room kept from one recipient to the next
    // The payer's number and TIN follow the recipient's own values in each
    // row; a statement keeps them bound from one run to the next, every
    // other value being bound afresh for each.
    const int payerAt = latestWritten_ ? written0_ : count_;
    // The texts the name list is made of, their room kept from one
    // recipient to the next.
    std::array<QString, 5> names;
    const auto text = [](QString &to, QByteArrayView bytes) {
      if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; })) {
        to = QString::fromUtf8(bytes);
        return;
      }
      to.resize(bytes.size());
      QChar *out = to.data();
      for (const char c : bytes) *out++ = QLatin1Char(c);
    };
    const auto keep = [&](const Value &x) {
      cells.push_back({qsizetype(bytes.size()), x.bytes.size(), x.null});
      if (!x.bytes.isEmpty()) bytes.append(x.bytes.data(), std::size_t(x.bytes.size()));
    };
    // The current row, the first of combination c: its values kept for
    // the run.
    const auto gather = [&](quint32 c, quint32 at) {
      const std::size_t r = run.size();
      run.push_back(c);
      // The parts of the address, from the row it is taken from (read
      // before the current row's values are looked at: a row read again
      // may move them).
      const quint32 from = AddressOf(c);
      const std::vector<Value> *parts = from != kNone && last_[from] != at ? &LatestValues(from) : nullptr;
      v.clear();
      for (int i = 0; i < count_; ++i) v.push_back(Current(i));
      const auto part = [&](int k) {
        return parts ? (*parts)[std::size_t(addressAt_ + k)] : Current(addressAt_ + k);
      };
      row = v;
      row.resize(std::size_t(written0_));
      if (latestWritten_)
        for (std::size_t k = 0; k < latestAt_.size(); ++k) row[std::size_t(latestAt_[k])] = part(int(k));
      for (const Value &x : row) keep(x);
      for (int k = 0; k < 2; ++k) keep(r_.addressWritten && from != kNone ? part(k) : Value{{}, true});
      if (r_.listed) {
        for (std::size_t k = 0; k < names.size(); ++k) {
          const int place = listAt_[k];
          if (place < 0)
            names[k] = QString();
          else
            text(names[k], v[std::size_t(place)].bytes);
        }
        // Encoded into the row's own room, kept from one run to the next.
        QByteArray &list = lists[r];
        const QString line = ImportListLine(names[0], names[1], names[2], names[3], names[4]);
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
          list = line.toUtf8();
        } else {
          list.resize(line.size());
          char *out = list.data();
          for (const QChar c : line) *out++ = char(c.unicode());
        }
      }
      if (switched_) {
        const Value t = ssnAt_ >= 0 ? v[std::size_t(ssnAt_)] : Value{{}, true};
        checked[r] = !t.null && Characters(t.bytes) == 10 ? 0 : -1;
      }
      if (countryAt_ >= 0) {
        Value code = row[std::size_t(countryAt_)];
        if (code.null && emptyForNull_[std::size_t(countryAt_)]) code = {QByteArrayView("", 0), false};
        countries[r] = ListedName(code);
      }
    };
    const auto flush = [&] {
      const int rows = int(run.size());
      if (rows == 0) return;
      std::unique_ptr<sql::Statement> &insert = rows == rowsPerInsert ? full : rest;
      if (!insert) {
        sql = sqlOf(rows);
        insert = std::make_unique<sql::Statement>(db().Connection(), sql);
        for (int r = 0; r < rows; ++r) {
          insert->bind(r * bound + payerAt, qint64(companyId_));
          insert->bindUtf8(r * bound + payerAt + 1, tin.constData(), int(tin.size()));
        }
      }
      sql::Statement &st = *insert;
      for (int r = 0; r < rows; ++r) {
        const quint32 c = run[std::size_t(r)];
        const int base = r * bound;
        const Cell *cell = cells.data() + std::size_t(r) * perRow;
        const auto valueOf = [&](const Cell &x) {
          return Value{QByteArrayView(bytes.data() + x.at, x.size), x.null};
        };
        const auto bind = [&](int at, const Value &x) {
          if (at < written0_ && emptyForNull_[std::size_t(at)]) {
            onlyEmpty_ = onlyEmpty_ && x.bytes.isEmpty();
            if (x.null) {
              st.bindUtf8(base + at, "", 0);
              return;
            }
          }
          if (x.null)
            st.bindNull(base + at);
          else
            st.bindUtf8(base + at, x.bytes.data(), int(x.bytes.size()));
        };
        int at = 0;
        for (; at < written0_; ++at) bind(at, valueOf(cell[at]));
        at += 2;  // the payer's, bound with the statement
        st.bind(base + at++, top_ + qint64(RankOf(c)) + 1);
        if (r_.listed) {
          const QByteArray &list = lists[std::size_t(r)];
          st.bindUtf8(base + at++, list.constData(), int(list.size()));
        }
        if (r_.addressWritten) {
          bind(at++, valueOf(cell[written0_]));
          bind(at++, valueOf(cell[written0_ + 1]));
        }
        if (switched_) st.bind(base + at++, checked[std::size_t(r)]);
        if (countryAt_ >= 0) {
          const Value &name = countries[std::size_t(r)];
          if (name.null)
            st.bindNull(base + at++);
          else
            st.bindUtf8(base + at++, name.bytes.data(), int(name.bytes.size()));
        }
      }
      st.runRebinding();
      run.clear();
      cells.clear();
      bytes.clear();
    };
    // Row `at` is the first of combination `next` where it is the first
    // row of a combination not seen before it: the combinations are
    // numbered in the order first seen.
    quint32 next = 0, written = 0;
    for (quint32 at = 0; next < size() && written < toWrite; rows_->Next(), ++at) {
      if (rows_->AtEnd() || at >= quint32(combinationOf_.size()))
        throw sql::Error(0, QStringLiteral("the staged rows changed while they were read"));
      if (combinationOf_[at] != next) continue;
      if (!Left(next)) {
        if (rows_->Rowid() != rowids_.RowidOf(at))
          throw sql::Error(0, QStringLiteral("the staged rows changed while they were read"));
        gather(next, at);
        ++written;
        if (int(run.size()) == rowsPerInsert || written == toWrite) flush();
      }
      ++next;
    }
    flush();
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql, label);
    return false;
  }
  recent_.Clear();
  std::vector<quint32>().swap(last_);
  return true;
}

// The country list as the tidying of the countries reads it: a code
// matches in any ASCII letter case (NOCASE), the first row of the list
// with it giving the name. A list holding anything but texts and NULLs
// leaves the tidying to that pass.
bool RecipientWriter::ReadCountries(DBBatch &batch) {
  countriesListed_ = true;
  std::unique_ptr<sql::ForwardCursor> list;
  if (!Step(batch, list,
            QStringLiteral("SELECT CountryCode, CountryName, typeof(CountryCode) IN ('text', 'null') AND "
                           "typeof(CountryName) IN ('text', 'null') FROM SSA_Country ORDER BY rowid")))
    return false;
  for (; !list->eof(); list->moveNext()) {
    if (list->value(2).toLongLong() == 0) countriesListed_ = false;
    if (list->value(0).isNull()) continue;
    const QByteArrayView code = list->bytes(0);
    std::string key(std::size_t(code.size()), '\0');
    std::transform(code.begin(), code.end(), key.begin(), [](char c) { return char(Folded(c)); });
    if (countryNames_.count(key)) continue;
    const bool nameNull = list->value(1).isNull();
    countryNames_.emplace(std::move(key), CountryName{nameNull ? QByteArray() : list->bytes(1).toByteArray(), nameNull});
  }
  return true;
}

// The name a recipient of country `code` is written with: the list's
// where it lists a code other than the empty one, else the empty text
// (the column's default).
Value RecipientWriter::ListedName(const Value &code) {
  const Value empty{QByteArrayView("", 0), false};
  // A NULL code, or one the engine would compare only up to a NUL byte,
  // is left to the pass.
  if (code.null || code.bytes.contains('\0')) {
    countriesListed_ = false;
    return empty;
  }
  if (code.bytes.isEmpty()) return empty;
  foldedCode_.assign(std::size_t(code.bytes.size()), '\0');
  std::transform(code.bytes.begin(), code.bytes.end(), foldedCode_.begin(), [](char c) { return char(Folded(c)); });
  const auto at = countryNames_.find(foldedCode_);
  if (at == countryNames_.end()) return empty;
  return {at->second.bytes, at->second.null};
}

void RecipientWriter::Report(RecipientsWritten &written) {
  written.rows = qint64(size());
  written.tinsDistinct = tinsDistinct_;
  written.latestWritten = latestWritten_;
  written.switched = switched_;
  written.emptyForNullOnlyEmpty = onlyEmpty_;
  written.countriesListed = countryAt_ >= 0 && countriesListed_;
  written.noneToMerge = noneToMerge_;
  written.heldAddressed = heldAddressed_;
  written.heldNamedAsEveryRow = heldNamedAsEveryRow_;
  written.heldNamedAlike = heldNamedAlike_;
  written.heldRenamed = std::move(heldRenamed_);
  written.heldSwitchListed = heldSwitchListed_;
  written.heldWritten = heldWritten_;
  written.held = std::move(heldAddresses_);
  written.heldRead = {heldRead_.rows, heldRead_.plain, {}};
  written.tinOfTenOrAppliedFor = ssnAt_ < 0 || tinOfTenOrAppliedFor_;
  written.staged.reset();
  if (!tinsAlike_ || (r_.leaveHeldTins && !noneToMerge_)) return;
  // The lowest number of a TIN is that of its first combination in TIN
  // order, or of the held recipient that stands for the combination: each
  // row keeps the place in TIN order of its TIN's first combination, or
  // past them the place of its held recipient among those standing.
  // The list lives through the post: its room made once, to its count.
  std::vector<qint64> held;
  std::size_t left = 0;
  for (quint32 c = 0; c < size(); ++c) left += Left(c) ? 1 : 0;
  held.reserve(left);
  for (quint32 c = 0; c < size(); ++c)
    if (Left(c)) held.push_back(heldId_[c]);
  if (!std::is_sorted(held.begin(), held.end())) std::sort(held.begin(), held.end());
  held.erase(std::unique(held.begin(), held.end()), held.end());
  if (held.size() < held.capacity() / 4 * 3) held.shrink_to_fit();
  if (std::size_t(size()) + held.size() >= std::size_t(kNone)) return;
  // With them, each held one's TIN as he was read by it, by his place
  // among them.
  std::vector<quint64> tins(heldRead_.plain && !heldTin_.empty() ? held.size() : 0, 0);
  bool plain = !tins.empty();
  std::vector<quint32> codes = std::move(combinationOf_);
  for (quint32 &code : codes) {
    const quint32 c = code;
    if (!Left(c)) {
      code = GroupStart(c);
      continue;
    }
    const std::size_t k = std::size_t(std::lower_bound(held.begin(), held.end(), heldId_[c]) - held.begin());
    code = size() + quint32(k);
    if (plain) tins[k] = heldTin_[c];
  }
  std::vector<quint64>().swap(heldTin_);
  written.heldRead.plain = plain;
  if (plain) written.heldRead.tins = std::move(tins);
  written.staged = std::make_shared<StagedNumbers>(std::move(rowids_), std::move(codes), size(), top_, std::move(held));
  g_stagedBytes = written.staged->Bytes();
}

}  // namespace

void HeldAddresses::Add(HeldAddress a, const std::vector<std::pair<QByteArrayView, bool>> &parts, QByteArrayView name) {
  a.at = texts.size();
  const auto put = [&](QByteArrayView v, bool isNull) {
    const qint32 size = isNull ? -1 : qint32(v.size());
    texts.append(reinterpret_cast<const char *>(&size), sizeof size);
    if (!isNull) texts.append(v);
  };
  for (const auto &[v, isNull] : parts) put(v, isNull);
  put(name, false);
  rows.push_back(a);
}

void HeldAddresses::Read(const HeldAddress &a, std::size_t parts,
                         std::vector<std::pair<QByteArrayView, bool>> &out) const {
  out.clear();
  const char *p = texts.constData() + a.at;
  for (std::size_t k = 0; k <= parts; ++k) {
    qint32 size = 0;
    std::memcpy(&size, p, sizeof size);
    p += sizeof size;
    out.emplace_back(size < 0 ? QByteArrayView() : QByteArrayView(p, size), size < 0);
    if (size > 0) p += size;
  }
}

QStringList HeldColumns(const NewRecipients &r) {
  if (!r.addressHeldByTin) return r.latestColumns;
  return QStringList{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")} + r.heldParts;
}

bool WriteNewRecipients(DBBatch &batch, const ModuleDef &m, PayerId companyId, const QString &payerTin, qint64 top,
                        const NewRecipients &r, RecipientsWritten *written) {
  if (batch.Failed()) return false;
  // The rows' reading filled the cache with the pages it wrote (the blocks
  // of held rows past their room in memory), which the cache cannot let go
  // while they are changed: written out of it, they go, the pass keeps a
  // few pages of the blocks it reads back, and what they took is given
  // back before the pass grows its lists.
  db().Connection().writeOutChangedPages();
  const sql::PageCacheScope fewPages(db().Connection(), kPassKib);
  malloc_trim(0);
  // Taken before anything is written: a recipient's write lets it go.
  RecipientWriter writer(m, companyId, payerTin, top, r, HeldProof::Take());
  g_mostListBytes = 0;
  g_stagedBytes = 0;
  const auto note = [&] { g_mostListBytes = std::max(g_mostListBytes, writer.ListBytes()); };
  if (!writer.Open(batch) || !writer.ReadCombinations(batch)) return false;
  note();
  writer.NumberByTin();
  note();
  // The addresses by latestBy are found, and their hashes let go, before
  // the held ones are looked up and listed: the two passes' lists are not
  // held at once.
  if (!writer.LatestOfKeys(batch)) return false;
  const bool left = writer.LeaveHeld(batch);
  // What the walk proved is used: its room is the insert's.
  writer.ForgetProof();
  if (!left) return false;
  note();
  writer.ForgetTins();
  note();
  writer.PlanInsert();
  if (!writer.Insert(batch)) return false;
  if (written) writer.Report(*written);
  return true;
}

}  // namespace imports
