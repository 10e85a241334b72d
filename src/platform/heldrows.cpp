#include "platform/heldrows.h"
#include "platform/sqlengine.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>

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

struct Cursor : sqlite3_vtab_cursor {
  qsizetype at = 0;  // place in served->places
  qsizetype end = 0;
  std::vector<QByteArrayView> values;
};

const HeldRowsTable::Served &servedOf(sqlite3_vtab_cursor *c) { return *static_cast<Table *>(c->pVtab)->served; }

void load(Cursor *c) {
  const HeldRowsTable::Served &s = servedOf(c);
  if (c->at < c->end) s.rows->row(s.places[std::size_t(c->at)], c->values);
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

int open(sqlite3_vtab *, sqlite3_vtab_cursor **out) {
  *out = new Cursor{};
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
  c->end = qsizetype(places.size());
  if (idxNum == 1 && argc == 1) {
    c->end = c->at;
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
      const sqlite3_int64 place = sqlite3_value_int64(argv[0]) - 1;
      const auto it = std::lower_bound(places.begin(), places.end(), qsizetype(place));
      if (it != places.end() && *it == place) {
        c->at = qsizetype(it - places.begin());
        c->end = c->at + 1;
      }
    }
  }
  load(c);
  return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *vc) {
  auto *c = static_cast<Cursor *>(vc);
  ++c->at;
  load(c);
  return SQLITE_OK;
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
    sqlite3_result_text(ctx, v.isEmpty() ? "" : v.data(), int(v.size()), SQLITE_STATIC);
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *vc, sqlite3_int64 *out) {
  const auto *c = static_cast<Cursor *>(vc);
  *out = servedOf(vc).places[std::size_t(c->at)] + 1;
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

void HeldRows::append(const std::vector<QString> &texts, QByteArrayView last) {
  starts_.push_back(writeTexts(texts, last));
}

void HeldRows::replace(qsizetype at, const std::vector<QString> &texts, QByteArrayView last) {
  starts_[std::size_t(at)] = writeTexts(texts, last);
}

qsizetype HeldRows::writeTexts(const std::vector<QString> &texts, QByteArrayView last) {
  // The most the row can take: a header of at most ten bytes a value, and
  // three bytes of UTF-8 for each UTF-16 unit.
  qsizetype most = 10 + last.size();
  for (const QString &t : texts) most += 10 + 3 * t.size();
  // The rows go into blocks that never move once made, each filled to its
  // room, so holding them never copies what was held before.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < most) {
    blocks_.emplace_back();
    blocks_.back().reserve(std::max(kBlock, most));
  }
  QByteArray &block = blocks_.back();
  const qsizetype start = block.size();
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
  return (qsizetype(blocks_.size() - 1) << kOffsetBits) | start;
}

void HeldRows::row(qsizetype at, std::vector<QByteArrayView> &values) const {
  values.resize(std::size_t(columns_));
  const qsizetype start = starts_[std::size_t(at)];
  const char *p = blocks_[std::size_t(start >> kOffsetBits)].constData() + (start & ((qsizetype(1) << kOffsetBits) - 1));
  QByteArrayView *out = values.data();
  for (int i = 0; i < columns_;) {
    // Nearly every header is one byte: a value shorter than 64 bytes, or a
    // run of up to 64 empty ones.
    const qsizetype h = uchar(*p) < 0x80 ? qsizetype(uchar(*p++)) : getHeader(p);
    if (h & 1) {
      // An empty value views the row's bytes, never null: the engine takes
      // a null text for NULL.
      for (qsizetype k = (h >> 1) + 1; k > 0 && i < columns_; --k) out[i++] = QByteArrayView(p, 0);
      continue;
    }
    const qsizetype n = h >> 1;
    out[i++] = QByteArrayView(p, n);
    p += n;
  }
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

HeldRowsTable::HeldRowsTable(Database &db, const QString &name, const HeldRows &rows, std::vector<qsizetype> served,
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
