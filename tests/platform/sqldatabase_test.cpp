#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "platform/namefold.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlfilekey.h"
#include "platform/steps.h"
#include "filewriteguard.h"

namespace {

const QByteArray kKey = "test1234";

class SqlDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("t.db");
    db = sql::Database::create(path, kKey);
    db->exec("CREATE TABLE people (id INTEGER, name TEXT(50) COLLATE NOCASE NOT NULL, "
             "ssn TEXT(11) COLLATE NOCASE, CONSTRAINT pk PRIMARY KEY (id))");
    db->exec("INSERT INTO people (id, name, ssn) VALUES (?, ?, ?)", {1, "Ann", "111-22-3333"});
    db->exec("INSERT INTO people (id, name, ssn) VALUES (?, ?, ?)", {2, "Bob", "444-55-6666"});
  }
  QByteArray fileHash() {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  int errorOf(const std::function<void()> &fn) {
    try {
      fn();
    } catch (const sql::Error &e) {
      return e.number();
    }
    return 0;
  }

  QTemporaryDir dir;
  QString path;
  std::unique_ptr<sql::Database> db;
};

TEST_F(SqlDatabaseTest, FileIsEncryptedAndOnlyTheKeyOpensIt) {
  db->close();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray head = f.read(16);
  f.close();
  EXPECT_NE(head, QByteArray("SQLite format 3\0", 16));
  QFile whole(path);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  EXPECT_FALSE(whole.readAll().contains("111-22-3333")) << "no value may be readable without the key";

  const QByteArray before = fileHash();
  EXPECT_EQ(errorOf([&] { sql::Database::open(path, "wrongkey"); }), sql::err::UnrecognizedFormat);
  EXPECT_EQ(fileHash(), before) << "a refused open must leave the file as it was";

  auto again = sql::Database::open(path, kKey);
  EXPECT_EQ(again->scalar("SELECT name FROM people WHERE id = ?", {2}).toString(), "Bob");
  EXPECT_FALSE(again->cipherVersion().isEmpty());
}

TEST_F(SqlDatabaseTest, MissingOrForeignFilesAreRefusedAndLeftAlone) {
  const QString missing = dir.filePath("none.db");
  EXPECT_EQ(errorOf([&] { sql::Database::open(missing, kKey); }), sql::err::FileNotFound);
  EXPECT_FALSE(QFile::exists(missing));

  const QString text = dir.filePath("notes.txt");
  {
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(8192, 'x'));
  }
  EXPECT_EQ(errorOf([&] { sql::Database::open(text, kKey); }), sql::err::UnrecognizedFormat);
  QFile f(text);
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), QByteArray(8192, 'x'));
  EXPECT_EQ(errorOf([&] { sql::Database::create(path, kKey); }), sql::err::DatabaseExists);
}

TEST_F(SqlDatabaseTest, BoundValuesAreStoredAsTheyAre) {
  const QString hostile = "O'Brien'); DROP TABLE people; --";
  db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {3, hostile});
  EXPECT_EQ(db->scalar("SELECT name FROM people WHERE id = 3").toString(), hostile);
  EXPECT_TRUE(db->tableNames().contains("people"));
  // Booleans are stored as the program stores flags: -1 and 0.
  db->exec("UPDATE people SET ssn = ? WHERE id = 1", {true});
  EXPECT_EQ(db->scalar("SELECT ssn FROM people WHERE id = 1").toString(), "-1");
}

TEST_F(SqlDatabaseTest, OnlyOneStatementRunsAtATime) {
  EXPECT_EQ(errorOf([&] { db->exec("DELETE FROM people; DELETE FROM people"); }), sql::err::SyntaxError);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM people").toInt(), 2);
  EXPECT_EQ(errorOf([&] { db->exec("SELECT * FROM people WHERE id = ?", {}); }), sql::err::TooFewParameters);
}

TEST_F(SqlDatabaseTest, FailuresCarryTheProgramsErrorNumbers) {
  db->exec("CREATE VIEW v AS SELECT * FROM people");
  const struct {
    const char *sql;
    int number;
  } cases[] = {
      {"SELECT * FROM nothere", sql::err::TableNotFound},
      {"SELECT nocol FROM people", sql::err::TooFewParameters},
      {"CREATE VIEW v AS SELECT 1", sql::err::ObjectExists},
      {"INSERT INTO people (id, name) VALUES (1, 'x')", sql::err::DuplicateKey},
      {"INSERT INTO people (id) VALUES (9)", sql::err::RequiredValue},
      {"SELEKT 1", sql::err::SyntaxError},
      {"DROP VIEW nothere", sql::err::ItemNotFound},
  };
  for (const auto &c : cases) EXPECT_EQ(errorOf([&] { db->exec(c.sql); }), c.number) << c.sql;
}

TEST_F(SqlDatabaseTest, AStatementThatFailsPartWayChangesNothing) {
  db->exec("CREATE TABLE src (id INTEGER, name TEXT(50))");
  db->exec("INSERT INTO src VALUES (10, 'Cy'), (11, 'Di'), (1, 'Dup'), (12, 'Ed')");
  EXPECT_EQ(errorOf([&] { db->exec("INSERT INTO people (id, name) SELECT id, name FROM src"); }),
            sql::err::DuplicateKey);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM people").toInt(), 2);
}

TEST_F(SqlDatabaseTest, EditableCursorAddsRows) {
  auto c = db->query(sql::Hold::Edited, "SELECT * FROM people WHERE id > ? ORDER BY id", {0}, sql::CursorKind::Dynaset);
  ASSERT_TRUE(c->editable());
  EXPECT_EQ(c->recordCount(), 2);
  EXPECT_EQ(c->text("NAME"), "Ann") << "field names are found without regard to case";

  c->addNew();
  c->setValue("id", 7);
  c->setValue("name", "Gil");
  c->update();
  EXPECT_EQ(c->recordCount(), 3);

  auto check = db->query(sql::Hold::Compared, "SELECT id, name FROM people ORDER BY id");
  QStringList rows;
  for (; !check->eof(); check->moveNext()) rows << check->text("id") + ":" + check->text("name");
  EXPECT_EQ(rows, QStringList({"1:Ann", "2:Bob", "7:Gil"}));

  // A table opened by its bare name is editable too.
  auto t = db->query(sql::Hold::Edited, "people", {}, sql::CursorKind::Table);
  EXPECT_TRUE(t->editable());
  EXPECT_EQ(t->recordCount(), 3);
}

TEST_F(SqlDatabaseTest, CursorMisuseIsReported) {
  auto snap = db->query(sql::Hold::Compared, "SELECT * FROM people WHERE id = 99");
  EXPECT_TRUE(snap->eof());
  EXPECT_EQ(errorOf([&] { snap->value("name"); }), sql::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { snap->addNew(); }), sql::err::ReadOnly);

  auto c = db->query(sql::Hold::Edited, "SELECT * FROM people", {}, sql::CursorKind::Dynaset);
  EXPECT_EQ(errorOf([&] { c->value("nosuch"); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { c->setValue("name", "x"); }), sql::err::UpdateWithoutEdit);

  // Rows of a join or a DISTINCT cannot be traced to one row: read only.
  auto d = db->query(sql::Hold::Edited, "SELECT DISTINCT name FROM people", {}, sql::CursorKind::Dynaset);
  EXPECT_FALSE(d->editable());
  auto j = db->query(sql::Hold::Edited, "SELECT a.name FROM people a JOIN people b ON a.id = b.id", {},
                     sql::CursorKind::Dynaset);
  EXPECT_FALSE(j->editable());

  // A failed update adds nothing.
  c->addNew();
  c->setValue("id", 1);
  c->setValue("name", "Dup");
  EXPECT_EQ(errorOf([&] { c->update(); }), sql::err::DuplicateKey);
  EXPECT_EQ(c->recordCount(), 2);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM people").toInt(), 2);
}

TEST_F(SqlDatabaseTest, TableDefinitionsComeFromTheFile) {
  const auto cols = db->columns("people");
  ASSERT_EQ(cols.size(), 3);
  EXPECT_EQ(cols[1].name, "name");
  EXPECT_EQ(cols[1].type, sql::ColumnType::Text);
  EXPECT_EQ(cols[1].size, 50);
  EXPECT_TRUE(cols[1].required);
  EXPECT_EQ(cols[0].type, sql::ColumnType::Long);
  EXPECT_EQ(errorOf([&] { db->columns("ghost"); }), sql::err::ItemNotFound);
}

TEST_F(SqlDatabaseTest, InlinedValuesAreQuotedByTheEngine) {
  const QString text = db->inlineParams("SELECT * FROM people WHERE name = ? AND ssn <> '?' AND id = ?",
                                        {"O'Hara", 5});
  EXPECT_EQ(text, "SELECT * FROM people WHERE name = 'O''Hara' AND ssn <> '?' AND id = 5");
  db->createView("byname", text);
  EXPECT_TRUE(db->viewNames().contains("byname"));
}

// The one-name question answers as the two name lists do.
TEST_F(SqlDatabaseTest, TableOrViewAnswersAsTheNameLists) {
  db->createView("byname", "SELECT * FROM people ORDER BY name");
  db->exec("CREATE TABLE TableAttributes (TableName TEXT)");
  db->exec("CREATE TABLE seq (id INTEGER PRIMARY KEY AUTOINCREMENT)");  // makes sqlite_sequence
  for (const char *name : {"people", "PEOPLE", "byName", "TableAttributes", "sqlite_sequence", "sqlite_master", "ghost",
                           "peop%"}) {
    const bool listed = (db->tableNames() + db->viewNames()).contains(QString::fromLatin1(name), Qt::CaseInsensitive);
    EXPECT_EQ(db->hasTableOrView(QString::fromLatin1(name)), listed) << name;
  }
  EXPECT_TRUE(db->hasTableOrView("BYNAME"));
  EXPECT_FALSE(db->hasTableOrView("sqlite_sequence"));
  db->exec("CREATE TEMP TABLE scratch (id INTEGER)");
  EXPECT_TRUE(db->hasTableOrView("Scratch")) << "a temporary table of the connection";
}

TEST_F(SqlDatabaseTest, ExportMakesAWholeCopyUnderAnotherKey) {
  const QString copy = dir.filePath("copy.db");
  db->exportTo(copy, "otherkey");
  auto c = sql::Database::open(copy, "otherkey");
  EXPECT_EQ(c->scalar("SELECT count(*) FROM people").toInt(), 2);
}

}  // namespace

namespace {

TEST_F(SqlDatabaseTest, KeptStatementsAreReboundOnReuseAndDroppedWhenTheSchemaChanges) {
  const QString insert = "INSERT INTO people (id, name, ssn) VALUES (?, ?, ?)";
  const int kept = db->cachedStatementCount();
  db->exec(insert, {3, "Cy", "777-88-9999"});
  db->exec(insert, {4, "Di", QVariant()});
  EXPECT_EQ(db->cachedStatementCount(), kept) << "the insert was kept at its first use";
  EXPECT_EQ(db->scalar("SELECT ssn FROM people WHERE id = ?", {3}).toString(), "777-88-9999");
  EXPECT_TRUE(db->scalar("SELECT ssn FROM people WHERE id = ?", {4}).isNull()) << "no value is left from the last use";
  db->exec(insert, {7, "Gus", QString()});
  EXPECT_EQ(db->scalar("SELECT typeof(ssn) FROM people WHERE id = ?", {7}).toString(), "text")
      << "a null text is stored as empty text";
  db->exec("DELETE FROM people WHERE id = ?", {7});

  // A failed use leaves the kept statement ready for the next one.
  EXPECT_EQ(errorOf([&] { db->exec(insert, {1, "Dup", "x"}); }), sql::err::DuplicateKey);
  EXPECT_EQ(errorOf([&] { db->exec(insert, {5, "Ed"}); }), sql::err::TooFewParameters);
  db->exec(insert, {5, "Ed", "x"});
  EXPECT_EQ(db->scalar("SELECT count(*) FROM people").toInt(), 5);

  // A changed table is read with its new columns, not through a stale statement.
  auto before = db->query(sql::Hold::Compared, "SELECT * FROM people WHERE id = ?", {1});
  EXPECT_EQ(before->fieldCount(), 3);
  db->exec("ALTER TABLE people ADD COLUMN city TEXT(20)");
  EXPECT_EQ(db->cachedStatementCount(), 0);
  EXPECT_EQ(db->query(sql::Hold::Compared, "SELECT * FROM people WHERE id = ?", {1})->fieldCount(), 4);
  db->exec("DROP TABLE people");
  EXPECT_EQ(errorOf([&] { db->exec(insert, {6, "Flo", "x"}); }), sql::err::TableNotFound);

  // Kept statements hold nothing open: the close checkpoints and ends.
  EXPECT_NO_THROW(db->close());
  EXPECT_FALSE(QFile::exists(path + "-wal"));
}

TEST_F(SqlDatabaseTest, AnIntegrityCheckedOpenRefusesDamagedAndEmptyFilesWithoutWritingToThem) {
  for (int i = 0; i < 300; ++i) db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {100 + i, QString(60, 'n')});
  EXPECT_EQ(db->checkIntegrity(), "ok");
  EXPECT_EQ(db->checkIntegrity(0), "ok") << "the bounded check of a big file passes a whole one";
  const qint64 pages = db->scalar("PRAGMA page_count").toLongLong();
  const qint64 pageSize = db->scalar("PRAGMA cipher_page_size").toLongLong();
  db->close();

  const QString cut = dir.filePath("cut.db");
  ASSERT_TRUE(QFile::copy(path, cut));
  {
    auto opened = sql::Database::open(cut, kKey);
    const filewriteguard::DamagingOnPurpose damaging;
    QFile(cut).resize(QFile(cut).size() / 2);
    EXPECT_NE(opened->checkIntegrity(0), "ok") << "the bounded check sees the missing pages";
  }
  EXPECT_EQ(errorOf([&] { sql::Database::open(cut, kKey); }), sql::err::Corrupt)
      << "a file shorter than its pages fails its first read";

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek((pages - 2) * pageSize);
  f.write(QByteArray(int(pageSize), '\x5A'));
  f.close();
  const QByteArray before = fileHash();
  EXPECT_EQ(errorOf([&] { sql::Database::open(path, kKey, sql::OpenCheck::Integrity); }), sql::err::Corrupt);
  EXPECT_EQ(fileHash(), before);
  EXPECT_FALSE(QFile::exists(path + "-wal"));
  EXPECT_NO_THROW(sql::Database::open(path, kKey)->close()) << "without the check it opens, for the repair";

  const QString empty = dir.filePath("empty.db");
  QFile e(empty);
  ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  e.close();
  EXPECT_EQ(errorOf([&] { sql::Database::open(empty, kKey); }), sql::err::UnrecognizedFormat);
  EXPECT_EQ(QFile(empty).size(), 0) << "an empty file is not made a database";
  EXPECT_FALSE(sql::Database::keyOpens(empty, kKey));
  EXPECT_TRUE(sql::Database::keyOpens(path, kKey));
  EXPECT_FALSE(sql::Database::keyOpens(path, "another key"));
}

// The open derives the file's key from the password once and keys the
// whole-file check's own connection beside it with the same raw key: one
// derivation a file, whatever its page size, and the check as strict as
// when it derived the key again.
TEST_F(SqlDatabaseTest, AnOpenAndItsWholeCheckBesideItDeriveTheKeyOnce) {
  for (int i = 0; i < 400; ++i) db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {100 + i, QString(60, 'n')});
  db->exec("CREATE INDEX people_name ON people (name)");
  const qint64 indexRoot = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'people_name'").toLongLong();
  db->close();
  // A file the engine alone made and keyed, at the first page size the
  // program used: its key is the engine's derivation.
  const QString old = dir.filePath("old.db");
  {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(old.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    sqlite3_key(raw, kKey.constData(), int(kKey.size()));
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA cipher_page_size = 1024; CREATE TABLE t (id INTEGER, name TEXT); "
                           "CREATE INDEX t_name ON t (name); INSERT INTO t VALUES (1, 'one'), (2, 'two');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  const QString damaged = dir.filePath("damaged.db");
  ASSERT_TRUE(QFile::copy(path, damaged));
  {
    const filewriteguard::DamagingOnPurpose damaging;
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((indexRoot - 1) * sql::Database::kPageSize + sql::Database::kPageSize / 2));
    f.write(QByteArray(32, '\x5A'));
  }

  // Every check beside its open, none on the opening thread.
  sql::Database::setFullCheckLimit(0);
  struct Case {
    const char *what;
    QString file;
    QString count;  // what the open reads
    bool whole;     // what the check beside it finds
  };
  for (const Case &c : {Case{"a file of today's page size", path, "SELECT count(ssn) FROM people", true},
                        Case{"a file of the old page size", old, "SELECT count(id) FROM t", true},
                        Case{"a file with a damaged index page", damaged, "SELECT count(ssn) FROM people", false}}) {
    sql::FileKey::forgetDerived();
    const int derived = sql::FileKey::derivationCount();
    std::unique_ptr<sql::Database> opened;
    try {
      opened = sql::Database::open(c.file, kKey, sql::OpenCheck::Integrity);
    } catch (const sql::Error &e) {
      ADD_FAILURE() << c.what << ": " << e.text().toStdString();
      continue;
    }
    EXPECT_GT(opened->scalar(c.count).toInt(), 0) << c.what;
    EXPECT_TRUE(opened->checkPending()) << c.what;
    EXPECT_EQ(errorOf([&] { opened->exec("CREATE TABLE written (id INTEGER)"); }), c.whole ? 0 : sql::err::Corrupt)
        << c.what << ": the first write waits for the whole check";
    EXPECT_FALSE(opened->checkPending()) << c.what;
    EXPECT_EQ(sql::FileKey::derivationCount() - derived, 1) << c.what << ": the key derived once for both";
    opened->close();
    // Opened again in the same run, the file's key is not derived again.
    sql::Database::open(c.file, kKey)->close();
    EXPECT_EQ(sql::FileKey::derivationCount() - derived, 1) << c.what << ": opened again";
  }
  sql::Database::setFullCheckLimit(sql::Database::kQuickCheckLimit);

  // A wrong password is refused as before, in the engine's own words when
  // it derives the key itself, and a file that is no database.
  QString engineWords;
  {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(raw, "wrongkey", 8);
    sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    engineWords = QString::fromUtf8(sqlite3_errmsg(raw));
    sqlite3_close(raw);
  }
  for (int i = 0; i < 2; ++i) {
    try {
      sql::Database::open(path, "wrongkey", sql::OpenCheck::Integrity);
      ADD_FAILURE() << "a wrong password opened the file";
    } catch (const sql::Error &e) {
      EXPECT_EQ(e.number(), sql::err::UnrecognizedFormat);
      EXPECT_EQ(e.text(), engineWords);
    }
  }
  const QString plain = dir.filePath("plain.db");
  {
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(plain.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE t (id INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }
  EXPECT_EQ(errorOf([&] { sql::Database::open(plain, kKey, sql::OpenCheck::Integrity); }),
            sql::err::UnrecognizedFormat);
}

// The outcome of a file's background check (a damaged file asks the user
// and may start a repair) waits while a work that holds the program waits
// on a thread of its own, and comes once that wait is over.
TEST_F(SqlDatabaseTest, ABackgroundChecksOutcomeWaitsForAWorkThatHoldsTheProgram) {
  for (int i = 0; i < 400; ++i) db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {100 + i, QString(60, 'n')});
  db->exec("CREATE INDEX people_name ON people (name)");
  const qint64 indexRoot = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'people_name'").toLongLong();
  db->close();
  {
    const filewriteguard::DamagingOnPurpose damaging;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((indexRoot - 1) * sql::Database::kPageSize + sql::Database::kPageSize / 2));
    f.write(QByteArray(32, '\x5A'));
  }
  sql::Database::setFullCheckLimit(0);
  auto opened = sql::Database::open(path, kKey, sql::OpenCheck::Integrity);
  sql::Database::setFullCheckLimit(sql::Database::kQuickCheckLimit);
  int told = 0;
  opened->setFaultHook([&](const sql::Error &e) { told += e.number() == sql::err::Corrupt; });
  {
    steps::Shown shown(QStringLiteral("Restoring..."));
    // Long enough for the check of a file this small to end and tell.
    shown.waitFor([] { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
    EXPECT_EQ(told, 0) << "the check's outcome came in the middle of the work";
  }
  QElapsedTimer clock;
  clock.start();
  while (told == 0 && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(opened->checkPending());
  opened->close();
}

}  // namespace

namespace {

// Walks a forward cursor to its end, reading each row as "id:name".
QStringList walk(sql::ForwardCursor &c) {
  QStringList rows;
  for (; !c.eof(); c.moveNext()) rows << c.text(0) + ':' + c.text(QStringLiteral("NAME"));
  return rows;
}

TEST_F(SqlDatabaseTest, ForwardCursorStepsTheRowsAsTheWholeCursorReadsThem) {
  db->exec("INSERT INTO people (id, name, ssn) VALUES (?, ?, ?)", {3, QString::fromUtf8("Zoë"), QVariant()});
  const QString select = "SELECT id, name, ssn, id * 1.5 AS half FROM people WHERE id >= ? ORDER BY id";
  auto whole = db->query(sql::Hold::Compared, select, {1});
  auto c = db->forwardQuery(select, {1});
  EXPECT_EQ(c->fieldNames(), whole->fieldNames());
  EXPECT_EQ(c->fieldIndex("SSN"), 2);
  EXPECT_EQ(c->fieldIndex("nothere"), -1);
  int rows = 0;
  for (; !c->eof(); c->moveNext(), whole->moveNext(), ++rows) {
    ASSERT_FALSE(whole->eof());
    for (int i = 0; i < whole->fieldCount(); ++i) {
      EXPECT_EQ(c->value(i), whole->value(i)) << "row " << rows << " field " << i;
      EXPECT_EQ(c->text(i), whole->value(i).toString()) << "row " << rows << " field " << i;
      // A whole number is read as one, text (and a null) as its bytes;
      // neither is made of the other.
      const QVariant v = whole->value(i);
      const bool number = v.typeId() == QMetaType::LongLong;
      EXPECT_EQ(c->storedInteger(i), number ? std::optional<qint64>(v.toLongLong()) : std::nullopt)
          << "row " << rows << " field " << i;
      if (number) {
        EXPECT_EQ(c->integer(i), v.toLongLong());
      }
      EXPECT_EQ(c->storedText(i).has_value(), v.isNull() || v.typeId() == QMetaType::QString)
          << "row " << rows << " field " << i;
    }
  }
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(whole->eof());
  c->moveNext();  // past the end it stays there
  EXPECT_TRUE(c->eof());
  EXPECT_EQ(errorOf([&] { c->value(0); }), sql::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { c->text("name"); }), sql::err::NoCurrentRecord);

  auto none = db->forwardQuery("SELECT * FROM people WHERE id > ?", {99});
  EXPECT_TRUE(none->eof());
  auto one = db->forwardQuery("people");  // a bare table name, as query() takes it
  EXPECT_FALSE(one->eof());
  EXPECT_EQ(errorOf([&] { one->text("nothere"); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { one->value(9); }), sql::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { db->forwardQuery("SELECT * FROM nothere"); }), sql::err::TableNotFound);
}

TEST_F(SqlDatabaseTest, ForwardCursorsNestWithOtherStatementsOfTheSameText) {
  db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {3, "Cy"});
  db->exec("CREATE TABLE seen (outer_id INTEGER, inner_rows TEXT)");
  const QString select = "SELECT id, name FROM people WHERE id > ? ORDER BY id";
  auto outer = db->forwardQuery(select, {0});
  QStringList outerRows;
  for (; !outer->eof(); outer->moveNext()) {
    outerRows << outer->text(0) + ':' + outer->text(1);
    // The same text with other values, a whole cursor and a write, all
    // while the outer cursor holds its row.
    auto inner = db->forwardQuery(select, {outer->value(0)});
    const QStringList innerRows = walk(*inner);
    EXPECT_EQ(db->query(sql::Hold::Compared, select, {outer->value(0)})->recordCount(), innerRows.size());
    db->exec("INSERT INTO seen (outer_id, inner_rows) VALUES (?, ?)", {outer->value(0), innerRows.join(',')});
  }
  EXPECT_EQ(outerRows, QStringList({"1:Ann", "2:Bob", "3:Cy"}));
  QStringList seen;
  for (auto s = db->forwardQuery("SELECT outer_id, inner_rows FROM seen ORDER BY outer_id"); !s->eof(); s->moveNext())
    seen << s->text(0) + '=' + s->text(1);
  EXPECT_EQ(seen, QStringList({"1=2:Bob,3:Cy", "2=3:Cy", "3="}));
}

TEST_F(SqlDatabaseTest, AForwardCursorStoppedPartWayHoldsNothing) {
  // While a cursor is part-way the table is in use: it cannot be dropped.
  auto c = db->forwardQuery("SELECT id, name FROM people ORDER BY id");
  ASSERT_FALSE(c->eof());
  EXPECT_EQ(errorOf([&] { db->exec("DROP TABLE people"); }), sql::err::TableLocked);
  c.reset();
  db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {3, "Cy"});
  auto again = db->forwardQuery("SELECT id, name FROM people ORDER BY id");
  EXPECT_EQ(walk(*again), QStringList({"1:Ann", "2:Bob", "3:Cy"})) << "the kept statement starts again from the top";

  // A cursor at its end gives its statement back while it lives.
  auto ended = db->forwardQuery("SELECT id FROM people WHERE id > ?", {1});
  while (!ended->eof()) ended->moveNext();
  EXPECT_NO_THROW(db->exec("DROP TABLE people"));
  EXPECT_NO_THROW(db->close()) << "no statement is left unfinished";
  EXPECT_FALSE(QFile::exists(path + "-wal"));
}

TEST_F(SqlDatabaseTest, AScalarReadsItsFirstRowAndHoldsNoneOfTheRest) {
  for (int id = 3; id <= 500; ++id) db->exec("INSERT INTO people (id, name) VALUES (?, ?)", {id, "P"});
  sql::Cursor::RestartMostRowsHeld();
  EXPECT_EQ(db->scalar("SELECT id FROM people WHERE id > ? ORDER BY id", {1}).toInt(), 2);
  EXPECT_EQ(sql::Cursor::MostRowsHeld(), 0) << "the rows after the first were read into memory";
  EXPECT_TRUE(db->scalar("SELECT id FROM people WHERE id < 0").isNull());
  EXPECT_EQ(errorOf([&] { db->scalar("SELECT id FROM nothere"); }), sql::err::TableNotFound);
  // The statement stopped after its first row is given back.
  EXPECT_NO_THROW(db->exec("DROP TABLE people"));
}

}  // namespace

namespace {

// The write guard judges a statement by what the engine finds it writes,
// however its text reads: a guarded table's every write (but the updates of
// its free columns) and a guarded column's update, each allowed in a Writer's scope or the file's upkeep
// alone; what is refused is told, and a statement kept from a scope is
// judged again outside it. (A row put in by INSERT OR REPLACE over another
// is told as an insert alone: the engine names no column of it; a table
// whose inserts are guarded refuses every one.)
TEST_F(SqlDatabaseTest, TheWriteGuardJudgesWhatAStatementWritesWhereverItsTextCameFrom) {
  db->exec("CREATE TABLE ret (id INTEGER PRIMARY KEY, name TEXT, amount TEXT)");
  db->exec("INSERT INTO ret (id, name, amount) VALUES (1, 'Ann', '5')");
  db->exec("CREATE TABLE slips (id INTEGER PRIMARY KEY, name TEXT)");
  QStringList told;
  sql::Database *guardedDb = db.get();
  sql::Database::guardWrites({{{"PEOPLE", {"Name"}}},
                              {{"Ret", {"Name"}}},
                              [guardedDb](const sql::Database &d) { return &d == guardedDb; },
                              [&told](const QString &write, const QString &) { told << write; },
                              true,
                              {"Slips"},
                              {},
                              {},
                              {},
                              false});
  const auto refused = [&](const QString &sql) {
    told.clear();
    return errorOf([&] { db->exec(sql); }) != 0;
  };
  struct Case {
    QString sql;
    bool refused;
    QString told;
  };
  const Case cases[] = {
      {QStringLiteral("UPDATE %1 SET %2 = 'Bo' WHERE id = 1").arg("ret", "name"), true, "UPDATE ret.name"},
      {QStringLiteral("update [RET] set \"NAME\" = 'Bo', amount = '6'"), true, "UPDATE ret.name"},
      {QStringLiteral("UPDATE ret SET amount = '7'"), false, {}},
      {QStringLiteral("INSERT INTO ret SELECT 2, 'Cy', '1'"), false, {}},
      {QStringLiteral("INSERT INTO ") + "peo" + "ple SELECT 9, 'Zed', ''", true, "INSERT people"},
      {QStringLiteral("DELETE FROM main.people WHERE id = 2"), true, "DELETE people"},
      {QStringLiteral("UPDATE people SET ssn = '' WHERE id = 1"), true, "UPDATE people.ssn"},
      {QStringLiteral("UPDATE people SET name = 'Al' WHERE id = 1"), false, {}},
      {QStringLiteral("SELECT name FROM people"), false, {}},
      // Any insert into a table whose inserts are guarded, a row put in
      // over another among them; its updates are free.
      {QStringLiteral("INSERT OR REPLACE INTO %1 (id, name) SELECT 1, 'Bo'").arg("slips"), true, "INSERT slips"},
      {QStringLiteral("insert into [SLIPS] values (2, 'Cy')"), true, "INSERT slips"},
      {QStringLiteral("UPDATE slips SET name = 'Al'"), false, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(refused(c.sql), c.refused) << c.sql.toStdString();
    EXPECT_EQ(told.value(0), c.told) << c.sql.toStdString();
  }
  EXPECT_EQ(db->scalar("SELECT count(*) FROM people").toInt(), 2) << "nothing refused was written";

  // In a scope, and in the file's upkeep, they run.
  {
    const sql::Database::Declaration everything(QStringLiteral("a test"), {QStringLiteral("*")});
    const sql::Database::Writer writer(everything);
    EXPECT_FALSE(refused("UPDATE ret SET name = 'Bo' WHERE id = 1"));
    EXPECT_FALSE(refused("DELETE FROM people WHERE id = 2"));
  }
  {
    const sql::Database::Upkeep upkeep(*db);
    EXPECT_FALSE(refused("INSERT INTO people (id, name) VALUES (2, 'Bob')"));
  }
  // The update kept from the scope is judged again after it.
  EXPECT_TRUE(refused("UPDATE ret SET name = 'Bo' WHERE id = 1"));
  EXPECT_EQ(told, QStringList{"UPDATE ret.name"});
  // Another connection's file is not held.
  QTemporaryDir other;
  auto second = sql::Database::create(other.filePath("o.db"), kKey);
  second->exec("CREATE TABLE people (id INTEGER)");
  EXPECT_NO_THROW(second->exec("INSERT INTO people VALUES (1)"));
  sql::Database::guardWrites({});
  EXPECT_FALSE(refused("DELETE FROM people WHERE id = 2"));
}

// A table emptied whole tells its watchers every row it held, in the order
// of their rowids, as the DELETE with no WHERE it stands for: a twin table
// of the same rows deleted so is told the same. The rows' index order is
// not their rowids' (the rowids are read from the index) and they hold
// gaps; one table emptied holds a trigger (the engine deletes its rows one
// by one then: each is told once). A table that is not there throws and
// tells nothing.
// With scopes held (the test programs), a guarded write inside a Writer is
// allowed only where the innermost scope declares it, and a held read only
// inside a scope that declares it; each is told naming the scope.
TEST_F(SqlDatabaseTest, AScopeDoesWhatItDeclaresAndAHeldReadIsReadInItsScopeAlone) {
  db->exec("CREATE TABLE ret (id INTEGER PRIMARY KEY, name TEXT, mark TEXT)");
  db->exec("INSERT INTO ret (id, name, mark) VALUES (1, 'Ann', 'Y')");
  db->exec("CREATE TABLE copies (m TEXT)");
  QStringList told;
  sql::Database *guardedDb = db.get();
  sql::Database::WriteGuard guard;
  guard.tables = {{"people", {}}};
  guard.columns = {{"ret", {"name"}}};
  guard.reads = {{"RET", {"Mark"}}};
  guard.holds = [guardedDb](const sql::Database &d) { return &d == guardedDb; };
  guard.refused = [&told](const QString &write, const QString &) { told << write; };
  guard.holdScopes = true;
  sql::Database::guardWrites(guard);
  const sql::Database::Declaration names(QStringLiteral("the names' save"), {"UPDATE people.name", "update RET.Name"});
  const sql::Database::Declaration rule(QStringLiteral("the rule"), {"READ ret.mark"});
  const auto refused = [&](const QString &sql) {
    told.clear();
    return errorOf([&] { db->exec(sql); }) != 0;
  };
  {
    const sql::Database::Writer writer(names);
    EXPECT_FALSE(refused("UPDATE people SET name = 'Al' WHERE id = 1"));
    EXPECT_FALSE(refused("UPDATE ret SET name = 'Al', mark = 'N' WHERE id = 1")) << "an unheld column is free";
    EXPECT_TRUE(refused("UPDATE people SET ssn = '' WHERE id = 1"));
    EXPECT_EQ(told, QStringList{"in the names' save, which does not declare it: UPDATE people.ssn"});
    EXPECT_TRUE(refused("DELETE FROM people WHERE id = 2"));
    EXPECT_EQ(told, QStringList{"in the names' save, which does not declare it: DELETE people"});
    EXPECT_TRUE(refused("UPDATE ret SET name = 'Al' WHERE mark = 'Y'")) << "the mark is the rule's to read";
    EXPECT_EQ(told, QStringList{"READ RET.MARK"});
    {
      // A read scope inside leaves the writes to the writer's.
      const sql::Database::Writer reading(rule);
      EXPECT_FALSE(refused("UPDATE ret SET name = 'Al' WHERE mark = 'Y'"));
      EXPECT_TRUE(refused("DELETE FROM people WHERE id = 2"));
    }
  }
  EXPECT_TRUE(refused("SELECT 1 FROM ret WHERE 'Y' = mark"));
  EXPECT_EQ(told, QStringList{"READ RET.MARK"});
  EXPECT_TRUE(refused("SELECT mark FROM ret ORDER BY mark")) << "ordered by it: used";
  EXPECT_TRUE(refused("INSERT INTO copies SELECT mark FROM ret")) << "copied: used";
  // Handed out under another name, the engine reads it once however often
  // the statement uses that name: a use.
  for (const char *renamed : {"SELECT mark AS m FROM ret WHERE m = 'Y'", "SELECT mark AS m, count(*) FROM ret GROUP BY m",
                              "SELECT m FROM (SELECT mark AS m FROM ret) WHERE m = 'Y'", "SELECT mark AS m FROM ret"}) {
    EXPECT_TRUE(refused(renamed)) << renamed;
    EXPECT_EQ(told, QStringList{"READ RET.MARK"}) << renamed;
  }
  // Handed out as it stands, the value is anyone's.
  EXPECT_FALSE(refused("SELECT * FROM ret"));
  EXPECT_FALSE(refused("SELECT r.mark, p.ssn FROM ret r JOIN people p ON p.id = r.id"));
  EXPECT_FALSE(refused("SELECT ret.mark AS \"MARK\" FROM ret"));
  EXPECT_TRUE(told.isEmpty()) << told.join(u' ').toStdString();
  {
    const sql::Database::Writer reading(rule);
    EXPECT_FALSE(refused("SELECT 1 FROM ret WHERE 'Y' = mark"));
    EXPECT_TRUE(refused("UPDATE people SET name = 'Al' WHERE id = 1")) << "a read scope writes nothing held";
  }
  EXPECT_TRUE(refused("SELECT 1 FROM ret WHERE 'Y' = mark")) << "kept from the scope, judged again";
  // Without held scopes (the program) a writer writes what it writes, and
  // the reads are anyone's.
  guard.holdScopes = false;
  sql::Database::guardWrites(guard);
  {
    const sql::Database::Writer writer(names);
    EXPECT_FALSE(refused("DELETE FROM people WHERE id = 2"));
  }
  EXPECT_FALSE(refused("SELECT 1 FROM ret WHERE 'Y' = mark"));
  sql::Database::guardWrites({});
}

// A table whose rows the guard holds (its inserts and deletes, or every
// write) loses them past every DELETE when it is dropped, or renamed out of
// their way, and a row moved to another key takes the key of a row that a
// conflict's replace removes unasked: each is judged as the removal it is,
// refused outside a scope that declares it. What changes no row (a column
// added, a row's other boxes updated, a trigger's or a view's own writes,
// which the engine asks of as the statement that fires them is prepared)
// is judged as before.
TEST_F(SqlDatabaseTest, ARemovalIsJudgedWhateverStatementMakesIt) {
  QStringList told;
  sql::Database *guardedDb = db.get();
  const auto arrange = [&] {
    sql::Database::guardWrites({});
    for (const char *t : {"kept", "kept_old", "ret"}) db->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t));
    db->exec("DELETE FROM people");
    db->exec("INSERT INTO people (id, name) VALUES (1, 'Ann'), (2, 'Bob')");
    db->exec("CREATE TABLE kept (payer INTEGER, k TEXT, v TEXT)");
    db->exec("INSERT INTO kept VALUES (1, 'P', 'a'), (1, 'E', 'b'), (2, 'P', 'c')");
    db->exec("CREATE TABLE ret (id INTEGER PRIMARY KEY, name TEXT)");
    db->exec("INSERT INTO ret VALUES (1, 'Ann'), (2, 'Bob')");
    sql::Database::WriteGuard guard;
    guard.tables = {{"people", {}}};
    guard.inserts = {"kept", "ret"};
    guard.deletes = {"kept"};
    guard.holds = [guardedDb](const sql::Database &d) { return &d == guardedDb; };
    guard.refused = [&told](const QString &write, const QString &) { told << write; };
    guard.holdScopes = true;
    sql::Database::guardWrites(guard);
  };
  const sql::Database::Declaration updates(QStringLiteral("the names' save"), {"UPDATE people", "UPDATE kept"});
  const sql::Database::Declaration removes(QStringLiteral("the keeper"), {"DELETE kept", "INSERT kept", "DELETE people"});
  const struct {
    const sql::Database::Declaration *scope;
    QStringList sql;
    const char *told;  // empty: it runs
    const char *rows;  // kept's rows and people's after
  } cases[] = {
      {nullptr, {"DROP TABLE kept"}, "DELETE kept, by DROP TABLE kept", "3 2"},
      {nullptr, {"drop table if exists MAIN.\"KEPT\""}, "DELETE kept, by DROP TABLE kept", "3 2"},
      {nullptr, {"ALTER TABLE kept RENAME TO kept_old"}, "DELETE kept, by ALTER TABLE kept", "3 2"},
      {&updates, {"DROP TABLE kept"}, "in the names' save, which does not declare it: DELETE kept, by DROP TABLE kept", "3 2"},
      // A statement after a drop refused is judged as any other.
      {nullptr, {"DROP TABLE kept", "DELETE FROM kept"}, "DELETE kept, by DROP TABLE kept", "3 2"},
      {nullptr, {"DROP TABLE people", "DELETE FROM people"}, "DELETE people, by DROP TABLE people", "3 2"},
      {nullptr, {"UPDATE OR REPLACE kept SET rowid = 2 WHERE rowid = 1"}, "DELETE kept, by UPDATE kept.ROWID", "3 2"},
      {&updates, {"UPDATE OR REPLACE kept SET _rowid_ = 2 WHERE rowid = 1"},
       "in the names' save, which does not declare it: DELETE kept, by UPDATE kept.ROWID", "3 2"},
      {&updates, {"UPDATE OR REPLACE people SET id = 2 WHERE id = 1"},
       "in the names' save, which does not declare it: DELETE people, by UPDATE people.id", "3 2"},
      // Its removals declared, each runs.
      {&removes, {"DROP TABLE kept"}, "", "- 2"},
      {&removes, {"ALTER TABLE kept RENAME TO kept_old", "DELETE FROM kept_old", "ALTER TABLE kept_old RENAME TO kept"},
       "", "0 2"},
      {&removes, {"UPDATE OR REPLACE kept SET rowid = 2 WHERE rowid = 1"}, "", "2 2"},
      // A row's other columns, a row of a table whose removals are free, a
      // column added: as before.
      {&updates, {"UPDATE OR REPLACE people SET name = 'Al' WHERE id = 1", "UPDATE kept SET v = 'x'"}, "", "3 2"},
      {nullptr, {"UPDATE OR REPLACE ret SET id = 2 WHERE id = 1"}, "", "3 2"},
      {nullptr, {"UPDATE kept SET k = 'E' WHERE k = 'P'"}, "", "3 2"},
      {nullptr, {"ALTER TABLE ret ADD COLUMN z TEXT", "DROP TABLE ret"}, "", "3 2"},
      // Writes a statement sets off are asked of as it is prepared.
      {nullptr, {"CREATE TEMP TRIGGER gone AFTER UPDATE ON main.kept BEGIN DELETE FROM kept; END", "UPDATE kept SET v = 'x'"},
       "DELETE kept", "3 2"},
      {nullptr, {"CREATE TEMP VIEW seen AS SELECT * FROM kept",
                 "CREATE TEMP TRIGGER made INSTEAD OF INSERT ON seen BEGIN INSERT INTO kept VALUES (9, 'P', ''); END",
                 "INSERT INTO seen VALUES (9, 'P', '')"},
       "INSERT kept", "3 2"},
      {nullptr, {"WITH gone AS (SELECT 1) DELETE FROM kept WHERE 1 IN gone"}, "DELETE kept", "3 2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sql.join(QStringLiteral("; ")).toStdString());
    arrange();
    told.clear();
    bool failed = false;
    {
      std::optional<sql::Database::Writer> writer;
      if (c.scope) writer.emplace(*c.scope);
      for (const QString &s : c.sql) failed = errorOf([&] { db->exec(s); }) != 0 || failed;
    }
    EXPECT_EQ(failed, *c.told != 0);
    EXPECT_EQ(told.value(0).toStdString(), c.told) << told.join(u'\n').toStdString();
    sql::Database::guardWrites({});
    const QString kept = db->hasTable(QStringLiteral("kept")) ? db->scalar("SELECT count(*) FROM kept").toString()
                                                              : QStringLiteral("-");
    EXPECT_EQ((kept + u' ' + db->scalar("SELECT count(*) FROM people").toString()).toStdString(), c.rows);
  }
}

// A snapshot does what the reason it was opened for permits: a first row's
// read or one record's that moves on to a second row, and a row added
// through a cursor not opened to add rows, are told (the test programs fail
// the test); the cursor still reads on as before.
TEST_F(SqlDatabaseTest, ASnapshotDoesOnlyWhatItsReasonPermits) {
  db->exec("INSERT INTO people (id, name, ssn) VALUES (?, ?, ?)", {3, "Cy", ""});
  const auto told = [](const std::function<void()> &run) {
    ::testing::TestPartResultArray results;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      run();
    }
    QStringList out;
    for (int i = 0; i < results.size(); ++i) out << QString::fromUtf8(results.GetTestPartResult(i).message());
    return out;
  };
  const QString all = QStringLiteral("SELECT id FROM people ORDER BY id");
  const struct {
    sql::Hold why;
    const char *told;  // empty: the walk is its to make
  } cases[] = {
      {sql::Hold::FirstRow, "a cursor opened for its first row reached its second"},
      {sql::Hold::Record, "a cursor opened for one record reached a second"},
      {sql::Hold::Browsed, ""},
      {sql::Hold::Bounded, ""},
      {sql::Hold::WrittenWhileRead, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.told);
    QList<int> ids;
    const QStringList said = told([&] {
      for (auto cur = db->query(c.why, all); !cur->eof(); cur->moveNext()) ids << cur->value(0).toInt();
    });
    EXPECT_EQ(ids, (QList<int>{1, 2, 3})) << "the rows are read as before";
    if (!*c.told) {
      EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
      continue;
    }
    ASSERT_EQ(said.size(), 1) << "told once, at the second row";
    EXPECT_TRUE(said[0].contains(QLatin1String(c.told) + QStringLiteral(": ") + all)) << said[0].toStdString();
  }
  // A first row read alone, or a statement of one row, says nothing.
  EXPECT_TRUE(told([&] { EXPECT_EQ(db->query(sql::Hold::FirstRow, all)->value(0).toInt(), 1); }).isEmpty());
  EXPECT_TRUE(told([&] {
                auto one = db->query(sql::Hold::FirstRow, QStringLiteral("SELECT id FROM people WHERE id = 2"));
                one->moveNext();
                EXPECT_TRUE(one->eof());
              }).isEmpty());
  // Nor does it reach a later row, or count its rows, by another road.
  for (const sql::Hold why : {sql::Hold::FirstRow, sql::Hold::Record}) {
    const QStringList last = told([&] {
      auto c = db->query(why, all);
      c->moveLast();
      EXPECT_EQ(c->value(0).toInt(), 3);
    });
    EXPECT_EQ(last.size(), 1) << last.join(u'\n').toStdString();
    EXPECT_EQ(told([&] { EXPECT_EQ(db->query(why, all)->recordCount(), 3); }).size(), 1);
    EXPECT_TRUE(told([&] {
                  auto one = db->query(why, QStringLiteral("SELECT id FROM people WHERE id = 2"));
                  one->moveLast();
                  EXPECT_EQ(one->recordCount(), 1);
                }).isEmpty());
  }
  EXPECT_TRUE(told([&] {
                auto c = db->query(sql::Hold::Browsed, all);
                c->moveLast();
                EXPECT_EQ(c->recordCount(), 3);
              }).isEmpty());
  // Rows are added through a cursor opened for it alone.
  const auto add = [&](sql::Hold why, int id) {
    return told([&] {
      auto c = db->query(why, QStringLiteral("SELECT id, name FROM people WHERE 0"), {}, sql::CursorKind::Dynaset);
      c->addNew();
      c->setValue(0, id);
      c->setValue(1, QStringLiteral("Di"));
      c->update();
    });
  };
  EXPECT_TRUE(add(sql::Hold::Edited, 9).isEmpty());
  const QStringList added = add(sql::Hold::FirstRow, 10);
  ASSERT_EQ(added.size(), 1);
  EXPECT_TRUE(added[0].contains(QStringLiteral("a row added through a cursor not opened for it (Hold::Edited): "
                                               "SELECT id, name FROM people WHERE 0")))
      << added[0].toStdString();
}

TEST_F(SqlDatabaseTest, AnEmptiedTableTellsItsWatchersEachRowAsADeleteWithNoWhere) {
  db->exec("CREATE TABLE other (n INTEGER)");
  for (const char *table : {"kept", "triggered", "twin"}) {
    db->exec(QStringLiteral("CREATE TABLE %1 (a TEXT, b INTEGER)").arg(QLatin1String(table)));
    db->exec(QStringLiteral("CREATE INDEX %1_a ON %1 (a)").arg(QLatin1String(table)));
    for (int i = 1; i <= 3000; ++i)
      db->exec(QStringLiteral("INSERT INTO %1 (rowid, a, b) VALUES (?, ?, ?)").arg(QLatin1String(table)),
               {i * (i % 7 == 0 ? 3 : 1), QString::number((i * 7919) % 3001), i});
  }
  db->exec("CREATE TEMP TRIGGER gone AFTER DELETE ON main.triggered BEGIN INSERT INTO other VALUES (OLD.b); END");
  std::vector<std::pair<QString, qint64>> told;
  const int owner = 0;
  db->watchRows(&owner, {[](const char *table) { return std::strcmp(table, "other") != 0; },
                         [&](int op, const char *table, qint64 rowid) {
                           EXPECT_EQ(op, SQLITE_DELETE);
                           told.emplace_back(QString::fromUtf8(table), rowid);
                         }});
  db->exec("BEGIN");
  const auto toldBy = [&](const std::function<void()> &run) {
    told.clear();
    run();
    return std::exchange(told, {});
  };
  const auto kept = toldBy([&] { db->emptyTable(QStringLiteral("kept")); });
  const auto triggered = toldBy([&] { db->emptyTable(QStringLiteral("triggered")); });
  const auto twin = toldBy([&] { db->exec("DELETE FROM twin"); });
  EXPECT_EQ(errorOf([&] { db->emptyTable(QStringLiteral("missing")); }), sql::err::TableNotFound);
  db->exec("COMMIT");
  db->unwatchRows(&owner);

  ASSERT_EQ(twin.size(), 3000u);
  for (const auto &[name, rows] : {std::pair{QStringLiteral("kept"), kept}, std::pair{QStringLiteral("triggered"), triggered}}) {
    ASSERT_EQ(rows.size(), twin.size()) << qPrintable(name);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].first, name);
      ASSERT_EQ(rows[i].second, twin[i].second) << qPrintable(name) << " row " << i;
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(name)).toInt(), 0);
  }
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM other").toInt(), 3000);
  EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

}  // namespace

// Names fold as Unicode folds them once composed and trimmed of blanks,
// ASCII ones too: each ASCII character, alone or inside a name, folds as
// the general rule folds it, and the collation holds a name of ASCII
// letters equal to its capitals and to nothing else.
TEST(NameFold, AsciiFoldsAsEveryAlphabetFolds) {
  for (char16_t c = 0; c < 0x80; ++c)
    for (const QString &text : {QString(1, QChar(c)), QStringLiteral("a") + QChar(c) + QStringLiteral("B")})
      EXPECT_EQ(sql::NameFolded(text), text.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded()) << int(c);
  EXPECT_EQ(sql::NameFolded(QStringLiteral("O'Brien-SMITH Jr.")), QStringLiteral("o'brien-smith jr."));
  EXPECT_EQ(sql::NameFolded(QString::fromUtf8("ZOË")), sql::NameFolded(QString::fromUtf8("Zoe\u0308")));
  EXPECT_NE(sql::NameFolded(QString::fromUtf8("ZOË")), sql::NameFolded(QStringLiteral("ZOE")));
}

// The collation orders and matches two texts as their folded texts
// compare, whichever of them is ASCII alone: a blank at either end, a
// no-break space or a tab among them, makes no other name, nor does a
// capital or an accent typed as a combining mark; "ß" is not "ss".
TEST(NameFold, TheCollationComparesTextsAsTheirFoldedTextsCompare) {
  sqlite3 *raw = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  sql::registerNameFold(raw);
  sqlite3_stmt *st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw,
                               "SELECT CASE WHEN ?1 = ?2 COLLATE NAMEFOLD THEN 0 WHEN ?1 < ?2 COLLATE NAMEFOLD THEN -1 "
                               "ELSE 1 END",
                               -1, &st, nullptr),
            SQLITE_OK);
  const QStringList texts = {QStringLiteral("Ann"),         QStringLiteral(" ANN"),      QStringLiteral("ann\t"),
                             QString::fromUtf8("Ann\u00a0"), QStringLiteral("Anna"),      QStringLiteral("An n"),
                             QString::fromUtf8("Zoë"),       QString::fromUtf8("ZOE\u0308 "), QStringLiteral("ZOE"),
                             QString::fromUtf8("Straße"),    QStringLiteral("STRASSE"),   QString(),
                             QStringLiteral("  ")};
  const auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
  for (const QString &a : texts)
    for (const QString &b : texts) {
      const QByteArray x = a.toUtf8(), y = b.toUtf8();
      sqlite3_bind_text(st, 1, x.constData(), int(x.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, y.constData(), int(y.size()), SQLITE_STATIC);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      const QByteArray fx = sql::NameFolded(a).toUtf8(), fy = sql::NameFolded(b).toUtf8();
      EXPECT_EQ(sqlite3_column_int(st, 0), sign(fx.compare(fy))) << x.toStdString() << " / " << y.toStdString();
      sqlite3_reset(st);
    }
  sqlite3_finalize(st);
  sqlite3_close(raw);
  const auto same = [](const char *a, const char *b) {
    return sql::NameFolded(QString::fromUtf8(a)) == sql::NameFolded(QString::fromUtf8(b));
  };
  EXPECT_TRUE(same("Ann", "\u00a0ANN\t"));
  EXPECT_TRUE(same("Zoë", "ZOE\u0308"));
  EXPECT_FALSE(same("Straße", "STRASSE"));
  EXPECT_FALSE(same("An n", "Ann"));
}
