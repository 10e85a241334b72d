#include "platform/sqlfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <algorithm>
#include <mutex>
#include <limits>
#include <numeric>
#include <vector>

#include <sqlite3.h>

#include "platform/drives.h"
#include "platform/outputfile.h"
#include "platform/ownerfile.h"
#include "platform/sqlcursor.h"
#include "platform/sqlschematext.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "platform/sqlpages.h"
#include "platform/sqlrepairplan.h"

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

QString fittedFindings(const QString &findings) {
  constexpr int kShown = 3;
  constexpr int kWidth = 160;
  const QStringList lines = findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList shown;
  for (const QString &line : lines) {
    // The engine's heading of its list names no fault.
    if (line.startsWith(QLatin1String("*** "))) continue;
    if (shown.size() == kShown) break;
    shown << (line.size() > kWidth ? line.left(kWidth - 3) + QStringLiteral("...") : line);
  }
  qsizetype listed = 0;
  for (const QString &line : lines)
    if (!line.startsWith(QLatin1String("*** "))) ++listed;
  QString out = shown.join(QStringLiteral("; "));
  if (listed > shown.size()) out += QStringLiteral(" (and %1 more)").arg(listed - shown.size());
  return out.isEmpty() ? findings.left(kWidth) : out;
}

namespace {

// The check of a copy: whether it is whole, what was found, and whether
// it was the disk that failed (the copy's journal not written) rather than
// the copy's pages.
bool verifyCopy(const QString &path, const QByteArray &key, QString *why, bool *disk, bool *foreign = nullptr,
                const std::function<void(Database &)> &whole = {}) {
  try {
    auto db = Database::open(path, key);
    const QString result = db->integrityCheck();
    const bool ok = result.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0;
    if (ok && whole) whole(*db);
    db->close();
    if (ok) return true;
    if (why) *why = fittedFindings(result);
  } catch (const Error &e) {
    if (why) *why = fittedFindings(e.text());
    // A file the program's key does not open: no database of the program.
    if (foreign) *foreign = e.number() == err::NotValidPassword || e.number() == err::UnrecognizedFormat;
    if (disk) {
      const QString cause = e.number() == err::DiskFull ? QStringLiteral("the disk is full")
                                                         : platform::writeFailureCause(path, e.systemError());
      *disk = e.number() == err::DiskFull || e.diskWriteError() || platform::volumeNearlyFull(path);
      if (*disk && why) *why = cause.isEmpty() ? QStringLiteral("the disk reported an error writing to it") : cause;
    }
  }
  return false;
}

}  // namespace

bool verifyDatabaseFile(const QString &path, const QByteArray &key, QString *why) {
  return verifyCopy(path, key, why, nullptr);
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

// A file as it stood on its disk: by its device and number, its size and
// the times of its last write and of its last change of any kind (which
// no call sets back).
struct FileStand {
  dev_t device = 0;
  ino_t number = 0;
  off_t size = -1;
  timespec written{}, changed{};
  bool operator==(const FileStand &o) const {
    return device == o.device && number == o.number && size == o.size && written.tv_sec == o.written.tv_sec &&
           written.tv_nsec == o.written.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FileStand> standOf(const QString &path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStand{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The file the engine's whole check last found whole as it now stands in
// its place (a compacted or rebuilt copy just put there), while nothing
// has written to it since: a copy of it that holds the same bytes needs
// no check of its own.
std::mutex &provenLock() {
  static std::mutex m;
  return m;
}
std::optional<FileStand> &provenWhole() {
  static std::optional<FileStand> stand;
  return stand;
}

bool standsAsProven(const QString &path) {
  const auto stand = standOf(path);
  const std::lock_guard lock(provenLock());
  return stand && provenWhole() && *stand == *provenWhole();
}

// Whether the two files hold the same bytes.
bool sameBytes(const QString &a, const QString &b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  constexpr qint64 kChunk = 1 << 20;
  for (;;) {
    const QByteArray x = fa.read(kChunk), y = fb.read(kChunk);
    if (x != y) return false;
    if (x.isEmpty()) return fa.atEnd() && fb.atEnd();
  }
}

// The exported copy, checked whole, takes the file's place; what names the
// copy in the refusal ("compacted", "rebuilt").
void putCopyInPlace(const QString &tempPath, const QString &path, const QByteArray &key, const QString &what) {
  passed(FileStep::Exported);
  QString why;
  if (!verifyDatabaseFile(tempPath, key, &why))
    throw FileError(QStringLiteral("The %1 copy is not whole: %2").arg(what, why));
  passed(FileStep::Verified);
  {
    const std::lock_guard lock(provenLock());
    provenWhole().reset();
  }
  replaceDatabaseFile(tempPath, path);
  // The rename keeps the copy's own stand, as the check left it.
  const auto stand = standOf(path);
  const std::lock_guard lock(provenLock());
  provenWhole() = stand;
  passed(FileStep::Replaced);
}

}  // namespace

void compactDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key) {
  removeDatabaseFile(tempPath);
  try {
    FileKey copyKey;
    {
      auto source = Database::open(path, key);
      copyKey = source->exportTo(tempPath, key);
      source->close();
    }
    // The copy is checked with the key its export derived.
    putCopyInPlace(tempPath, path, copyKey.bytes(), QStringLiteral("compacted"));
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
  auto rows = db.query(sql::Hold::Damaged,
                       QStringLiteral("SELECT sql FROM vt_source.sqlite_master WHERE type = ? AND sql IS NOT NULL "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                       {type});
  // A virtual table is never the program's: made, it would run the code of
  // the module the file names (and make the module's own tables beside it,
  // which the file holds already as plain tables).
  for (rows->moveFirst(); !rows->eof(); rows->moveNext())
    if (const QString sql = rows->value(0).toString(); !schematext::makesVirtualTable(sql))
      out << sql;
  return out;
}

struct Statement {
  sqlite3_stmt *st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

void prepareOn(Database &db, const QString &text, Statement &out) {
  const QByteArray utf8 = text.toUtf8();
  const int rc = sqlite3_prepare_v2(Engine::handle(db), utf8.constData(), int(utf8.size()), &out.st, nullptr);
  if (rc != SQLITE_OK) throw Error(errorNumberFor(rc, QString::fromUtf8(sqlite3_errmsg(Engine::handle(db)))),
                                   QString::fromUtf8(sqlite3_errmsg(Engine::handle(db))));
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

// What a salvage holds of rows read before it writes them: a few MB, so
// that a table of any size is copied in pieces.
constexpr qint64 kHeldBytes = 4 * 1024 * 1024;

// Copies a table whose pages cannot all be read, row by row in rowid
// order. Where a read fails, the next readable rowid is found by halving
// the gap (a seek fails only while it lands on a damaged page), so only
// the rows on damaged pages are left behind. The damaged file is read
// outside any transaction: after a failed read the engine trusts nothing
// it has cached from that file until its read transaction has ended. The
// rows read are written each time a few MB of them are held.
// A table made again with the program's definition (remake) takes its
// columns as the plan maps them.
void salvageRows(Database &target, const QString &table, const TableRemake *remake = nullptr) {
  QStringList columns, from;
  if (remake) {
    columns = remake->into;
    from = remake->from;
  } else {
    auto info =
        target.query(sql::Hold::Schema, QStringLiteral("PRAGMA vt_source.table_info(%1)").arg(quotedName(table)));
    for (info->moveFirst(); !info->eof(); info->moveNext()) columns << quotedName(info->value(QStringLiteral("name")).toString());
    from = columns;
  }
  const int width = int(columns.size()) + 1;
  std::vector<sqlite3_value *> values;
  const auto release = [&values] {
    for (sqlite3_value *x : values) sqlite3_value_free(x);
    values.clear();
  };
  struct Release {
    const std::function<void()> run;
    ~Release() { run(); }
  } releaseAtEnd{release};
  Statement select, insert;
  prepareOn(target, QStringLiteral("SELECT _rowid_, %1 FROM vt_source.%2 WHERE _rowid_ > ? ORDER BY _rowid_")
                        .arg(from.join(QStringLiteral(", ")), quotedName(table)),
            select);
  QStringList marks(width, QStringLiteral("?"));
  prepareOn(target, QStringLiteral("INSERT INTO main.%1 (_rowid_, %2) VALUES (%3)")
                        .arg(quotedName(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            insert);
  const auto write = [&] {
    target.exec(QStringLiteral("BEGIN"));
    for (size_t row = 0; row + width <= values.size(); row += width) {
      for (int i = 0; i < width; ++i) sqlite3_bind_value(insert.st, i + 1, values[row + i]);
      const int rc = sqlite3_step(insert.st);
      sqlite3_reset(insert.st);
      if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(Engine::handle(target)));
        target.exec(QStringLiteral("ROLLBACK"));
        throw Error(errorNumberFor(rc, msg), msg);
      }
    }
    target.exec(QStringLiteral("COMMIT"));
    release();
  };
  qint64 after = std::numeric_limits<qint64>::min();
  for (;;) {
    sqlite3_reset(select.st);
    sqlite3_bind_int64(select.st, 1, after);
    int rc;
    qint64 held = 0;
    while ((rc = sqlite3_step(select.st)) == SQLITE_ROW) {
      for (int i = 0; i < width; ++i) {
        values.push_back(sqlite3_value_dup(sqlite3_column_value(select.st, i)));
        held += 32 + sqlite3_column_bytes(select.st, i);
      }
      after = sqlite3_column_int64(select.st, 0);
      if (held >= kHeldBytes) break;
    }
    // The read ends before anything is written.
    sqlite3_reset(select.st);
    write();
    if (rc == SQLITE_ROW) continue;
    if (rc == SQLITE_DONE) break;
    // Reading on from `after` fails; reading past the largest rowid never does.
    // Halved without a difference that can pass the type's range (bad
    // starts at its least value).
    qint64 bad = after, good = std::numeric_limits<qint64>::max();
    while (bad < good - 1) {
      const qint64 mid = std::midpoint(bad, good);
      if (readableAfter(select.st, mid)) good = mid;
      else bad = mid;
    }
    if (good == std::numeric_limits<qint64>::max()) break;
    after = good;
  }
}

// The storage classes a column of rows read from pages held, one bit each.
enum ValueClass : unsigned { kNull = 1, kNumber = 2, kText = 4, kBlob = 8 };

unsigned classOf(const QVariant &v) {
  if (v.isNull()) return kNull;
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double: return kNumber;
    case QMetaType::QString: return kText;
    default: return kBlob;
  }
}

// Writes rows read from the file's pages into one table of the new file,
// each by its rowid (a row of that rowid there already is kept).
class RowWriter {
 public:
  RowWriter(Database &target, const QString &table) : target_(target), table_(table) {
    auto info = target.query(sql::Hold::Schema, QStringLiteral("PRAGMA main.table_info(%1)").arg(quotedName(table)));
    int keys = 0;
    for (info->moveFirst(); !info->eof(); info->moveNext()) {
      Column c;
      c.name = quotedName(info->value(QStringLiteral("name")).toString());
      const QString type = info->value(QStringLiteral("type")).toString().toUpper();
      // The engine's own rule: a column whose type names text holds no
      // number; an integer key column is the rowid, stored as null.
      c.text = !type.contains(QLatin1String("INT")) &&
               (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
                type.contains(QLatin1String("TEXT")));
      c.notNull = info->value(QStringLiteral("notnull")).toInt() != 0;
      if (info->value(QStringLiteral("pk")).toInt() != 0) {
        ++keys;
        if (type == QLatin1String("INTEGER")) rowidColumn_ = int(columns_.size());
      }
      columns_ << c;
    }
    if (keys != 1) rowidColumn_ = -1;
  }

  int width() const { return int(columns_.size()); }
  const QString &table() const { return table_; }

  // Whether rows whose values had these classes, position by position
  // (as many as the longest row), can be rows of the table.
  bool fits(const std::vector<unsigned> &classes) const {
    if (classes.empty() || qsizetype(classes.size()) > columns_.size()) return false;
    for (size_t i = 0; i < classes.size(); ++i) {
      const Column &c = columns_[qsizetype(i)];
      if (int(i) == rowidColumn_) {
        if (classes[i] != kNull) return false;
        continue;
      }
      if (c.text && (classes[i] & kNumber)) return false;
      if (c.notNull && (classes[i] & kNull)) return false;
    }
    return true;
  }

  // Writes the rows; those with more values than the table has columns
  // are left out and counted in `left`.
  void write(const QList<PageRow> &rows, qint64 *left = nullptr) {
    for (const PageRow &row : rows) {
      if (row.values.size() > columns_.size()) {
        if (left) ++*left;
        continue;
      }
      // Columns added to a table after a row was written are missing
      // from it: they take their defaults.
      QStringList names{QStringLiteral("_rowid_")}, marks{QStringLiteral("?")};
      Params values{row.rowid};
      for (int i = 0; i < row.values.size(); ++i) {
        if (i == rowidColumn_) continue;
        names << columns_[i].name;
        marks << QStringLiteral("?");
        values << row.values[i];
      }
      target_.exec(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                       .arg(quotedName(table_), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
    }
  }

 private:
  struct Column {
    QString name;
    bool text = false;
    bool notNull = false;
  };
  Database &target_;
  QString table_;
  QList<Column> columns_;
  int rowidColumn_ = -1;
};

// Runs `work` inside one transaction of the new file.
template <typename Work>
void inTransaction(Database &target, Work &&work) {
  target.exec(QStringLiteral("BEGIN"));
  try {
    work();
    target.exec(QStringLiteral("COMMIT"));
  } catch (...) {
    if (!sqlite3_get_autocommit(Engine::handle(target))) target.exec(QStringLiteral("ROLLBACK"));
    throw;
  }
}

// A tree of table pages that no whole page of a known tree leads to (the
// pages that led to it are lost): its leaves, the classes of its rows'
// values and the first and last of their rowids.
struct LostTree {
  quint32 root = 0;
  QList<quint32> leaves;
  qint64 rows = 0;
  std::vector<unsigned> classes;
  qint64 first = std::numeric_limits<qint64>::max();
  qint64 last = std::numeric_limits<qint64>::min();
  qint64 rowsLost = 0;  // rows of its leaves whose overflow pages are lost
  int placed = -1;  // the table it went to
};

// The trees of the table pages not seen nor to be skipped, less the pages
// another such page leads to. Each is walked and marked seen.
QList<LostTree> lostTrees(const PageFile &file, std::vector<bool> &seen, const std::vector<bool> &skip) {
  const quint32 count = file.count();
  std::vector<bool> led(size_t(count) + 1);
  QList<quint32> tablePages;
  for (quint32 n = 1; n <= count; ++n) {
    if (seen[n] || skip[n]) continue;
    const QByteArray page = file.page(n);
    const PageFile::Kind kind = PageFile::kindOf(page, n);
    if (kind == PageFile::Kind::TableInterior)
      for (const quint32 child : PageFile::children(page, n))
        if (child <= count) led[child] = true;
    if (kind == PageFile::Kind::TableLeaf || kind == PageFile::Kind::TableInterior) tablePages << n;
  }
  QList<LostTree> trees;
  for (const quint32 n : tablePages) {
    if (led[n] || seen[n]) continue;
    LostTree t;
    t.root = n;
    const qint64 lostBefore = file.rowsLost();
    file.walk(n, seen, [&](quint32 number, const QByteArray &page) {
      t.leaves << number;
      QList<PageRow> rows;
      file.leafRows(page, number, rows);
      for (const PageRow &row : rows) {
        ++t.rows;
        t.first = std::min(t.first, row.rowid);
        t.last = std::max(t.last, row.rowid);
        if (size_t(row.values.size()) > t.classes.size()) t.classes.resize(size_t(row.values.size()), 0);
        for (qsizetype i = 0; i < row.values.size(); ++i) t.classes[size_t(i)] |= classOf(row.values[i]);
      }
    });
    t.rowsLost = file.rowsLost() - lostBefore;
    trees << t;
  }
  return trees;
}

// A table that lost pages: where its rows may go, and the rowids the pages
// it lost held, as the pages above them bound them.
struct Owner {
  std::shared_ptr<RowWriter> writer;
  QList<std::pair<qint64, qint64>> holes;
  // What was found of it, shared by the copies of the owner: the holes a
  // tree was placed in, and the rows of its leaves whose overflow pages
  // were lost.
  struct Found {
    std::vector<bool> filled;
    qint64 rowsLost = 0;
  };
  std::shared_ptr<Found> found = std::make_shared<Found>();

  // Every page it lost led to rows found again on whole pages: an inner
  // page of its tree whose range took a tree of whole leaves. Rows are
  // missing from a table where a hole took no tree (a leaf lost); a leaf
  // lost beneath a lost inner page cannot be told, so the user is told
  // only that the whole pages were put back.
  bool foundWhole() const {
    if (holes.isEmpty() || found->rowsLost != 0 || found->filled.size() != size_t(holes.size())) return false;
    return std::all_of(found->filled.begin(), found->filled.end(), [](bool f) { return f; });
  }
};

// Walks a table's tree from its root, writing the rows of its whole leaves
// into the table and noting the rowids of the pages it lost.
void walkInto(const PageFile &file, quint32 root, std::vector<bool> &seen, Owner &owner) {
  const qint64 lostBefore = file.rowsLost();
  file.walk(
      root, seen,
      [&](quint32 number, const QByteArray &page) {
        QList<PageRow> rows;
        file.leafRows(page, number, rows);
        owner.writer->write(rows);
      },
      [&](qint64 first, qint64 last) { owner.holes << std::pair{first, last}; });
  owner.found->rowsLost = file.rowsLost() - lostBefore;
}

// Writes a tree's rows into a table; the rows left out are counted in left.
void writeTree(const PageFile &file, const LostTree &t, RowWriter &writer, qint64 *left) {
  for (const quint32 leaf : t.leaves) {
    QList<PageRow> rows;
    file.leafRows(file.page(leaf), leaf, rows);
    writer.write(rows, left);
  }
}

// Whether the tree's rows can be the table's: their values fit its
// columns, their rowids lie where it lost pages, and it holds none of them
// yet (the leaves of one table never share a rowid).
int holeOf(const Owner &o, const LostTree &t) {
  for (qsizetype h = 0; h < o.holes.size(); ++h)
    if (o.holes[h].first <= t.first && t.last <= o.holes[h].second) return int(h);
  return -1;
}

bool canOwn(Database &target, const Owner &o, const LostTree &t) {
  if (!o.writer->fits(t.classes) || holeOf(o, t) < 0) return false;
  return !target.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1 WHERE _rowid_ BETWEEN ? AND ?)")
                            .arg(quotedName(o.writer->table())),
                        {t.first, t.last})
              .toBool();
}

// Each tree goes to the one table that lost pages and can own its rows;
// placing one may leave another a single owner, so the trees are tried
// again while any is placed. What no single table can own is listed.
// Where several can, those `near` names (the likelier owners) are asked
// alone.
void placeTrees(Database &target, const PageFile &file, QList<LostTree> &trees, const QList<Owner> &owners,
                RepairNotes &notes, const std::function<bool(const LostTree &, int owner)> &near = {}) {
  QList<qint64> left(trees.size(), 0);
  for (bool progress = true; progress;) {
    progress = false;
    for (qsizetype i = 0; i < trees.size(); ++i) {
      LostTree &t = trees[i];
      if (t.placed >= 0 || t.rows == 0) continue;
      QList<int> able;
      for (qsizetype o = 0; o < owners.size(); ++o)
        if (canOwn(target, owners[o], t)) able << int(o);
      if (able.size() > 1 && near) {
        QList<int> close;
        for (const int o : able)
          if (near(t, o)) close << o;
        if (!close.isEmpty()) able = close;
      }
      if (able.size() != 1) continue;
      t.placed = able.first();
      const Owner &owner = owners[t.placed];
      writeTree(file, t, *owner.writer, &left[i]);
      owner.found->filled.resize(size_t(owner.holes.size()));
      owner.found->filled[size_t(holeOf(owner, t))] = true;
      owner.found->rowsLost += t.rowsLost;
      progress = true;
    }
  }
  for (qsizetype i = 0; i < trees.size(); ++i) {
    const LostTree &t = trees[i];
    if (t.rows == 0) continue;
    const qint64 rows = t.placed >= 0 ? left[i] : t.rows;
    if (!rows) continue;
    notes.unplaced << QStringLiteral("%1 rows on %2 pages from page %3 on").arg(rows).arg(t.leaves.size()).arg(t.root);
    if (t.placed >= 0) continue;
    for (const Owner &o : owners)
      if (o.writer->fits(t.classes) && !notes.unplacedMayBelongTo.contains(o.writer->table()))
        notes.unplacedMayBelongTo << o.writer->table();
  }
}

// Rows of whole pages that the engine could not reach (the pages that led
// to them are lost) are read from the file itself and added to the tables
// that lost rows, unless a row of that rowid is there: each tree of pages
// no whole page leads to goes to the one table that lost pages where its
// rows lie and whose columns they fit (see placeTrees); what none can take
// is listed. The file is detached while it is read and attached again
// after; it is read a page at a time and each page's rows are written
// before the next is read.
// A tree of pages the file's schema names.
struct Tree {
  QString table;  // empty for an index
  quint32 root = 0;
};

void salvageTrees(Database &target, const QString &path, const QByteArray &key, const QList<Tree> &trees,
                  const QStringList &damaged, RepairNotes &notes);

void salvagePages(Database &target, const QString &path, const QByteArray &key, const QStringList &damaged,
                  RepairNotes &notes) {
  QList<Tree> trees{{QStringLiteral("sqlite_master"), 1}};
  {
    auto rows =
        target.query(sql::Hold::Damaged,
                     QStringLiteral("SELECT type, name, rootpage FROM vt_source.sqlite_master WHERE rootpage > 0"));
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
      trees << Tree{rows->value(0).toString() == QLatin1String("table") ? rows->value(1).toString() : QString(),
                    quint32(rows->value(2).toLongLong())};
  }
  target.exec(QStringLiteral("DETACH DATABASE vt_source"));
  std::exception_ptr failure;
  try {
    salvageTrees(target, path, key, trees, damaged, notes);
  } catch (...) {
    failure = std::current_exception();
  }
  target.attachKeyed(QStringLiteral("vt_source"), path, key);
  if (failure) std::rethrow_exception(failure);
}

void salvageTrees(Database &target, const QString &path, const QByteArray &key, const QList<Tree> &trees,
                  const QStringList &damaged, RepairNotes &notes) {
  const PageFile file(path, key);
  if (!file.read()) return;
  std::vector<bool> seen(size_t(file.count()) + 1), skip(size_t(file.count()) + 1);
  file.markFreePages(skip);
  inTransaction(target, [&] {
    QHash<QString, Owner> owners;
    for (const QString &table : damaged) owners[table].writer = std::make_shared<RowWriter>(target, table);
    for (const Tree &t : trees) {
      const auto it = t.table.isEmpty() ? owners.end() : owners.find(t.table);
      if (it == owners.end()) {
        file.walk(t.root, seen);
        continue;
      }
      Owner &owner = *it;
      walkInto(file, t.root, seen, owner);
    }
    QList<Owner> losing;
    for (const QString &table : damaged)
      if (!owners.value(table).holes.isEmpty()) losing << owners.value(table);
    QList<LostTree> lost = lostTrees(file, seen, skip);
    placeTrees(target, file, lost, losing, notes);
    for (const Owner &o : losing)
      if (o.foundWhole()) notes.foundAgain << o.writer->table();
  });
}

// A row of the file's own schema, as its pages hold it.
struct FileSchemaRow {
  QString type, name, table, sql;
  quint32 root = 0;
};

bool schemaRow(const PageRow &row, FileSchemaRow &out) {
  const QVariantList &v = row.values;
  if (v.size() != 5 || v[0].typeId() != QMetaType::QString || v[1].typeId() != QMetaType::QString ||
      v[2].typeId() != QMetaType::QString || !(v[3].isNull() || v[3].typeId() == QMetaType::LongLong) ||
      !(v[4].isNull() || v[4].typeId() == QMetaType::QString))
    return false;
  out.type = v[0].toString();
  if (out.type != QLatin1String("table") && out.type != QLatin1String("index") && out.type != QLatin1String("view") &&
      out.type != QLatin1String("trigger"))
    return false;
  out.name = v[1].toString();
  out.table = v[2].toString();
  out.root = quint32(v[3].toLongLong());
  out.sql = v[4].toString();
  return true;
}

bool internalName(const QString &name) { return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive); }


// Rebuilds a file whose own schema cannot be read, from its whole pages
// alone (see repairDatabaseFile). The rows of a page are written before the
// next page is read; what is held besides is a mark per page and, for the
// trees no definition names, the numbers of their pages.
void rebuildFromPages(Database &target, const QString &path, const QByteArray &key,
                      const QList<SchemaObject> &program, const QByteArray &knownSalt, RepairNotes &notes) {
  const PageFile file(path, key, knownSalt);
  if (!file.read()) throw FileError(QStringLiteral("The first page of %1 cannot be read.").arg(path));
  const quint32 count = file.count();
  std::vector<bool> seen(size_t(count) + 1);
  {
    std::vector<bool> free(size_t(count) + 1);
    file.markFreePages(free);
    for (quint32 n = 2; n <= count; ++n)
      if (free[n]) seen[n] = true;
  }

  // What is left of the file's schema: the pages reached from its first
  // page, and the pages of schema rows no whole page leads to any more.
  QMap<qint64, FileSchemaRow> schema;
  const auto takeSchemaRows = [&](quint32 number, const QByteArray &page, bool all) {
    QList<PageRow> rows;
    if (!file.leafRows(page, number, rows)) return false;
    QMap<qint64, FileSchemaRow> found;
    for (const PageRow &row : rows) {
      FileSchemaRow r;
      if (schemaRow(row, r)) found.insert(row.rowid, r);
      else if (all) return false;
    }
    if (all && found.isEmpty()) return false;
    schema.insert(found);
    return true;
  };
  file.walk(1, seen, [&](quint32 number, const QByteArray &page) { takeSchemaRows(number, page, false); });
  for (quint32 n = 2; n <= count; ++n) {
    if (seen[n]) continue;
    const QByteArray page = file.page(n);
    if (PageFile::kindOf(page, n) == PageFile::Kind::TableLeaf && takeSchemaRows(n, page, true)) seen[n] = true;
  }

  // The tables: those the file still defines, then the program's that it
  // lost, in the program's order.
  QHash<QString, int> programOrder;  // lower-case table name
  for (const SchemaObject &o : program)
    if (o.type == QLatin1String("table") && !programOrder.contains(o.name.toLower()))
      programOrder.insert(o.name.toLower(), int(programOrder.size()));
  QHash<QString, quint32> fileTables;  // lower-case name, its first page
  QList<std::pair<QString, quint32>> fileTrees;  // the tables' names, in the file's order
  QStringList failed;
  for (const FileSchemaRow &r : schema) {
    if (r.type != QLatin1String("table") || fileTables.contains(r.name.toLower())) continue;
    if (!internalName(r.name)) {
      try {
        target.exec(r.sql);
      } catch (const Error &) {
        failed << r.name;
        continue;
      }
    }
    fileTables.insert(r.name.toLower(), r.root);
    fileTrees << std::pair{r.name, r.root};
  }
  QStringList lost;  // in the program's order
  for (const SchemaObject &o : program) {
    if (o.type != QLatin1String("table") || fileTables.contains(o.name.toLower()) || lost.contains(o.name)) continue;
    target.exec(o.sql);
    lost << o.name;
  }
  for (const QString &name : failed)
    if (!lost.contains(name, Qt::CaseInsensitive)) notes.unplaced << QStringLiteral("the rows of %1, whose definition does not read").arg(name);

  inTransaction(target, [&] {
    // The rows of the tables the file still defines; those that lost pages
    // may own the trees no definition names.
    QList<std::pair<QString, qint64>> counters;
    QList<Owner> losing;
    for (const auto &[name, root] : fileTrees) {
      if (name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0) {
        file.walk(root, seen, [&](quint32 number, const QByteArray &page) {
          QList<PageRow> rows;
          file.leafRows(page, number, rows);
          for (const PageRow &row : rows)
            if (row.values.size() == 2) counters << std::pair{row.values[0].toString(), row.values[1].toLongLong()};
        });
        continue;
      }
      if (internalName(name)) {
        file.walk(root, seen);
        continue;
      }
      Owner owner{std::make_shared<RowWriter>(target, name), {}};
      walkInto(file, root, seen, owner);
      if (!owner.holes.isEmpty()) losing << owner;
    }
    for (const FileSchemaRow &r : schema)
      if (r.type == QLatin1String("index") && r.root) file.walk(r.root, seen);

    // The trees no definition names: the table pages left, less those
    // another page left leads to.
    QList<LostTree> trees = lostTrees(file, seen, std::vector<bool>(size_t(count) + 1));

    // A tree of counters (a table's name and its last key) whose
    // definition was lost is the engine's own table of them.
    const bool counting =
        target.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = 'sqlite_sequence'")).toInt() > 0;
    for (LostTree &t : trees) {
      if (!counting || t.rows == 0 || t.classes != std::vector<unsigned>{kText, kNumber}) continue;
      QList<std::pair<QString, qint64>> found;
      bool names = true;
      for (const quint32 leaf : t.leaves) {
        QList<PageRow> rows;
        file.leafRows(file.page(leaf), leaf, rows);
        for (const PageRow &row : rows) {
          names = names && row.values.size() == 2 &&
                  target.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                                {row.values[0]}).toInt() > 0;
          found << std::pair{row.values[0].toString(), row.values[1].toLongLong()};
        }
      }
      if (!names) continue;
      counters << found;
      t.placed = -2;
    }
    trees.removeIf([](const LostTree &t) { return t.placed == -2; });

    // Each tree to the lost table its rows fit. The file made its tables'
    // first pages in the order the program defines them, so a tree lying
    // between the first pages of two tables the file still defines is one
    // of the lost tables the program defines between those two: where as
    // many trees lie there as lost tables, they go in order. The others go
    // each to the one table that lost pages and can own its rows (see
    // placeTrees), the lost tables between the same two and the tables the
    // file defines that lost pages first.
    QList<Owner> owners;
    for (const QString &name : lost)
      owners << Owner{std::make_shared<RowWriter>(target, name),
                      {{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}}};
    const qsizetype lostOwners = owners.size();
    owners << losing;
    const auto fits = [&](const LostTree &t, int lostIndex) {
      return t.rows == 0 || owners[lostIndex].writer->fits(t.classes);
    };
    QList<std::pair<quint32, int>> anchors;  // first page, place in the program's order
    for (const auto &[name, root] : fileTrees)
      if (programOrder.contains(name.toLower())) anchors << std::pair{root, programOrder.value(name.toLower())};
    std::sort(anchors.begin(), anchors.end());
    const auto between = [&](quint32 root) {
      int below = -1, above = std::numeric_limits<int>::max();
      for (const auto &[page, order] : anchors) {
        if (page < root) below = order;
        else if (page > root) {
          above = order;
          break;
        }
      }
      return std::pair{below, above};
    };
    const auto inside = [&](int lostIndex, std::pair<int, int> around) {
      const int order = programOrder.value(lost[lostIndex].toLower());
      return order > around.first && order < around.second;
    };
    QMap<std::pair<int, int>, QList<int>> groups;  // trees by the tables around them
    for (int i = 0; i < trees.size(); ++i) groups[between(trees[i].root)] << i;
    QList<LostTree> others;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
      QList<int> there;
      for (int l = 0; l < lost.size(); ++l)
        if (inside(l, g.key())) there << l;
      const QList<int> &members = g.value();
      bool inOrder = losing.isEmpty() && members.size() == there.size();
      for (int k = 0; inOrder && k < members.size(); ++k) inOrder = fits(trees[members[k]], there[k]);
      for (int k = 0; k < members.size(); ++k) {
        LostTree &t = trees[members[k]];
        if (!inOrder) {
          others << t;
          continue;
        }
        qint64 left = 0;
        writeTree(file, t, *owners[there[k]].writer, &left);
        if (left)
          notes.unplaced << QStringLiteral("%1 rows on %2 pages from page %3 on").arg(left).arg(t.leaves.size()).arg(t.root);
      }
    }
    placeTrees(target, file, others, owners, notes, [&](const LostTree &t, int owner) {
      return owner >= lostOwners || inside(owner, between(t.root));
    });
    for (const Owner &o : losing) (o.foundWhole() ? notes.foundAgain : notes.damagedTables) << o.writer->table();

    // The counters of the tables with growing keys: none below what the file held.
    if (counting)
      for (const auto &[name, seq] : counters) {
        target.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {seq, name});
        if (target.scalar(QStringLiteral("SELECT changes()")).toInt() == 0 &&
            target.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {name})
                    .toInt() > 0)
          target.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq});
      }

    // Indexes, views and triggers: the file's own where they are left, the
    // program's for the rest.
    QSet<QString> made;
    // A definition of the program's that does not fit what the file holds
    // (a column the file never had) is left out: it holds no rows.
    const auto make = [&](const QString &type, const QString &name, const QString &sql, bool own) {
      if (sql.isEmpty() || made.contains(name.toLower())) return;
      made.insert(name.toLower());
      target.exec(QStringLiteral("SAVEPOINT vt_definition"));
      try {
        target.exec(sql);
        target.exec(QStringLiteral("RELEASE vt_definition"));
      } catch (const Error &) {
        target.exec(QStringLiteral("ROLLBACK TO vt_definition"));
        target.exec(QStringLiteral("RELEASE vt_definition"));
        if (own) notes.unplaced << QStringLiteral("the %1 %2, which could not be made again").arg(type, name);
      }
    };
    for (const QString &type : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")}) {
      for (const FileSchemaRow &r : schema)
        if (r.type == type && !internalName(r.name)) make(type, r.name, r.sql, true);
      for (const SchemaObject &o : program)
        if (o.type == type) make(type, o.name, o.sql, false);
    }
  });
  target.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(file.userVersion()));
  notes.schemaRebuilt << lost;
}

// Whether every definition of the attached file's schema can be made: one
// whose end was on a lost page (the engine reads a zeroed page as zeros)
// leaves a statement cut short, which the engine passes over while its
// schema may be read as it stands.
bool definitionsRead(Database &target) {
  target.exec(QStringLiteral("SAVEPOINT vt_trial"));
  bool read = true;
  try {
    for (const QString &type : {QStringLiteral("table"), QStringLiteral("index"), QStringLiteral("view"),
                                QStringLiteral("trigger")})
      for (const QString &definition : definitions(target, type)) target.exec(definition);
  } catch (const Error &) {
    read = false;
  }
  target.exec(QStringLiteral("ROLLBACK TO vt_trial"));
  target.exec(QStringLiteral("RELEASE vt_trial"));
  return read;
}

bool isOk(const QString &check) { return check.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0; }

// The cache an open gives a file (see Database::openWith), in KiB.
constexpr int kCheckCacheKib = 65536;

// An attached file's page cache held at another size while the scope
// lives, and set back (its pages beyond the old size let go) when it ends.
class AttachedCacheRoom {
 public:
  AttachedCacheRoom(Database &db, const QString &schema, int kib) : db_(db), schema_(quotedName(schema)) {
    sqlite3_stmt *st = nullptr;
    const QByteArray ask = QStringLiteral("PRAGMA %1.cache_size").arg(schema_).toUtf8();
    if (sqlite3_prepare_v2(Engine::handle(db_), ask.constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      before_ = sqlite3_column_int64(st, 0);
      set_ = true;
    }
    sqlite3_finalize(st);
    if (set_) size(-qint64(kib));
  }
  ~AttachedCacheRoom() {
    if (set_) size(before_);
  }
  AttachedCacheRoom(const AttachedCacheRoom &) = delete;
  AttachedCacheRoom &operator=(const AttachedCacheRoom &) = delete;

 private:
  void size(qint64 pages) {
    sqlite3_exec(Engine::handle(db_), QStringLiteral("PRAGMA %1.cache_size = %2").arg(schema_).arg(pages).toUtf8().constData(),
                 nullptr, nullptr, nullptr);
  }
  Database &db_;
  QString schema_;
  qint64 before_ = 0;
  bool set_ = false;
};

}  // namespace

bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key,
                        QStringList *damagedTables, const QString &keepPath) {
  RepairNotes notes;
  const bool repaired = repairDatabaseFile(path, tempPath, key, &notes, keepPath, {});
  if (damagedTables) *damagedTables << notes.damagedTables;
  return repaired;
}

bool repairDatabaseFile(const QString &path, const QString &tempPath, const QByteArray &key, RepairNotes *notesOut,
                        const QString &keepPath, const QList<SchemaObject> &programSchema,
                        const QByteArray &knownSalt, const SchemaAllowances &allowed,
                        const QList<KeyReference> &references,
                        const std::function<void(const QString &)> &step) {
  const auto at = [&](const QString &name) {
    if (step) step(name);
  };
  RepairNotes notes;
  if (!QFileInfo(path).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(path));
  removeDatabaseFile(tempPath);
  // The damaged file as it stands (with its journal) is copied before
  // anything is read into the rebuild.
  if (!keepPath.isEmpty()) {
    at(QStringLiteral("Keeping a copy of the damaged file"));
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
    // The rebuilt file is checked with the key its making derived.
    FileKey rebuiltKey;
    {
      auto target = Database::create(tempPath, key);
      rebuiltKey = target->fileKey();
      // The new file is the repair's own until it is put in place: its
      // schema may be made writable while the scope lives.
      std::optional<Database::Upkeep> upkeep(std::in_place, *target);
      // A file cut short announces more pages than it holds, which the
      // engine refuses to open unless the schema may be read as it stands:
      // then the pages that are there are read and the rest are missing.
      // Nothing of the damaged file's schema is written.
      target->exec(QStringLiteral("PRAGMA writable_schema = ON"));
      // Sorting for the indexes goes to a file of its own, not to memory.
      target->exec(QStringLiteral("PRAGMA temp_store = FILE"));
      // The damaged file is attached read-only in effect: nothing is
      // written to it. A file whose list of tables cannot be read is
      // rebuilt from its pages alone.
      std::exception_ptr unreadable;
      try {
        target->attachKeyed(QStringLiteral("vt_source"), path, key);
        try {
          target->query(sql::Hold::Damaged,
                        QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM vt_source.sqlite_master"));
          if (!definitionsRead(*target))
            throw FileError(QStringLiteral("The file's list of its tables is damaged."));
        } catch (const std::exception &) {
          unreadable = std::current_exception();
          target->exec(QStringLiteral("DETACH DATABASE vt_source"));
        }
      } catch (const Error &) {
        unreadable = std::current_exception();
      }
      if (unreadable) {
        at(QStringLiteral("Reading the file's pages"));
        if (!PageFile(path, key, knownSalt).read()) std::rethrow_exception(unreadable);
        rebuildFromPages(*target, path, key, programSchema, knownSalt, notes);
        // Held to the open check's measure as the other road is.
        at(QStringLiteral("Checking the rebuilt file"));
        if (!programSchema.isEmpty())
          for (const SchemaFault &f : schemaFaults(*target, programSchema, allowed)) notes.stillDamaged << f.text();
        upkeep.reset();
        target->close();
        target.reset();
        at(QStringLiteral("Putting the rebuilt file in place"));
        putCopyInPlace(tempPath, path, rebuiltKey.bytes(), QStringLiteral("rebuilt"));
        if (notesOut) *notesOut = notes;
        return true;
      }
      QString check;
      at(QStringLiteral("Checking the damaged file"));
      {
        // The check reads every index against its table. An attached file
        // gets the engine's default cache of 2 MB, not the connection's,
        // and in it each page of a large file would be read and deciphered
        // again and again (three times the work of the check itself): it
        // is given the room an open gives, for the check alone, so that
        // the copy of the rows after it holds no more than before.
        const AttachedCacheRoom room(*target, QStringLiteral("vt_source"), kCheckCacheKib);
        try {
          check = target->scalar(QStringLiteral("PRAGMA vt_source.integrity_check(1)")).toString();
        } catch (const Error &e) {
          // A file cut short fails the check itself.
          check = e.text();
        }
      }
      // The schema is held to the program's whether or not the pages are
      // whole: one repair mends both. A plan that cannot keep the keys is
      // refused before anything is written, and the file is as it was.
      at(QStringLiteral("Checking the tables' keys"));
      const RepairPlan plan = planRepair(*target, programSchema, allowed, references, QStringLiteral("vt_source"));
      if (!plan.refusals.isEmpty())
        throw FileError(QStringLiteral("These key columns or tables are missing, and the values that hold the rows "
                                       "together cannot be found in the file: %1. Rebuilt without them, rows would "
                                       "no longer find the rows they belong to.")
                            .arg(plan.refusals.join(QStringLiteral("; "))));
      // Whole pages, and the program's schema: the file needs nothing.
      if (isOk(check) && plan.faults.isEmpty()) {
        target->exec(QStringLiteral("DETACH DATABASE vt_source"));
        target->close();
        removeDatabaseFile(tempPath);
        dropKept();
        return false;
      }
      notes = plan.notes;
      {
        auto own =
            target->query(sql::Hold::Damaged,
                          QStringLiteral("SELECT name, sql FROM vt_source.sqlite_master WHERE type = 'table' AND "
                                         "sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        QStringList made;
        for (own->moveFirst(); !own->eof(); own->moveNext()) {
          const QString upper = schematext::nameKey(own->value(0).toString());
          // A table under a work table's name not of its definition is
          // left out with its rows.
          if (plan.leftOut.contains(upper)) continue;
          made << (plan.remade.contains(upper) ? plan.remade.value(upper).create : own->value(1).toString());
        }
        for (const QString &table : made) target->exec(table);
        for (const QString &table : plan.madeEmpty) target->exec(table);
      }
      auto names = target->query(sql::Hold::Damaged,
                                 QStringLiteral("SELECT name FROM vt_source.sqlite_master WHERE type = 'table' AND "
                                                "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
      QStringList tables;
      for (names->moveFirst(); !names->eof(); names->moveNext())
        if (!plan.leftOut.contains(schematext::nameKey(names->value(0).toString()))) tables << names->value(0).toString();
      // Rows first, into tables without indexes, so that only the tables'
      // own pages are read; the indexes are built afterwards. A table
      // whose pages cannot all be read is copied again row by row.
      QStringList damaged;
      for (const QString &table : tables) {
        at(QStringLiteral("Copying the rows of %1").arg(table));
        const auto remade = plan.remade.constFind(schematext::nameKey(table));
        const TableRemake *remake = remade == plan.remade.cend() ? nullptr : &*remade;
        const QString insert =
            remake ? QStringLiteral("INSERT INTO main.%1 (_rowid_, %2) SELECT _rowid_, %3 FROM vt_source.%1")
                         .arg(quotedName(table), remake->into.join(QStringLiteral(", ")), remake->from.join(QStringLiteral(", ")))
                   : QStringLiteral("INSERT INTO main.%1 SELECT * FROM vt_source.%1").arg(quotedName(table));
        target->exec(QStringLiteral("BEGIN"));
        try {
          target->exec(insert);
          target->exec(QStringLiteral("COMMIT"));
        } catch (const Error &) {
          if (!sqlite3_get_autocommit(Engine::handle(*target))) target->exec(QStringLiteral("ROLLBACK"));
          salvageRows(*target, table, remake);
          damaged << table;
        }
      }
      // The rows the file kept under another name, read back into the
      // program's table made again.
      for (const TableReadBack &back : plan.readBack) {
        const QString columns = back.columns.join(QStringLiteral(", "));
        target->exec(QStringLiteral("INSERT INTO main.%1 (%2%3) SELECT %2%3 FROM vt_source.%4")
                         .arg(quotedName(back.table), back.sourceIsTable ? QStringLiteral("_rowid_, ") : QString(), columns,
                              quotedName(back.source)));
      }
      // The program's own lists made again empty take its own rows.
      for (auto list = allowed.listRows.cbegin(); list != allowed.listRows.cend(); ++list) {
        const auto made = std::find_if(notes.tablesMadeEmpty.begin(), notes.tablesMadeEmpty.end(),
                                       [&](const QString &t) { return t.compare(list.key(), Qt::CaseInsensitive) == 0; });
        if (made == notes.tablesMadeEmpty.end()) continue;
        target->exec(QStringLiteral("BEGIN"));
        for (const QString &statement : list.value()) target->exec(statement);
        target->exec(QStringLiteral("COMMIT"));
        notes.listsRefilled << QStringLiteral("%1, with the program's %2 rows").arg(*made).arg(list.value().size());
        notes.tablesMadeEmpty.erase(made);
      }
      // The file's own pages hold its whole state only when no journal
      // beside it holds newer ones.
      if (!damaged.isEmpty() && QFileInfo(path + QStringLiteral("-wal")).size() == 0) {
        at(QStringLiteral("Reading the damaged tables' pages"));
        salvagePages(*target, path, key, damaged, notes);
      }
      for (const QString &table : damaged)
        if (!notes.foundAgain.contains(table)) notes.damagedTables << table;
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
      // The program's indexes from its own definitions; the file's other
      // indexes, views and triggers as they were, but those the program
      // never made under its tables' names; one that no longer fits the
      // table it is on is left out and named.
      at(QStringLiteral("Making the indexes"));
      for (const SchemaObject &o : programSchema) {
        if (o.type != QLatin1String("index") ||
            target->scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                                          "COLLATE NOCASE"),
                           {o.table})
                    .toInt() == 0)
          continue;
        target->exec(QStringLiteral("SAVEPOINT vt_definition"));
        try {
          target->exec(o.sql);
        } catch (const Error &) {
          target->exec(QStringLiteral("ROLLBACK TO vt_definition"));
          notes.leftOut << QStringLiteral("the index %1, which does not fit the table %2").arg(o.name, o.table);
        }
        target->exec(QStringLiteral("RELEASE vt_definition"));
      }
      for (const QString &type : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")}) {
        auto own =
            target->query(sql::Hold::Damaged,
                          QStringLiteral("SELECT name, sql FROM vt_source.sqlite_master WHERE type = ? AND sql IS NOT "
                                         "NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                          {type});
        QList<std::pair<QString, QString>> made;
        for (own->moveFirst(); !own->eof(); own->moveNext()) made.push_back({own->value(0).toString(), own->value(1).toString()});
        for (const auto &[name, definition] : made) {
          if (plan.leftOut.contains(schematext::nameKey(name)) || plan.programIndexes.contains(schematext::nameKey(name))) continue;
          target->exec(QStringLiteral("SAVEPOINT vt_definition"));
          try {
            target->exec(definition);
          } catch (const Error &) {
            target->exec(QStringLiteral("ROLLBACK TO vt_definition"));
            notes.leftOut << QStringLiteral("the %1 %2, which does not fit what the file holds").arg(type, name);
          }
          target->exec(QStringLiteral("RELEASE vt_definition"));
        }
      }
      const qint64 version = target->scalar(QStringLiteral("PRAGMA vt_source.user_version")).toLongLong();
      target->exec(QStringLiteral("COMMIT"));
      target->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(version));
      target->exec(QStringLiteral("DETACH DATABASE vt_source"));
      // The open check's measure of the rebuilt file: what it still finds
      // is said, never passed over.
      at(QStringLiteral("Checking the rebuilt file"));
      if (!programSchema.isEmpty())
        for (const SchemaFault &f : schemaFaults(*target, programSchema, allowed)) notes.stillDamaged << f.text();
      upkeep.reset();
      target->close();
    }
    at(QStringLiteral("Putting the rebuilt file in place"));
    putCopyInPlace(tempPath, path, rebuiltKey.bytes(), QStringLiteral("rebuilt"));
    if (notesOut) *notesOut = notes;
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

namespace {

// The copy at tempPath checked whole: refused with the cause, the disk's
// where it was the disk that failed.
void verifyCopyOf(const QString &source, const QString &tempPath, const QByteArray &key,
                  const std::function<void(Database &)> &whole) {
  QString why;
  bool disk = false, foreign = false;
  if (!verifyCopy(tempPath, key, &why, &disk, &foreign, whole)) {
    if (disk) throw FileError(QStringLiteral("The copy %1 cannot be written: %2.").arg(tempPath, why), true);
    if (foreign)
      throw FileError(QStringLiteral("The file %1 is not a database of this program, or it is locked with another "
                                     "password.")
                          .arg(source));
    throw FileError(QStringLiteral("The file %1 is not a whole database: %2").arg(source, why));
  }
  passed(FileStep::Verified);
}

}  // namespace

void exportVerifiedDatabase(Database &source, const QString &tempPath, const QByteArray &key,
                            const std::function<void(Database &)> &whole, const CheckRunner &runner) {
  removeDatabaseFile(tempPath);
  try {
    FileKey copyKey;
    try {
      copyKey = source.exportTo(tempPath, key);
    } catch (const Error &e) {
      if (e.number() != err::DiskFull && !e.diskWriteError() && !platform::volumeNearlyFull(tempPath)) throw;
      QString cause = e.number() == err::DiskFull ? QStringLiteral("the disk is full")
                                                   : platform::writeFailureCause(tempPath, e.systemError());
      if (cause.isEmpty() && platform::volumeNearlyFull(tempPath)) cause = QStringLiteral("the disk is full");
      if (cause.isEmpty()) cause = QStringLiteral("the disk reported an error writing to it");
      throw FileError(QStringLiteral("The copy %1 cannot be written: %2.").arg(tempPath, cause), true);
    }
    restrictToOwner(tempPath);
    passed(FileStep::Copied);
    const auto check = [&] { verifyCopyOf(source.path(), tempPath, copyKey.bytes(), whole); };
    runner ? runner(check) : check();
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    throw;
  }
}

void copyVerifiedDatabase(const QString &source, const QString &tempPath, const QByteArray &key,
                          const std::function<void(Database &)> &whole) {
  if (!QFileInfo(source).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(source));
  removeDatabaseFile(tempPath);
  try {
    if (QFile in(source); !in.open(QIODevice::ReadOnly))
      throw FileError(QStringLiteral("The file %1 cannot be read: %2.").arg(source, in.errorString()));
    // A journal beside the file (copied with it while it was open, or left
    // by a run that ended without closing it) holds its last changes:
    // copied beside the copy, it is read into the copy as that is checked.
    const QString journal = source + QStringLiteral("-wal");
    if (QFileInfo(journal).isFile() && !QFile::copy(journal, tempPath + QStringLiteral("-wal")))
      throw FileError(QStringLiteral("The journal %1 beside the file cannot be read.").arg(journal));
    if (!QFile::copy(source, tempPath)) {
      // The source reads: what refused the copy is the disk it goes to.
      QString cause = platform::writeFailureCause(tempPath, 0);
      if (cause.isEmpty() && platform::volumeNearlyFull(tempPath)) cause = QStringLiteral("the disk is full");
      if (cause.isEmpty()) cause = QStringLiteral("the disk reported an error writing to it");
      throw FileError(QStringLiteral("The copy %1 cannot be written: %2.").arg(tempPath, cause), true);
    }
    restrictToOwner(tempPath);
    passed(FileStep::Copied);
    verifyCopyOf(source, tempPath, key, whole);
  } catch (...) {
    try {
      removeDatabaseFile(tempPath);
    } catch (...) {
    }
    throw;
  }
}

void copyVerifiedDatabase(const QString &source, platform::OutputFile &out, const QByteArray &key,
                          const CheckRunner &runner) {
  if (!QFileInfo(source).isFile()) throw FileError(QStringLiteral("The file %1 does not exist.").arg(source));
  if (!journalIsGone(source)) throw FileError(QStringLiteral("The database %1 is still in use.").arg(source));
  QString why;
  // Asked before the copy: a file changed while it is copied stands
  // otherwise after.
  const bool proven = standsAsProven(source);
  if (!platform::CopyInto(out, source, &why)) throw FileError(why);
  passed(FileStep::Copied);
  // A file the check found whole as it stands (the database compacted
  // just before its backup) is copied whole where the copy holds its
  // bytes, and still stands as it did.
  if (proven && sameBytes(out.partPath(), source) && standsAsProven(source)) {
    passed(FileStep::Verified);
    return;
  }
  const QString part = out.partPath();
  const auto check = [&] {
    QString found;
    if (!verifyDatabaseFile(part, key, &found))
      throw FileError(QStringLiteral("The file %1 is not a whole database: %2").arg(source, found));
    passed(FileStep::Verified);
  };
  runner ? runner(check) : check();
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
