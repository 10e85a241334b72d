#include "platform/prioryear/source.h"

#include <QFile>
#include <sqlite3.h>

extern "C" {
#include <mdbtools.h>
}

namespace prioryear {

QString Source::findTable(const QString &name) const {
  for (const QString &t : tables())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
  return {};
}

namespace {

// Positions of the wanted columns among the table's own (-1: missing).
std::vector<int> positions(const QStringList &have, const QStringList &want) {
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

// ---- Jet files through libmdb

class JetSource : public Source {
 public:
  explicit JetSource(MdbHandle *mdb) : mdb_(mdb) {}
  ~JetSource() override { mdb_close(mdb_); }

  QStringList tables() const override {
    QStringList names;
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
      auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb_->catalog, i));
      if (entry->object_type != MDB_TABLE) continue;
      const QString name = QString::fromUtf8(entry->object_name);
      if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) continue;
      names << name;
    }
    return names;
  }

  QStringList columns(const QString &table) const override {
    MdbTableDef *def = openTable(table);
    QStringList names;
    for (unsigned i = 0; i < def->num_cols; ++i)
      names << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i))->name);
    mdb_free_tabledef(def);
    return names;
  }

  std::vector<Row> read(const QString &table, const QStringList &wanted) const override {
    MdbTableDef *def = openTable(table);
    const unsigned count = def->num_cols;
    QStringList names;
    std::vector<int> types;
    for (unsigned i = 0; i < count; ++i) {
      auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
      names << QString::fromUtf8(col->name);
      types.push_back(col->col_type);
    }
    const std::vector<int> at = positions(names, wanted);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MDB_BIND_SIZE));
    std::vector<int> lengths(count, 0);
    for (unsigned i = 0; i < count; ++i) mdb_bind_column(def, int(i) + 1, buffers[i].data(), &lengths[i]);
    std::vector<MdbField> fields(count + 1);
    std::vector<Row> rows;
    mdb_rewind_table(def);
    while (mdb_fetch_row(def)) {
      // The bound text of an empty cell and of an empty string is the
      // same; the row's null mask tells them apart.
      std::vector<bool> isNull(count, false);
      int start = 0;
      size_t size = 0;
      if (mdb_find_row(mdb_, int(def->cur_row) - 1, &start, &size) == 0) {
        const int cracked = mdb_crack_row(def, start, size, fields.data());
        for (int f = 0; f < cracked && f <= int(count); ++f)
          if (fields[f].colnum >= 0 && fields[f].colnum < int(count)) isNull[fields[f].colnum] = fields[f].is_null;
      }
      Row row;
      for (int c : at) {
        if (c < 0) {
          row.emplace_back();
        } else if (types[c] == MDB_BOOL) {
          // A Yes/No lives in the null mask: a set bit (not null) is Yes.
          row.emplace_back(QString::fromLatin1(isNull[c] ? "0" : "-1"));
        } else if (isNull[c]) {
          row.emplace_back();
        } else {
          row.emplace_back(QString::fromUtf8(buffers[c].data(), lengths[c]));
        }
      }
      rows.push_back(std::move(row));
    }
    mdb_free_tabledef(def);
    return rows;
  }

 private:
  MdbTableDef *openTable(const QString &table) const {
    QByteArray name = findTable(table).toUtf8();
    MdbTableDef *def = name.isEmpty() ? nullptr : mdb_read_table_by_name(mdb_, name.data(), MDB_TABLE);
    if (!def) throw SourceError("no table " + table.toStdString());
    if (!mdb_read_columns(def)) {
      mdb_free_tabledef(def);
      throw SourceError("the columns of " + table.toStdString() + " cannot be read");
    }
    return def;
  }

  MdbHandle *mdb_;
};

// ---- SQLite files (plain, unkeyed)

class SqliteSource : public Source {
 public:
  explicit SqliteSource(sqlite3 *db) : db_(db) {}
  ~SqliteSource() override { sqlite3_close(db_); }

  QStringList tables() const override {
    QStringList names;
    for (const Row &r : query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                             "'sqlite_%' ORDER BY rowid")))
      names << r[0].toString();
    return names;
  }

  QStringList columns(const QString &table) const override {
    const QString name = findTable(table);
    if (name.isEmpty()) throw SourceError("no table " + table.toStdString());
    QStringList names;
    for (const Row &r : query(QStringLiteral("PRAGMA table_info(") + quote(name) + QLatin1Char(')'))) names << r[1].toString();
    return names;
  }

  std::vector<Row> read(const QString &table, const QStringList &wanted) const override {
    const QString name = findTable(table);
    const QStringList have = columns(name);
    const std::vector<int> at = positions(have, wanted);
    QStringList select;
    for (int c : at) select << (c < 0 ? QStringLiteral("NULL") : quote(have[c]));
    const QString statement =
        QStringLiteral("SELECT ") + (select.isEmpty() ? QStringLiteral("1") : select.join(QStringLiteral(", "))) +
        QStringLiteral(" FROM ") + quote(name);
    std::vector<Row> rows = query(statement);
    if (select.isEmpty())
      for (Row &r : rows) r.clear();
    return rows;
  }

 private:
  static QString quote(const QString &name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  }

  std::vector<Row> query(const QString &statement, const QString &value = {}) const {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
      throw SourceError(sqlite3_errmsg(db_));
    if (!value.isNull()) {
      const QByteArray v = value.toUtf8();
      sqlite3_bind_text(stmt, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      Row row;
      const int n = sqlite3_column_count(stmt);
      for (int i = 0; i < n; ++i) {
        if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
          row.emplace_back(QString::fromUtf8(t, sqlite3_column_bytes(stmt, i)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw SourceError(sqlite3_errmsg(db_));
    return rows;
  }

  sqlite3 *db_;
};

bool looksLikeSqlite(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

}  // namespace

std::unique_ptr<Source> openJet(const QString &path) {
  if (!QFile::exists(path)) throw SourceError("no file");
  const QByteArray name = QFile::encodeName(path);
  MdbHandle *mdb = mdb_open(name.constData(), MDB_NOFLAGS);
  if (!mdb) throw SourceError("not a database");
  if (!mdb_read_catalog(mdb, MDB_ANY)) {
    mdb_close(mdb);
    throw SourceError("no catalog");
  }
  return std::make_unique<JetSource>(mdb);
}

std::unique_ptr<Source> openSqlite(const QString &path) {
  sqlite3 *db = nullptr;
  const QByteArray name = path.toUtf8();
  if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw SourceError("not a database");
  }
  auto source = std::make_unique<SqliteSource>(db);
  source->tables();  // a file that is no database fails here
  return source;
}

std::unique_ptr<Source> open(const QString &path) {
  return looksLikeSqlite(path) ? openSqlite(path) : openJet(path);
}

}  // namespace prioryear
