#include "import/newrecipients.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/richconst.h"
#include "data/statements.h"
#include "forms/formdata/sourcevalue.h"
#include "import/importmodule.h"
#include "import/importsql.h"
#include "platform/heldrows.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqlstatement.h"

namespace imports {

namespace {

// One staged combination of the recipient columns, its values kept as the
// engine gave them: per value a header (0 for NULL, else its length plus
// one, seven bits a byte, low bits first, the top bit set on every byte but
// the last) and its bytes. Nearly every header is one byte.
struct Value {
  QByteArrayView bytes;
  bool null = false;
};

// The page cache while new recipients are written (KiB): their rows fill
// the table's pages in order and the import does not read them again. An
// index page the insert comes back to (rows not in TIN order) is read from
// the file again.
constexpr int kWrittenOnceKib = 1024;

// The room a value's header takes.
constexpr qsizetype kMostHeader = 5;

inline char *PutHeader(char *out, QByteArrayView v, bool isNull) {
  quint64 h = isNull ? 0 : quint64(v.size()) + 1;
  do {
    const uchar low = uchar(h & 0x7f);
    h >>= 7;
    *out++ = char(h ? (low | 0x80) : low);
  } while (h);
  return out;
}

// Packed values where they lie (in a Combinations arena or a Values).
struct ValuesView {
  QByteArrayView packed;
  template <typename F>
  void each(F f) const {  // f(place, bytes, isNull)
    const char *p = packed.constData(), *end = p + packed.size();
    for (int i = 0; p < end; ++i) {
      quint64 h = 0;
      for (int shift = 0;; shift += 7) {
        const uchar b = uchar(*p++);
        h |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
      }
      if (h == 0) {
        f(i, QByteArrayView(), true);
        continue;
      }
      f(i, QByteArrayView(p, qsizetype(h - 1)), false);
      p += h - 1;
    }
  }
  // Into `out`, whose room is kept from one call to the next.
  void all(std::vector<Value> &out) const {
    out.clear();
    each([&](int, QByteArrayView v, bool isNull) { out.push_back({v, isNull}); });
  }
};

// Packed values of their own.
struct Values {
  QByteArray packed;
  template <typename F>
  void each(F f) const {
    ValuesView{packed}.each(f);
  }
  void all(std::vector<Value> &out) const { ValuesView{packed}.all(out); }
};

// The packed values of every combination, laid end to end in large blocks
// that never move: a hundred thousand recipients cost their bytes, not a
// buffer (and its header and the allocator's) each.
class PackedArena {
 public:
  // A copy of `bytes` that stays where it is until the arena goes.
  ValuesView Keep(QByteArrayView bytes) {
    const std::size_t n = std::size_t(bytes.size());
    if (blocks_.empty() || room_ < n) {
      const std::size_t size = std::max(kBlock, n);
      blocks_.push_back(std::make_unique<char[]>(size));
      used_ = 0;
      room_ = size;
    }
    char *at = blocks_.back().get() + used_;
    if (n) std::memcpy(at, bytes.data(), n);
    used_ += n;
    room_ -= n;
    return {QByteArrayView(at, qsizetype(n))};
  }
  // `kept` again, with `bytes` in its place where they fit there.
  ValuesView Replace(ValuesView kept, QByteArrayView bytes) {
    if (bytes.size() > kept.packed.size()) return Keep(bytes);
    char *at = const_cast<char *>(kept.packed.data());
    if (!bytes.isEmpty()) std::memmove(at, bytes.data(), std::size_t(bytes.size()));
    return {QByteArrayView(at, bytes.size())};
  }
  // Gives back `kept` when it was the last kept.
  void Drop(ValuesView kept) {
    const std::size_t n = std::size_t(kept.packed.size());
    if (blocks_.empty() || kept.packed.data() + n != blocks_.back().get() + used_) return;
    used_ -= n;
    room_ += n;
  }

 private:
  static constexpr std::size_t kBlock = std::size_t(1) << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0, room_ = 0;
};

void Pack(QByteArray &out, QByteArrayView v, bool isNull) {
  char header[kMostHeader];
  out.append(header, PutHeader(header, v, isNull) - header);
  if (!isNull) out.append(v);
}

// Values `from` to `to` of a row, packed in one write.
template <typename Row>
void PackRow(QByteArray &out, const Row &row, int from, int to) {
  qsizetype size = 0;
  for (int i = from; i < to; ++i) size += kMostHeader + (row.IsNull(i) ? 0 : row.Bytes(i).size());
  const qsizetype start = out.size();
  out.resize(start + size);
  char *p = out.data() + start;
  for (int i = from; i < to; ++i) {
    const bool isNull = row.IsNull(i);
    const QByteArrayView v = isNull ? QByteArrayView() : row.Bytes(i);
    p = PutHeader(p, v, isNull);
    if (!v.isEmpty()) std::memcpy(p, v.data(), std::size_t(v.size()));
    p += v.size();
  }
  out.truncate(p - out.constData());
}

// The engine's NOCASE folds ASCII letters only, to lower case.
inline uchar Folded(char c) { return c >= 'A' && c <= 'Z' ? uchar(c + 32) : uchar(c); }

bool SameText(QByteArrayView a, QByteArrayView b, bool nocase) {
  if (a.size() != b.size()) return false;
  if (!nocase) return a == b;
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

struct Combination {
  ValuesView values;   // in the writer's arena
  qint64 lastRow = 0;  // the latest staged row of the combination
  ValuesView address;  // that row's trimmed street lines (or whole address), in the arena
  // The parts of that address equal to the combination's own value of the
  // same recipient column, left out of `address` (bit k: part k).
  quint32 sameParts = 0;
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

// The staged rows of the payer in rowid order, each selected value as
// its bytes and whether it is NULL.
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
};

// Through the engine: the selected values, then the mask of those NULL
// and the rowid.
class CursorRead final : public StagedRead {
 public:
  explicit CursorRead(int count) : maskAt_(count) {}
  std::unique_ptr<sql::ForwardCursor> cursor;
  void Load() {
    if (!cursor->eof()) mask_ = cursor->value(maskAt_).toLongLong();
  }
  bool AtEnd() const override { return cursor->eof(); }
  void Next() override {
    cursor->moveNext();
    Load();
  }
  QByteArrayView Bytes(int i) const override { return cursor->bytes(i); }
  bool IsNull(int i) const override { return mask_ & (1LL << i); }
  qint64 Rowid() const override { return cursor->value(maskAt_ + 1).toLongLong(); }

 private:
  int maskAt_;
  qint64 mask_ = 0;
};

// The engine's TRIM: spaces off both ends.
QByteArrayView TrimSpaces(QByteArrayView v) {
  qsizetype from = 0, to = v.size();
  while (from < to && v[from] == ' ') ++from;
  while (to > from && v[to - 1] == ' ') --to;
  return v.sliced(from, to - from);
}

// Straight from rows held in memory, as their table serves them to the
// engine: every value a text, none NULL, the payer key a number, a row's
// rowid its place + 1.
class HeldRead final : public StagedRead {
 public:
  HeldRead(const sql::HeldRowsTable::Served &served, PayerId companyId)
      : s_(served), companyId_(companyId), companyText_(QByteArray::number(companyId)) {}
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
    Seek();
    return true;
  }
  bool AtEnd() const override { return at_ >= qsizetype(s_.places.size()); }
  void Next() override {
    ++at_;
    Seek();
  }
  QByteArrayView Bytes(int i) const override {
    const Part &p = parts_[std::size_t(i)];
    if (p.column < 0) return QByteArrayView("", 0);
    const QByteArrayView v = values_[std::size_t(p.column)];
    return p.trim ? TrimSpaces(v) : v;
  }
  bool IsNull(int) const override { return false; }
  qint64 Rowid() const override { return s_.places[std::size_t(at_)] + 1; }
  std::size_t Expected() const override { return s_.places.size(); }

 private:
  // On to the next row of the payer from at_.
  void Seek() {
    for (; !AtEnd(); ++at_) {
      s_.rows->row(s_.places[std::size_t(at_)], values_);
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
  std::vector<QByteArrayView> values_;
};

// Places in `seen` of distinct combinations, found by their hash in one
// open-addressed array. A node-based set allocated, rehashed and at the end
// freed a node for every row; at a hundred thousand rows those scattered
// nodes cost the pass more than hashing the values.
template <typename Hash, typename Same>
class PlaceSet {
 public:
  PlaceSet(std::size_t expected, Hash hash, Same same) : hash_(hash), same_(same) {
    std::size_t size = 1024;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, Slot{});
  }
  // The place of the combination equal to `place`'s, and whether that is
  // `place` itself, now added.
  std::pair<std::size_t, bool> insert(std::size_t place) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t h = Mixed(hash_(place));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Slot &s = slots_[i];
      if (s.place == kFree) {
        s = {h, place};
        ++count_;
        return {place, true};
      }
      if (s.hash == h && same_(s.place, place)) return {s.place, false};
    }
  }

 private:
  static constexpr std::size_t kFree = std::size_t(-1);
  struct Slot {
    std::size_t hash = 0;
    std::size_t place = kFree;
  };
  // The values' hash spread over the low bits the slots are taken by.
  static std::size_t Mixed(std::size_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot &s : old) {
      if (s.place == kFree) continue;
      std::size_t i = s.hash & mask;
      while (slots_[i].place != kFree) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  Hash hash_;
  Same same_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace

QString ImportListLine(formtable::ListLine rule, const QString &ssn, const QString &first, const QString &middle,
                       const QString &last, const QString &name2) {
  formdata::ScreenValues v;
  v.SSN = ssn;
  v.FName = first.trimmed();
  v.MI = middle;
  v.LName = last.trimmed();
  v.Name2 = name2;
  return richconst::EscapeQuotes(formdata::ComposeListLine(rule, v));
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

// One writing of new recipients, pass by pass: the staged rows read into
// their distinct combinations, those numbered in TIN order, each given its
// latest address, and then written.
// A held recipient of a TIN, as the writing looks it up.
struct Held {
  qint64 id = 0;
  QByteArray first, last, name2, list;  // NULL as empty
  bool named = false;  // neither name NULL
  qint64 rowid = 0;
  bool switchedOn = false;
  Values address;  // per NewRecipients::latestColumns
};

class RecipientWriter {
 public:
  RecipientWriter(const ModuleDef &m, PayerId companyId, const QString &payerTin, qint64 top, const NewRecipients &r)
      : m_(m), companyId_(companyId), payerTin_(payerTin), top_(top), r_(r) {}

  bool Open(DBBatch &batch);
  bool ReadCombinations(DBBatch &batch);
  void NumberByTin();
  bool LeaveHeld(DBBatch &batch);
  // The TINs as sorted are let go once the held ones are looked up: their
  // room is the pages' the insert then writes.
  void ForgetTins() {
    std::vector<QByteArrayView>().swap(tins_);
    std::vector<bool>().swap(tinNull_);
  }
  void LatestOfKeys();
  void PlanInsert();
  bool Insert(DBBatch &batch);
  void Report(RecipientsWritten &written) const;

 private:
  // The TIN among a combination's values.
  Value TinOf(const ValuesView &v) const {
    Value out{{}, true};
    v.each([&](int at, QByteArrayView b, bool isNull) {
      if (at == ssnAt_) out = {b, isNull};
    });
    return out;
  }
  std::size_t HashOf(std::size_t at) const;
  bool Same(std::size_t a, std::size_t b);
  void KeepAddress(Combination &first);
  void AddressHeld(const std::vector<Held> &held, std::size_t i, std::size_t j, int columns);
  qint64 StandsFor(std::size_t c, const std::vector<Held> &held);

  const ModuleDef &m_;
  const PayerId companyId_;
  const QString &payerTin_;
  const qint64 top_;
  const NewRecipients &r_;

  int count_ = 0;  // the recipient columns read
  int ssnAt_ = -1;
  std::vector<bool> nocase_;
  std::vector<int> latestKey_;  // each recipient's values of latestBy, by their places in `columns`
  bool latest_ = false;
  bool byTin_ = false;  // the held recipients addressed by their TIN's latest row
  int addressAt_ = 0, addressParts_ = 0;
  std::vector<int> partColumn_;  // per part of the address: the recipient column it writes (-1 none)
  std::unique_ptr<StagedRead> rows_;

  PackedArena packed_;  // the combinations' values and addresses
  QByteArray scratch_;  // a row's values packed, before they are kept
  std::vector<Combination> seen_;
  std::vector<Value> x_, y_;  // room for the values compared
  // Room for a held recipient's address beside his latest row's, kept from
  // one recipient to the next.
  std::vector<Value> latestParts_, latestValues_, heldParts_;
  std::vector<qint64> rowids_;
  std::vector<quint32> combinationOf_;  // each staged row's combination
  bool tinsAlike_ = false;

  std::vector<std::size_t> order_;  // the combinations in TIN order
  std::vector<QByteArrayView> tins_;
  std::vector<bool> tinNull_;
  std::vector<qint64> number_;
  std::vector<std::size_t> addressOf_;
  std::vector<std::size_t> groupOf_;  // the place in order_ where the TIN's combinations start
  bool tinsDistinct_ = false;

  std::vector<bool> left_;      // per combination: a held recipient has its TIN
  std::vector<qint64> heldId_;  // per combination left: the lowest number of that TIN
  bool noneToMerge_ = false;
  bool heldAddressed_ = false;
  std::vector<int> names_;  // the places of FNAME, LNAME, NAME2 and MNAME among the columns
  std::vector<HeldAddress> heldAddresses_;

  std::vector<std::size_t> latestOf_;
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
  partColumn_.assign(std::size_t(addressParts_), -1);
  if (latest_)
    for (int k = 0; k < addressParts_; ++k)
      if (const int at = PlaceOf(r_.columns, r_.latestColumns[k]); at >= 0 && at < count_ && k < 32)
        partColumn_[std::size_t(k)] = at;
  // Rows held in memory are read where they lie when every value taken is
  // one of their columns as it stands or trimmed; the others through SQL.
  if (const sql::HeldRowsTable::Served *held = sql::ServedRows(*db().GetDBHandle(), m_.staging)) {
    auto direct = std::make_unique<HeldRead>(*held, companyId_);
    if (direct->Take(m_, select)) rows_ = std::move(direct);
  }
  if (rows_) return true;
  auto cursor = std::make_unique<CursorRead>(int(select.size()));
  if (!Step(batch, cursor->cursor,
            QStringLiteral("SELECT %1, %2, rowid FROM %3 WHERE COMPFEDID = ? ORDER BY rowid")
                .arg(select.join(u','), nulls.join(u'+'), m_.staging),
            {companyId_}))
    return false;
  cursor->Load();
  rows_ = std::move(cursor);
  return true;
}

std::size_t RecipientWriter::HashOf(std::size_t at) const {
  std::size_t h = 1469598103934665603ull;
  seen_[at].values.each([&](int i, QByteArrayView v, bool isNull) {
    h = (h ^ (isNull ? 0x9eu : 0x5au)) * 1099511628211ull;
    for (const char c : v) h = (h ^ (nocase_[std::size_t(i)] ? Folded(c) : uchar(c))) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  });
  return h;
}

bool RecipientWriter::Same(std::size_t a, std::size_t b) {
  seen_[a].values.all(x_);
  seen_[b].values.all(y_);
  for (std::size_t i = 0; i < x_.size(); ++i)
    if (x_[i].null != y_[i].null || !SameText(x_[i].bytes, y_[i].bytes, nocase_[i])) return false;
  return true;
}

// The current row's address, kept by its combination as that of its
// latest row; a part that equals the combination's own value is not kept
// twice.
void RecipientWriter::KeepAddress(Combination &first) {
  std::vector<Value> &own = x_;
  if (latest_) first.values.all(own);
  QByteArray &address = scratch_;
  address.clear();
  quint32 same = 0;
  for (int k = 0; k < addressParts_; ++k) {
    const int i = addressAt_ + k;
    const QByteArrayView v = rows_->Bytes(i);
    const bool isNull = rows_->IsNull(i);
    if (const int at = partColumn_[std::size_t(k)];
        at >= 0 && own[std::size_t(at)].null == isNull && own[std::size_t(at)].bytes == v) {
      same |= 1u << k;
      continue;
    }
    Pack(address, v, isNull);
  }
  first.address = first.address.packed.data() ? packed_.Replace(first.address, address) : packed_.Keep(address);
  first.sameParts = same;
}

// Each staged row's combination, and whether any row spells its TIN
// otherwise than the combination it joins.
bool RecipientWriter::ReadCombinations(DBBatch &batch) {
  const auto hashOf = [this](std::size_t at) { return HashOf(at); };
  const auto same = [this](std::size_t a, std::size_t b) { return Same(a, b); };
  const std::size_t expected = rows_->Expected();
  seen_.reserve(expected);
  rowids_.reserve(expected);
  combinationOf_.reserve(expected);
  std::optional<PlaceSet<decltype(hashOf), decltype(same)>> distinct(std::in_place, expected, hashOf, same);
  tinsAlike_ = ssnAt_ >= 0;
  try {
    for (qint64 row = 0; !rows_->AtEnd(); rows_->Next(), ++row) {
      Combination c;
      c.lastRow = row;
      scratch_.clear();
      PackRow(scratch_, *rows_, 0, count_);
      c.values = packed_.Keep(scratch_);
      seen_.push_back(c);
      rowids_.push_back(rows_->Rowid());
      const auto [place, added] = distinct->insert(seen_.size() - 1);
      combinationOf_.push_back(quint32(place));
      Combination &first = seen_[place];
      if (!added) {
        if (tinsAlike_) {
          const Value a = TinOf(first.values), b = TinOf(seen_.back().values);
          tinsAlike_ = !a.null && !b.null && a.bytes == b.bytes;
        }
        first.lastRow = row;
        // The row's values were kept last: their room is taken again.
        packed_.Drop(seen_.back().values);
        seen_.pop_back();
      }
      if (addressParts_ > 0) KeepAddress(first);
    }
  } catch (const sql::Error &) {
    batch.Fail();
    return false;
  }
  rows_.reset();
  return true;
}

// Numbered in TIN order (NULL first, then as NOCASE orders them), then in
// the order first seen.
void RecipientWriter::NumberByTin() {
  order_.resize(seen_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  tins_.assign(seen_.size(), QByteArrayView());
  tinNull_.assign(seen_.size(), true);
  if (ssnAt_ >= 0)
    for (std::size_t i = 0; i < seen_.size(); ++i)
      seen_[i].values.each([&](int at, QByteArrayView v, bool isNull) {
        if (at != ssnAt_) return;
        tins_[i] = v;
        tinNull_[i] = isNull;
      });
  const auto tinLess = [&](std::size_t a, std::size_t b) {
    return NocaseLess(tins_[a], tinNull_[a], tins_[b], tinNull_[b]);
  };
  // Rows are often kept in TIN order already; then the first-seen order is it.
  if (!std::is_sorted(order_.begin(), order_.end(), tinLess)) std::stable_sort(order_.begin(), order_.end(), tinLess);
  number_.resize(seen_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) number_[order_[i]] = top_ + qint64(i) + 1;
  // Each TIN's street lines are those of its latest staged row; a NULL TIN
  // matches none. PERSON compares TINs without regard to case.
  addressOf_.assign(seen_.size(), std::size_t(-1));
  groupOf_.resize(seen_.size());
  tinsDistinct_ = ssnAt_ >= 0;
  for (std::size_t i = 0; i < order_.size();) {
    std::size_t j = i + 1;
    while (j < order_.size() && !tinNull_[order_[i]] && !tinNull_[order_[j]] &&
           SameText(tins_[order_[i]], tins_[order_[j]], true)) {
      tinsAlike_ = tinsAlike_ && tins_[order_[i]] == tins_[order_[j]];
      ++j;
    }
    if (j - i > 1 || tinNull_[order_[i]]) tinsDistinct_ = false;
    if (tinNull_[order_[i]]) tinsAlike_ = false;
    for (std::size_t k = i; k < j; ++k) groupOf_[order_[k]] = i;
    std::size_t latest = order_[i];
    for (std::size_t k = i; k < j; ++k)
      if (seen_[order_[k]].lastRow > seen_[latest].lastRow) latest = order_[k];
    if (!tinNull_[order_[i]])
      for (std::size_t k = i; k < j; ++k) addressOf_[order_[k]] = latest;
    i = j;
  }
}

// A held recipient with a combination's TIN stands for it (the merge
// keeps the lowest number of a TIN): such TINs are looked up by the TIN
// index, once for each TIN of the rows, before any recipient is written.
// By names, a held one stands for a combination whose names and name list
// it has as they are: the merge would take the combination away, and no
// return would find it first, as the held one has a lower number.
bool RecipientWriter::LeaveHeld(DBBatch &batch) {
  left_.assign(seen_.size(), false);
  heldId_.assign(seen_.size(), 0);
  if (!r_.leaveHeldTins || ssnAt_ < 0 || (r_.leaveHeldByNames && !r_.listed)) return true;
  const auto letterFree = [](QByteArrayView v) {
    return std::none_of(v.begin(), v.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  };
  // Where the held ones are addressed here, their row, switch, name and
  // address are read with them.
  const bool addressing = r_.addressHeld && ((r_.leaveHeldByNames && latest_) || byTin_);
  const QStringList heldColumns = HeldColumns(r_);
  QString select = QStringLiteral("SELECT PersID, FNAME, LNAME, COALESCE(NAME2, ''), COALESCE(NAMELIST, '')");
  if (addressing)
    select += QStringLiteral(", rowid, %1, %2")
                  .arg(r_.heldSwitchOff.isEmpty() ? QStringLiteral("0") : r_.heldSwitchOff, heldColumns.join(u','));
  const QByteArray sql = (select + QStringLiteral(" FROM PERSON WHERE SSN = ? AND +CompanyID = ?")).toUtf8();
  std::optional<sql::Statement> probe;
  std::vector<Held> held;
  std::vector<Value> parts;  // room kept from one recipient to the next
  bool allKnown = true;
  const auto text = [&](int column) {
    const QByteArrayView t = probe->bytes(column);
    return t.data() ? std::optional<QByteArray>(t.toByteArray()) : std::nullopt;
  };
  for (const char *c : {"FNAME", "LNAME", "NAME2", "MNAME"}) names_.push_back(PlaceOf(r_.columns, QLatin1String(c)));
  bool distinct = true;
  try {
  probe.emplace(db().Connection(), QString::fromUtf8(sql));
  for (std::size_t i = 0; i < order_.size();) {
    std::size_t j = i + 1;
    while (j < order_.size() && groupOf_[order_[j]] == i) ++j;
    const QByteArrayView tin = tins_[order_[i]];
    const bool known = !tinNull_[order_[i]] && !tin.isEmpty() && letterFree(tin);
    held.clear();
    if (known) {
      probe->bindUtf8(0, tin.data(), int(tin.size()));
      probe->bind(1, qint64(companyId_));
      while (probe->next()) {
        const auto first = text(1), last = text(2);
        Held &o = held.emplace_back();
        o.id = probe->int64(0);
        o.first = first.value_or(QByteArray());
        o.last = last.value_or(QByteArray());
        o.name2 = text(3).value_or(QByteArray());
        o.list = text(4).value_or(QByteArray());
        o.named = first && last;
        if (!addressing) continue;
        o.rowid = probe->int64(5);
        o.switchedOn = probe->int64(6) != 0;
        // The parts packed in one buffer made once, not a copy each.
        parts.clear();
        qsizetype room = 0;
        for (int k = 0; k < int(heldColumns.size()); ++k) {
          const QByteArrayView part = probe->bytes(7 + k);
          parts.push_back({part, !part.data()});
          room += kMostHeader + parts.back().bytes.size();
        }
        o.address.packed.reserve(room);
        for (const Value &v : parts) Pack(o.address.packed, v.bytes, v.null);
      }
      std::sort(held.begin(), held.end(), [](const Held &a, const Held &b) { return a.id < b.id; });
    }
    allKnown = allKnown && known;
    if (addressing) AddressHeld(held, i, j, int(heldColumns.size()));
    bool allLeft = !held.empty();
    for (std::size_t k = i; k < j && !held.empty(); ++k) {
      const std::size_t c = order_[k];
      const qint64 standsFor = r_.leaveHeldByNames ? StandsFor(c, held) : held.front().id;
      left_[c] = standsFor != 0;
      heldId_[c] = standsFor;
      allLeft = allLeft && left_[c];
    }
    if (!allLeft && (!known || j - i > 1 || !held.empty())) distinct = false;
    i = j;
  }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), QString::fromUtf8(sql), QStringLiteral("Save to PERSON table"));
    return false;
  }
  noneToMerge_ = distinct;
  heldAddressed_ = addressing && allKnown;
  if (!heldAddressed_) heldAddresses_.clear();
  return true;
}

// The number of the held recipient that stands for combination c where
// one has its names and name list as they are (0 none): the lowest
// numbered held one whose names match (NOCASE), as the return's lookup
// by TIN and names finds it.
qint64 RecipientWriter::StandsFor(std::size_t c, const std::vector<Held> &held) {
  const int firstAt = names_[0], lastAt = names_[1], name2At = names_[2], middleAt = names_[3];
  if (firstAt < 0 || lastAt < 0) return 0;
  seen_[c].values.all(x_);
  const Value &first = x_[std::size_t(firstAt)], &last = x_[std::size_t(lastAt)];
  if (first.null || last.null) return 0;
  const QByteArrayView name2 =
      name2At >= 0 && !x_[std::size_t(name2At)].null ? x_[std::size_t(name2At)].bytes : QByteArrayView("", 0);
  const auto arg = [&](int at) {
    return at < 0 || x_[std::size_t(at)].null ? QString() : QString::fromUtf8(x_[std::size_t(at)].bytes);
  };
  const QByteArray list =
      ImportListLine(r_.listLine, arg(ssnAt_), arg(firstAt), arg(middleAt), arg(lastAt), arg(name2At)).toUtf8();
  const bool stands = std::any_of(held.begin(), held.end(), [&](const Held &o) {
    return o.named && !o.list.isEmpty() && o.list == list && o.first == first.bytes && o.last == last.bytes &&
           o.name2 == name2;
  });
  if (!stands) return 0;
  for (const Held &o : held)
    if (o.named && SameText(o.first, first.bytes, true) && SameText(o.last, last.bytes, true) &&
        SameText(o.name2, name2, true))
      return o.id;
  return 0;
}

// Each held recipient of a TIN (from place i to j of order_) that the
// combinations name by its names, as the staged columns compare them (a
// NULL name matches nothing), takes the address of the latest row of
// those combinations: the address of that row as its combination keeps
// it (its parts equal to its own values not kept twice). By TIN, every
// held recipient of the TIN takes the address of the TIN's latest row.
void RecipientWriter::AddressHeld(const std::vector<Held> &held, std::size_t i, std::size_t j, int columns) {
  const int firstAt = names_[0], lastAt = names_[1], name2At = names_[2];
  if (!byTin_ && (firstAt < 0 || lastAt < 0 || name2At < 0)) return;
  std::vector<Value> &packed = latestParts_, &own = latestValues_, &stored = heldParts_;
  for (const Held &o : held) {
    if (o.switchedOn || (!byTin_ && !o.named)) continue;
    std::size_t best = byTin_ ? addressOf_[order_[i]] : std::size_t(-1);
    for (std::size_t k = i; k < j && !byTin_; ++k) {
      const std::size_t c = order_[k];
      seen_[c].values.all(x_);
      const auto same = [&](int at, const QByteArray &held) {
        const Value &v = x_[std::size_t(at)];
        return !v.null && SameText(v.bytes, held, nocase_[std::size_t(at)]);
      };
      if (same(firstAt, o.first) && same(lastAt, o.last) && same(name2At, o.name2) &&
          (best == std::size_t(-1) || seen_[c].lastRow > seen_[best].lastRow))
        best = c;
    }
    if (best == std::size_t(-1)) continue;
    const Combination &l = seen_[best];
    l.address.all(packed);
    l.values.all(own);
    o.address.all(stored);
    const std::size_t parts = std::size_t(columns);
    const auto part = [&](std::size_t k) {
      return (l.sameParts >> k & 1u) ? own[std::size_t(partColumn_[k])] : packed[k - std::size_t(std::popcount(
                                                                                       l.sameParts & ((1u << k) - 1u)))];
    };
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
    a.unchanged = false;
    for (std::size_t k = 0; k < parts; ++k) {
      const Value v = part(k);
      a.values.push_back(v.null ? QByteArray() : QByteArray(v.bytes.data(), v.bytes.size()));
      a.nulls.push_back(v.null);
      a.moved = a.moved || QByteArrayView(a.values.back()) != (k < stored.size() ? stored[k].bytes : QByteArrayView());
    }
    // Named as the engine's TRIM(first || ' ' || last) names it.
    if (a.moved) a.name = QString::fromUtf8(TrimSpaces(o.first + ' ' + o.last));
    heldAddresses_.push_back(std::move(a));
  }
}

// The latest row of each recipient's values of latestBy, as the
// statement joining the staged rows with the recipients by them would
// find it (a NULL matches nothing: then the post finds them).
void RecipientWriter::LatestOfKeys() {
  latestWritten_ = latest_;
  if (!latest_) return;
  // The recipients are told apart by their values of latestBy where they
  // lie, so no key is copied: each is looked up once, its group's first
  // recipient standing for the group.
  std::vector<bool> isKey(std::size_t(count_), false);
  for (const int at : latestKey_) isKey[std::size_t(at)] = true;
  const auto keyHash = [&](std::size_t i) {
    std::size_t h = 1469598103934665603ull;
    seen_[i].values.each([&](int at, QByteArrayView v, bool) {
      if (!isKey[std::size_t(at)]) return;
      for (const char c : v) h = (h ^ (nocase_[std::size_t(at)] ? Folded(c) : uchar(c))) * 1099511628211ull;
      h = (h ^ 0xffu) * 1099511628211ull;
    });
    return h;
  };
  const auto keySame = [&](std::size_t a, std::size_t b) {
    seen_[a].values.all(x_);
    seen_[b].values.all(y_);
    for (const int at : latestKey_)
      if (!SameText(x_[std::size_t(at)].bytes, y_[std::size_t(at)].bytes, nocase_[std::size_t(at)])) return false;
    return true;
  };
  for (std::size_t i = 0; i < seen_.size() && latestWritten_; ++i)
    seen_[i].values.each([&](int at, QByteArrayView, bool isNull) {
      if (isKey[std::size_t(at)] && isNull) latestWritten_ = false;
    });
  if (!latestWritten_) return;
  PlaceSet groups(seen_.size(), keyHash, keySame);
  latestOf_.resize(seen_.size());
  std::vector<std::size_t> latestOfGroup(seen_.size());
  for (std::size_t i = 0; i < seen_.size(); ++i) {
    const std::size_t group = groups.insert(i).first;
    latestOf_[i] = group;
    if (group == i || seen_[i].lastRow > seen_[latestOfGroup[group]].lastRow) latestOfGroup[group] = i;
  }
  for (std::size_t i = 0; i < seen_.size(); ++i) latestOf_[i] = latestOfGroup[latestOf_[i]];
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
              (r_.leaveHeldTins ? noneToMerge_ : tinsDistinct_) && !seen_.empty() &&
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
// recipient. Every value is bound as the combination holds it; the rows go
// in in the same order, so each takes the rowid it took one at a time.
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
  std::vector<std::size_t> written;
  written.reserve(seen_.size());
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (!left_[i]) written.push_back(i);
  QString sql = sqlOf(rowsPerInsert);
  if (countryAt_ >= 0 && !ReadCountries(batch)) return false;
  try {
    std::unique_ptr<sql::Statement> full, rest;
    std::vector<Value> v, packed, own, row, address;  // room kept from one recipient to the next
    // The name lists of the rows of one run, kept until it runs.
    std::vector<QByteArray> lists(std::size_t{std::size_t(rowsPerInsert)});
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
    for (std::size_t from = 0; from < written.size(); from += std::size_t(rowsPerInsert)) {
      const int rows = int(std::min(std::size_t(rowsPerInsert), written.size() - from));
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
        const std::size_t i = written[from + std::size_t(r)];
        const int base = r * bound;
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
        seen_[i].values.all(v);
        int at = 0;
        if (latestWritten_) {
          const Combination &l = seen_[latestOf_[i]];
          l.address.all(packed);
          l.values.all(own);
          row = v;
          row.resize(std::size_t(written0_));
          for (std::size_t k = 0, next = 0; k < latestAt_.size(); ++k)
            row[std::size_t(latestAt_[k])] = (l.sameParts >> k & 1u) ? own[std::size_t(partColumn_[k])] : packed[next++];
          for (; at < written0_; ++at) bind(at, row[std::size_t(at)]);
        } else {
          for (; at < count_; ++at) bind(at, v[std::size_t(at)]);
        }
        at += 2;  // the payer's, bound with the statement
        st.bind(base + at++, number_[i]);
        if (r_.listed) {
          for (std::size_t k = 0; k < names.size(); ++k) {
            const int place = listAt_[k];
            if (place < 0)
              names[k] = QString();
            else
              text(names[k], v[std::size_t(place)].bytes);
          }
          // Encoded into the row's own room, kept from one run to the next.
          QByteArray &list = lists[std::size_t(r)];
          const QString line = ImportListLine(r_.listLine, names[0], names[1], names[2], names[3], names[4]);
          if (std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
            list = line.toUtf8();
          } else {
            list.resize(line.size());
            char *out = list.data();
            for (const QChar c : line) *out++ = char(c.unicode());
          }
          st.bindUtf8(base + at++, list.constData(), int(list.size()));
        }
        if (r_.addressWritten) {
          address.assign(2, Value{{}, true});
          if (addressOf_[i] != std::size_t(-1)) seen_[addressOf_[i]].address.all(address);
          bind(at++, address[0]);
          bind(at++, address[1]);
        }
        if (switched_) {
          const Value t = ssnAt_ >= 0 ? v[std::size_t(ssnAt_)] : Value{{}, true};
          st.bind(base + at++, qint64(!t.null && Characters(t.bytes) == 10 ? 0 : -1));
        }
        if (countryAt_ >= 0) {
          Value code = (latestWritten_ ? row : v)[std::size_t(countryAt_)];
          if (code.null && emptyForNull_[std::size_t(countryAt_)]) code = {QByteArrayView("", 0), false};
          const Value name = ListedName(code);
          if (name.null)
            st.bindNull(base + at++);
          else
            st.bindUtf8(base + at++, name.bytes.data(), int(name.bytes.size()));
        }
      }
      st.runRebinding();
    }
  } catch (const sql::Error &e) {
    batch.Fail(e.number(), sql, label);
    return false;
  }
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

void RecipientWriter::Report(RecipientsWritten &written) const {
  written.rows = qint64(seen_.size());
  written.tinsDistinct = tinsDistinct_;
  written.latestWritten = latestWritten_;
  written.switched = switched_;
  written.emptyForNullOnlyEmpty = onlyEmpty_;
  written.countriesListed = countryAt_ >= 0 && countriesListed_;
  written.noneToMerge = noneToMerge_;
  written.heldAddressed = heldAddressed_;
  written.held = heldAddresses_;
  written.tinOfTenOrAppliedFor = ssnAt_ < 0 || std::any_of(seen_.begin(), seen_.end(), [&](const Combination &c) {
    const Value tin = TinOf(c.values);
    if (tin.null) return false;
    return Characters(tin.bytes) == 10 || SameText(tin.bytes, "APPLIED FOR", true);
  });
  written.staged.clear();
  if (!tinsAlike_ || (r_.leaveHeldTins && !noneToMerge_)) return;
  // The lowest number of a TIN is that of its first combination in TIN
  // order, or of the held recipient that stands for the combination; each
  // recipient's rows are counted in the order staged.
  // A new recipient is the first of his TIN's group in TIN order: his
  // rows are counted by the group's place, without a node per recipient.
  std::vector<quint32> countedNew(order_.size(), 0);
  std::unordered_map<qint64, qint64> countedHeld;
  written.staged.reserve(rowids_.size());
  for (std::size_t row = 0; row < rowids_.size(); ++row) {
    const std::size_t c = combinationOf_[row];
    if (left_[c]) {
      written.staged.push_back({rowids_[row], heldId_[c], ++countedHeld[heldId_[c]]});
      continue;
    }
    const std::size_t group = groupOf_[c];
    written.staged.push_back({rowids_[row], number_[order_[group]], qint64(++countedNew[group])});
  }
}

}  // namespace

QStringList HeldColumns(const NewRecipients &r) {
  if (!r.addressHeldByTin) return r.latestColumns;
  return QStringList{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")} + r.heldParts;
}

bool WriteNewRecipients(DBBatch &batch, const ModuleDef &m, PayerId companyId, const QString &payerTin, qint64 top,
                        const NewRecipients &r, RecipientsWritten *written) {
  if (batch.Failed()) return false;
  RecipientWriter writer(m, companyId, payerTin, top, r);
  if (!writer.Open(batch) || !writer.ReadCombinations(batch)) return false;
  writer.NumberByTin();
  if (!writer.LeaveHeld(batch)) return false;
  writer.ForgetTins();
  writer.LatestOfKeys();
  writer.PlanInsert();
  if (!writer.Insert(batch)) return false;
  if (written) writer.Report(*written);
  return true;
}

}  // namespace imports
