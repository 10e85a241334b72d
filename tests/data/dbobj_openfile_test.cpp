// The database object against files it must not use as they are: each is
// refused with a message that says what is wrong and stays byte for byte
// as it was, until the user chooses the repair of a damaged one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QCoreApplication>
#include <functional>

#include "data/appinfo.h"
#include "data/dbobj.h"
#include "platform/drives.h"
#include "platform/settings.h"
#include "platform/sqlpages.h"
#include "platform/sqldatabase.h"
#include "platform/transaction.h"
#include "faultvfs.h"
#include "programfolder_fixture.h"
#include "filewriteguard.h"
#include <sqlite3.h>
#include <cerrno>

namespace {

// Few enough rows that the table's tree is its root and one level of
// leaves: every page it gains beyond its root holds rows.
constexpr int kRows = 1000;

QByteArray hashOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class OpenFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    pageSize_ = d->scalar("PRAGMA cipher_page_size").toLongLong();
    d->exec("CREATE TABLE Kept (id INTEGER, body TEXT)");
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    pagesBefore_ = d->scalar("PRAGMA page_count").toLongLong();
    otherTables_ = d->scalar("SELECT count(*) FROM sqlite_master").toInt();
    sql::Transaction tx(*d);
    for (int i = 0; i < kRows; ++i)
      d->exec("INSERT INTO Kept (id, body) VALUES (?, ?)", {i, QString(45, QChar('a' + i % 26))});
    tx.commit();
    pagesAfter_ = d->scalar("PRAGMA page_count").toLongLong();
    d->close();
  }

  QString copyOfDatabase(const QString &name) {
    const QString copy = folder() + name;
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(databasePath(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
  }
  // Overwrites one whole page of rows in the middle of the table.
  QString pageDamagedCopy() {
    const QString copy = copyOfDatabase("page.mdb");
    QFile f(copy);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = (pagesBefore_ + 1 + pagesAfter_) / 2;
    f.seek((page - 1) * pageSize_);
    f.write(QByteArray(int(pageSize_), '\x5A'));
    return copy;
  }
  bool tryOpen(const QString &path) {
    DBObj::Instance().DatabaseName(path);
    return DBObj::Instance().OpenDB();
  }

  qint64 pageSize_ = 0, pagesBefore_ = 0, pagesAfter_ = 0;
  int otherTables_ = 0;
};

TEST_F(OpenFileTest, EachUnusableFileGetsItsMessageAndStaysByteForByte) {
  struct Case {
    const char *name;
    std::function<QString()> make;
    QString says;
    DBObj::OpenFailure failure;
    const char *password = nullptr;  // the setting, when not the shipped one
  };
  const QString damaged = "is damaged: some of its data cannot be read.";
  const QString foreign = "is damaged or is not a Vantrel database.";
  const std::vector<Case> cases = {
      {"a page overwritten", [&] { return pageDamagedCopy(); }, damaged, DBObj::OpenFailure::Damaged},
      {"a truncated copy",
       [&] {
         const QString copy = copyOfDatabase("cut.mdb");
         QFile(copy).resize(QFile(copy).size() * 2 / 3 + 100);
         return copy;
       },
       damaged, DBObj::OpenFailure::Damaged},
      {"0 bytes",
       [&] {
         writeFile(folder() + "empty.mdb", {});
         return folder() + "empty.mdb";
       },
       foreign, DBObj::OpenFailure::NotDatabase},
      {"random bytes",
       [&] {
         QByteArray bytes(20000, '\0');
         QRandomGenerator gen(2014);
         for (char &c : bytes) c = char(gen.bounded(256));
         writeFile(folder() + "random.mdb", bytes);
         return folder() + "random.mdb";
       },
       foreign, DBObj::OpenFailure::NotDatabase},
      {"an unknown key",
       [&] {
         const QString path = folder() + "otherkey.mdb";
         QFile::remove(path);
         auto d = sql::Database::create(path, "someone else's key");
         d->exec("CREATE TABLE t (x TEXT)");
         d->close();
         return path;
       },
       foreign, DBObj::OpenFailure::NotDatabase},
      {"the shipped key while another is set", [&] { return copyOfDatabase("shipped.mdb"); },
       "was saved with another password.", DBObj::OpenFailure::OtherPassword, "abc9999"},
      {"damaged table definitions",
       [&] {
         const QString copy = copyOfDatabase("schema.mdb");
         auto d = sql::Database::open(copy, appinfo::DatabasePassword());
         {
           const sql::Database::Upkeep upkeep(*d);
           d->exec("PRAGMA writable_schema = ON");
           d->exec("UPDATE sqlite_master SET sql = 'CREATE TABLE Kept (id INTEGER, body' WHERE name = 'Kept'");
         }
         d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
         d->close();
         return copy;
       },
       damaged, DBObj::OpenFailure::Damaged},
      {"a keyed file without tables",
       [&] {
         const QString path = folder() + "bare.mdb";
         QFile::remove(path);
         sql::Database::create(path, appinfo::DatabasePassword())->close();
         return path;
       },
       foreign, DBObj::OpenFailure::NotDatabase},
      // A link in the database's place is refused: a compaction would put
      // the new file in the link's place and leave its target behind, and
      // the target (somebody else's, readable by all) keeps its mode.
      {"a symbolic link to a database",
       [&] {
         const QString target = copyOfDatabase("target.mdb"), link = folder() + "link.mdb";
         QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
         QFile::remove(link);
         EXPECT_TRUE(QFile::link(target, link));
         return link;
       },
       "link.mdb is a symbolic link to " + folder() + "target.mdb, not the database file itself.",
       DBObj::OpenFailure::SymbolicLink},
      // One file under two names (two program folders sharing it by a hard
      // link) would get a journal per name, each blind to the other's
      // commits: neither name opens it.
      {"the second name of a hard-linked database",
       [&] {
         const QString first = copyOfDatabase("first.mdb"), second = folder() + "second.mdb";
         QFile::remove(second);
         EXPECT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
         return second;
       },
       "second.mdb has another name on this disk (a hard link), " + folder() + "first.mdb: it is one file under two names.",
       DBObj::OpenFailure::HardLink},
      {"the first name of it", [&] { return folder() + "first.mdb"; },
       "first.mdb has another name on this disk (a hard link), " + folder() + "second.mdb: it is one file under two names.",
       DBObj::OpenFailure::HardLink},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.password)
      platform::saveSetting(appinfo::kAppTitle, appinfo::kSettingsSection, appinfo::kPasswordKey, c.password);
    const QString path = c.make();
    const QByteArray before = hashOf(path);
    if (c.failure == DBObj::OpenFailure::Damaged)
      prompts_->message(c.says + "\r\nNothing has been written to it.\r\n\r\nDo you want to repair it now?", prompt::No);
    else
      prompts_->message(c.says);
    EXPECT_FALSE(tryOpen(path));
    EXPECT_EQ(DBObj::Instance().LastOpenFailure(), c.failure);
    EXPECT_FALSE(db().IsOpen());
    EXPECT_EQ(hashOf(path), before);
    EXPECT_FALSE(QFile::exists(path + "-wal"));
    EXPECT_FALSE(QFile::exists(path + ".rebuild"));
    prompts_->verifyDone();
    platform::deleteSetting(appinfo::kAppTitle, appinfo::kSettingsSection, appinfo::kPasswordKey);
  }
  EXPECT_TRUE(QFile::permissions(folder() + "target.mdb").testFlags(QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(OpenFileTest, RepairOfAPageDamagedCopyBringsTheUndamagedRowsBack) {
  const QString path = pageDamagedCopy();
  const QByteArray damaged = hashOf(path);
  // The copy an earlier repair kept goes: one damaged copy, not one a repair.
  ASSERT_TRUE(QFile::copy(path, folder() + "page-Damaged_2015-01-20--103000.mdb"));
  prompts_->message("Do you want to repair it now?", prompt::Yes)
      .message("Vantrel for 2014 database is repaired.\r\nPlease re-open the Vantrel for 2014 program.\r\n\r\n"
               "Rows on damaged pages of these tables could not be read and are missing: Kept.\r\n\r\n"
               "The damaged file was kept as " + folder() + "page-Damaged_");
  EXPECT_FALSE(tryOpen(path)) << "the program starts again on the repaired file";
  EXPECT_FALSE(QFile::exists(path + ".rebuild"));
  // The damaged original stays beside the database, byte for byte.
  const QStringList copies = QDir(folder()).entryList({"page-Damaged_*.mdb"}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(QRegularExpression("^page-Damaged_\\d{4}-\\d\\d-\\d\\d--\\d{6}\\.mdb$").match(copies[0]).hasMatch())
      << copies[0].toStdString();
  EXPECT_EQ(hashOf(folder() + copies[0]), damaged);
  EXPECT_NE(hashOf(path), damaged);

  ASSERT_TRUE(tryOpen(path));
  sql::Database &d = *db().GetDBHandle();
  EXPECT_EQ(d.integrityCheck(), "ok");
  EXPECT_EQ(d.scalar("SELECT count(*) FROM sqlite_master").toInt(), otherTables_);
  const int kept = d.scalar("SELECT count(*) FROM Kept").toInt();
  EXPECT_LT(kept, kRows) << "the rows of the damaged page are gone";
  // A row of this table takes about 100 bytes of a page.
  EXPECT_GT(kept, kRows - pageSize_ / 20) << "one page holds a few dozen rows at most";
  EXPECT_EQ(d.scalar("SELECT count(*) FROM Kept WHERE id IN (0, 999)").toInt(), 2)
      << "the rows before and after the damaged page are back";
  EXPECT_EQ(d.scalar("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
                     "SELECT count(*) = max(i) - min(i) + 1 FROM n WHERE i NOT IN (SELECT id FROM Kept)")
                .toInt(),
            1)
      << "the rows missing are one run: those of the damaged page";
  EXPECT_EQ(d.scalar("SELECT count(*) FROM Kept WHERE body <> replace(hex(zeroblob(45)), '00', "
                     "substr('abcdefghijklmnopqrstuvwxyz', id % 26 + 1, 1))")
                .toInt(),
            0)
      << "every row kept is whole";
}

TEST_F(OpenFileTest, AWholeFileOpensWithoutAQuestionAndAMissingOneSaysNothing) {
  EXPECT_TRUE(tryOpen(databasePath()));
  EXPECT_EQ(DBObj::Instance().LastOpenFailure(), DBObj::OpenFailure::None);
  DBObj::Instance().CloseDB();
  EXPECT_FALSE(tryOpen(folder() + "nothere.mdb"));
  EXPECT_EQ(DBObj::Instance().LastOpenFailure(), DBObj::OpenFailure::Missing);
  EXPECT_FALSE(QFile::exists(folder() + "nothere.mdb"));
}

// An open that fails where the engine cannot make the file's journal (a
// folder stands in its place here; a full disk does the same) says the disk
// is full when it is, not that the file is damaged, and the file stays.
TEST_F(OpenFileTest, AnOpenStoppedOnAFullDiskNamesTheDisk) {
  const QString path = databasePath();
  ASSERT_TRUE(QDir().mkpath(path + "-wal"));
  const QByteArray before = hashOf(path);
  platform::setFreeSpaceProbe([](const QString &) { return std::optional<qint64>(0); });
  prompts_->message("The database file cannot be written: the disk is full.");
  EXPECT_FALSE(tryOpen(path));
  platform::setFreeSpaceProbe({});
  prompts_->verifyDone();
  EXPECT_EQ(DBObj::Instance().LastOpenFailure(), DBObj::OpenFailure::CannotWrite);
  EXPECT_EQ(hashOf(path), before);
  QDir(path + "-wal").removeRecursively();
}

// A fault of the disk that stops the open is named by what the system said
// of it, never taken for a damaged file; the file stays as it was.
TEST_F(OpenFileTest, AnOpenStoppedByTheDiskNamesTheFaultKind) {
  FailingWrites::installFileSystem();
  for (const auto &k : kDiskFaultKinds) {
    SCOPED_TRACE(k.name);
    // A file last closed in the engine's first journal mode: the open
    // writes its header as it turns to the program's.
    const QString path = copyOfDatabase("rollback.mdb");
    {
      auto d = sql::Database::open(path, appinfo::DatabasePassword());
      d->exec("PRAGMA journal_mode=DELETE");
      d->close();
    }
    const QByteArray before = hashOf(path);
    {
      FailingWrites fault(path, SQLITE_IOERR_WRITE, k.systemError);
      prompts_->message(QStringLiteral("The database file cannot be written: %1.").arg(QLatin1String(k.cause)));
      EXPECT_FALSE(tryOpen(path));
    }
    prompts_->verifyDone();
    EXPECT_EQ(DBObj::Instance().LastOpenFailure(), DBObj::OpenFailure::CannotWrite);
    EXPECT_EQ(hashOf(path), before);
  }
}

// Lets the event loop run until the background check of the open file
// has ended.
void settleCheck() {
  for (int i = 0; i < 2000 && db().GetDBHandle() && db().GetDBHandle()->checkPending(); ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  QCoreApplication::processEvents();
}

const QString kDamagedInUse = "is damaged: some of its data cannot be read.\r\nNothing more will be written to it.";

// Above the size checked whole at the open, a file opens at once and is
// checked whole in the background; writes wait for that check, and damage
// it finds stops them and offers the repair: a page overwritten, and an
// index that no longer holds its table's rows (which the whole check
// alone reads, not the quick one).
TEST_F(OpenFileTest, DamageInALargeFileIsFoundByTheCheckAfterTheOpen) {
  const qint64 limit = sql::Database::fullCheckLimit();
  sql::Database::setFullCheckLimit(4096);
  const QString insert = "INSERT INTO Kept (id, body) VALUES (5000, 'new')";
  const auto indexDamagedCopy = [this] {
    const QString copy = copyOfDatabase("index.mdb");
    auto d = sql::Database::open(copy, appinfo::DatabasePassword());
    d->exec("CREATE INDEX Kept_id ON Kept (id)");
    d->exec("CREATE INDEX Kept_body ON Kept (body)");
    {
      // Each index's pages under the other's name.
      const sql::Database::Upkeep upkeep(*d);
      d->exec("PRAGMA writable_schema = ON");
      d->exec("UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master WHERE name IN ('Kept_id', "
              "'Kept_body')) - rootpage WHERE name IN ('Kept_id', 'Kept_body')");
    }
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
    return copy;
  };
  enum class Then { Write, Wait };
  for (const bool index : {false, true})
  for (const Then then : {Then::Write, Then::Wait}) {
    SCOPED_TRACE(testing::Message() << (index ? "an index not holding its rows, " : "a page overwritten, ")
                                    << (then == Then::Write ? "a write at once" : "no write"));
    const QString path = index ? indexDamagedCopy() : pageDamagedCopy();
    const QByteArray before = hashOf(path);
    ASSERT_TRUE(tryOpen(path)) << "the sampled check passes";
    prompts_->message(kDamagedInUse, prompt::No);
    if (then == Then::Write) EXPECT_TRUE(db().Execute(insert, "test")) << "the write went on";
    else settleCheck();
    prompts_->verifyDone();
    EXPECT_TRUE(DBObj::Instance().IsDamaged());
    EXPECT_TRUE(db().Execute(insert, "test")) << "a later write went on";
    DBObj::Instance().CloseDB();
    EXPECT_EQ(hashOf(path), before);
  }
  // A whole file: the write waits for the check and is kept.
  ASSERT_TRUE(tryOpen(databasePath()));
  EXPECT_FALSE(db().Execute(insert, "test"));
  EXPECT_FALSE(DBObj::Instance().IsDamaged());
  EXPECT_EQ(db().Connection().scalar("SELECT count(*) FROM Kept").toInt(), kRows + 1);
  DBObj::Instance().CloseDB();
  sql::Database::setFullCheckLimit(limit);
}

// A page found damaged while the program runs: the user is told once,
// nothing more is written, and the repair is offered.
TEST_F(OpenFileTest, DamageFoundInUseStopsEveryWrite) {
  const QString path = copyOfDatabase("inuse.mdb");
  ASSERT_TRUE(tryOpen(path));
  QString offered;
  DBObj::SetRepairOffer([&](const QString &p) { offered = p; });
  {
    const filewriteguard::DamagingOnPurpose damaging;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(((pagesBefore_ + 1 + pagesAfter_) / 2 - 1) * pageSize_);
    f.write(QByteArray(int(pageSize_), '\x5A'));
  }
  db().Connection().exec("PRAGMA shrink_memory");  // the page is read from the file again
  prompts_->message(kDamagedInUse + "\r\n\r\nDo you want to repair it now?", prompt::Yes);
  Recordset rows;
  EXPECT_FALSE(db().OpenSnap(rows, sql::Hold::Compared, "SELECT count(*) FROM Kept"));
  prompts_->verifyDone();
  EXPECT_EQ(offered, path);
  const QByteArray before = hashOf(path);
  EXPECT_TRUE(db().Execute("INSERT INTO Kept (id, body) VALUES (5000, 'new')", "test"));
  EXPECT_TRUE(db().Execute("DELETE FROM Kept", "test"));
  DBObj::Instance().CloseDB();
  EXPECT_EQ(hashOf(path), before);
  DBObj::SetRepairOffer({});
}

}  // namespace

namespace {

// The key's salts are noted one a file; the list keeps only the files that
// are still there, however many were opened over time, and each file's own
// salt reads back as long as it is there.
TEST_F(OpenFileTest, TheNotedSaltsAreThoseOfTheFilesStillThere) {
  const QString app = appinfo::kAppTitle, section = QStringLiteral("KeySalts");
  platform::saveSetting(app, section, QStringLiteral("0123456789abcdef0123456789abcdef01234567"),
                        QStringLiteral("00112233445566778899aabbccddeeff"));  // as an earlier version noted one
  QStringList files;
  for (int i = 0; i < 12; ++i) {
    files << folder() + QStringLiteral("db%1.mdb").arg(i);
    sql::Database::create(files.last(), appinfo::DatabasePassword())->close();
    DBObj::NoteKeySalt(files.last());
  }
  for (int i = 0; i < 10; ++i) QFile::remove(files[i]);
  DBObj::NoteKeySalt(databasePath());
  EXPECT_EQ(platform::settingKeys(app, section).size(), 3) << "two files left and the one noted last";
  for (const QString &file : {files[10], files[11], databasePath()}) {
    EXPECT_EQ(DBObj::NotedKeySalt(file), sql::PageFile::saltOf(file)) << file.toStdString();
    EXPECT_EQ(DBObj::NotedKeySalt(file).size(), 16);
  }
  EXPECT_TRUE(DBObj::NotedKeySalt(files[0]).isEmpty());
}

}  // namespace
