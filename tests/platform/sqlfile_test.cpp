#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>

#include "faultvfs.h"
#include "platform/drives.h"
#include "platform/outputfile.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfile.h"
#include "platform/sqlfilekey.h"
#include "platform/sqlpages.h"

#include <sqlite3.h>

namespace {

const QByteArray kKey = "test1234";

QByteArray hashOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class SqlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("w.db");
    temp = dir.filePath("w2.db");
    auto db = sql::Database::create(path, kKey);
    db->exec("CREATE TABLE t (id INTEGER, name TEXT(50))");
    for (int i = 0; i < 500; ++i) db->exec("INSERT INTO t VALUES (?, ?)", {i, QString(40, QChar('a' + i % 26))});
    db->exec("DELETE FROM t WHERE id >= 10");
    db->close();
  }
  void TearDown() override { sql::setFileStepHook({}); }
  int rows(const QString &file) {
    auto db = sql::Database::open(file, kKey);
    return db->scalar("SELECT count(*) FROM t").toInt();
  }

  QTemporaryDir dir;
  QString path, temp;
};

TEST_F(SqlFileTest, CompactionKeepsTheDataAndLeavesNoCopyBehind) {
  const qint64 before = QFile(path).size();
  QFile leftover(temp);
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.write("left over from an interrupted run");
  leftover.close();

  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  sql::compactDatabaseFile(path, temp, kKey);
  EXPECT_EQ(rows(path), 10);
  EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther))
      << "the compacted file keeps the rights of the old one";
  EXPECT_LT(QFile(path).size(), before);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_TRUE(sql::verifyDatabaseFile(path, kKey));
}

TEST_F(SqlFileTest, ACompactionInterruptedAtAnyStepLeavesTheWorkingFileAsItWas) {
  for (const auto step : {sql::FileStep::Exported, sql::FileStep::Verified}) {
    const QByteArray before = hashOf(path);
    sql::setFileStepHook([step](sql::FileStep s) {
      if (s == step) throw sql::FileError("power cut");
    });
    EXPECT_THROW(sql::compactDatabaseFile(path, temp, kKey), sql::FileError);
    EXPECT_EQ(hashOf(path), before);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_EQ(rows(path), 10);
  }
}

// A disk that fills during the compaction shows in many ways (here a copy
// whose journal was left behind, "in use"); the user is told the disk is
// full, and the file stays as it was.
TEST_F(SqlFileTest, ACompactionStoppedByAFullDiskSaysSo) {
  const QByteArray before = hashOf(path);
  platform::setFreeSpaceProbe([](const QString &) { return std::optional<qint64>(4096); });
  sql::setFileStepHook([this](sql::FileStep s) {
    if (s == sql::FileStep::Verified) throw sql::FileError(QStringLiteral("The database %1 is still in use.").arg(temp));
  });
  QString said;
  try {
    sql::compactDatabaseFile(path, temp, kKey);
  } catch (const sql::FileError &e) {
    said = e.text();
  }
  platform::setFreeSpaceProbe({});
  EXPECT_TRUE(said.startsWith(QLatin1String("The disk is full"))) << said.toStdString();
  EXPECT_EQ(hashOf(path), before);
  EXPECT_FALSE(QFile::exists(temp));
}

// Writes into the compacted copy that fail as on a full disk (the system's
// free space tells nothing): the cause is named, the file stays as it was.
TEST_F(SqlFileTest, ACompactionWhoseCopyCannotBeWrittenNamesTheFullDisk) {
  FailingWrites::installFileSystem();
  const QByteArray before = hashOf(path);
  QString said;
  {
    FailingWrites full(temp, SQLITE_FULL);
    try {
      sql::compactDatabaseFile(path, temp, kKey);
    } catch (const sql::FileError &e) {
      said = e.text();
    }
  }
  EXPECT_EQ(said, QStringLiteral("The disk is full: there is no room for the compacted copy of %1.").arg(path));
  EXPECT_EQ(hashOf(path), before);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_EQ(rows(path), 10);
}

// Other faults of the copy's disk are named by what the system said of them.
TEST_F(SqlFileTest, ACompactionStoppedByTheDiskNamesTheFaultKind) {
  FailingWrites::installFileSystem();
  const struct {
    const char *name;
    int systemError;
    QString said;
  } kinds[] = {
      {"a full quota", EDQUOT, QStringLiteral("The disk is full: there is no room for the compacted copy of %1.").arg(path)},
      {"a read-only file system", EROFS,
       QStringLiteral("The compacted copy of %1 could not be written: the disk is read-only.").arg(path)},
      {"a failing disk", EIO,
       QStringLiteral("The compacted copy of %1 could not be written: the disk reported an error writing to it.").arg(path)},
  };
  const QByteArray before = hashOf(path);
  for (const auto &k : kinds) {
    SCOPED_TRACE(k.name);
    QString said;
    {
      FailingWrites fault(temp, SQLITE_IOERR_WRITE, k.systemError);
      try {
        sql::compactDatabaseFile(path, temp, kKey);
      } catch (const sql::FileError &e) {
        said = e.text();
      } catch (const sql::Error &e) {
        said = e.text();
      }
    }
    EXPECT_EQ(said, k.said);
    EXPECT_EQ(hashOf(path), before);
    EXPECT_FALSE(QFile::exists(temp));
  }
}

TEST_F(SqlFileTest, AFileInUseIsNeverReplaced) {
  auto holder = sql::Database::open(path, kKey);
  holder->exec("INSERT INTO t VALUES (999, 'kept in the journal')");
  EXPECT_FALSE(sql::journalIsGone(path));
  EXPECT_THROW(sql::compactDatabaseFile(path, temp, kKey), sql::FileError);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_EQ(holder->scalar("SELECT count(*) FROM t").toInt(), 11);
  holder->close();
  EXPECT_EQ(rows(path), 11);
}

TEST_F(SqlFileTest, OnlyWholeDatabasesAreCopiedAndPutInPlace) {
  const QString notes = dir.filePath("notes.bkp");
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'n'));
  f.close();
  EXPECT_THROW(sql::copyVerifiedDatabase(notes, temp, kKey), sql::FileError);
  EXPECT_THROW(sql::copyVerifiedDatabase(dir.filePath("none.bkp"), temp, kKey), sql::FileError);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_EQ(hashOf(notes), QCryptographicHash::hash(QByteArray(4096, 'n'), QCryptographicHash::Sha256));

  const QString copy = dir.filePath("copy.bkp");
  sql::copyVerifiedDatabase(path, temp, kKey);
  sql::replaceDatabaseFile(temp, copy);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_EQ(rows(copy), 10);
  EXPECT_EQ(rows(path), 10) << "the source is only read";
}

}  // namespace

namespace {

// Overwrites the middle of a page of the file (pages count from 1).
void damagePage(const QString &file, qint64 page, qint64 pageSize) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek((page - 1) * pageSize + pageSize / 2));
  f.write(QByteArray(32, '\x5A'));
}

// A copy made by the program (a compaction, a database made new) gets a
// salt of its own and its key derived once: its check, and a connection
// that attaches it, are keyed with that key. The engine's own derivation
// from the password opens what is written.
TEST_F(SqlFileTest, ACopyOrANewFileHasItsOwnSaltAndItsKeyDerivedOnce) {
  const QByteArray saltBefore = sql::PageFile::saltOf(path);
  sql::FileKey::forgetDerived();
  int derived = sql::FileKey::derivationCount();
  sql::compactDatabaseFile(path, temp, kKey);
  EXPECT_EQ(sql::FileKey::derivationCount() - derived, 2) << "the file's own, and its copy's for export and check";
  const QByteArray saltAfter = sql::PageFile::saltOf(path);
  EXPECT_EQ(saltAfter.size(), 16);
  EXPECT_NE(saltAfter, saltBefore);

  const QString made = dir.filePath("made.db");
  sql::FileKey::forgetDerived();
  derived = sql::FileKey::derivationCount();
  {
    auto db = sql::Database::create(made, kKey);
    db->exec("CREATE TABLE t (id INTEGER)");
    db->exec("INSERT INTO t VALUES (7)");
    const sql::FileKey key = db->fileKey();
    db->close();
    auto other = sql::Database::open(path, kKey);
    other->attachKeyed("vt_made", made, key.bytes());
    EXPECT_EQ(other->scalar("SELECT id FROM vt_made.t").toInt(), 7);
    other->exec("DETACH DATABASE vt_made");
  }
  EXPECT_EQ(sql::FileKey::derivationCount() - derived, 2) << "the new file's, and the other file's open";
  EXPECT_NE(sql::PageFile::saltOf(made), saltAfter);

  for (const QString &file : {path, made}) {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_key(raw, kKey.constData(), int(kKey.size()));
    const QByteArray size = "PRAGMA cipher_page_size = " + QByteArray::number(sql::Database::kPageSize);
    sqlite3_exec(raw, size.constData(), nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM t", nullptr, nullptr, nullptr), SQLITE_OK)
        << file.toStdString() << ": " << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }
  EXPECT_EQ(rows(path), 10);
  EXPECT_FALSE(sql::Database::keyOpens(made, "another key"));
}

// The backup's copy of a file compacted just before it: the compaction's
// check found those bytes whole, so a copy holding them is not checked
// (its key derived, every index read) again; a file written since is.
TEST_F(SqlFileTest, ABackupOfAFileJustCompactedIsCheckedOnceUnlessTheFileChangedSince) {
  const auto backUp = [&](const QString &name) {
    platform::OutputFile out(dir.filePath(name), platform::OutputKind::Database);
    QString why;
    EXPECT_TRUE(out.open(&why)) << why.toStdString();
    sql::copyVerifiedDatabase(path, out, kKey);
    EXPECT_TRUE(out.commit(&why)) << why.toStdString();
  };
  sql::compactDatabaseFile(path, temp, kKey);
  int keyed = sql::Database::keyedOpenCount();
  backUp("first.bkp");
  EXPECT_EQ(sql::Database::keyedOpenCount(), keyed) << "the compacted bytes were checked again";
  EXPECT_EQ(hashOf(dir.filePath("first.bkp")), hashOf(path));
  EXPECT_EQ(rows(dir.filePath("first.bkp")), 10);

  // Written through the engine since: the copy is checked.
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("INSERT INTO t VALUES (99, 'later')");
    db->close();
  }
  keyed = sql::Database::keyedOpenCount();
  backUp("second.bkp");
  EXPECT_EQ(sql::Database::keyedOpenCount(), keyed + 1);
  EXPECT_EQ(rows(dir.filePath("second.bkp")), 11);

  // Damaged on the disk after its compaction: refused, and no backup made.
  sql::compactDatabaseFile(path, temp, kKey);
  damagePage(path, 2, sql::Database::kPageSize);
  platform::OutputFile out(dir.filePath("third.bkp"), platform::OutputKind::Database);
  ASSERT_TRUE(out.open());
  EXPECT_THROW(sql::copyVerifiedDatabase(path, out, kKey), sql::FileError);
}

TEST_F(SqlFileTest, RepairRebuildsWhatCanBeReadAndNamesTheTablesThatLostRows) {
  const QString keep = dir.filePath("kept.db");
  EXPECT_FALSE(sql::repairDatabaseFile(path, temp, kKey, nullptr, keep)) << "a whole file needs nothing";
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFile::exists(keep)) << "nor keeps a copy";

  qint64 pageSize = 0, indexRoot = 0, tableRoot = 0;
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("CREATE TABLE big (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT(200))");
    for (int i = 0; i < 2000; ++i) db->exec("INSERT INTO big (name) VALUES (?)", {QString("row %1 ").arg(i).repeated(10)});
    db->exec("CREATE INDEX big_name ON big (name)");
    db->exec("CREATE VIEW big_view AS SELECT id FROM big");
    db->exec("PRAGMA user_version = 7");
    pageSize = db->scalar("PRAGMA cipher_page_size").toLongLong();
    indexRoot = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'big_name'").toLongLong();
    tableRoot = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'big'").toLongLong();
    db->close();
  }
  const QString copy = dir.filePath("copy.db");
  ASSERT_TRUE(QFile::copy(path, copy));

  // A damaged index is built anew from the rows.
  damagePage(path, indexRoot, pageSize);
  ASSERT_FALSE(sql::verifyDatabaseFile(path, kKey));
  EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey));
  EXPECT_TRUE(sql::verifyDatabaseFile(path, kKey));
  EXPECT_FALSE(QFile::exists(temp));
  {
    auto db = sql::Database::open(path, kKey);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM big").toInt(), 2000);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM big_view").toInt(), 2000);
    EXPECT_EQ(db->scalar("SELECT seq FROM sqlite_sequence WHERE name = 'big'").toInt(), 2000);
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), 7);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 10);
    db->close();
  }

  // A table whose first page is lost is named; its rows, all on whole
  // pages below it, are kept, and the other table of as many columns is
  // left as it was.
  damagePage(copy, tableRoot, pageSize);
  sql::RepairNotes notes;
  sql::FileKey::forgetDerived();
  const int derived = sql::FileKey::derivationCount();
  EXPECT_TRUE(sql::repairDatabaseFile(copy, temp, kKey, &notes, QString(), {}));
  EXPECT_EQ(sql::FileKey::derivationCount() - derived, 2)
      << "the damaged file's key, read through the engine and page by page, and the rebuilt file's";
  EXPECT_EQ(notes.foundAgain, QStringList{"big"});
  EXPECT_TRUE(notes.damagedTables.isEmpty()) << "no row is missing";
  EXPECT_TRUE(sql::verifyDatabaseFile(copy, kKey));
  {
    auto db = sql::Database::open(copy, kKey);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 10);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM big_view").toInt(), 2000);
    db->close();
  }

  // A file the key does not open is not touched.
  const QString foreign = dir.filePath("foreign.db");
  sql::Database::create(foreign, "another key")->close();
  const QByteArray before = hashOf(foreign);
  EXPECT_ANY_THROW(sql::repairDatabaseFile(foreign, temp, kKey, nullptr, keep));
  EXPECT_EQ(hashOf(foreign), before);
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFile::exists(keep)) << "a failed repair keeps no copy";
}

// The program's schema as the file at path holds it, with one table's
// definition in place of the file's.
QList<sql::SchemaObject> schemaOf(const QString &path, const QString &table, const QString &definition) {
  QList<sql::SchemaObject> out;
  auto db = sql::Database::open(path, kKey);
  for (auto r = db->query(sql::Hold::Compared,
                          "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid");
       !r->eof(); r->moveNext()) {
    sql::SchemaObject o{r->value(0).toString(), r->value(1).toString(), r->value(2).toString(), r->value(3).toString()};
    if (o.name == table) o.sql = definition;
    out << o;
  }
  db->close();
  return out;
}

// One repair mends the pages and the schema: the columns the program reads
// are worked out though the integrity check fails, and made again with the
// rows salvaged.
TEST_F(SqlFileTest, AColumnMissingFromACutFileIsMadeInTheSameRepair) {
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("CREATE TABLE a (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)");
    db->exec("BEGIN");
    for (int i = 0; i < 3000; ++i) db->exec("INSERT INTO a (name, n) VALUES (?, ?)", {QString("row %1 ").arg(i).repeated(8), i});
    db->exec("COMMIT");
    db->close();
  }
  const QList<sql::SchemaObject> program =
      schemaOf(path, "a", "CREATE TABLE a (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, note TEXT DEFAULT '')");
  QFile cut(path);
  ASSERT_TRUE(cut.resize(cut.size() * 6 / 10));
  ASSERT_FALSE(sql::verifyDatabaseFile(path, kKey));
  sql::RepairNotes notes;
  ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey, &notes, QString(), program)));
  EXPECT_EQ(notes.damagedTables, QStringList{"a"});
  EXPECT_EQ(notes.columnsAdded, QStringList{"a.note"});
  auto db = sql::Database::open(path, kKey);
  EXPECT_GT(db->scalar("SELECT count(*) FROM a WHERE note = ''").toInt(), 0);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 10);
  db->close();
}

// What the rebuild cannot mend (an index of the program's the rows do not
// fit) is what the open check still finds: the notes say so, and never that
// all is well.
TEST_F(SqlFileTest, ARepairThatLeavesTheFileDamagedSaysSo) {
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("INSERT INTO t VALUES (5, 'again')");
    db->close();
  }
  QList<sql::SchemaObject> program = schemaOf(path, "t", "CREATE TABLE t (id INTEGER, name TEXT(50))");
  program << sql::SchemaObject{"index", "t_id", "t", "CREATE UNIQUE INDEX t_id ON t (id)"};
  sql::RepairNotes notes;
  ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey, &notes, QString(), program)));
  EXPECT_EQ(notes.stillDamaged, QStringList{"the index t_id of t is missing"});
  EXPECT_EQ(rows(path), 11);
}

// A file cut short (a copy that stopped, a full disk) keeps most of its
// pages: every row still readable is salvaged, table by table, the tables
// that lost rows are named, and one damaged copy is kept however often the
// repair is tried.
TEST_F(SqlFileTest, ACutFileIsSalvagedTableByTable) {
  {
    auto db = sql::Database::open(path, kKey);
    for (const char *table : {"a", "b", "c", "d"}) {
      db->exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)").arg(table));
      db->exec(QStringLiteral("CREATE INDEX %1_name ON %1 (name)").arg(table));
      db->exec("BEGIN");
      for (int i = 0; i < 3000; ++i)
        db->exec(QStringLiteral("INSERT INTO %1 (name, n) VALUES (?, ?)").arg(table), {QString("row %1 ").arg(i).repeated(8), i});
      db->exec("COMMIT");
    }
    db->close();
  }
  QFile cut(path);
  const qint64 whole = cut.size();
  ASSERT_TRUE(cut.resize(whole * 3 / 10));
  ASSERT_FALSE(sql::verifyDatabaseFile(path, kKey));

  const QString keep = dir.filePath("kept.db");
  QStringList damaged;
  ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey, &damaged, keep)));
  EXPECT_TRUE(sql::verifyDatabaseFile(path, kKey));
  EXPECT_TRUE(QFile::exists(keep));
  EXPECT_FALSE(damaged.isEmpty());
  auto db = sql::Database::open(path, kKey);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 10) << "the first table lies whole in the part kept";
  EXPECT_GT(db->scalar("SELECT count(*) FROM a").toInt(), 0);
  for (const char *table : {"a", "b", "c", "d"})
    if (!damaged.contains(QLatin1String(table))) {
      EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 3000) << table;
    }
  db->close();
}

// Payees written among their returns, as the program writes them, lie on
// pages spread over the whole file, and the pages that lead to them too:
// whatever the cut, every payee on a page still in the file comes back.
TEST_F(SqlFileTest, ASalvageReadsEveryPageLeftWhateverTheCut) {
  constexpr int kPayees = 30000;
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("CREATE TABLE person (id INTEGER PRIMARY KEY, name TEXT, city TEXT)");
    db->exec("CREATE TABLE ret (id INTEGER PRIMARY KEY, person INTEGER, amount TEXT, kind TEXT)");
    db->exec("BEGIN");
    for (int i = 1; i <= kPayees; ++i) {
      db->exec("INSERT INTO person (id, name, city) VALUES (?, ?, ?)", {i, QString("payee %1 ").arg(i).repeated(20), "Springfield"});
      for (int r = 0; r < 1; ++r)
        db->exec("INSERT INTO ret (person, amount, kind) VALUES (?, ?, 'A')", {i, QString("amount %1 ").arg(r).repeated(6)});
    }
    db->exec("COMMIT");
    db->close();
  }
  const QString whole = dir.filePath("whole.db");
  ASSERT_TRUE(QFile::copy(path, whole));
  for (const int percent : {25, 50, 95}) {
    SCOPED_TRACE(percent);
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(whole, path));
    QFile cut(path);
    ASSERT_TRUE(cut.resize(cut.size() * percent / 100));
    ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey)));
    auto db = sql::Database::open(path, kKey);
    // The payees lie on their pages in the order they were written.
    int kept = 0;
    for (auto rows = db->query(sql::Hold::Compared, "SELECT id, name, city FROM person"); !rows->eof();
         rows->moveNext(), ++kept)
      ASSERT_EQ(rows->value(1).toString() + "|" + rows->value(2).toString(),
                QString("payee %1 ").arg(rows->value(0).toInt()).repeated(20) + "|Springfield");
    EXPECT_GE(kept, kPayees * (percent - 5) / 100);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM ret WHERE kind <> 'A' OR person NOT BETWEEN 1 AND ?", {kPayees}).toInt(), 0);
  }
}

// The rights of group and others on a file (0: its owner's only); -1
// when there is no such file.
int othersRights(const QString &file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return -1;
  return int(st.st_mode & 077);
}

TEST_F(SqlFileTest, TheDatabaseAndEveryCopyOfItAreReadableByTheirOwnerOnly) {
  const mode_t mask = ::umask(022);
  const auto sharedWithAll = [](const QString &file) { ::chmod(QFile::encodeName(file).constData(), 0644); };
  const QString made = dir.filePath("new.db"), backup = dir.filePath("old.bkp"), keep = dir.filePath("kept.db");
  sql::Database::create(made, kKey)->close();
  EXPECT_EQ(othersRights(made), 0) << "a new file";

  sharedWithAll(path);  // as an earlier version left it
  qint64 pageSize = 0, root = 0;
  {
    auto db = sql::Database::open(path, kKey);
    db->exec("INSERT INTO t VALUES (?, ?)", {1000, QStringLiteral("x")});
    EXPECT_EQ(othersRights(path), 0) << "the file opened";
    EXPECT_EQ(othersRights(path + "-wal"), 0) << "its journal";
    db->close();
  }

  sharedWithAll(path);
  sql::compactDatabaseFile(path, temp, kKey);
  EXPECT_EQ(othersRights(path), 0) << "the compacted file";

  QFile old(backup);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  sharedWithAll(backup);
  sql::copyVerifiedDatabase(path, temp, kKey);
  sql::replaceDatabaseFile(temp, backup);
  EXPECT_EQ(othersRights(backup), 0) << "a backup over an older one";

  sharedWithAll(path);
  {
    auto db = sql::Database::open(path, kKey);
    pageSize = db->scalar("PRAGMA cipher_page_size").toLongLong();
    root = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 't'").toLongLong();
    db->close();
  }
  sharedWithAll(path);
  damagePage(path, root, pageSize);
  ASSERT_TRUE(sql::repairDatabaseFile(path, temp, kKey, nullptr, keep));
  EXPECT_EQ(othersRights(path), 0) << "the repaired file";
  EXPECT_EQ(othersRights(keep), 0) << "the damaged file kept";
  ::umask(mask);
}

}  // namespace

namespace {

// A file as the program made it before its pages were 4 KB: the engine's
// first default of 1 KB, written through the engine alone.
void makeOldPageFile(const QString &file, int rows) {
  sqlite3 *raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
  sqlite3_key(raw, kKey.constData(), int(kKey.size()));
  QByteArray script = "PRAGMA cipher_page_size = 1024; PRAGMA journal_mode = WAL; BEGIN; "
                      "CREATE TABLE t (id INTEGER, name TEXT(50)); CREATE INDEX t_name ON t (name);";
  for (int i = 0; i < rows; ++i)
    script += "INSERT INTO t VALUES (" + QByteArray::number(i) + ", '" + QByteArray(40, char('a' + i % 26)) + "');";
  script += "COMMIT;";
  ASSERT_EQ(sqlite3_exec(raw, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
  sqlite3_close(raw);
}

TEST(PageSizeTest, NewFilesTakeTheProgramsPageSize) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("new.db"), kKey);
  db->exec("CREATE TABLE t (id INTEGER)");
  EXPECT_EQ(db->pageSize(), sql::Database::kPageSize);
  EXPECT_EQ(db->scalar("PRAGMA cipher_page_size").toInt(), sql::Database::kPageSize);
  db->close();
  EXPECT_EQ(sql::Database::open(dir.filePath("new.db"), kKey)->pageSize(), sql::Database::kPageSize);
}

TEST(PageSizeTest, AFileOfTheOldPageSizeOpensIsReadAndWrittenUntilCompactionMovesIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.db");
  makeOldPageFile(path, 200);
  EXPECT_TRUE(sql::Database::keyOpens(path, kKey));
  EXPECT_FALSE(sql::Database::keyOpens(path, "another key"));
  {
    // The background check of a large file reads it at its own page size.
    sql::Database::setFullCheckLimit(1);
    auto db = sql::Database::open(path, kKey, sql::OpenCheck::Integrity);
    sql::Database::setFullCheckLimit(sql::Database::kQuickCheckLimit);
    EXPECT_EQ(db->pageSize(), sql::Database::kOldPageSize);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 200);
    // The write waits for the whole check, which must pass for it to be made.
    db->exec("INSERT INTO t VALUES (?, ?)", {1000, QStringLiteral("written at 1 KB")});
    EXPECT_FALSE(db->checkPending());
    EXPECT_EQ(db->checkIntegrity(), "ok");
    db->close();
  }
  EXPECT_TRUE(sql::verifyDatabaseFile(path, kKey));
  EXPECT_EQ(sql::Database::open(path, kKey)->scalar("SELECT name FROM t WHERE id = 1000").toString(),
            "written at 1 KB");

  sql::compactDatabaseFile(path, dir.filePath("compact.db"), kKey);
  auto db = sql::Database::open(path, kKey);
  EXPECT_EQ(db->pageSize(), sql::Database::kPageSize) << "a compacted file takes the new size";
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 201);
  EXPECT_EQ(db->integrityCheck(), "ok");
}

TEST(PageSizeTest, ADamagedFileOfTheOldPageSizeIsRebuiltAtTheNewOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.db");
  makeOldPageFile(path, 300);
  qint64 indexRoot = 0;
  {
    auto db = sql::Database::open(path, kKey);
    indexRoot = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 't_name'").toLongLong();
    db->close();
  }
  damagePage(path, indexRoot, sql::Database::kOldPageSize);
  ASSERT_FALSE(sql::verifyDatabaseFile(path, kKey));
  QStringList damaged;
  ASSERT_TRUE(sql::repairDatabaseFile(path, dir.filePath("rebuilt.db"), kKey, &damaged));
  EXPECT_TRUE(damaged.isEmpty()) << "a damaged index loses no row";
  auto db = sql::Database::open(path, kKey);
  EXPECT_EQ(db->pageSize(), sql::Database::kPageSize);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t").toInt(), 300);
  EXPECT_EQ(db->integrityCheck(), "ok");
}

}  // namespace

namespace {

// Every row of every table of the file, in order, as one text per table.
QMap<QString, QStringList> everyRow(const QString &file) {
  QMap<QString, QStringList> out;
  auto db = sql::Database::open(file, kKey);
  auto names =
      db->query(sql::Hold::Compared, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
  for (names->moveFirst(); !names->eof(); names->moveNext()) {
    const QString table = names->value(0).toString();
    QStringList &rows = out[table];
    for (auto r = db->query(sql::Hold::Compared,
                            QStringLiteral("SELECT _rowid_, * FROM \"%1\" ORDER BY _rowid_").arg(table));
         !r->eof(); r->moveNext()) {
      QStringList values;
      for (int i = 0; i < r->fieldCount(); ++i) values << r->value(i).toString() + QLatin1Char('/') + r->value(i).typeName();
      rows << values.join('|');
    }
  }
  return out;
}

// Writes zeros over a whole page (pages count from 1).
void zeroPage(const QString &file, qint64 page, qint64 pageSize) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek((page - 1) * pageSize));
  f.write(QByteArray(pageSize, '\0'));
}

// A file whose list of tables spans many pages, as the program's does: the
// tables' long definitions lie on the list's pages, and tables of the same
// width lie side by side. Whatever page of the list is lost, every table is
// made again (from the program's schema where its definition was on the
// page lost) and every row on the data pages comes back into its own table;
// the first page too, whose salt the key needs, with the salt noted before.
TEST(RepairTest, AListOfTablesLostOnAnyOfItsPagesIsRebuiltFromTheProgramsSchema) {
  QTemporaryDir dir;
  const QString whole = dir.filePath("whole.db"), path = dir.filePath("w.db"), temp = dir.filePath("w.rebuild");
  {
    auto db = sql::Database::create(whole, kKey);
    db->exec("BEGIN");
    for (int t = 0; t < 60; ++t) {
      // Widths 3 to 8, and each width twice or more; an integer key column
      // leads one table in three.
      const int width = 3 + t % 6;
      QStringList columns;
      if (t % 3 == 0) columns << QStringLiteral("\"ID\" INTEGER NOT NULL");
      for (int c = int(columns.size()); c < width; ++c)
        columns << QStringLiteral("\"COLUMN_WITH_A_LONG_NAME_%1_%2\" TEXT(40) COLLATE NOCASE DEFAULT ''").arg(t).arg(c);
      db->exec(QStringLiteral("CREATE TABLE \"T%1\" (%2)").arg(t).arg(columns.join(", ")));
      db->exec(QStringLiteral("CREATE INDEX \"T%1_first\" ON \"T%1\" (%2)").arg(t).arg(columns.first().section(' ', 0, 0)));
      for (int r = 0; r < (t % 5 == 4 ? 0 : 40 + t * 7); ++r) {
        QVariantList values;
        for (int c = 0; c < width; ++c)
          values << (c == 0 && t % 3 == 0 ? QVariant(r) : QVariant(QStringLiteral("t%1 r%2 c%3 ").arg(t).arg(r).arg(c).repeated(3)));
        QStringList marks(width, QStringLiteral("?"));
        db->exec(QStringLiteral("INSERT INTO \"T%1\" VALUES (%2)").arg(t).arg(marks.join(", ")), values);
      }
    }
    db->exec("CREATE TABLE counted (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)");
    for (int r = 0; r < 30; ++r) db->exec("INSERT INTO counted (name) VALUES (?)", {QString("n%1").arg(r)});
    db->exec("DELETE FROM counted WHERE id > 20");
    db->exec("CREATE VIEW counted_view AS SELECT name FROM counted");
    db->exec("COMMIT");
    db->exec("PRAGMA user_version = 9");
    db->close();
  }
  QList<sql::SchemaObject> program;
  {
    auto db = sql::Database::open(whole, kKey);
    for (auto r = db->query(sql::Hold::Compared,
                            "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT "
                            "LIKE 'sqlite%' ORDER BY rowid");
         !r->eof(); r->moveNext())
      program << sql::SchemaObject{r->value(0).toString(), r->value(1).toString(), r->value(2).toString(),
                                   r->value(3).toString()};
  }
  const auto rows = everyRow(whole);
  // The pages of the list of tables.
  QList<quint32> schemaPages;
  {
    const sql::PageFile file(whole, kKey);
    ASSERT_TRUE(file.read());
    std::vector<bool> seen(file.count() + 1);
    file.walk(1, seen);
    for (quint32 n = 1; n < seen.size(); ++n)
      if (seen[n]) schemaPages << n;
  }
  ASSERT_GE(schemaPages.size(), 5) << "the list spans many pages";

  // The key's salt, as the program noted it while the file was whole: the
  // first page holds it.
  const QByteArray salt = sql::PageFile::saltOf(whole);
  for (const quint32 page : schemaPages) {
    SCOPED_TRACE(page);
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(whole, path));
    zeroPage(path, page, sql::Database::kPageSize);
    ASSERT_FALSE(sql::verifyDatabaseFile(path, kKey));
    sql::RepairNotes notes;
    ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey, &notes, QString(), program, salt)));
    // The first page leads to the others and holds no table's definition.
    EXPECT_EQ(notes.schemaRebuilt.isEmpty(), page == 1);
    EXPECT_TRUE(notes.unplaced.isEmpty()) << notes.unplaced.join("; ").toStdString();
    EXPECT_TRUE(sql::verifyDatabaseFile(path, kKey));
    const auto after = everyRow(path);
    EXPECT_EQ(after.keys(), rows.keys());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    auto db = sql::Database::open(path, kKey);
    EXPECT_EQ(db->scalar("PRAGMA user_version").toInt(), page == 1 ? 0 : 9) << "the header is lost with the first page";
    EXPECT_EQ(db->scalar("SELECT count(*) FROM counted_view").toInt(), 20);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 60);
    db->exec("INSERT INTO counted (name) VALUES ('next')");
    EXPECT_EQ(db->scalar("SELECT max(id) FROM counted").toInt(), 31) << "the counter keeps its place";
  }

  // Without the program's schema the tables whose definitions were lost
  // cannot be made: their rows are listed, the other tables are whole.
  QFile::remove(path);
  ASSERT_TRUE(QFile::copy(whole, path));
  zeroPage(path, schemaPages[1], sql::Database::kPageSize);
  sql::RepairNotes notes;
  ASSERT_NO_THROW(EXPECT_TRUE(sql::repairDatabaseFile(path, temp, kKey, &notes, QString(), {}, salt)));
  EXPECT_TRUE(notes.schemaRebuilt.isEmpty());
  ASSERT_FALSE(notes.unplaced.isEmpty());
  EXPECT_TRUE(notes.unplaced.first().contains(QRegularExpression("^\\d+ rows on \\d+ pages from page \\d+ on$")))
      << notes.unplaced.first().toStdString();
  const auto after = everyRow(path);
  EXPECT_LT(after.size(), rows.size());
  for (auto it = after.cbegin(); it != after.cend(); ++it) EXPECT_EQ(it.value(), rows.value(it.key())) << it.key().toStdString();
}

}  // namespace

namespace {

// Two tables of as many columns, one of them on many leaves under an
// interior page, the other on one leaf. Whichever page is lost, zeroed or
// garbled, each table keeps every row on the pages still whole: a leaf no
// whole page leads to goes to the table that lost pages where its rowids lie.
TEST(RepairTest, EveryPageLostInTurnKeepsEveryRowOnTheWholePages) {
  QTemporaryDir dir;
  const QString whole = dir.filePath("whole.db"), path = dir.filePath("w.db"), temp = dir.filePath("w.rebuild");
  {
    auto db = sql::Database::create(whole, kKey);
    db->exec("BEGIN");
    db->exec("CREATE TABLE payee (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER)");
    db->exec("CREATE INDEX payee_name ON payee (name)");
    db->exec("CREATE TABLE code (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER)");
    for (int r = 1; r <= 400; ++r)
      db->exec("INSERT INTO payee VALUES (?, ?, ?)", {r, QString("payee %1 ").arg(r).repeated(6), r * 10});
    for (int r = 1; r <= 30; ++r) db->exec("INSERT INTO code VALUES (?, ?, ?)", {r, QString("code %1").arg(r), r});
    db->exec("COMMIT");
    db->close();
  }
  QList<sql::SchemaObject> program;
  QMap<QString, quint32> roots;
  {
    auto db = sql::Database::open(whole, kKey);
    for (auto r = db->query(sql::Hold::Compared,
                            "SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY rowid");
         !r->eof(); r->moveNext()) {
      program << sql::SchemaObject{r->value(0).toString(), r->value(1).toString(), r->value(2).toString(),
                                   r->value(3).toString()};
      if (r->value(0).toString() == "table") roots[r->value(1).toString()] = quint32(r->value(4).toLongLong());
    }
  }
  // Which table's rows each leaf holds, and how many.
  QMap<quint32, std::pair<QString, int>> leaves;
  quint32 count = 0;
  {
    const sql::PageFile file(whole, kKey);
    ASSERT_TRUE(file.read());
    count = file.count();
    std::vector<bool> seen(count + 1);
    for (auto it = roots.cbegin(); it != roots.cend(); ++it)
      file.walk(it.value(), seen, [&](quint32 n, const QByteArray &page) {
        QList<sql::PageRow> rows;
        file.leafRows(page, n, rows);
        leaves[n] = {it.key(), int(rows.size())};
      });
  }
  ASSERT_GT(std::count_if(leaves.cbegin(), leaves.cend(), [](const auto &l) { return l.first == "payee"; }), 3)
      << "the payees lie on leaves under an interior page";
  const QByteArray salt = sql::PageFile::saltOf(whole);
  const QMap<QString, int> total{{"payee", 400}, {"code", 30}};
  for (const bool zeroed : {true, false})
    for (quint32 page = 1; page <= count; ++page) {
      SCOPED_TRACE(QString("page %1 %2").arg(page).arg(zeroed ? "zeroed" : "garbled").toStdString());
      QFile::remove(path);
      ASSERT_TRUE(QFile::copy(whole, path));
      if (zeroed) zeroPage(path, page, sql::Database::kPageSize);
      else damagePage(path, page, sql::Database::kPageSize);
      sql::RepairNotes notes;
      ASSERT_NO_THROW(sql::repairDatabaseFile(path, temp, kKey, &notes, QString(), program, salt));
      EXPECT_TRUE(notes.unplaced.isEmpty()) << notes.unplaced.join("; ").toStdString();
      // A lost leaf's rows are missing; the payees' inner page led only to
      // rows found again.
      EXPECT_EQ(notes.damagedTables, leaves.contains(page) ? QStringList{leaves[page].first} : QStringList());
      EXPECT_EQ(notes.foundAgain, page == roots["payee"] ? QStringList{"payee"} : QStringList());
      auto db = sql::Database::open(path, kKey);
      EXPECT_EQ(db->integrityCheck(), "ok");
      for (auto it = total.cbegin(); it != total.cend(); ++it) {
        const int lost = leaves.contains(page) && leaves[page].first == it.key() ? leaves[page].second : 0;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(it.key())).toInt(), it.value() - lost)
            << it.key().toStdString();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE name NOT LIKE '%1 ' || id || '%'")
                                 .arg(it.key()))
                      .toInt(),
                  0)
            << "no row in the other table: " << it.key().toStdString();
      }
    }
}

}  // namespace
