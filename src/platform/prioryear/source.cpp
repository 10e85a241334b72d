#include "platform/prioryear/source.h"

#include <QFile>
#include <sqlite3.h>

#include "platform/filereader/client.h"

namespace prioryear {

QString Source::findTable(const QString &name) const {
  for (const QString &t : tables())
    if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
  return {};
}

std::vector<Row> Source::read(const QString &table, const QStringList &columns) const {
  std::vector<Row> rows;
  each(table, columns, [&](Row &row) { rows.push_back(std::move(row)); });
  return rows;
}

namespace {

// ---- Jet files, read by the file reader helper: libmdb falls over on
// damaged files, and only the helper may fall with it.

// The helper's answer for one question, or SourceError.
void ask(const QStringList &arguments, const filereader::MessageSink &sink) {
  const filereader::Answer a = filereader::Run(arguments, sink);
  if (!a.ok()) throw SourceError(a.message.toStdString());
}

QStringList askList(const QStringList &arguments) {
  QStringList names;
  ask(arguments, [&](filereader::Kind kind, QDataStream &in) {
    if (kind == filereader::List) in >> names;
  });
  return names;
}

class JetSource : public Source {
 public:
  JetSource(const QString &path, QStringList tables) : path_(path), tables_(std::move(tables)) {}

  QStringList tables() const override { return tables_; }

  QStringList columns(const QString &table) const override {
    return askList({QStringLiteral("jet-columns"), path_, table});
  }

  void each(const QString &table, const QStringList &wanted, const RowSink &sink) const override {
    ask(QStringList{QStringLiteral("jet-read"), path_, table} + wanted, [&](filereader::Kind kind, QDataStream &in) {
      if (kind != filereader::TableRow) return;
      qint32 count = 0;
      in >> count;
      Row row;
      for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint8 null = 0;
        QString text;
        in >> null >> text;
        row.push_back(null ? QVariant() : QVariant(text));
      }
      if (in.status() == QDataStream::Ok && qsizetype(row.size()) == wanted.size()) sink(row);
    });
  }

 private:
  QString path_;
  QStringList tables_;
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

  void each(const QString &table, const QStringList &wanted, const RowSink &sink) const override {
    const QString name = findTable(table);
    const QStringList have = columns(name);
    const std::vector<int> at = filereader::ColumnPositions(have, wanted);
    QStringList select;
    for (int c : at) select << (c < 0 ? QStringLiteral("NULL") : quote(have[c]));
    const QString statement =
        QStringLiteral("SELECT ") + (select.isEmpty() ? QStringLiteral("1") : select.join(QStringLiteral(", "))) +
        QStringLiteral(" FROM ") + quote(name);
    step(statement, [&](Row &row) {
      if (select.isEmpty()) row.clear();
      sink(row);
    });
  }

 private:
  static QString quote(const QString &name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  }

  std::vector<Row> query(const QString &statement) const {
    std::vector<Row> rows;
    step(statement, [&](Row &row) { rows.push_back(std::move(row)); });
    return rows;
  }

  // Each row of the statement as it is stepped; the statement is finished
  // whatever the sink throws.
  void step(const QString &statement, const RowSink &sink) const {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
      throw SourceError(sqlite3_errmsg(db_));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finish(stmt, sqlite3_finalize);
    int rc;
    Row row;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      row.clear();
      const int n = sqlite3_column_count(stmt);
      for (int i = 0; i < n; ++i) {
        if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
          row.emplace_back();
        } else {
          const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
          row.emplace_back(QString::fromUtf8(t, sqlite3_column_bytes(stmt, i)));
        }
      }
      sink(row);
    }
    if (rc != SQLITE_DONE) throw SourceError(sqlite3_errmsg(db_));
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
  return std::make_unique<JetSource>(path, askList({QStringLiteral("jet-tables"), path}));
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
