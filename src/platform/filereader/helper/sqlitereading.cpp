/*
 * Reads a plain SQLite file through a read-only connection and sends its tables, columns or rows
 * as messages. ReadSqlite opens a File, lists its tables and acts on the operation; names asked
 * for are first matched with those the file holds, then quoted into a statement. Schema queries go
 * through step, which copies values, while read passes the engine's own bytes to the writer. A
 * failure in either is thrown as ReadFailure and caught in ReadSqlite, which ends the answer as
 * Unreadable.
 */
#include "platform/filereader/helper/sqlitereading.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace filereader {

namespace {

// Carries the engine's text up to ReadSqlite, which catches it by type and answers with a general
// message instead.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a statement of ours may do to the file: read its tables and their
// column lists, nothing else (no function, no write, no attach). The
// schema the file brings is read by the engine, not by these statements.
int onlyReads(void *, int action, const char *, const char *, const char *, const char *) {
  // The engine asks this while it compiles a statement. A denial makes the prepare fail, which
  // surfaces as ReadFailure before any row is read.
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_PRAGMA:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// Owns the connection. Copying is barred because two owners would close it twice.
class File {
 public:
  explicit File(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // Read-only, no URI (the name is a name), no shared cache.
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_PRIVATECACHE, nullptr) != SQLITE_OK)
      throw ReadFailure("open");
    int off = 0;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &off);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &off);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    // A value or row above 16 MiB makes the step fail, and with it the whole answer.
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 16 * 1024 * 1024);
    // Applies to statements prepared from here on. Opening has not yet read the file's contents,
    // so a file of another format shows itself at the first statement.
    sqlite3_set_authorizer(db_, onlyReads, nullptr);
  }
  // sqlite3_close refuses while a statement is open; the guards in read and step finalize theirs
  // before this runs.
  ~File() { sqlite3_close(db_); }
  File(const File &) = delete;
  File &operator=(const File &) = delete;

  // The file's own tables: no virtual table (its module would run code the
  // file names) and none of the engine's.
  QStringList tables() {
    QStringList names;
    step(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
         [&](const std::vector<QVariant> &row) {
           const QString name = row[0].toString();
           if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) return;
           // The stored SQL keeps the spacing it was written with. Collapsing white space first
           // lets "CREATE  VIRTUAL" with two blanks match as well.
           if (row[1].toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
             return;
           names << name;
         });
    return names;
  }

  // Gives the name as the file spells it, or an empty string when there is none. Searching the
  // filtered list keeps virtual and engine tables from being read by name.
  QString findTable(const QString &name) {
    for (const QString &t : tables())
      if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return {};
  }

  QStringList columns(const QString &table) {
    QStringList names;
    // Each row of table_info describes one column, with its name in the second field.
    step(QStringLiteral("PRAGMA table_info(") + quote(table) + QLatin1Char(')'),
         [&](const std::vector<QVariant> &row) { names << row[1].toString(); });
    return names;
  }

  void read(Writer &out, const QString &table, const QStringList &wanted) {
    const QStringList have = columns(table);
    QStringList select;
    // A column the table lacks is selected as NULL, so cells keep the places asked for: A and X
    // wanted from a table of A and B give SELECT "A", NULL.
    for (int c : ColumnPositions(have, wanted)) select << (c < 0 ? QStringLiteral("NULL") : quote(have[c]));
    // With no columns wanted a single NULL is still selected, so the statement is valid and yields
    // each row; n is then 0 and each row goes out without cells.
    if (select.isEmpty()) select << QStringLiteral("NULL");
    // Each value goes out as the engine hands it over, in UTF-8.
    sqlite3_stmt *stmt = prepare(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM ") + quote(table));
    // Finalizes the statement when the function is left, by a throw as well.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finish(stmt, sqlite3_finalize);
    const int n = wanted.isEmpty() ? 0 : sqlite3_column_count(stmt);
    std::vector<Cell> row(static_cast<size_t>(n));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      for (int i = 0; i < n; ++i) {
        Cell &c = row[size_t(i)];
        // The type must be asked before the text, since reading the text may convert the value and
        // leave its type undefined.
        c.null = sqlite3_column_type(stmt, i) == SQLITE_NULL;
        c.data = c.null ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        // The size is asked after the text, so it counts the bytes of the UTF-8 form: the integer
        // 42 gives "42" and 2.
        c.size = c.null ? 0 : sqlite3_column_bytes(stmt, i);
      }
      // The cells point into memory of the engine that the next step may release, so the row is
      // written first.
      out.tableRow(row);
    }
    // The loop also ends on an error, such as a damaged page. Rows sent until then stay sent, and
    // the end message tells the reader the answer failed.
    if (rc != SQLITE_DONE) throw ReadFailure(sqlite3_errmsg(db_));
  }

 private:
  static QString quote(const QString &name) {
    // Doubling inner quotes keeps a name from ending its own quoting: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  }

  // The caller must finalize the statement returned.
  sqlite3_stmt *prepare(const QString &statement) {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
      throw ReadFailure(sqlite3_errmsg(db_));
    return stmt;
  }

  // Runs a statement and calls the sink for each row. The vector is reused, so a sink must copy
  // what it keeps. NULL arrives as an invalid QVariant, whose toString() is empty.
  template <typename Sink>
  void step(const QString &statement, Sink &&sink) {
    sqlite3_stmt *stmt = prepare(statement);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finish(stmt, sqlite3_finalize);
    int rc;
    std::vector<QVariant> row;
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
    if (rc != SQLITE_DONE) throw ReadFailure(sqlite3_errmsg(db_));
  }

  sqlite3 *db_ = nullptr;
};

}  // namespace

int ReadSqlite(Writer &out, const QString &op, const QStringList &args) {
  const QString path = args.value(0);
  if (!QFileInfo(path).isFile()) {
    out.end(filereader::Unreadable, QStringLiteral("There is no file %1.").arg(path));
    return 1;
  }
  try {
    File file(path);
    // A file that is no database fails here.
    const QStringList tables = file.tables();
    if (op == QLatin1String("sqlite-tables")) {
      out.list(tables);
      out.end(Done);
      return 0;
    }
    if (op == QLatin1String("sqlite-read-tables")) {
      std::vector<TableAsked> asked;
      if (!ParseTablesAsked(args.mid(1), asked)) {
        out.end(filereader::Unreadable, QStringLiteral("The file reader was asked wrongly."));
        return 2;
      }
      // Tables go out in the order asked, each announced by its index in the request. A missing
      // one ends the answer there, after those before it were sent.
      for (int i = 0; i < int(asked.size()); ++i) {
        const QString table = file.findTable(asked[size_t(i)].table);
        if (table.isEmpty()) {
          out.end(NotFound, TableUnread(path, asked[size_t(i)].table));
          return 1;
        }
        out.tableBegins(i);
        file.read(out, table, asked[size_t(i)].columns);
      }
      out.end(Done);
      return 0;
    }
    // The table is looked up before the operation is checked, so an unknown operation on a missing
    // table ends as NotFound with exit code 1, not 2.
    const QString table = file.findTable(args.value(1));
    if (table.isEmpty()) {
      out.end(NotFound, TableUnread(path, args.value(1)));
      return 1;
    }
    if (op == QLatin1String("sqlite-columns")) {
      out.list(file.columns(table));
    } else if (op == QLatin1String("sqlite-read")) {
      file.read(out, table, args.mid(2));
    } else {
      out.end(filereader::Unreadable, QStringLiteral("The file reader was asked wrongly."));
      return 2;
    }
    out.end(Done);
    return 0;
  } catch (const ReadFailure &) {
    // Rows may already have gone out when this is reached; the Unreadable end is what tells the
    // reader not to take them as the whole table.
    out.end(filereader::Unreadable, QStringLiteral("The file %1 is not a database that can be read.").arg(path));
    return 1;
  }
}

}  // namespace filereader
