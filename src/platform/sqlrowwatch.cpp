// The watchers of the rows a connection writes (sql::Database::watchRows).
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/sqldatabase.h"
#include "platform/sqlerrors.h"
#include "platform/sqllease.h"
#include "platform/sqltable.h"

namespace sql {

void Database::watchRows(const void *owner, RowWatcher watcher) {
  const bool first = rowWatchers_.empty();
  unwatchRows(owner);
  rowWatchers_.emplace_back(owner, std::move(watcher));
  if (!first || !db_) return;
  sqlite3_update_hook(db_, &Database::rowChanged, this);
  // A statement prepared before may empty a table at once, unseen.
  clearStatementCache();
}

void Database::unwatchRows(const void *owner) {
  std::erase_if(rowWatchers_, [owner](const auto &w) { return w.first == owner; });
  if (!rowWatchers_.empty() || !db_) return;
  sqlite3_update_hook(db_, nullptr, nullptr);
}

QString Database::fileName() const {
  const char *name = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
  return name ? QString::fromUtf8(name) : QString();
}

bool Database::watchesRows(const void *owner) const {
  return std::any_of(rowWatchers_.begin(), rowWatchers_.end(), [owner](const auto &w) { return w.first == owner; });
}

bool Database::ownSchema(const char *schema) {
  if (std::strcmp(schema, "main") == 0) return true;
  // Only attachKeyed attaches the file itself (an attach of it by any
  // other road is refused at its open): the name is its, as long as the
  // engine still has the same file under it.
  for (const auto &[name, file] : ownSchemas_)
    if (name == schema) return sqlite3_db_filename(db_, schema) == file;
  return false;
}

void Database::rowChanged(void *self, int op, const char *schema, const char *table, long long rowid) {
  auto *d = static_cast<Database *>(self);
  if (d->upkeep_ > 0 || !d->ownSchema(schema)) return;
  // Rows emptyTable deletes one by one after all are told by it.
  if (!d->emptying_.empty() && sqlite3_stricmp(table, d->emptying_.c_str()) == 0) return;
  for (const auto &[owner, w] : d->rowWatchers_)
    if (w.watches(table)) w.changed(op, table, rowid);
}

// The engine empties a table a DELETE names with no WHERE in one step that
// tells no row; told to ignore the statement's check, it deletes the rows
// one by one. A DROP TABLE asks the same right of its table just after its
// own, and ignored there it would leave the table standing: that one is
// granted. A watched table dropped or altered takes its rows with it and
// tells none of them: refused but in the file's own upkeep.
//
// Every connection asks it, watched or not. The engine lets a statement
// write its list of tables (sqlite_master, sqlite_temp_master) only while
// the schema is writable, and a row deleted or a definition changed there
// leaves the file unreadable or a table without its column: the pragma that
// makes it writable is refused but in an Upkeep scope, whose end makes it
// read-only again. The engine's own writes of the list, for a table made or
// dropped, ask their rights too and are not refused here.
//
// A statement neither changes the file's key (PRAGMA rekey: the program
// keeps one key, its own) nor turns off what keeps a commit whole on the
// disk (journal_mode = OFF, synchronous = OFF): refused on every
// connection. The program sets the journal by its own calls, never to off.
//
// The write guard (guardWrites) is asked here as well: the engine names
// the table of each INSERT and DELETE and every column an UPDATE sets, as
// it compiles the statement, whatever its text looked like, and each write
// a trigger or a view's INSTEAD OF trigger would make as the statement that
// fires it is compiled. It asks nothing of a row a conflict's replace
// removes: where it may (a row given another key), the guard judges the
// removal itself.
namespace {

// Whether the engine reads the value as synchronous off, as it reads it
// (its value dequoted): leading digits as a number n, whose level is
// (n + 1) modulo 8, where 0 and 1 are both off (a number too long for the
// engine's reading reads as 0); else one of its words, in any case.
bool synchronousOff(const char *value) {
  if (!value) return false;
  if (value[0] >= '0' && value[0] <= '9') {
    long long n = 0;
    for (int i = 0; value[i] >= '0' && value[i] <= '9'; ++i) {
      if (i >= 9) return true;
      n = n * 10 + (value[i] - '0');
    }
    const long long level = (n + 1) & 7;
    return level <= 1;
  }
  for (const char *word : {"off", "no", "false"})
    if (sqlite3_stricmp(value, word) == 0) return true;
  return false;
}

// The process's write guard (Database::guardWrites), its names in lower
// case, and the scopes open on each thread.
struct Guarded {
  bool whole = false;    // every UPDATE of it (but of the free columns)
  bool inserts = false;  // every INSERT into it
  bool deletes = false;  // every DELETE from it
  bool updates = false;  // every UPDATE of it
  std::unordered_set<std::string> columns;  // whole: those an UPDATE may write freely; else the guarded ones
  std::unordered_set<std::string> reads;    // columns read only in a scope that declares it
};
struct Guard {
  std::unordered_map<std::string, Guarded> tables;
  std::function<bool(const Database &)> holds;
  std::function<void(const QString &, const QString &)> refused;
  bool refuse = true;
  bool holdScopes = false;
};
Guard &guard() {
  static Guard g;
  return g;
}
thread_local std::vector<const Database::Declaration *> scopes;
// The held reads of the statement being prepared made outside their scopes.
thread_local std::vector<std::pair<std::string, std::string>> unscopedReads;

// The name in lower case, in a buffer of the thread's that stops growing.
const std::string &lowered(const char *name) {
  thread_local std::string buffer;
  buffer.clear();
  for (const char *c = name; *c; ++c) buffer += char(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  return buffer;
}

std::string lowered(const QString &name) { return name.toLower().toStdString(); }

// Whether the guard names the write: the table's every write, or an
// UPDATE of its column; or, for a read, the column read.
bool guarded(int action, const char *table, const char *column) {
  const Guard &g = guard();
  if (g.tables.empty() || (action == SQLITE_READ && !g.holdScopes)) return false;
  const auto t = g.tables.find(lowered(table));
  if (t == g.tables.end()) return false;
  if (action == SQLITE_READ) return column && t->second.reads.contains(lowered(column));
  if (action == SQLITE_INSERT && t->second.inserts) return true;
  if (action == SQLITE_DELETE && t->second.deletes) return true;
  if (action != SQLITE_UPDATE) return false;
  if (t->second.updates) return true;
  const bool listed = action == SQLITE_UPDATE && column && t->second.columns.contains(lowered(column));
  return t->second.whole ? !listed : listed;
}

// Whether the guard holds the table's removals: every write of it, or its
// deletes.
bool removalsGuarded(const char *table) {
  const Guard &g = guard();
  if (g.tables.empty()) return false;
  const auto t = g.tables.find(lowered(table));
  return t != g.tables.end() && (t->second.whole || t->second.deletes);
}

// Whether the column an UPDATE sets is its row's key: the rowid (the engine
// names it ROWID however it was spelt) or a column of the primary key, which
// a conflict's replace makes another row give up.
bool isKey(sqlite3 *db, const char *schema, const char *table, const char *column) {
  if (sqlite3_stricmp(column, "ROWID") == 0) return true;
  int primaryKey = 0;
  if (sqlite3_table_column_metadata(db, schema, table, column, nullptr, nullptr, nullptr, &primaryKey, nullptr) !=
      SQLITE_OK)
    return false;
  return primaryKey != 0;
}

const char *Verb(int action) {
  switch (action) {
    case SQLITE_INSERT: return "INSERT";
    case SQLITE_UPDATE: return "UPDATE";
    case SQLITE_DELETE: return "DELETE";
    default: return "READ";
  }
}

}  // namespace

void Database::guardWrites(WriteGuard w) {
  Guard g;
  for (auto t = w.tables.cbegin(); t != w.tables.cend(); ++t) {
    Guarded &g2 = g.tables[lowered(t.key())];
    g2.whole = g2.inserts = g2.deletes = true;
    for (const QString &column : t.value()) g2.columns.insert(lowered(column));
  }
  for (auto c = w.columns.cbegin(); c != w.columns.cend(); ++c) {
    Guarded &g2 = g.tables[lowered(c.key())];
    if (g2.whole) continue;
    for (const QString &column : c.value()) g2.columns.insert(lowered(column));
  }
  for (const QString &table : w.inserts) g.tables[lowered(table)].inserts = true;
  for (const QString &table : w.deletes) g.tables[lowered(table)].deletes = true;
  for (const QString &table : w.updates) g.tables[lowered(table)].updates = true;
  for (auto r = w.reads.cbegin(); r != w.reads.cend(); ++r)
    for (const QString &column : r.value()) g.tables[lowered(r.key())].reads.insert(lowered(column));
  g.holds = std::move(w.holds);
  g.refused = std::move(w.refused);
  g.refuse = w.refuse;
  g.holdScopes = w.holdScopes;
  guard() = std::move(g);
}

Database::Declaration::Declaration(QString name, const QStringList &does) : name_(std::move(name)) {
  for (const QString &d : does) {
    if (d == QLatin1String("*")) {
      all_ = writes_ = true;
      continue;
    }
    const QString verb = d.section(u' ', 0, 0).toLower();
    QString what = d.section(u' ', 1).trimmed().toLower();
    if (verb == QLatin1String("update") && !what.contains(u'.')) what += QLatin1String(".*");
    does_[(verb + u' ' + what).toStdString()] = true;
    if (verb != QLatin1String("read")) writes_ = true;
  }
}

bool Database::Declaration::covers(int action, const char *table, const char *column) const {
  if (all_) return true;
  std::string key = std::string(action == SQLITE_READ ? "read" : action == SQLITE_INSERT ? "insert"
                                 : action == SQLITE_DELETE ? "delete" : "update") + ' ' + lowered(table);
  if (action == SQLITE_INSERT || action == SQLITE_DELETE) return does_.contains(key);
  if (action == SQLITE_UPDATE && does_.contains(key + ".*")) return true;
  return column && does_.contains(key + '.' + lowered(column));
}

Database::Writer::Writer(const Declaration &does) { scopes.push_back(&does); }
Database::Writer::~Writer() { scopes.pop_back(); }
bool Database::Writer::open() {
  return std::any_of(scopes.begin(), scopes.end(), [](const Declaration *d) { return d->writes(); });
}

const std::vector<const Database::Declaration *> &Database::scopesOpen() { return scopes; }

void beginHeldReads() { unscopedReads.clear(); }

bool heldReadsHandedOut(sqlite3_stmt *st, const QString &statement) {
  if (unscopedReads.empty()) return true;
  // Each result column handing out a held column as it stands answers for
  // one of its reads; a read left over is a use of it. Under another name
  // it is no longer as it stands: the engine reads the column once however
  // often the statement uses that name (a WHERE, a GROUP BY, an outer query
  // over it), so the name answers for none of its reads.
  std::vector<std::pair<std::string, std::string>> left = std::move(unscopedReads);
  unscopedReads.clear();
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n && !left.empty(); ++i) {
    const char *table = sqlite3_column_table_name(st, i);
    const char *column = sqlite3_column_origin_name(st, i);
    const char *name = sqlite3_column_name(st, i);
    if (!table || !column || !name || sqlite3_stricmp(name, column) != 0) continue;
    std::pair<std::string, std::string> origin;
    origin.first = lowered(table);
    origin.second = lowered(column);
    if (const auto at = std::find(left.begin(), left.end(), origin); at != left.end()) left.erase(at);
  }
  if (left.empty()) return true;
  const Guard &g = guard();
  if (g.refused)
    g.refused(QStringLiteral("READ %1.%2").arg(QString::fromStdString(left[0].first).toUpper(),
                                               QString::fromStdString(left[0].second).toUpper()),
              statement);
  return !g.refuse;
}

bool Database::keptStatementAllowed(const std::vector<const Declaration *> &kept, bool upkeep) const {
  if (upkeep_ > 0) return true;
  return !upkeep && kept == scopes;
}

int Database::authorize(void *self, int action, const char *a, const char *b, const char *schema, const char *) {
  auto *d = static_cast<Database *>(self);
  if (action == SQLITE_PRAGMA && a && sqlite3_stricmp(a, "writable_schema") == 0) {
    if (d->upkeep_ == 0) return SQLITE_DENY;
    d->schemaWritable_ = true;
    return SQLITE_OK;
  }
  if (action == SQLITE_PRAGMA && a) {
    if (sqlite3_stricmp(a, "rekey") == 0 || sqlite3_stricmp(a, "hexrekey") == 0) return SQLITE_DENY;
    if (sqlite3_stricmp(a, "synchronous") == 0 && synchronousOff(b)) return SQLITE_DENY;
    if (sqlite3_stricmp(a, "journal_mode") == 0 && b && sqlite3_stricmp(b, "off") == 0) return SQLITE_DENY;
  }

  const bool dropping = d->dropping_;
  d->dropping_ = action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE;
  // A drop refused takes with it the right it gives the DELETE of its
  // table: the next right asked is another statement's, judged in full.
  const auto refused = [d] {
    d->dropping_ = false;
    return SQLITE_DENY;
  };
  const auto watched = [d](const char *table) {
    for (const auto &[owner, w] : d->rowWatchers_)
      if (w.watches(table)) return true;
    return false;
  };
  const auto kept = [d](const char *table) {
    for (const auto &[owner, w] : d->rowWatchers_)
      if (w.keeps ? w.keeps(table) : w.watches(table)) return true;
    return false;
  };
  // The guard's judgement of what the statement does to a table it holds:
  // false where it is refused.
  const auto allowed = [d](int action, const char *table, const char *column, const QString &how) {
    const Guard &g = guard();
    // A write is the innermost writer's to declare; a read any open scope's.
    const Declaration *scope = nullptr;
    for (auto s = scopes.rbegin(); s != scopes.rend() && !scope; ++s)
      if (action == SQLITE_READ ? (*s)->covers(action, table, column) : (*s)->writes()) scope = *s;
    const bool declared = scope && (!g.holdScopes || scope->covers(action, table, column));
    if (d->upkeep_ > 0 || declared) {
      d->guardedAsked_ = true;
      return true;
    }
    if (action == SQLITE_READ) {
      // Judged once the statement is prepared, by what it does with it.
      std::string t = lowered(table);
      unscopedReads.emplace_back(std::move(t), lowered(column));
      return true;
    }
    if (g.refused) {
      QString write = QLatin1String(Verb(action)) + u' ' + QString::fromUtf8(table);
      if (action == SQLITE_UPDATE && column) write += u'.' + QString::fromUtf8(column);
      if (!how.isEmpty()) write += QStringLiteral(", by ") + how;
      if (scope) write = QStringLiteral("in %1, which does not declare it: %2").arg(scope->name(), write);
      g.refused(write, d->preparing_ ? *d->preparing_ : QString());
    }
    return !g.refuse;
  };
  const auto held = [d](const char *schema) {
    return schema && d->ownSchema(schema) && guard().holds && guard().holds(*d);
  };
  if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE || action == SQLITE_READ) && a &&
      !dropping && guarded(action, a, b) && held(schema) && !allowed(action, a, b, {}))
    return refused();
  // The rows of a table whose removals the guard holds also go with the
  // table dropped or renamed (the engine asks no DELETE of them), and a row
  // given another key takes the place of the row that holds it where the
  // statement replaces on a conflict: each is judged as their DELETE.
  if (action == SQLITE_DROP_TABLE && a && held(schema) && removalsGuarded(a) &&
      !allowed(SQLITE_DELETE, a, nullptr, QStringLiteral("DROP TABLE ") + QString::fromUtf8(a)))
    return refused();
  if (action == SQLITE_ALTER_TABLE && b && held(a) && removalsGuarded(b) &&
      !allowed(SQLITE_DELETE, b, nullptr, QStringLiteral("ALTER TABLE ") + QString::fromUtf8(b)))
    return refused();
  if (action == SQLITE_UPDATE && a && b && !dropping && held(schema) && removalsGuarded(a) && isKey(d->db_, schema, a, b) &&
      !allowed(SQLITE_DELETE, a, nullptr, QStringLiteral("UPDATE %1.%2").arg(QString::fromUtf8(a), QString::fromUtf8(b))))
    return refused();
  switch (action) {
    case SQLITE_DELETE:
      if (!a || dropping || !watched(a)) return SQLITE_OK;
      if (!d->emptying_.empty() && sqlite3_stricmp(a, d->emptying_.c_str()) == 0 && schema &&
          sqlite3_stricmp(schema, "main") == 0)
        return SQLITE_OK;
      return SQLITE_IGNORE;
    case SQLITE_DROP_TABLE:  // a: the table; schema: its file's name
      return a && schema && d->upkeep_ == 0 && d->ownSchema(schema) && kept(a) ? refused() : SQLITE_OK;
    case SQLITE_ALTER_TABLE:  // a: its file's name; b: the table
      return a && b && d->upkeep_ == 0 && d->ownSchema(a) && kept(b) ? refused() : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

void Database::emptyTable(const QString &table) {
  if (!db_) throw Error(err::InvalidOperation, QStringLiteral("The database is not open."));
  const QByteArray name = table.toUtf8();
  const bool told = upkeep_ == 0 && std::any_of(rowWatchers_.begin(), rowWatchers_.end(), [&](const auto &w) {
                      return w.second.watches(name.constData());
                    });
  const QString quoted = QStringLiteral("main.") + quoteIdentifier(table);
  // The rows' rowids, read from the smallest index (every index holds
  // them), kept as the runs the read meets them in; the runs, which never
  // overlap, are put in order once all are read.
  std::vector<std::pair<qint64, qint64>> runs;
  if (told) {
    Lease rows(prepareNew(QStringLiteral("SELECT rowid FROM ") + quoted), nullptr);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      const qint64 rowid = sqlite3_column_int64(rows.get(), 0);
      if (!runs.empty() && runs.back().second + 1 == rowid) runs.back().second = rowid;
      else runs.emplace_back(rowid, rowid);
    }
    if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(db_));
    std::sort(runs.begin(), runs.end());
  }
  // Prepared anew while the right to empty the table whole stands: a kept
  // statement of the same text may delete row by row, and this one is
  // never kept for another to run.
  emptying_ = name.toStdString();
  try {
    Lease lease(prepareNew(QStringLiteral("DELETE FROM ") + quoted), nullptr);
    if (wholeCheck_) holdForCheck();
    const int rc = sqlite3_step(lease.get());
    if (rc != SQLITE_DONE) {
      const int code = sqlite3_extended_errcode(db_);
      fail(code != SQLITE_OK ? code : rc);
    }
  } catch (...) {
    emptying_.clear();
    throw;
  }
  emptying_.clear();
  for (const auto &[first, last] : runs)
    for (qint64 rowid = first; rowid <= last; ++rowid)
      for (const auto &[owner, w] : rowWatchers_)
        if (w.watches(name.constData())) w.changed(SQLITE_DELETE, name.constData(), rowid);
}

void Database::endUpkeep() {
  if (upkeep_ == 1 && schemaWritable_ && db_) {
    // Read-only again before the scope ends; the pragma also makes every
    // statement prepared while it was writable be prepared again.
    sqlite3_exec(db_, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
    schemaWritable_ = false;
  }
  --upkeep_;
}

}  // namespace sql
