// Every unit of work on the program's database is held to its notes: the
// engine tells the check each payer, payee, account number and return row
// written, and a write no note of the unit covers stops the test program
// naming the table and the payer (the test programs install the check; the
// program announces such a write for its payers instead). These cases show
// the check itself; every other test that writes is held by it.
#include <gtest/gtest.h>

#include <string_view>

#include <QDir>
#include <QSignalSpy>
#include <sqlite3.h>

#include "../forms/formdata/formdatafixture.h"
#include "../support/deathtests.h"
#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "platform/transaction.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

class WriteCheckTest : public FormDataTest {
 protected:
  void SetUp() override {
    FormDataTest::SetUp();
    AddPerson(1, 1, QStringLiteral("123-45-6789"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    AddPerson(2, 1, QStringLiteral("123-45-6780"), QStringLiteral("Bo"), QStringLiteral("Ray"));
    AddRowsEverywhere(1, 1);
    AddRowsEverywhere(2, 1);
  }
  void TearDown() override {
    work::records().checkWrites(formtable::ReturnTables(), work::Records::Unannounced::Fail);
    FormDataTest::TearDown();
  }
  // These tests drive the module's own writer, as its save does.
  const work::FactWriter writer_{work::Scope::Arranging};
};

using Note = std::function<void()>;
// A write in one unit and the notes made in it.
void Unit(const QString &statement, const Note &note) {
  DBBatch unit;
  ASSERT_TRUE(unit.Run(statement, QStringLiteral("test")));
  if (note) note();
  ASSERT_TRUE(unit.Commit());
}

struct Silent {
  const char *name;
  const char *statement;
  Note note;              // a note that does not cover the write
  const char *message;    // what the failure names
};

void PrintTo(const Silent &c, std::ostream *os) { *os << c.name; }

void PayerOne() { work::records().payerSaved(1); }
void PayeeOfPayerOne() { work::records().payeeSaved(1, 1); }
void W2sOfPayerOne() { work::records().returnsWritten(1, QStringLiteral("W2")); }

const Silent kSilent[] = {
    // payers::UpdatePayer's statement with its note left out.
    {"APayerRowWithItsNoteRemoved", "UPDATE COMPANY SET Name = 'Silent' WHERE CompanyID = 1", nullptr,
     "table COMPANY \\(payer 1\\)"},
    {"AnotherPayersRow", "UPDATE COMPANY SET Name = 'Silent' WHERE CompanyID = 2", PayerOne, "table COMPANY \\(payer 2\\)"},
    {"APayeeOfAnotherPayer", "UPDATE PERSON SET FNAME = 'Cy' WHERE CompanyID = 2", PayeeOfPayerOne,
     "table PERSON \\(payer 2\\)"},
    {"AReturnOfAnotherType", "UPDATE [1099MISC] SET RENTS = '5.00' WHERE COMPFEDID = 1", W2sOfPayerOne,
     "table 1099MISC \\(payer 1\\)"},
    {"AnAccountNumber", "INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
     "VALUES (2, 1, '1', 'W2', 'A-1')", W2sOfPayerOne, "table ControlID \\(payer 2\\)"},
    // The engine empties a table at once unless told otherwise.
    {"ATableEmptied", "DELETE FROM PERSON", PayerOne, "table PERSON \\(payer unknown"},
};

class SilentWriteTest : public WriteCheckTest, public ::testing::WithParamInterface<Silent> {};

TEST_P(SilentWriteTest, StopsTheTestNamingTheTableAndThePayer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Silent &c = GetParam();
  EXPECT_DEATH(Unit(QString::fromUtf8(c.statement), c.note), c.message);
}

INSTANTIATE_TEST_SUITE_P(Writes, SilentWriteTest, ::testing::ValuesIn(kSilent),
                         [](const ::testing::TestParamInfo<Silent> &info) { return std::string(info.param.name); });

// A write with no unit of work around it has no notes at all: wherever it
// comes from, it stops the test as a unit's silent write does.
struct Outside {
  const char *name;
  std::function<void()> write;
  const char *message;
};

void PrintTo(const Outside &c, std::ostream *os) { *os << c.name; }

sql::Database &Own() { return db().Connection(); }

std::unique_ptr<sql::Database> SecondConnection() {
  return sql::Database::open(Own().fileName(), appinfo::DatabasePassword());
}

const Outside kOutside[] = {
    {"AStatementOnItsOwn", [] { Own().exec(QStringLiteral("UPDATE PERSON SET FNAME = 'Cy' WHERE CompanyID = 1")); },
     "A write changed table PERSON \\(row 1\\) in no unit of work"},
    {"AStatementThroughTheDataLayer",
     [] { db().Execute(QStringLiteral("DELETE FROM [1099MISC] WHERE COMPFEDID = 1"), QStringLiteral("test")); },
     "A write changed table 1099MISC"},
    {"ATransactionBegunAsText",
     [] {
       Own().exec(QStringLiteral("BEGIN"));
       Own().exec(QStringLiteral("UPDATE COMPANY SET Name = 'Silent' WHERE CompanyID = 1"));
       Own().exec(QStringLiteral("COMMIT"));
     },
     "A write changed table COMPANY"},
    {"ASecondConnectionInAUnitOfItsOwn",
     [] {
       auto other = SecondConnection();
       sql::Transaction unit(*other);
       other->exec(QStringLiteral("UPDATE W2 SET WAGES = '5.00' WHERE COMPFEDID = 1"));
       unit.commit();
     },
     "A second connection to the program's database changed table W2"},
    {"ASecondConnectionAlone",
     [] { SecondConnection()->exec(QStringLiteral("DELETE FROM ControlID")); },
     "A second connection to the program's database changed table ControlID"},
    // The program's own file under another name is the program's file.
    {"TheFileAttachedAgain",
     [] {
       Own().attachKeyed(QStringLiteral("again"), Own().fileName(), appinfo::DatabasePassword());
       Own().exec(QStringLiteral("UPDATE again.PERSON SET FNAME = 'Cy' WHERE CompanyID = 1"));
     },
     "A write changed table PERSON \\(row 1\\) in no unit of work"},
};

class OutsideWriteTest : public WriteCheckTest, public ::testing::WithParamInterface<Outside> {};

TEST_P(OutsideWriteTest, StopsTheTestNamingTheTable) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().write(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Writes, OutsideWriteTest, ::testing::ValuesIn(kOutside),
                         [](const ::testing::TestParamInfo<Outside> &info) { return std::string(info.param.name); });

// A death test's child runs the test again from its start and dies with
// no destructor run: the folder it made is inside the folder of the test
// that started it, gone with that one, not left in the machine's
// temporary folder.
TEST_F(WriteCheckTest, ADeathTestsChildLeavesNoFolderBehind) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Own().exec(QStringLiteral("UPDATE PERSON SET FNAME = 'Cy' WHERE CompanyID = 1")), "in no unit of work");
  EXPECT_EQ(QDir(dir_->path()).entryList({QStringLiteral("child-*")}, QDir::Dirs).size(), 1);
}

// Nor anything in the machine's temporary folder: the child is given one
// of its own, which must be as empty after its death as before it.
TEST_F(WriteCheckTest, ADeathTestsChildLeavesNothingInTheTemporaryFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString temporary = dir_->filePath(QStringLiteral("machine-temp"));
  ASSERT_TRUE(QDir().mkpath(temporary));
  qputenv(kChildsTemporaryFolder, QFile::encodeName(temporary));
  EXPECT_DEATH(Own().exec(QStringLiteral("UPDATE PERSON SET FNAME = 'Cy' WHERE CompanyID = 1")), "in no unit of work");
  qunsetenv(kChildsTemporaryFolder);
  // Qt's runtime folder of the user (made where no XDG_RUNTIME_DIR is set)
  // is one for every process of his, made once, not a leftover.
  QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  left.removeIf([](const QString &name) { return name.startsWith(QLatin1String("runtime-")); });
  EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), "");
}

// A unit holds the file through its own name: through the other it
// writes nothing at all.
TEST_F(WriteCheckTest, AUnitWritesNothingThroughTheFileAttachedAgain) {
  Own().attachKeyed(QStringLiteral("again"), Own().fileName(), appinfo::DatabasePassword());
  {
    DBBatch unit;
    const bool ran = unit.Run(QStringLiteral("UPDATE again.PERSON SET FNAME = 'Cy' WHERE CompanyID = 2"), QStringLiteral("test"));
    EXPECT_FALSE(ran && unit.Commit());
  }
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM PERSON WHERE FNAME = 'Cy'")).toInt(), 0);
}

// A table of the program's dropped or altered takes every record it held
// with it, and tells no row: refused but in the file's own upkeep.
TEST_F(WriteCheckTest, AProgramTableIsNeitherDroppedNorAltered) {
  Own().attachKeyed(QStringLiteral("again"), Own().fileName(), appinfo::DatabasePassword());
  for (const char *statement : {"DROP TABLE [1099MISC]", "drop table main.PERSON", "DROP TABLE IF EXISTS ControlID",
                                "DROP TABLE again.COMPANY", "ALTER TABLE PERSON RENAME TO Gone",
                                "ALTER TABLE [1099MISC] ADD COLUMN Spare TEXT", "alter table again.`W2` add Spare"}) {
    SCOPED_TRACE(statement);
    // Refused by the check, not by the engine's parser.
    try {
      Own().exec(QString::fromUtf8(statement));
      ADD_FAILURE() << "ran";
    } catch (const sql::Error &e) {
      EXPECT_TRUE(e.text().contains(QLatin1String("not authorized"))) << e.text().toStdString();
    }
  }
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM [1099MISC] WHERE COMPFEDID = 1")).toInt(), 1);
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM PERSON")).toInt(), 2);
  EXPECT_NO_THROW(Own().scalar(QStringLiteral("SELECT WAGES FROM W2")));
  EXPECT_NO_THROW(Own().scalar(QStringLiteral("SELECT RENTS FROM [1099MISC]")));
  // The file's own upkeep rebuilds a table, and a table of no record goes.
  {
    const sql::Database::Upkeep upkeep(Own());
    Own().exec(QStringLiteral("ALTER TABLE PERSON RENAME TO PersonKept"));
    Own().exec(QStringLiteral("ALTER TABLE PersonKept RENAME TO PERSON"));
  }
  Own().exec(QStringLiteral("CREATE TABLE Scratch (x)"));
  Own().exec(QStringLiteral("DROP TABLE Scratch"));
}

// The file's list of its tables is written by no statement but the
// engine's own for a table made or dropped: a row of it deleted leaves
// every statement on the file failing, a definition changed leaves a table
// without its column. Only the file's upkeep makes it writable, and only
// while it lasts.
TEST_F(WriteCheckTest, NoStatementWritesTheListOfTables) {
  const auto refused = [](const char *statement, const std::function<void(const QString &)> &run) {
    try {
      run(QString::fromUtf8(statement));
    } catch (const sql::Error &e) {
      return e.text().contains(QLatin1String("not authorized")) || e.text().contains(QLatin1String("may not be modified"));
    }
    return false;
  };
  for (const char *statement :
       {"PRAGMA writable_schema = ON", "pragma main.WRITABLE_SCHEMA = 1", "PRAGMA temp.writable_schema=on",
        "PRAGMA writable_schema", "DELETE FROM sqlite_master WHERE name = '1099MISC'",
        "UPDATE sqlite_master SET sql = replace(sql, 'FNAME', 'FNAMEX') WHERE name = 'PERSON'",
        "INSERT INTO sqlite_temp_master VALUES ('table', 't', 't', 0, 'CREATE TABLE t (x)')"}) {
    SCOPED_TRACE(statement);
    EXPECT_TRUE(refused(statement, [](const QString &sql) { Own().exec(sql); }));
    EXPECT_TRUE(refused(statement, [](const QString &sql) {
      DBBatch unit;
      if (unit.Run(sql, QStringLiteral("test"))) unit.Commit();
      else throw sql::Error(0, QStringLiteral("not authorized"));
    }));
  }
  // An upkeep that left the schema writable leaves it read-only at its end.
  {
    const sql::Database::Upkeep upkeep(Own());
    Own().exec(QStringLiteral("PRAGMA writable_schema = ON"));
  }
  EXPECT_TRUE(refused("DELETE FROM sqlite_master WHERE name = '1099MISC'", [](const QString &sql) { Own().exec(sql); }));
  EXPECT_EQ(Own().scalar(QStringLiteral("PRAGMA quick_check")).toString().toStdString(), "ok");
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM [1099MISC] WHERE COMPFEDID = 1")).toInt(), 1);
  EXPECT_NO_THROW(Own().scalar(QStringLiteral("SELECT FNAME FROM PERSON")));
  // A table, an index and a view made and dropped write the list themselves.
  Own().exec(QStringLiteral("CREATE TABLE Scratch (x)"));
  Own().exec(QStringLiteral("CREATE INDEX ScratchX ON Scratch (x)"));
  Own().exec(QStringLiteral("CREATE TEMP VIEW ScratchView AS SELECT x FROM Scratch"));
  Own().exec(QStringLiteral("DROP VIEW ScratchView"));
  Own().exec(QStringLiteral("DROP TABLE Scratch"));
}

// No statement changes the file's key or turns off what keeps a commit
// whole on the disk; the journal the program sets by its own calls is
// taken, and the file still opens with its key.
TEST_F(WriteCheckTest, NoStatementChangesTheKeyOrTurnsTheJournalOff) {
  for (const char *statement :
       {"PRAGMA rekey = 'other'", "pragma main.REKEY = \"other\"", "PRAGMA hexrekey = '00ff'",
        "PRAGMA journal_mode = OFF", "pragma main.journal_mode=off", "PRAGMA synchronous = OFF",
        "PRAGMA synchronous = 0", "pragma main.SYNCHRONOUS=false", "PRAGMA synchronous=00", "PRAGMA synchronous = 0.0",
        "PRAGMA synchronous = 'oFf'", "PRAGMA synchronous = \"NO\"", "PRAGMA synchronous = 8", "PRAGMA synchronous = 7",
        "PRAGMA synchronous = 4294967296", "PRAGMA journal_mode = 'oFF'"}) {
    SCOPED_TRACE(statement);
    EXPECT_THROW(Own().exec(QString::fromUtf8(statement)), sql::Error);
  }
  EXPECT_EQ(Own().scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower().toStdString(), "wal");
  EXPECT_NE(Own().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 0);
  EXPECT_NO_THROW(Own().exec(QStringLiteral("PRAGMA synchronous = FULL")));
  EXPECT_NO_THROW(Own().exec(QStringLiteral("PRAGMA synchronous = 1")));
  EXPECT_EQ(Own().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1);
  EXPECT_NO_THROW(Own().exec(QStringLiteral("PRAGMA synchronous = NORMAL")));
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM [1099MISC] WHERE COMPFEDID = 1")).toInt(), 1);
}

// A connection of the engine's own, or a file attached to another
// connection, would write the program's file unwatched: neither opens it.
TEST_F(WriteCheckTest, NoUnwatchedConnectionOpensTheProgramsFile) {
  const QByteArray name = Own().fileName().toUtf8();
  const QByteArray key = appinfo::DatabasePassword();
  sqlite3 *raw = nullptr;
  const int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_key(raw, key.constData(), int(key.size()));
    sqlite3_exec(raw, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "UPDATE PERSON SET FNAME = 'Zz' WHERE CompanyID = 1", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(raw);
  EXPECT_NE(rc, SQLITE_OK);
  // Read only, it writes nothing: the whole-file check reads so.
  raw = nullptr;
  EXPECT_EQ(sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_close_v2(raw);

  const QString copy = Own().fileName() + QStringLiteral(".other");
  auto other = sql::Database::create(copy, key);
  EXPECT_THROW(other->attachKeyed(QStringLiteral("p"), Own().fileName(), key), sql::Error);
  EXPECT_THROW(other->exec(QStringLiteral("ATTACH DATABASE ? AS p KEY ?"), {Own().fileName(), QString::fromUtf8(key)}),
               sql::Error);
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM PERSON WHERE FNAME = 'Ann'")).toInt(), 1);
}

// No caller gets the engine's own handle, through which a blob is written
// or a hook undone unseen by any watcher.
template <typename D>
concept HandsOutItsHandle = requires(const D &d) { d.handle(); };
static_assert(!HandsOutItsHandle<sql::Database>);

// What is not the program's file holds none of its records: a copy being
// built through a connection of its own, or a file attached beside it.
TEST_F(WriteCheckTest, AnotherFileIsNotHeld) {
  const QString copy = Own().fileName() + QStringLiteral(".copy");
  {
    auto other = sql::Database::create(copy, appinfo::DatabasePassword());
    other->exec(QStringLiteral("CREATE TABLE PERSON (CompanyID INTEGER, FNAME TEXT)"));
    other->exec(QStringLiteral("INSERT INTO PERSON VALUES (1, 'Cy')"));
    other->close();
  }
  Own().attachKeyed(QStringLiteral("vt_beside"), copy, appinfo::DatabasePassword());
  Own().exec(QStringLiteral("UPDATE vt_beside.PERSON SET FNAME = 'Di'"));
  Own().exec(QStringLiteral("DETACH DATABASE vt_beside"));
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM PERSON WHERE FNAME = 'Di'")).toInt(), 0);
}

// A unit that writes many rows is held row by row as one that writes few:
// a row of a payer no note covers among a thousand of one it covers, into
// a table that held none, into one holding many rows of the payer, and in
// place of a thousand the unit deletes (their rowids taken again).
TEST_F(WriteCheckTest, ABulkWriteIsHeldToEveryRow) {
  const auto bulk = [](int rows, int strayPayer, const char *account, bool replacing = false) {
    DBBatch unit;
    if (replacing) {
      ASSERT_TRUE(unit.Run(QStringLiteral("DELETE FROM ControlID WHERE AccountNumber = ?"), QStringLiteral("test"),
                           {QString::fromLatin1(account)}));
    }
    for (int i = 0; i < rows; ++i)
      ASSERT_TRUE(unit.Run(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                                          "VALUES (?, 1, ?, 'W2', ?)"),
                           QStringLiteral("test"),
                           {i == 700 ? strayPayer : 1, QString::number(i), QString::fromLatin1(account)}));
    work::records().returnsWritten(1, QStringLiteral("W2"));
    ASSERT_TRUE(unit.Commit());
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char *account : {"Bulk", "Beside", "Replaced"}) {
    SCOPED_TRACE(account);
    const bool replacing = account == std::string_view("Replaced");
    if (account == std::string_view("Beside")) bulk(5000, 1, "Held");
    bulk(1000, 1, account);
    if (replacing) bulk(1000, 1, account, true);
    EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM ControlID WHERE AccountNumber = ?"),
                           {QString::fromLatin1(account)}).toInt(),
              1000);
    EXPECT_DEATH(bulk(1000, 2, account, replacing), "table ControlID \\(payer 2\\)");
  }
  // A thousand rows apart among those held, one of them given to a payer no
  // note covers.
  const auto apart = [](bool stray) {
    DBBatch unit;
    ASSERT_TRUE(unit.Run(QStringLiteral("UPDATE ControlID SET ClientID = ClientID || '.' WHERE AccountNumber = 'Held' AND "
                                        "CAST(ClientID AS INTEGER) % 5 = 0"),
                         QStringLiteral("test")));
    if (stray) {
      ASSERT_TRUE(unit.Run(QStringLiteral("UPDATE ControlID SET CompanyID = 2 WHERE AccountNumber = 'Held' AND ClientID "
                                          "LIKE '2500.%'"),
                           QStringLiteral("test")));
    }
    work::records().returnsWritten(1, QStringLiteral("W2"));
    ASSERT_TRUE(unit.Commit());
  };
  apart(false);
  EXPECT_EQ(Own().scalar(QStringLiteral("SELECT count(*) FROM ControlID WHERE ClientID LIKE '%.'")).toInt(), 1000);
  EXPECT_DEATH(apart(true), "table ControlID \\(payer 2\\)");
}

// A note covers the record it names, and what is copied from it.
TEST_F(WriteCheckTest, AWriteCoveredByItsNotesCommitsAndIsAnnounced) {
  QSignalSpy payers(&work::records(), &work::Records::payerChanged);
  Unit(QStringLiteral("UPDATE COMPANY SET Name = 'Told' WHERE CompanyID = 1"), PayerOne);
  // A payer's fields are copied into his returns.
  Unit(QStringLiteral("UPDATE [1099MISC] SET P_NAME = 'Told' WHERE COMPFEDID = 1"), PayerOne);
  // A payee's switches are his returns'.
  Unit(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1 WHERE CompanyID = 1"),
       [] { work::records().returnsWritten(1, QStringLiteral("1099MISC")); });
  Unit(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = 2"), [] { work::records().payeesSaved(2); });
  EXPECT_EQ(payers.count(), 2);
}

// A save point undone takes its rows with it: they are not in the file.
TEST_F(WriteCheckTest, RowsOfASavePointUndoneAreNotHeld) {
  DBBatch unit;
  {
    DBBatch inner;
    ASSERT_TRUE(inner.Run(QStringLiteral("UPDATE COMPANY SET Name = 'Undone' WHERE CompanyID = 1"), QStringLiteral("test")));
    inner.Fail();
    EXPECT_FALSE(inner.Commit());
  }
  EXPECT_TRUE(unit.Commit());
}

// The program's own check: a silent write is announced for its payer, so
// no window goes on showing what the file no longer holds.
TEST_F(WriteCheckTest, TheProgramAnnouncesASilentWriteForItsPayer) {
  work::records().checkWrites(formtable::ReturnTables(), work::Records::Unannounced::Announce);
  QSignalSpy payers(&work::records(), &work::Records::payerChanged);
  QSignalSpy returns(&work::records(), &work::Records::returnsChanged);
  Unit(QStringLiteral("UPDATE COMPANY SET Name = 'Silent' WHERE CompanyID = 2"), nullptr);
  Unit(QStringLiteral("UPDATE [1099MISC] SET RENTS = '5.00' WHERE COMPFEDID = 1"), nullptr);
  ASSERT_EQ(payers.count(), 1);
  EXPECT_EQ(payers.at(0).at(0).value<PayerId>(), 2);
  ASSERT_EQ(returns.count(), 1);
  EXPECT_EQ(returns.at(0).at(0).value<PayerId>(), 1);
  EXPECT_EQ(returns.at(0).at(1).toString(), "1099MISC");
  // Written with no unit around it, on its connection or another: once
  // the event loop runs again.
  Own().exec(QStringLiteral("UPDATE COMPANY SET Name = 'Silent' WHERE CompanyID = 1"));
  SecondConnection()->exec(QStringLiteral("UPDATE PERSON SET FNAME = 'Cy' WHERE CompanyID = 2"));
  QSignalSpy payees(&work::records(), &work::Records::payeeChanged);
  EXPECT_EQ(payers.count(), 1);
  QCoreApplication::processEvents();
  ASSERT_EQ(payers.count(), 2);
  EXPECT_EQ(payers.at(1).at(0).value<PayerId>(), 1);
  ASSERT_EQ(payees.count(), 1);
  EXPECT_EQ(payees.at(0).at(0).value<PayerId>(), 2);
}

}  // namespace
