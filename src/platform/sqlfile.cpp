#include "platform/sqlfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <sqlite3.h>

#include "platform/drives.h"
#include "platform/ownerfile.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlpages.h"

namespace sql {

namespace {

std::function<void(FileStep)> &hookSlot() {
  static std::function<void(FileStep)> hook;
  return hook;
}

void passed(FileStep step) {
  if (hookSlot()) hookSlot()(step);
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Forces a file's (or a folder's) written data onto the disk.
void syncPath(const QString &path, bool folder) {
  const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void setFileStepHook(std::function<void(FileStep)> hook) { hookSlot() = std::move(hook); }

bool verifyDatabaseFile(const QString &path, const QByteArray &key, QString *why) {
  try {
    auto db = Database::open(path, key);
    const QString result = db->integrityCheck();
    db->close();
    if (result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) return true;
    if (why) *why = result;
  } catch (const Error &e) {
    if (why) *why = e.text();
  }
  return false;
}

void restrictToOwner(const QString &path) {
  // Set on each file itself: a symbolic link in a file's place is left alone.
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    platform::RestrictToOwner(path + suffix);
}

bool journalIsGone(const QString &path) { return !QFileInfo::exists(path + QStringLiteral("-wal")); }

void removeDatabaseFile(const QString &path) {
  for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QString()}) {
    const QString f = path + suffix;
    if (QFileInfo::exists(f) && !QFile::remove(f))
      throw FileError(QStringLiteral("The file %1 cannot be removed.").arg(f));
  }
}

namespace {

// The exported copy, checked whole, takes the file's place; what names the
// copy in the refusal ("compacted", "rebuilt").
void putCopyInPlace(const QString &tempPath, const QString &path, const QByteArray &key, const QString &what) {
  passed(FileStep::Exported);
  QString why;
  if (!verifyDatabaseFile(tempPath, key, &why))
    throw FileError(QStringLiteral("The %1 copy is not whole: %2").arg(what, why));
  passed(FileStep::Verified);
  replaceDatabaseFile(tempPath, path);
  passed(FileStep::Replaced);
}

}  // namespace

void compactDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key) {
  removeDatabaseFile(tempPath);
  try {
    {
      auto source = Database::open(path, key);
      source->exportTo(tempPath, key);
      source->close();
    }
    putCopyInPlace(tempPath, path, key, QStringLiteral("compacted"));
  } catch (...) {
    // A disk that filled stops the copy in many ways (a journal left
    // behind reads as a file in use, an I/O error): it is named as the cause.
    // Other faults of the disk are named by the system's error where the
    // engine says only "disk I/O error".
    bool full = platform::volumeNearlyFull(tempPath);
    QString cause;
    try {
      throw;
    } catch (const Error &e) {
      full = full || e.number() == err::DiskFull;
      if (e.engineCode() != 0) {
        cause = platform::writeFailureCause(tempPath, e.systemError());
        if (cause.isEmpty() && e.diskWriteError()) cause = QStringLiteral("the disk reported an error writing to it");
      }
    } catch (...) {
    }
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    if (full || cause == QLatin1String("the disk is full"))
      throw FileError(QStringLiteral("The disk is full: there is no room for the compacted copy of %1.").arg(path));
    if (!cause.isEmpty())
      throw FileError(QStringLiteral("The compacted copy of %1 could not be written: %2.").arg(path, cause));
    throw;
  }
}

namespace {

QString quotedName(const QString &name) {
  QString n = name;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The definitions of one kind of schema object of the attached file.
QStringList definitions(Database &db, const QString &type) {
  QStringList out;
  auto rows = db.query(QStringLiteral("SELECT sql FROM vt_source.sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                       {type});
  for (rows->moveFirst(); !rows->eof(); rows->moveNext()) out << rows->value(0).toString();
  return out;
}

struct Statement {
  sqlite3_stmt *st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

void prepareOn(Database &db, const QString &text, Statement &out) {
  const QByteArray utf8 = text.toUtf8();
  const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &out.st, nullptr);
  if (rc != SQLITE_OK) throw Error(errorNumberFor(rc, QString::fromUtf8(sqlite3_errmsg(db.handle()))),
                                   QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

// True when reading the table from the first row after `after` does not
// fail at once: the seek lands on a page that can be read.
bool readableAfter(sqlite3_stmt *select, qint64 after) {
  sqlite3_reset(select);
  sqlite3_bind_int64(select, 1, after);
  const int rc = sqlite3_step(select);
  sqlite3_reset(select);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Copies a table whose pages cannot all be read, row by row in rowid
// order. Where a read fails, the next readable rowid is found by halving
// the gap (a seek fails only while it lands on a damaged page), so only
// the rows on damaged pages are left behind. The damaged file is read
// outside any transaction: after a failed read the engine trusts nothing
// it has cached from that file until its read transaction has ended.
void salvageRows(Database &target, const QString &table) {
  QStringList columns;
  {
    auto info = target.query(QStringLiteral("PRAGMA vt_source.table_info(%1)").arg(quotedName(table)));
    for (info->moveFirst(); !info->eof(); info->moveNext()) columns << quotedName(info->value(QStringLiteral("name")).toString());
  }
  const int width = int(columns.size()) + 1;
  std::vector<sqlite3_value *> values;
  struct Release {
    std::vector<sqlite3_value *> &v;
    ~Release() {
      for (sqlite3_value *x : v) sqlite3_value_free(x);
    }
  } release{values};
  {
    Statement select;
    prepareOn(target, QStringLiteral("SELECT _rowid_, %1 FROM vt_source.%2 WHERE _rowid_ > ? ORDER BY _rowid_")
                          .arg(columns.join(QStringLiteral(", ")), quotedName(table)),
              select);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
      sqlite3_reset(select.st);
      sqlite3_bind_int64(select.st, 1, after);
      int rc;
      while ((rc = sqlite3_step(select.st)) == SQLITE_ROW) {
        for (int i = 0; i < width; ++i) values.push_back(sqlite3_value_dup(sqlite3_column_value(select.st, i)));
        after = sqlite3_column_int64(select.st, 0);
      }
      sqlite3_reset(select.st);
      if (rc == SQLITE_DONE) break;
      // Reading on from `after` fails; reading past the largest rowid never does.
      qint64 bad = after, good = std::numeric_limits<qint64>::max();
      while (good - bad > 1) {
        const qint64 mid = bad + (good - bad) / 2;
        if (readableAfter(select.st, mid)) good = mid;
        else bad = mid;
      }
      if (good == std::numeric_limits<qint64>::max()) break;
      after = good;
    }
  }
  Statement insert;
  QStringList marks(width, QStringLiteral("?"));
  prepareOn(target, QStringLiteral("INSERT INTO main.%1 (_rowid_, %2) VALUES (%3)")
                        .arg(quotedName(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            insert);
  target.exec(QStringLiteral("BEGIN"));
  for (size_t row = 0; row + width <= values.size(); row += width) {
    for (int i = 0; i < width; ++i) sqlite3_bind_value(insert.st, i + 1, values[row + i]);
    const int rc = sqlite3_step(insert.st);
    sqlite3_reset(insert.st);
    if (rc != SQLITE_DONE) {
      const QString msg = QString::fromUtf8(sqlite3_errmsg(target.handle()));
      target.exec(QStringLiteral("ROLLBACK"));
      throw Error(errorNumberFor(rc, msg), msg);
    }
  }
  target.exec(QStringLiteral("COMMIT"));
}

// What a page salvage needs of a table of the attached file.
struct SalvageTable {
  QString name;
  quint32 root = 0;
  int columns = 0;
  int rowidColumn = -1;  // the INTEGER PRIMARY KEY column, which is the rowid
  bool damaged = false;
};

// Rows of whole pages that the engine could not reach (the pages that led
// to them are lost) are read from the file itself and added to the tables
// that lost rows, unless a row of that rowid is there. A page no whole page
// leads to goes to the one table whose rows have as many values; where
// several tables do, it is left out. The file is detached while it is read
// and attached again after.
void salvagePages(Database &target, const QString &path, const QByteArray &key, const QStringList &damaged) {
  QList<SalvageTable> tables;
  QList<quint32> roots{1};
  tables << SalvageTable{QStringLiteral("sqlite_master"), 1, 5, -1, false};
  {
    auto rows = target.query(QStringLiteral("SELECT type, name, rootpage FROM vt_source.sqlite_master WHERE rootpage > 0"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
      const quint32 root = quint32(rows->value(2).toLongLong());
      roots << root;
      if (rows->value(0).toString() != QLatin1String("table")) continue;
      SalvageTable t{rows->value(1).toString(), root, 0, -1, false};
      t.damaged = damaged.contains(t.name);
      auto info = target.query(QStringLiteral("PRAGMA vt_source.table_info(%1)").arg(quotedName(t.name)));
      int keys = 0;
      for (info->moveFirst(); !info->eof(); info->moveNext(), ++t.columns) {
        if (info->value(QStringLiteral("pk")).toInt() == 0) continue;
        ++keys;
        if (info->value(QStringLiteral("type")).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
          t.rowidColumn = t.columns;
      }
      if (keys != 1) t.rowidColumn = -1;
      tables << t;
    }
  }
  target.exec(QStringLiteral("DETACH DATABASE vt_source"));
  const PageRows found = readPageRows(path, key, roots);
  target.attachKeyed(QStringLiteral("vt_source"), path, key);
  if (!found.read) return;

  const auto insert = [&](const SalvageTable &t, const QList<PageRow> &rows) {
    QStringList columns;
    auto info = target.query(QStringLiteral("PRAGMA main.table_info(%1)").arg(quotedName(t.name)));
    for (info->moveFirst(); !info->eof(); info->moveNext()) columns << quotedName(info->value(QStringLiteral("name")).toString());
    for (const PageRow &row : rows) {
      if (row.values.size() > columns.size()) continue;
      // Columns added to a table after a row was written are missing
      // from it: they take their defaults.
      QStringList names{QStringLiteral("_rowid_")}, marks{QStringLiteral("?")};
      Params values{row.rowid};
      for (int i = 0; i < row.values.size(); ++i) {
        if (i == t.rowidColumn) continue;
        names << columns[i];
        marks << QStringLiteral("?");
        values << row.values[i];
      }
      target.exec(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                      .arg(quotedName(t.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
    }
  };
  target.exec(QStringLiteral("BEGIN"));
  try {
    for (const SalvageTable &t : tables)
      if (t.damaged) insert(t, found.byRoot.value(t.root));
    for (const QList<PageRow> &page : found.orphans) {
      const qsizetype width = page.first().values.size();
      bool even = true;
      for (const PageRow &row : page) even = even && row.values.size() == width;
      if (!even) continue;
      const SalvageTable *owner = nullptr;
      int owners = 0;
      for (const SalvageTable &t : tables)
        if (t.columns == width) {
          owner = &t;
          ++owners;
        }
      if (owners == 1 && owner->damaged) insert(*owner, page);
    }
    target.exec(QStringLiteral("COMMIT"));
  } catch (...) {
    if (!sqlite3_get_autocommit(target.handle())) target.exec(QStringLiteral("ROLLBACK"));
    throw;
  }
}

bool isOk(const QString &check) { return check.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0; }

}  // namespace

bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key,
                        QStringList *damagedTables, const QString &keepPath) {
  if (!QFileInfo(path).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(path));
  removeDatabaseFile(tempPath);
  // The damaged file as it stands (with its journal) is copied before
  // anything is read into the rebuild.
  if (!keepPath.isEmpty()) {
    removeDatabaseFile(keepPath);
    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
      if (!QFileInfo::exists(path + suffix)) continue;
      if (!QFile::copy(path + suffix, keepPath + suffix)) {
        removeDatabaseFile(keepPath);
        throw FileError(QStringLiteral("The file %1 cannot be copied to %2.").arg(path + suffix, keepPath + suffix));
      }
      restrictToOwner(keepPath + suffix);
    }
  }
  const auto dropKept = [&] {
    if (!keepPath.isEmpty()) removeDatabaseFile(keepPath);
  };
  try {
    {
      auto target = Database::create(tempPath, key);
      // A file cut short announces more pages than it holds, which the
      // engine refuses to open unless the schema may be read as it stands:
      // then the pages that are there are read and the rest are missing.
      // Nothing of the damaged file's schema is written.
      target->exec(QStringLiteral("PRAGMA writable_schema = ON"));
      // The damaged file is attached read-only in effect: nothing is
      // written to it.
      target->attachKeyed(QStringLiteral("vt_source"), path, key);
      QString check;
      try {
        check = target->scalar(QStringLiteral("PRAGMA vt_source.integrity_check(1)")).toString();
      } catch (const Error &e) {
        // A file cut short fails the check itself.
        check = e.text();
      }
      if (isOk(check)) {
        target->exec(QStringLiteral("DETACH DATABASE vt_source"));
        target->close();
        removeDatabaseFile(tempPath);
        dropKept();
        return false;
      }
      for (const QString &table : definitions(*target, QStringLiteral("table"))) target->exec(table);
      auto names = target->query(QStringLiteral("SELECT name FROM vt_source.sqlite_master WHERE type = 'table' AND "
                                                "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
      QStringList tables;
      for (names->moveFirst(); !names->eof(); names->moveNext()) tables << names->value(0).toString();
      // Rows first, into tables without indexes, so that only the tables'
      // own pages are read; the indexes are built afterwards. A table
      // whose pages cannot all be read is copied again row by row.
      QStringList damaged;
      for (const QString &table : tables) {
        const QString insert = QStringLiteral("INSERT INTO main.%1 SELECT * FROM vt_source.%1").arg(quotedName(table));
        target->exec(QStringLiteral("BEGIN"));
        try {
          target->exec(insert);
          target->exec(QStringLiteral("COMMIT"));
        } catch (const Error &) {
          if (!sqlite3_get_autocommit(target->handle())) target->exec(QStringLiteral("ROLLBACK"));
          salvageRows(*target, table);
          damaged << table;
        }
      }
      // The file's own pages hold its whole state only when no journal
      // beside it holds newer ones.
      if (!damaged.isEmpty() && QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        salvagePages(*target, path, key, damaged);
      if (damagedTables) *damagedTables << damaged;
      target->exec(QStringLiteral("BEGIN"));
      if (target->scalar(QStringLiteral("SELECT count(*) FROM vt_source.sqlite_master WHERE name = 'sqlite_sequence'"))
              .toInt() > 0 &&
          target->scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'"))
                  .toInt() > 0) {
        target->exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        try {
          target->exec(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM vt_source.sqlite_sequence"));
        } catch (const Error &) {
          // Unreadable counters start again from each table's largest key.
        }
      }
      for (const QString &type : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")})
        for (const QString &definition : definitions(*target, type)) target->exec(definition);
      const qint64 version = target->scalar(QStringLiteral("PRAGMA vt_source.user_version")).toLongLong();
      target->exec(QStringLiteral("COMMIT"));
      target->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(version));
      target->exec(QStringLiteral("DETACH DATABASE vt_source"));
      target->exec(QStringLiteral("PRAGMA writable_schema = OFF"));
      target->close();
    }
    putCopyInPlace(tempPath, path, key, QStringLiteral("rebuilt"));
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
      dropKept();
    } catch (...) {
    }
    throw;
  }
  return true;
}

void copyVerifiedDatabase(const QString &source, const QString &tempPath, const QByteArray &key) {
  if (!QFileInfo(source).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(source));
  if (!journalIsGone(source)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(source));
  removeDatabaseFile(tempPath);
  try {
    if (!QFile::copy(source, tempPath))
      throw FileError(QStringLiteral("The file %1 cannot be copied to %2.").arg(source, tempPath));
    restrictToOwner(tempPath);
    passed(FileStep::Copied);
    QString why;
    if (!verifyDatabaseFile(tempPath, key, &why))
      throw FileError(QStringLiteral("The file %1 is not a whole database: %2").arg(source, why));
    passed(FileStep::Verified);
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    throw;
  }
}

void replaceDatabaseFile(const QString &tempPath, const QString &target) {
  if (!journalIsGone(target)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(target));
  if (!journalIsGone(tempPath)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(tempPath));
  // A shared-memory index without its journal belongs to no connection.
  QFile::remove(target + QStringLiteral("-shm"));
  QFile::remove(tempPath + QStringLiteral("-shm"));
  // The new file keeps the owner's rights of the one it replaces; nobody
  // else may read it.
  {
    // Read from the file in the target's place and set on the new file
    // itself, following no link.
    struct stat st {};
    const int fd = ::open(QFile::encodeName(tempPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & S_IRWXU);
      ::close(fd);
    }
  }
  restrictToOwner(tempPath);
  syncPath(tempPath, false);
  if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0)
    throw FileError(QStringLiteral("The file %1 cannot take the place of %2: %3").arg(tempPath, target, systemError()));
  syncPath(QFileInfo(target).absolutePath(), true);
}

}  // namespace sql
