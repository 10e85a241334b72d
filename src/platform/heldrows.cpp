#include "platform/heldrows.h"
#include "platform/sqlengine.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfile.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace sql {

namespace {

// Each value of a row is written after a header: its length times two
// for a value of its own, or for a run of k empty values (k - 1) times two
// plus one. A header is written in seven bits a byte, low bits first, the
// top bit set on every byte but the last.
char *putHeader(char *out, qsizetype n) {
  do {
    const uchar low = uchar(n & 0x7f);
    n >>= 7;
    *out++ = char(n ? (low | 0x80) : low);
  } while (n);
  return out;
}

qsizetype getHeader(const char *&p) {
  qsizetype n = 0;
  int shift = 0;
  for (;; shift += 7) {
    const uchar b = uchar(*p++);
    n |= qsizetype(b & 0x7f) << shift;
    if (!(b & 0x80)) return n;
  }
}

constexpr const char *kModule = "vantrel_held_rows";

// The engine takes a module's name once a connection and never lets it go
// before the connection closes: each connection's module reads the rows
// of the scope open on it through a slot of its own, which goes when the
// engine lets the module go.
}  // namespace

struct HeldRowsSlot {
  sqlite3 *db = nullptr;
  const HeldRowsTable::Served *served = nullptr;
};

namespace {

using Slot = HeldRowsSlot;
std::mutex slotsLock;
std::map<sqlite3 *, Slot *> slotsByConnection;

void dropSlot(void *p) {
  auto *slot = static_cast<Slot *>(p);
  {
    const std::lock_guard<std::mutex> lock(slotsLock);
    if (const auto it = slotsByConnection.find(slot->db); it != slotsByConnection.end() && it->second == slot) slotsByConnection.erase(it);
  }
  delete slot;
}

struct Table : sqlite3_vtab {
  const HeldRowsTable::Served *served = nullptr;
};

// A cursor lives inside the statement that reads it: its reader keeps the
// handles of the rows it looks up by their rowids till the cursor closes,
// which the statement's end does before any other can drop a table.
struct Cursor : sqlite3_vtab_cursor {
  explicit Cursor(const HeldRows &rows) : reader(rows, true) {}
  qsizetype at = 0;  // index in served->places
  qsizetype end = 0;
  HeldRows::Reader reader;
  std::vector<QByteArrayView> values;
  bool failed = false;
};

const HeldRowsTable::Served &servedOf(sqlite3_vtab_cursor *c) { return *static_cast<Table *>(c->pVtab)->served; }

// False when the row's block could not be read back. A row looked up by
// its rowid is read alone.
bool load(Cursor *c, bool alone = false) {
  const HeldRowsTable::Served &s = servedOf(c);
  if (c->at < c->end && !(alone ? c->reader.rowAlone(s.places[c->at], c->values)
                                : c->reader.row(s.places[c->at], c->values))) {
    c->failed = true;
    return false;
  }
  return true;
}

int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **error) {
  const HeldRowsTable::Served *served = aux ? static_cast<Slot *>(aux)->served : nullptr;
  if (!served) return SQLITE_ERROR;
  if (const int rc = sqlite3_declare_vtab(db, served->declaration.constData()); rc != SQLITE_OK) {
    *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return rc;
  }
  auto *t = new Table{};
  t->served = served;
  *out = t;
  return SQLITE_OK;
}

int bestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info) {
  const double rows = double(static_cast<Table *>(vtab)->served->places.size());
  // A rowid given is one row found by a search of the places.
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto &c = info->aConstraint[i];
    if (c.usable && c.iColumn == -1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
      info->aConstraintUsage[i].argvIndex = 1;
      info->aConstraintUsage[i].omit = 1;
      info->idxNum = 1;
      info->estimatedCost = 1;
      info->estimatedRows = 1;
      info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
      info->orderByConsumed = 1;
      return SQLITE_OK;
    }
  }
  // Rows are walked in rowid order.
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == -1 && !info->aOrderBy[0].desc) info->orderByConsumed = 1;
  info->idxNum = 0;
  info->estimatedCost = rows + 1;
  info->estimatedRows = sqlite3_int64(rows);
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab *vtab) {
  delete static_cast<Table *>(vtab);
  return SQLITE_OK;
}

int open(sqlite3_vtab *vtab, sqlite3_vtab_cursor **out) {
  *out = new Cursor(*static_cast<Table *>(vtab)->served->rows);
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *c) {
  delete static_cast<Cursor *>(c);
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *vc, int idxNum, const char *, int argc, sqlite3_value **argv) {
  auto *c = static_cast<Cursor *>(vc);
  const auto &places = servedOf(vc).places;
  c->at = 0;
  c->end = places.size();
  if (idxNum == 1 && argc == 1) {
    c->end = c->at;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
      const sqlite3_int64 place = sqlite3_value_int64(argv[0]) - 1;
      if (const qsizetype at = place >= 0 ? places.indexOf(qsizetype(place)) : -1; at >= 0) {
        c->at = at;
        c->end = at + 1;
      }
    }
    return load(c, true) ? SQLITE_OK : SQLITE_IOERR_READ;
  }
  return load(c) ? SQLITE_OK : SQLITE_IOERR_READ;
}

int next(sqlite3_vtab_cursor *vc) {
  auto *c = static_cast<Cursor *>(vc);
  ++c->at;
  return load(c) ? SQLITE_OK : SQLITE_IOERR_READ;
}

int eof(sqlite3_vtab_cursor *vc) {
  const auto *c = static_cast<Cursor *>(vc);
  return c->at >= c->end;
}

int column(sqlite3_vtab_cursor *vc, sqlite3_context *ctx, int i) {
  const auto *c = static_cast<Cursor *>(vc);
  if (i < 0 || std::size_t(i) >= c->values.size()) {
    sqlite3_result_null(ctx);
    return SQLITE_OK;
  }
  const QByteArrayView v = c->values[std::size_t(i)];
  if (i == servedOf(vc).integerColumn)
    sqlite3_result_int64(ctx, v.toLongLong());
  else
    // Bytes held in memory stay where they are until the rows go; those of
    // a block read back are gone once the cursor reads another block.
    sqlite3_result_text(ctx, v.isEmpty() ? "" : v.data(), int(v.size()),
                        c->reader.readBack() ? SQLITE_TRANSIENT : SQLITE_STATIC);
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *vc, sqlite3_int64 *out) {
  const auto *c = static_cast<Cursor *>(vc);
  *out = servedOf(vc).places[c->at] + 1;
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module m{};
  m.xCreate = connect;
  m.xConnect = connect;
  m.xBestIndex = bestIndex;
  m.xDisconnect = disconnect;
  m.xDestroy = disconnect;
  m.xOpen = open;
  m.xClose = close;
  m.xFilter = filter;
  m.xNext = next;
  m.xEof = eof;
  m.xColumn = column;
  m.xRowid = rowid;
  return m;
}
const sqlite3_module kHeldRowsModule = MakeModule();

// The connection's slot, its module named the first time; null when the
// engine refuses the name.
Slot *slotOf(sqlite3 *h) {
  {
    const std::lock_guard<std::mutex> lock(slotsLock);
    if (const auto it = slotsByConnection.find(h); it != slotsByConnection.end()) return it->second;
  }
  auto *slot = new Slot{h, nullptr};
  // On a refusal the engine calls dropSlot itself.
  if (sqlite3_create_module_v2(h, kModule, &kHeldRowsModule, slot, dropSlot) != SQLITE_OK) return nullptr;
  const std::lock_guard<std::mutex> lock(slotsLock);
  slotsByConnection.emplace(h, slot);
  return slot;
}

QByteArray quotedIdentifier(const QString &name) {
  return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

}  // namespace

void HeldPlaces::push_back(qsizetype p) {
  if (!runs_.empty() && runs_.back().first + runs_.back().count == p)
    ++runs_.back().count;
  else
    runs_.push_back({p, 1, size_});
  ++size_;
}

qsizetype HeldPlaces::operator[](qsizetype i) const {
  if (runs_.size() == 1) return runs_.front().first + i;
  const auto it = std::upper_bound(runs_.begin(), runs_.end(), i,
                                   [](qsizetype at, const HeldPlacesRun &r) { return at < r.before; });
  return std::prev(it)->first + (i - std::prev(it)->before);
}

qsizetype HeldPlaces::indexOf(qsizetype p) const {
  const auto it =
      std::upper_bound(runs_.begin(), runs_.end(), p, [](qsizetype at, const HeldPlacesRun &r) { return at < r.first; });
  if (it == runs_.begin()) return -1;
  const HeldPlacesRun &r = *std::prev(it);
  return p < r.first + r.count ? r.before + (p - r.first) : -1;
}

// The blocks written to the file, and the statement that writes them,
// bound by number. They are read back through the engine's handles on
// their values (HeldRows::Reader).
struct HeldRows::Spill {
  sqlite3 *db = nullptr;
  Database *connection = nullptr;
  sqlite3_stmt *insert = nullptr;
  bool made = false;  // the table is made
  int cacheKib = 0;   // the page cache while blocks are written, or none
  std::optional<PageCacheScope> cache;
  ~Spill() { sqlite3_finalize(insert); }
};

namespace {
constexpr const char *kSpillTable = "held_row_blocks";
}

const char *HeldRows::spillTable() { return kSpillTable; }

const char *HeldRows::spillTableSql() { return "CREATE TABLE held_row_blocks (n INTEGER PRIMARY KEY, bytes BLOB NOT NULL)"; }

HeldRows::HeldRows(int columns, qsizetype block) : columns_(columns), block_(std::max<qsizetype>(block, 64)) {}

HeldRows::~HeldRows() = default;

void HeldRows::spillInto(Database &db, qsizetype resident, int cacheKib) {
  if (!spill_) spill_ = std::make_unique<Spill>();
  spill_->db = Engine::handle(db);
  spill_->connection = &db;
  spill_->cacheKib = cacheKib;
  resident_ = std::max<qsizetype>(resident, 0);
}

void HeldRows::endSpillCache() {
  if (spill_) {
    spill_->cache.reset();
    spill_->cacheKib = 0;
  }
}

bool HeldRows::dropSpilled() {
  own_.reset();
  endSpillCache();
  if (!spill_ || !spill_->made) return true;
  sqlite3_finalize(spill_->insert);
  spill_->insert = nullptr;
  spill_->made = false;
  // Emptied first: a table dropped whole keeps each page it frees (which
  // the engine overwrites with zeros) in the statement's journal, in
  // memory, as many as the blocks; emptied, the pages go by the table's
  // own road, and the drop of the empty table frees one.
  const QByteArray drop =
      QByteArray("DELETE FROM main.") + kSpillTable + "; DROP TABLE IF EXISTS main." + kSpillTable;
  return sqlite3_exec(spill_->db, drop.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void HeldRows::spill(std::size_t i) {
  Spill &s = *spill_;
  if (!s.made) {
    // Left by no import (each drops it before its transaction ends), but
    // made fresh: whatever holds its name in the file is dropped first.
    bool made = true;
    try {
      makeFresh(*s.connection, {{QStringLiteral("table"), QLatin1String(kSpillTable), QLatin1String(kSpillTable),
                                 QLatin1String(spillTableSql())}});
    } catch (const Error &) {
      made = false;
    }
    const QByteArray insert = QByteArray("INSERT INTO main.") + kSpillTable + "(n, bytes) VALUES (?, ?)";
    if (!made || sqlite3_prepare_v2(s.db, insert.constData(), -1, &s.insert, nullptr) != SQLITE_OK) {
      failed_ = true;
      s.made = true;  // for dropSpilled to drop what was made
      return;
    }
    s.made = true;
  }
  if (failed_) return;
  if (s.cacheKib > 0 && !s.cache) s.cache.emplace(*s.connection, s.cacheKib);
  const QByteArray &bytes = blocks_[i];
  sqlite3_bind_int64(s.insert, 1, sqlite3_int64(i));
  sqlite3_bind_blob(s.insert, 2, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(s.insert);
  sqlite3_reset(s.insert);
  sqlite3_clear_bindings(s.insert);
  if (rc != SQLITE_DONE) {
    failed_ = true;
    return;
  }
  blocks_[i] = QByteArray();
  ++spilled_;
}

namespace {
// The handles a reader keeps at most: more than an import's rows fill
// blocks beyond the room in memory, and a few kilobytes each.
constexpr std::size_t kMostHandles = 64;
}  // namespace

struct HeldRows::Reader::Handles {
  struct Open {
    qsizetype block;
    sqlite3_blob *blob;
    quint64 used;  // when it was read through last
  };
  std::vector<Open> open;
  quint64 reads = 0;
  ~Handles() {
    for (const Open &o : open) sqlite3_blob_close(o.blob);
  }
};

HeldRows::Reader::Reader(const HeldRows &rows, bool kept) : rows_(&rows), kept_(kept ? 1 : 0) {}

HeldRows::Reader::~Reader() = default;

HeldRows::Reader::Kept::Kept(Reader &reader) : reader_(reader) { ++reader_.kept_; }

HeldRows::Reader::Kept::~Kept() {
  if (--reader_.kept_ == 0) reader_.closeHandles();
}

int HeldRows::Reader::handlesOpen() const { return handles_ ? int(handles_->open.size()) : 0; }

void HeldRows::Reader::closeHandles() { handles_.reset(); }

bool HeldRows::Reader::read(qsizetype block, qsizetype offset, qsizetype most, QByteArray &into) {
  const HeldRows &h = *rows_;
  if (!h.spill_ || !h.spill_->db) return false;
  sqlite3 *db = h.spill_->db;
  // The bytes go from the engine's pages straight into `into`.
  const auto through = [&](sqlite3_blob *blob) {
    const qsizetype size = sqlite3_blob_bytes(blob);
    const qsizetype n = most < 0 ? size - offset : std::min<qsizetype>(most, size - offset);
    if (n < 0) return false;
    into.resize(n);
    return n == 0 || sqlite3_blob_read(blob, into.data(), int(n), int(offset)) == SQLITE_OK;
  };
  const auto once = [&] {
    sqlite3_blob *blob = nullptr;
    const bool read =
        sqlite3_blob_open(db, "main", kSpillTable, "bytes", block, 0, &blob) == SQLITE_OK && through(blob);
    sqlite3_blob_close(blob);
    return read;
  };
  // A block read whole is read in one walk of its pages: its handle has
  // nothing to keep.
  if (kept_ == 0 || most < 0) return once();
  if (!handles_) handles_ = std::make_unique<Handles>();
  std::vector<Handles::Open> &open = handles_->open;
  auto it = std::find_if(open.begin(), open.end(), [&](const Handles::Open &o) { return o.block == block; });
  if (it == open.end() && open.size() >= kMostHandles) {
    // The least used moves to this block.
    it = std::min_element(open.begin(), open.end(),
                          [](const Handles::Open &a, const Handles::Open &b) { return a.used < b.used; });
    if (sqlite3_blob_reopen(it->blob, block) == SQLITE_OK) {
      it->block = block;
    } else {
      sqlite3_blob_close(it->blob);
      open.erase(it);
      it = open.end();
    }
  }
  if (it == open.end()) {
    sqlite3_blob *blob = nullptr;
    if (sqlite3_blob_open(db, "main", kSpillTable, "bytes", block, 0, &blob) != SQLITE_OK) {
      sqlite3_blob_close(blob);
      return false;
    }
    open.push_back({block, blob, 0});
    it = std::prev(open.end());
  }
  it->used = ++handles_->reads;
  if (through(it->blob)) return true;
  // A handle the engine let go (its row written, the transaction rolled
  // back) reads nothing more: the block is read once through a new one.
  sqlite3_blob_close(it->blob);
  open.erase(it);
  return once();
}

void HeldRows::setStart(qsizetype at, quint32 start) {
  if (std::size_t(at >> kStartsShift) >= starts_.size())
    starts_.push_back(std::make_unique<quint32[]>(std::size_t(kStartsMask) + 1));
  starts_[std::size_t(at >> kStartsShift)][std::size_t(at & kStartsMask)] = start;
}

void HeldRows::append(const std::vector<QString> &texts, QByteArrayView last) {
  setStart(count_, writeTexts(texts, last));
  ++count_;
}

void HeldRows::replace(qsizetype at, const std::vector<QString> &texts, QByteArrayView last) {
  setStart(at, writeTexts(texts, last));
}

quint32 HeldRows::writeTexts(const std::vector<QString> &texts, QByteArrayView last) {
  // The most the row can take: a header of at most ten bytes a value, and
  // three bytes of UTF-8 for each UTF-16 unit.
  qsizetype most = 10 + last.size();
  for (const QString &t : texts) most += 10 + 3 * t.size();
  // The rows go into blocks that never move once made, each filled to its
  // room, so holding them never copies what was held before. A row starts
  // within its block's size (one longer than a block has a block of its
  // own), so its block and offset are one number.
  if (blocks_.empty() || (!blocks_.back().isEmpty() && blocks_.back().size() + most > block_)) {
    // The block filled is written to the file once the blocks kept in
    // memory take their room.
    if (!blocks_.empty() && resident_ >= 0) {
      if (residentBlocks_ * block_ >= resident_)
        spill(blocks_.size() - 1);
      else
        ++residentBlocks_;
    }
    blocks_.emplace_back();
  }
  QByteArray &block = blocks_.back();
  if (block.capacity() < std::max(block_, most)) block.reserve(std::max(block_, most));
  const qsizetype start = block.size();
  const qsizetype at = qsizetype(blocks_.size() - 1) * block_ + start;
  if (at > qsizetype(std::numeric_limits<quint32>::max())) failed_ = true;
  block.resize(start + most);
  char *out = block.data() + start;
  // Most of a row's columns are empty: each run of empty values is one
  // header, not a byte a value.
  qsizetype empties = 0;
  const auto endRun = [&] {
    if (empties > 0) out = putHeader(out, ((empties - 1) << 1) | 1);
    empties = 0;
  };
  for (const QString &t : texts) {
    const qsizetype n = t.size();
    if (n == 0) {
      ++empties;
      continue;
    }
    endRun();
    // Most texts are plain ASCII, their own UTF-8, written where they go
    // as they are looked at; a text that is not is written again from its
    // UTF-8.
    char *const at = out;
    out = putHeader(out, n << 1);
    const char16_t *from = reinterpret_cast<const char16_t *>(t.constData());
    char16_t wide = 0;
    for (qsizetype i = 0; i < n; ++i) {
      wide |= from[i];
      out[i] = char(from[i]);
    }
    if (wide < 0x80) {
      out += n;
    } else {
      const QByteArray utf8 = t.toUtf8();
      out = std::copy(utf8.cbegin(), utf8.cend(), putHeader(at, utf8.size() << 1));
    }
  }
  if (last.isEmpty()) {
    ++empties;
    endRun();
  } else {
    endRun();
    out = std::copy(last.begin(), last.end(), putHeader(out, last.size() << 1));
  }
  block.truncate(out - block.constData());
  return quint32(at);
}

namespace {

// The values of the row at p, each viewing its bytes; with `end`, false
// where the row runs past it.
template <bool Bounded>
bool parseRow(const char *p, const char *end, int columns, QByteArrayView *out) {
  for (int i = 0; i < columns;) {
    if constexpr (Bounded)
      if (p >= end) return false;
    // Nearly every header is one byte: a value shorter than 64 bytes, or a
    // run of up to 64 empty ones.
    qsizetype n;
    if (uchar(*p) < 0x80) {
      n = qsizetype(uchar(*p++));
    } else {
      if constexpr (Bounded) {
        const char *q = p;
        while (q < end && (uchar(*q) & 0x80)) ++q;
        if (q >= end) return false;
      }
      n = getHeader(p);
    }
    if (n & 1) {
      // An empty value views the row's bytes, never null: the engine takes
      // a null text for NULL.
      for (qsizetype k = (n >> 1) + 1; k > 0 && i < columns; --k) out[i++] = QByteArrayView(p, 0);
      continue;
    }
    if constexpr (Bounded)
      if (end - p < (n >> 1)) return false;
    out[i++] = QByteArrayView(p, n >> 1);
    p += n >> 1;
  }
  return true;
}

}  // namespace

bool HeldRows::Reader::rowAlone(qsizetype at, std::vector<QByteArrayView> &values) {
  const HeldRows &h = *rows_;
  const quint32 start = h.startOf(at);
  const qsizetype block = qsizetype(start) / h.block_;
  if (!h.spill_ || !h.blocks_[std::size_t(block)].isEmpty() || block == block_) return row(at, values);
  const int columns = Wanted();
  values.resize(std::size_t(columns));
  readBack_ = true;
  // Rows looked up one by one lie anywhere: only the row's own bytes are
  // read, a few kilobytes and more where it runs past them. A row wholly
  // within the bytes read last (the rows after it, looked up in order) is
  // read from them.
  const qsizetype offset = qsizetype(start) - block * h.block_;
  if (block == partBlock_ && offset >= partAt_ && offset < partAt_ + part_.size() &&
      parseRow<true>(part_.constData() + (offset - partAt_), part_.constData() + part_.size(), columns,
                     values.data()))
    return true;
  partBlock_ = -1;
  for (qsizetype want = 4096;; want *= 4) {
    if (!read(block, offset, want, part_)) break;
    partBlock_ = block;
    partAt_ = offset;
    if (parseRow<true>(part_.constData(), part_.constData() + part_.size(), columns, values.data())) return true;
    if (part_.size() < want) break;  // the block ends inside the row
  }
  partBlock_ = -1;
  for (QByteArrayView &v : values) v = QByteArrayView("", 0);
  h.failed_ = true;
  return false;
}

bool HeldRows::Reader::row(qsizetype at, std::vector<QByteArrayView> &values) {
  const HeldRows &h = *rows_;
  const int columns = Wanted();
  values.resize(std::size_t(columns));
  const quint32 start = h.startOf(at);
  const qsizetype block = qsizetype(start) / h.block_;
  const QByteArray *bytes = &h.blocks_[std::size_t(block)];
  readBack_ = bytes->isEmpty() && h.spill_;
  if (readBack_) {
    if (block != block_ && !read(block, 0, -1, bytes_)) {
      h.failed_ = true;
      block_ = -1;
      for (QByteArrayView &v : values) v = QByteArrayView("", 0);
      return false;
    }
    block_ = block;
    bytes = &bytes_;
  }
  return parseRow<false>(bytes->constData() + (qsizetype(start) - block * h.block_), nullptr, columns,
                         values.data());
}

void HeldRows::row(qsizetype at, std::vector<QByteArrayView> &values) const {
  if (!own_) own_ = std::make_unique<Reader>(*this);
  own_->row(at, values);
}

const HeldRowsTable::Served *ServedRows(Database &db, const QString &name) {
  const std::lock_guard<std::mutex> lock(slotsLock);
  const auto it = slotsByConnection.find(Engine::handle(db));
  if (it == slotsByConnection.end() || !it->second->served) return nullptr;
  const HeldRowsTable::Served *s = it->second->served;
  return s->name.compare(name, Qt::CaseInsensitive) == 0 ? s : nullptr;
}

QStringList DeclaredColumns(Database &db, const QString &table) {
  QStringList out;
  sqlite3 *h = Engine::handle(db);
  sqlite3_stmt *st = nullptr;
  const QByteArray sql = "PRAGMA main.table_info(" + quotedIdentifier(table) + ')';
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return out;
  }
  const QByteArray name = table.toUtf8();
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto *column = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
    const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(st, 2));
    const char *collation = nullptr;
    sqlite3_table_column_metadata(h, "main", name.constData(), column, nullptr, &collation, nullptr, nullptr, nullptr);
    QString line = QString::fromUtf8(quotedIdentifier(QString::fromUtf8(column)));
    if (type && *type) line += u' ' + QString::fromUtf8(type);
    if (collation && sqlite3_stricmp(collation, "BINARY") != 0) line += QStringLiteral(" COLLATE ") + QString::fromUtf8(collation);
    out << line;
  }
  sqlite3_finalize(st);
  return out;
}

HeldRowsTable::HeldRowsTable(Database &db, const QString &name, const HeldRows &rows, HeldPlaces served,
                             int integerColumn)
    : db_(db), name_(name), served_{&rows, std::move(served), integerColumn, {}, name} {
  const QStringList columns = DeclaredColumns(db, name);
  if (columns.size() != rows.columns()) return;
  sqlite3 *h = Engine::handle(db);
  slot_ = slotOf(h);
  if (!slot_ || slot_->served) return;  // one scope a connection at a time
  slot_->served = &served_;
  served_.declaration = "CREATE TABLE x(" + columns.join(u',').toUtf8() + ')';
  const QByteArray create = "CREATE VIRTUAL TABLE temp." + quotedIdentifier(name) + " USING " + kModule;
  ok_ = sqlite3_exec(h, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok_) slot_->served = nullptr;
}

HeldRowsTable::~HeldRowsTable() {
  if (!ok_) return;
  const QByteArray drop = "DROP TABLE IF EXISTS temp." + quotedIdentifier(name_);
  sqlite3_exec(Engine::handle(db_), drop.constData(), nullptr, nullptr, nullptr);
  slot_->served = nullptr;
}

}  // namespace sql
