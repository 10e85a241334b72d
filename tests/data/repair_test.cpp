// The repair of the program's own database file whatever page of it is
// lost, the pages of its list of tables among them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QThread>
#include <functional>

#include <sqlite3.h>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "data/filework.h"
#include "data/keyfaults.h"
#include "data/nextnumbers.h"
#include "data/worktables.h"
#include "forms/table/table.h"
#include "forms/table/typetables.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlengine.h"
#include "platform/sqlfile.h"
#include "platform/sqlpages.h"
#include "platform/steps.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "programfolder_fixture.h"
#include "testrows.h"
#include "work/records.h"

namespace {

// Every row of every table, as one text per table.
QMap<QString, QStringList> everyRow(const QString &file) {
  QMap<QString, QStringList> out;
  auto db = sql::Database::open(file, appinfo::DatabasePassword());
  for (const QString &table : db->tableNames()) {
    QStringList &rows = out[table];
    for (auto r =
             db->query(sql::Hold::Compared,
                       QStringLiteral("SELECT _rowid_, * FROM %1 ORDER BY _rowid_").arg(sql::quoteIdentifier(table)));
         !r->eof(); r->moveNext()) {
      QStringList values;
      for (int i = 0; i < r->fieldCount(); ++i) values << r->value(i).toString();
      rows << values.join('|');
    }
  }
  return out;
}

class ProgramRepairTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    DBObj::SetProgramSchema(basedb::ProgramSchema());
    DBObj::SetProgramListRows(basedb::ProgramListRows());
    // Payers, payees and returns of a few types, as the program writes them.
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    sql::Transaction tx(*d);
    for (int payer = 1; payer <= 2; ++payer) {
      d->exec("INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (?, ?, ?)",
              {payer, QString("12-345678%1").arg(payer), QString("Payer %1").arg(payer)});
      for (int payee = 1; payee <= 150; ++payee) {
        d->exec("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, FNAME, ADDRESS1, CITY) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {payer, payee, QString("123-45-%1").arg(payee, 4, 10, QChar('0')), QString("Last %1").arg(payee),
                 QString("First %1").arg(payee), QString("%1 Main Street").arg(payee), "Springfield"});
        d->exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME, WAGES) VALUES (?, ?, ?, ?, ?)",
                {payer, payee, QString::number(payee), QString("Last %1").arg(payee), QString("%1.00").arg(payee * 100)});
        if (payee % 2)
          d->exec("INSERT INTO \"1099MISC\" (COMPFEDID, PERSID, ID_CLIENT) VALUES (?, ?, ?)", {payer, payee, QString::number(payee)});
        if (payee % 3 == 0)
          d->exec("INSERT INTO \"1099INT\" (COMPFEDID, PERSID, ID_CLIENT) VALUES (?, ?, ?)", {payer, payee, QString::number(payee)});
      }
    }
    tx.commit();
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  void TearDown() override {
    DBObj::SetProgramSchema({});
    DBObj::SetProgramListRows({});
    ProgramFolderTest::TearDown();
  }
};

// A table of the program's whose column the program reads was renamed
// from outside: the open says which column the file lacks, as it says other
// damage, and offers the repair, which makes the column again (empty)
// and keeps every row and the renamed column's values.
TEST_F(ProgramRepairTest, AColumnTheProgramReadsMissingIsDamageNamedAndRepaired) {
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  DBObj::SetProgramSchema({});
  ASSERT_TRUE(d.OpenDB());
  testrows::RenameColumn(QStringLiteral("PERSON"), QStringLiteral("FNAME"), QStringLiteral("FIRSTNAME"));
  d.CloseDB();
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  d.DatabaseName(databasePath());
  prompts_->message(QStringLiteral("is damaged: its tables are not as the program made them: PERSON.FNAME is missing."),
                    prompt::Yes);
  prompts_->message(QStringLiteral("were missing and were made again, empty (values the file keeps under another "
                                   "name stay there, unread): PERSON.FNAME."));
  EXPECT_FALSE(d.OpenDB());
  prompts_->verifyDone();
  EXPECT_EQ(d.LastOpenFailure(), DBObj::OpenFailure::Damaged);
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB()) << "the repaired file opens without a word";
  sql::Database &c = d.Connection();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM PERSON").toInt(), 300);
  EXPECT_EQ(c.scalar("SELECT IFNULL(FNAME, '') || '|' || FIRSTNAME FROM PERSON WHERE CompanyID = 1 AND PersID = 7")
                .toString(),
            "|First 7");
  d.CloseDB();
}

// The base database's list of tables takes dozens of pages, and its long
// definitions run onto pages of their own. Whichever is lost, the first
// (which holds the file's header and the key's salt) among them, the repair
// at start-up keeps every row of every table.
TEST_F(ProgramRepairTest, EveryPageOfTheListOfTablesLostInTurnKeepsEveryRow) {
  // The program opened the file whole before.
  DBObj::Instance().DatabaseName(databasePath());
  ASSERT_TRUE(DBObj::Instance().OpenDB());
  DBObj::Instance().CloseDB();
  const QString whole = folder() + "whole.mdb";
  ASSERT_TRUE(QFile::copy(databasePath(), whole));
  const auto rows = everyRow(whole);
  QList<quint32> schemaPages;
  {
    const sql::PageFile file(whole, appinfo::DatabasePassword());
    ASSERT_TRUE(file.read());
    std::vector<bool> seen(file.count() + 1);
    file.walk(1, seen);
    for (quint32 n = 1; n < seen.size(); ++n)
      if (seen[n]) schemaPages << n;
  }
  ASSERT_GE(schemaPages.size(), 20);
  // The pages that hold the ends of long definitions: no tree leads to
  // them, and the file's rows are all short.
  QList<quint32> overflowPages;
  {
    auto d = sql::Database::open(whole, appinfo::DatabasePassword());
    const sql::PageFile file(whole, appinfo::DatabasePassword());
    std::vector<bool> seen(file.count() + 1);
    file.markFreePages(seen);
    file.walk(1, seen);
    for (auto r = d->query(sql::Hold::Compared, "SELECT rootpage FROM sqlite_master WHERE rootpage > 0"); !r->eof();
         r->moveNext())
      file.walk(quint32(r->value(0).toLongLong()), seen);
    for (quint32 n = 2; n < seen.size(); ++n)
      if (!seen[n]) overflowPages << n;
    ASSERT_FALSE(overflowPages.isEmpty()) << "some definitions run onto pages of their own";
  }
  // Each page zeroed (the engine reads it as zeros, which cut a definition
  // short), the pages of the definitions' ends garbled too.
  QList<std::pair<quint32, bool>> losses;
  for (const quint32 page : schemaPages) losses << std::pair{page, false};
  for (const quint32 page : overflowPages) losses << std::pair{page, false} << std::pair{page, true};
  for (const auto &[page, garbled] : losses) {
    SCOPED_TRACE(QString("page %1%2").arg(page).arg(garbled ? " garbled" : "").toStdString());
    QFile::remove(databasePath());
    ASSERT_TRUE(QFile::copy(whole, databasePath()));
    {
      QFile f(databasePath());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.seek(qint64(page - 1) * sql::Database::kPageSize + (garbled ? 200 : 0));
      f.write(garbled ? QByteArray(64, '\x5A') : QByteArray(sql::Database::kPageSize, '\0'));
    }
    // The first page leads to the others and holds no table's definition.
    prompts_->message("Do you want to repair it now?", prompt::Yes)
        .message(page == 1 ? QString("Vantrel for 2014 database is repaired.\r\nPlease re-open the Vantrel for 2014 "
                                     "program.\r\n\r\nThe damaged file was kept as ")
                           : QString("Vantrel for 2014 database is repaired.\r\nPlease re-open the Vantrel for 2014 "
                                     "program.\r\n\r\nThe file's list of its tables was damaged. These tables were "
                                     "made again from the program's own layout and given the rows found for them: "));
    DBObj::Instance().DatabaseName(databasePath());
    EXPECT_FALSE(DBObj::Instance().OpenDB());
    prompts_->verifyDone();
    const QString said = prompts_->seen().empty() ? QString() : prompts_->seen().back().text;
    EXPECT_FALSE(said.contains("could not be placed")) << said.toStdString();
    const auto after = everyRow(databasePath());
    EXPECT_EQ(after.keys(), rows.keys());
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
      if (after.value(it.key()) != it.value()) ADD_FAILURE() << "rows differ in " << it.key().toStdString();
    for (const QString &kept : QDir(folder()).entryList({"w2014-Damaged_*"}, QDir::Files)) QFile::remove(folder() + kept);
  }
}

}  // namespace

namespace {

// The W-2s' definition and their table's first page lost together: the
// W-2s lie on several leaves that nothing leads to, and all go back into the
// table made again from the program's schema.
TEST_F(ProgramRepairTest, ATableThatLostItsDefinitionAndItsFirstPageKeepsTheRowsOnItsLeaves) {
  DBObj::Instance().DatabaseName(databasePath());
  ASSERT_TRUE(DBObj::Instance().OpenDB());
  DBObj::Instance().CloseDB();
  quint32 root = 0, definition = 0;
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    root = quint32(d->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'W2'").toLongLong());
    const sql::PageFile file(databasePath(), appinfo::DatabasePassword());
    std::vector<bool> seen(file.count() + 1);
    file.walk(1, seen, [&](quint32 n, const QByteArray &page) {
      QList<sql::PageRow> rows;
      file.leafRows(page, n, rows);
      for (const sql::PageRow &row : rows)
        if (row.values.value(1).toString() == "W2" && row.values.value(0).toString() == "table") definition = n;
    });
    ASSERT_EQ(sql::PageFile::kindOf(file.page(root), root), sql::PageFile::Kind::TableInterior);
  }
  ASSERT_GT(definition, 1u);
  for (const quint32 page : {root, definition}) {
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(page - 1) * sql::Database::kPageSize);
    f.write(QByteArray(sql::Database::kPageSize, '\0'));
  }
  prompts_->message("Do you want to repair it now?", prompt::Yes).message("Vantrel for 2014 database is repaired.");
  DBObj::Instance().DatabaseName(databasePath());
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  prompts_->verifyDone();
  const QString said = prompts_->seen().empty() ? QString() : prompts_->seen().back().text;
  EXPECT_FALSE(said.contains("could not be placed")) << said.toStdString();
  auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
  EXPECT_EQ(d->scalar("SELECT count(*) FROM W2").toInt(), 300);
  EXPECT_EQ(d->scalar("SELECT count(*) FROM W2 WHERE EE_LNAME <> 'Last ' || PERSID").toInt(), 0);
  EXPECT_EQ(d->scalar("SELECT count(*) FROM PERSON").toInt(), 300);
}

// Damage done from outside with the database shell, on the closed file.
class DamagedProgramFileTest : public ProgramRepairTest {
 protected:
  // The table made again from its own definition with edit applied to it
  // and to its indexes' (the engine here cannot rename a column in place).
  void Rebuild(const QString &table, const std::function<QString(QString)> &edit) {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    const QString made = d->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toString();
    QStringList indexes;
    for (auto r = d->query(sql::Hold::Compared,
                           "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL",
                           {table});
         !r->eof(); r->moveNext())
      indexes << edit(r->value(0).toString());
    const QString edited = edit(made);
    const QString columns = edited.mid(edited.indexOf('(') + 1, edited.lastIndexOf(')') - edited.indexOf('(') - 1);
    sql::Transaction tx(*d);
    d->exec(QStringLiteral("CREATE TABLE vt_damaged (%1)").arg(columns));
    // A renamed column keeps its place; a dropped one leaves the rest by name.
    QStringList kept;
    for (auto r = d->query(sql::Hold::Compared, "PRAGMA table_info(vt_damaged)"); !r->eof(); r->moveNext())
      kept << sql::quoteIdentifier(r->text("name"));
    const int before = int(d->columns(table).size());
    d->exec(QStringLiteral("INSERT INTO vt_damaged SELECT %1 FROM %2")
                .arg(before == kept.size() ? QStringLiteral("*") : kept.join(", "), sql::quoteIdentifier(table)));
    d->exec(QStringLiteral("DROP TABLE %1").arg(sql::quoteIdentifier(table)));
    d->exec(QStringLiteral("ALTER TABLE vt_damaged RENAME TO %1").arg(sql::quoteIdentifier(table)));
    for (const QString &index : indexes) d->exec(index);
    tx.commit();
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  static std::function<QString(QString)> Renaming(const QString &from, const QString &to) {
    return [from, to](QString text) {
      return text.replace(QRegularExpression(QStringLiteral("\"%1\"|\\b%1\\b").arg(from)), sql::quoteIdentifier(to));
    };
  }
  // Two columns' names exchanged in the table's definition (and its
  // indexes'), each value left in its place.
  static std::function<QString(QString)> Swapping(const QString &a, const QString &b) {
    return [a, b](QString text) {
      const auto name = [](const QString &n) { return QRegularExpression(QStringLiteral("\"%1\"|\\b%1\\b").arg(n)); };
      text.replace(name(a), QStringLiteral("\"vt_swap\""));
      text.replace(name(b), sql::quoteIdentifier(a));
      return text.replace(QStringLiteral("\"vt_swap\""), sql::quoteIdentifier(b));
    };
  }
  void Run(const QString &statements) {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    for (const QString &s : statements.split(';', Qt::SkipEmptyParts)) d->exec(s);
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  QByteArray Bytes() const {
    QFile f(databasePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Opens the damaged file, answers the repair Yes, and returns the words
  // of the open's question and the repair's answer.
  std::pair<QString, QString> OpenAndRepair() {
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    prompts_->message(QStringLiteral("is damaged"), prompt::Yes);
    prompts_->message(QStringLiteral("database"));
    if (d.OpenDB()) {
      ADD_FAILURE() << "the damaged file opened without a word";
      d.CloseDB();
    }
    prompts_->verifyDone();
    const auto &seen = prompts_->seen();
    return {seen.size() > 1 ? seen[seen.size() - 2].text : QString(), seen.empty() ? QString() : seen.back().text};
  }
  // A damage made by statements run on the file.
  std::function<void()> run(const QStringList &statements) {
    return [this, statements] {
      auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
      for (const QString &s : statements) d->exec(s);
      d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
      d->close();
    };
  }
  // A case of damage: what is done to the file, the open's words, the
  // repair's, and a statement whose answer is 1 on the repaired file (none
  // where the repair refuses).
  struct Damage {
    const char *name;
    std::function<void()> damage;
    const char *asked, *told;
    const char *check;
  };
  // Each case on the whole file as it was first.
  template <std::size_t N>
  void CheckEach(const Damage (&cases)[N]) {
    const QByteArray whole = Bytes();
    for (const Damage &c : cases) {
      SCOPED_TRACE(c.name);
      CheckFrom(whole, c.damage, c.asked, c.told, c.check);
    }
  }
  // One case of a table of them, each on the whole file as it was first.
  void CheckFrom(const QByteArray &whole, const std::function<void()> &damage, const char *askedFor, const char *toldFor,
                 const char *check) {
    {
      QFile::remove(databasePath());
      QFile f(databasePath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(whole);
    }
    try {
      Check(damage, askedFor, toldFor, check);
    } catch (const std::exception &e) {
      ADD_FAILURE() << e.what();
      DBObj::Instance().CloseDB();
    }
  }
  // One case of the open check: the damage done, the open's words, the
  // repair's, and the file after it (check answers 1), or the refusal with
  // the file as it was (no check).
  void Check(const std::function<void()> &damage, const char *askedFor, const char *toldFor, const char *check) {
    damage();
    const QByteArray damaged = Bytes();
    const auto [asked, told] = OpenAndRepair();
    EXPECT_TRUE(asked.contains(QString::fromUtf8(askedFor))) << asked.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(toldFor))) << told.toStdString();
    if (!check) {
      EXPECT_TRUE(told.contains("could not be repaired")) << told.toStdString();
      EXPECT_EQ(Bytes(), damaged) << "the refused file was changed";
      return;
    }
    EXPECT_TRUE(told.contains("database is repaired.")) << told.toStdString();
    ExpectEveryKeyKept();
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    ASSERT_TRUE(d.OpenDB());
    sql::Database &db = d.Connection();
    try {
      EXPECT_EQ(db.scalar(QLatin1String(check)).toInt(), 1) << check;
      // A recipient's ZIP keeps its leading zero; his update deletes no return.
      {
        const work::Records::Arranging arranging;
        db.exec("UPDATE PERSON SET ZIP = '01234' WHERE CompanyID = 1 AND PersID = 1");
      }
      EXPECT_EQ(db.scalar("SELECT ZIP FROM PERSON WHERE CompanyID = 1 AND PersID = 1").toString(), "01234");
      EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM W2").toInt(), 300);
    } catch (const sql::Error &e) {
      ADD_FAILURE() << e.text().toStdString();
    }
    d.CloseDB();
  }
  // Every W-2 finds its recipient, every recipient its payer, and the
  // next payer is numbered above every payer a recipient names.
  void ExpectEveryKeyKept() {
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    ASSERT_TRUE(d.OpenDB()) << "the repaired file opens without a word";
    sql::Database &c = d.Connection();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM W2 w JOIN PERSON p ON p.CompanyID = w.COMPFEDID AND p.PersID = w.PERSID "
                       "AND p.LNAME = w.EE_LNAME")
                  .toInt(),
              300);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM PERSON p JOIN COMPANY c ON c.CompanyID = p.CompanyID").toInt(), 300);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM COMPANY WHERE CompanyID IN (1, 2) AND Name = 'Payer ' || CompanyID").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM PERSON WHERE SSN = '123-45-' || substr('000' || PersID, -4)").toInt(), 300);
    EXPECT_EQ(richconst::NextCompanyID(formtable::ReturnTables()), QStringLiteral("3"));
    d.CloseDB();
  }
};

// A key column lost from outside (renamed: the engine finds no column of
// its name) comes back with its values, from the column in its place or
// the rowid it stands for; a plain one comes back empty; one whose values
// are nowhere is refused in words naming it, and the file is left byte for
// byte as it was.
TEST_F(DamagedProgramFileTest, ARepairKeepsEveryKeyOrRefusesInWords) {
  const struct {
    const char *name, *table, *column, *to;
    bool drop;  // dropped rather than renamed: its values are nowhere
    const char *said;
  } cases[] = {
      {"the payer's number", "COMPANY", "CompanyID", "CompanyIDX", false, "COMPANY.CompanyID, from CompanyIDX"},
      {"the recipient's number", "PERSON", "PersID", "PersIDX", false, "PERSON.PersID, from PersIDX"},
      {"a column an index names", "PERSON", "SSN", "TIN", false, "PERSON.SSN, from TIN"},
      {"a plain column", "PERSON", "FNAME", "FIRST", false, "made again, empty"},
      {"the recipient's number, its values gone", "PERSON", "PersID", nullptr, true,
       "PERSON.PersID (the index PERSON_Payer; which the rows of ControlID, 1098"},
  };
  const QByteArray whole = Bytes();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile::remove(databasePath());
      QFile f(databasePath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(whole);
    }
    const QString column = QLatin1String(c.column);
    if (c.drop) {
      Rebuild(c.table, [column](QString text) {
        // The column's item, and the index that names it, gone.
        if (text.startsWith(QLatin1String("CREATE INDEX")) && text.contains('"' + column + '"')) return QString("SELECT 1");
        return text.remove(QRegularExpression(QStringLiteral(",\\s*\"%1\"[^,\\n]*").arg(column)));
      });
    } else {
      Rebuild(c.table, Renaming(column, QLatin1String(c.to)));
    }
    const QByteArray damaged = Bytes();
    const auto [asked, told] = OpenAndRepair();
    EXPECT_TRUE(asked.contains(QStringLiteral("%1.%2 is missing").arg(c.table, column))) << asked.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String(c.said))) << told.toStdString();
    if (c.drop) {
      EXPECT_TRUE(told.contains("could not be repaired")) << told.toStdString();
      EXPECT_TRUE(told.contains("The file has not been changed."));
      EXPECT_EQ(Bytes(), damaged) << "the refused file was changed";
      continue;
    }
    EXPECT_TRUE(told.contains("database is repaired.")) << told.toStdString();
    ExpectEveryKeyKept();
  }
}

// Every other way a table of the program's is not as the program made it
// is found at the open and named, and repaired (a table made again empty
// only where no row refers to it, what the program never made left out) or
// refused in words with the file as it was: never opened without a word.
TEST_F(DamagedProgramFileTest, TheOpenCheckFindsEveryKindOfDamageToAProgramTable) {
  const auto retype = [this](const char *from, const char *to) {
    return [this, from, to] { Rebuild("PERSON", [from, to](QString text) { return text.replace(QLatin1String(from), QLatin1String(to)); }); };
  };
  const Damage cases[] = {
      {"a table dropped that nothing refers to", run({"DROP TABLE W3"}), "the table W3 is missing",
       "made again, empty: W3", "SELECT COUNT(*) = 0 FROM W3"},
      {"a table dropped that rows refer to", run({"DROP TABLE PERSON"}), "the table PERSON is missing",
       "the table PERSON is missing, and the rows of 1099INT, 1099MISC, W2 refer to it", nullptr},
      {"a view under a program table's name", run({"DROP TABLE W3", "CREATE VIEW W3 AS SELECT * FROM W2"}),
       "W3 is a view, not the program's table", "the view W3, under the name of the program's table",
       "SELECT type = 'table' FROM sqlite_master WHERE name = 'W3'"},
      {"a trigger on a program table",
       run({"CREATE TRIGGER wipe AFTER UPDATE ON PERSON BEGIN DELETE FROM W2; END"}),
       "a trigger the program never made (wipe) acts on PERSON", "the trigger wipe on PERSON, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'trigger'"},
      // Every trigger of the file's own is named, on whatever table: on a
      // table under a work table's name, in its very definition, or on the
      // table of the tables' marks, it would fire at an import or a start.
      {"a trigger on a work table of the program's definition",
       run({"CREATE TABLE ImportFaults (rid INTEGER NOT NULL, part INTEGER NOT NULL, seq INTEGER NOT NULL, text TEXT, "
            "PRIMARY KEY (rid, part, seq)) WITHOUT ROWID",
            "CREATE TRIGGER wipe AFTER DELETE ON ImportFaults BEGIN DELETE FROM W2; END"}),
       "a trigger the program never made (wipe) acts on ImportFaults",
       "the trigger wipe on ImportFaults, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'trigger' OR name = 'ImportFaults'"},
      {"a trigger on the table of the tables' marks",
       run({sql::attributesTableSql(), "CREATE TRIGGER wipe AFTER INSERT ON TableAttributes BEGIN DELETE FROM W2; END"}),
       "a trigger the program never made (wipe) acts on TableAttributes", "the trigger wipe on TableAttributes",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'trigger'"},
      {"a trigger on a table the program never made",
       run({"CREATE TABLE Stray (x)", "CREATE TRIGGER wipe AFTER INSERT ON Stray BEGIN DELETE FROM W2; END"}),
       "a trigger the program never made (wipe) acts on Stray", "the trigger wipe on Stray",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'trigger'"},
      // Under a work table's name, a view or a table of other columns
      // would take the rows a unit writes there.
      {"a view under a work table's name", run({"CREATE VIEW ImportTouched AS SELECT 1 AS rid, 2 AS pid"}),
       "the view ImportTouched is not the program's work table of that name",
       "the view ImportTouched, under the name of the program's work table",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'ImportTouched'"},
      {"a table of other columns under a work table's name",
       run({"CREATE TABLE ImportOrder (n INTEGER PRIMARY KEY, rid INTEGER, grp TEXT, more DEFAULT 1)"}),
       "the table ImportOrder is not the program's work table of that name",
       "the table ImportOrder, under the name of the program's work table",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'ImportOrder'"},
      // Nothing else of the file's own is the program's: a table or a view
      // beside its tables, or an index on one of them its schema lacks.
      {"a table the program never made", run({"CREATE TABLE Extra (x)", "INSERT INTO Extra VALUES (1)"}),
       "the table Extra is none of the program's", "the table Extra, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'Extra'"},
      {"a view the program never made", run({"CREATE VIEW Wages AS SELECT * FROM W2"}),
       "the view Wages is none of the program's", "the view Wages, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'view'"},
      {"an index on a program table its schema lacks", run({"CREATE INDEX PERSON_Zip ON PERSON (ZIP COLLATE BINARY)"}),
       "the index PERSON_Zip on PERSON is none of the program's", "the index PERSON_Zip, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'PERSON_Zip'"},
      {"a column retyped", retype("\"ZIP\" TEXT(10) COLLATE NOCASE DEFAULT ''", "\"ZIP\" INTEGER"),
       "PERSON.ZIP is of another type or constraint (\"ZIP\" INTEGER)", "PERSON.ZIP, which keeps its values as they were stored",
       "SELECT COUNT(*) = 1 FROM sqlite_master WHERE name = 'PERSON' AND sql LIKE '%\"ZIP\" TEXT(10) COLLATE NOCASE%'"},
      {"a column given a check",
       retype("\"STATE\" TEXT(2) COLLATE NOCASE DEFAULT ''", "\"STATE\" TEXT(2) COLLATE NOCASE DEFAULT '' CHECK (STATE <> 'NY')"),
       "PERSON.STATE is of another type or constraint", "PERSON.STATE, which keeps",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'PERSON' AND sql LIKE '%CHECK%'"},
      // The upkeep makes the table where a file of an earlier release lacks
      // it, and only then: present, it is the program's or damage.
      {"the table the upkeep makes lacking a column",
       [this] {
         run({"INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', 1, 'P', 'CTRL_NO', 'C-1')"})();
         Rebuild("TypedHeld", [](QString text) { return text.remove(QRegularExpression(",\\s*\"VAL\"[^,\\n]*")); });
       },
       "TypedHeld.VAL is missing", "made again, empty",
       "SELECT COUNT(*) = 1 FROM TypedHeld WHERE COL = 'CTRL_NO' AND VAL IS NULL"},
      // A file that held it (its mark says so) and lost it is told what
      // was lost with it, never given it again empty without a word.
      {"the table the upkeep makes dropped from a file that held it",
       run({"INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', 1, 'P', 'CTRL_NO', 'C-1')",
            "DROP TABLE TypedHeld"}),
       "the table TypedHeld is missing, and with it the boxes typed on a W-3, W-3c or 1096 that it held",
       "made again, empty: TypedHeld", "SELECT COUNT(*) = 0 FROM TypedHeld"},
      {"the table the upkeep makes holding a column of another type",
       [this] {
         Rebuild("TypedHeld", [](QString text) {
           return text.replace(QLatin1String("\"VAL\" TEXT(255) COLLATE NOCASE"), QLatin1String("\"VAL\" INTEGER"));
         });
       },
       "TypedHeld.VAL is of another type or constraint", "TypedHeld.VAL, which keeps",
       "SELECT COUNT(*) = 1 FROM sqlite_master WHERE name = 'TypedHeld' AND sql LIKE '%\"VAL\" TEXT(255) COLLATE NOCASE%'"},
      {"an index made otherwise", run({"DROP INDEX PERSON_SSN", "CREATE INDEX PERSON_SSN ON PERSON (LNAME)"}),
       "the index PERSON_SSN of PERSON is not the program's",
       "were missing or not the program's and were made again: PERSON_SSN",
       "SELECT COUNT(*) = 1 FROM sqlite_master WHERE type = 'index' AND name = 'PERSON_SSN' AND sql LIKE '%(\"SSN\")%'"},
  };
  CheckEach(cases);
}

// Two columns in each other's places (their names exchanged, each value
// left where it was) are named at the open; the repair reads each back by
// what its values must fit (the rows they name, the TINs' shapes), or
// refuses naming them where nothing tells, the file as it was. A table
// renamed (or behind a view) is made again with the rows kept under the
// other name, and says so. A column the upkeep makes is held to the
// program's definition too.
TEST_F(DamagedProgramFileTest, ColumnsAndTablesUnderOtherNamesAreReadBackByTheirValuesOrRefused) {
  const auto swap = [this](const char *table, const char *a, const char *b, QStringList before = {}) {
    return [this, table, a, b, before] {
      if (!before.isEmpty()) Run(before.join(';'));
      Rebuild(table, Swapping(a, b));
    };
  };
  // The names exchanged in the file's list of tables alone, each index
  // left as it was (so the index no longer holds its table's rows).
  const auto swapInText = [this](const char *table, const char *a, const char *b) {
    return [this, table, a, b] {
      auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
      const QString made = d->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toString();
      {
        const sql::Database::Upkeep upkeep(*d);
        d->exec("PRAGMA writable_schema = ON");
        d->exec("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?", {Swapping(a, b)(made), table});
      }
      d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
      d->close();
    };
  };
  const Damage cases[] = {
      {"the payer's and the recipient's numbers", swap("PERSON", "CompanyID", "PersID"),
       "PERSON.PersID stands where the program keeps PERSON.CompanyID",
       "PERSON.CompanyID, from the column the file names PersID", "SELECT COUNT(*) = 150 FROM PERSON WHERE CompanyID = 2"},
      // The index no longer holds its table's rows: the open finds the file
      // damaged before it reads the list of tables.
      {"the payer's and the recipient's numbers in the list of tables alone",
       swapInText("PERSON", "CompanyID", "PersID"), "is damaged: some of its data cannot be read",
       "PERSON.CompanyID, from the column the file names PersID", "SELECT COUNT(*) = 150 FROM PERSON WHERE CompanyID = 2"},
      {"a return's payer and recipient in the list of tables alone", swapInText("W2", "COMPFEDID", "PERSID"),
       "is damaged: some of its data cannot be read", "W2.COMPFEDID, from the column the file names PERSID",
       "SELECT COUNT(*) = 150 FROM W2 WHERE COMPFEDID = 1"},
      {"a return's payer and recipient in a table without rows",
       [this, swap] {
         Run("DELETE FROM W2G");
         swap("W2G", "COMPFEDID", "PERSID")();
       },
       "W2G.PERSID stands where the program keeps W2G.COMPFEDID", "database is repaired.",
       "SELECT instr(sql, '\"COMPFEDID\"') < instr(sql, '\"PERSID\"') FROM sqlite_master WHERE name = 'W2G'"},
      {"a return's payer and recipient", swap("W2", "COMPFEDID", "PERSID"),
       "W2.PERSID stands where the program keeps W2.COMPFEDID", "W2.COMPFEDID, from the column the file names PERSID",
       "SELECT COUNT(*) = 150 FROM W2 WHERE COMPFEDID = 1"},
      {"the recipient's TIN and his payer's EIN",
       swap("PERSON", "SSN", "Comp_ID",
            {"UPDATE PERSON SET Comp_ID = (SELECT c.Comp_ID FROM COMPANY c WHERE c.CompanyID = PERSON.CompanyID)"}),
       "PERSON.Comp_ID stands where the program keeps PERSON.SSN", "PERSON.SSN, from the column the file names Comp_ID",
       "SELECT COUNT(*) = 300 FROM PERSON WHERE Comp_ID LIKE '12-345678_'"},
      {"the payer's EIN and SSN", swap("COMPANY", "Comp_ID", "E_SSN"),
       "COMPANY.E_SSN stands where the program keeps COMPANY.Comp_ID", "COMPANY.Comp_ID, from the column the file names E_SSN",
       "SELECT COUNT(*) = 2 FROM COMPANY WHERE Comp_ID = '12-345678' || CompanyID AND E_SSN = ''"},
      {"the first and last names", swap("PERSON", "FNAME", "LNAME"),
       "PERSON.LNAME stands where the program keeps PERSON.FNAME",
       "PERSON.LNAME stands where the program keeps PERSON.FNAME, PERSON.FNAME stands where the program keeps "
       "PERSON.LNAME, and their values do not tell which column holds which values",
       nullptr},
      {"a return table renamed", [this] { Run("ALTER TABLE W2 RENAME TO W2_old"); }, "the table W2 is missing",
       "W2, with its 300 rows from the table W2_old, which the file kept them in", "SELECT COUNT(*) = 300 FROM W2"},
      {"a return table behind a view of it",
       [this] { Run("ALTER TABLE W2 RENAME TO W2_old; CREATE VIEW W2 AS SELECT * FROM W2_old"); },
       "W2 is a view, not the program's table", "W2, with its 300 rows from the table W2_old",
       "SELECT COUNT(*) = 1 FROM sqlite_master WHERE type = 'table' AND name = 'W2'"},
      // The table the upkeep makes is missing from a file of an earlier
      // release; renamed, it is read back as every other.
      {"the table the upkeep makes renamed",
       [this] {
         Run("INSERT INTO TypedHeld (TBL, COMPFEDID, ROWKEY, COL, VAL) VALUES ('W3', 1, 'P', 'CTRL_NO', 'C-1'); "
             "ALTER TABLE TypedHeld RENAME TO TypedHeld_old");
       },
       "the table TypedHeld is missing", "TypedHeld, with its 1 rows from the table TypedHeld_old",
       "SELECT COUNT(*) = 1 FROM TypedHeld WHERE VAL = 'C-1'"},
      {"a list of the program's dropped", [this] { Run("DROP TABLE EIN_Validation"); }, "the table EIN_Validation is missing",
       "made again with its own rows: EIN_Validation, with the program's 88 rows",
       "SELECT COUNT(*) = 88 FROM EIN_Validation"},
      {"another list of the program's dropped", [this] { Run("DROP TABLE States"); }, "the table States is missing",
       "made again with its own rows: States, with the program's", "SELECT COUNT(*) > 50 FROM States"},
      // In a list of the program's its own rows tell which column holds
      // which; a row the user added is read the same way and kept.
      {"two columns of a list of the program's exchanged",
       swap("PayerType", "TypeNumber", "TypeName", {"INSERT INTO PayerType (TypeNumber, TypeName) VALUES ('9', 'Mine')"}),
       "PayerType.TypeName stands where the program keeps PayerType.TypeNumber",
       "PayerType.TypeNumber, from the column the file names TypeName",
       "SELECT COUNT(*) = 9 AND SUM(TypeNumber = '9' AND TypeName = 'Mine') = 1 AND SUM(length(TypeNumber) > 2) = 0 "
       "FROM PayerType"},
      {"two columns of a list exchanged that holds none of the program's rows",
       swap("PayerType", "TypeNumber", "TypeName",
            {"DELETE FROM PayerType", "INSERT INTO PayerType (TypeNumber, TypeName) VALUES ('9', 'Mine')"}),
       "PayerType.TypeName stands where the program keeps PayerType.TypeNumber",
       "and their values do not tell which column holds which values", nullptr},
      {"a check on a column the upkeep makes",
       [this] {
         Rebuild("W3", [](QString text) {
           return text.replace(QLatin1String("\"TYPED\" TEXT(60) COLLATE NOCASE DEFAULT ''"),
                               QLatin1String("\"TYPED\" TEXT(60) COLLATE NOCASE DEFAULT '' CHECK (TYPED = 'x')"));
         });
       },
       "W3.TYPED is of another type or constraint", "W3.TYPED, which keeps",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'W3' AND sql LIKE '%CHECK%'"},
  };
  CheckEach(cases);
}

// The repair names each step as it begins, to the window the program
// installs: the keys' check, each table's rows, the rebuilt file put in
// place; a repair refused ends its window too.
TEST_F(DamagedProgramFileTest, ARepairNamesItsStepsAndEndsItsWindowWhateverItsEnd) {
  struct Record : steps::Shower {
    QStringList told;
    void begin(const QString &caption, steps::When) override { told << QStringLiteral("begin: ") + caption; }
    void step(const QString &name) override { told << name; }
    void end() override { told << QStringLiteral("end"); }
  } record;
  steps::setShower(&record);
  const struct {
    const char *name, *a, *b;
    bool repaired;
  } cases[] = {
      {"a return's payer and recipient exchanged", "COMPFEDID", "PERSID", true},
      {"two names nothing tells apart, refused", "FNAME", "LNAME", false},
  };
  // The rebuilt file's check (and the work around it) off the windows'
  // thread, which tells the steps.
  QStringList checked;
  sql::setFileStepHook([&checked](sql::FileStep step) {
    if (step == sql::FileStep::Verified)
      checked << (QThread::currentThread() == qApp->thread() ? QStringLiteral("here") : QStringLiteral("apart"));
  });
  struct Unhook {
    ~Unhook() { sql::setFileStepHook({}); }
  } unhook;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    record.told.clear();
    checked.clear();
    Rebuild(c.repaired ? "W2" : "PERSON", Swapping(c.a, c.b));
    const auto [asked, said] = OpenAndRepair();
    EXPECT_EQ(checked.join(", ").toStdString(), c.repaired ? "apart" : "");
    EXPECT_EQ(said.contains("could not be repaired"), !c.repaired) << said.toStdString();
    ASSERT_FALSE(record.told.isEmpty()) << "no window was asked for";
    EXPECT_EQ(record.told.first(), "begin: Repairing the database " + databasePath() + "...");
    EXPECT_EQ(record.told.last(), "end");
    EXPECT_EQ(record.told.count("end"), 1);
    EXPECT_TRUE(record.told.contains("Checking the tables' keys")) << record.told.join(" | ").toStdString();
    const QStringList after = {"Copying the rows of W2", "Making the indexes", "Checking the rebuilt file",
                               "Putting the rebuilt file in place"};
    for (const QString &step : after)
      EXPECT_EQ(record.told.contains(step), c.repaired) << step.toStdString();
    if (c.repaired) {
      EXPECT_EQ(record.told.at(record.told.size() - 2), "Putting the rebuilt file in place");
    }
  }
  steps::setShower(nullptr);
}

// A file an earlier release made declares some of its texts with another
// width: the engine keeps and compares their values alike whatever width a
// type names, so the file is whole and opens without a word, its rows as
// they were. Another type is damage still.
TEST_F(DamagedProgramFileTest, ATextDeclaredWithAnotherWidthIsTheProgramsColumn) {
  Rebuild("PERSON", [](QString text) {
    return text.replace(QLatin1String("\"POSTALCODE\" TEXT(15)"), QLatin1String("\"POSTALCODE\" TEXT(10)"))
        .replace(QLatin1String("\"ZIP\" TEXT(10)"), QLatin1String("\"ZIP\" TEXT (5)"));
  });
  const auto before = everyRow(databasePath());
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB()) << "the file of an earlier release opened as damaged";
  prompts_->verifyDone();
  EXPECT_EQ(d.Connection()
                .scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'PERSON' AND sql LIKE '%\"POSTALCODE\" TEXT(10)%'")
                .toInt(),
            1);
  d.CloseDB();
  EXPECT_EQ(everyRow(databasePath()), before);
  EXPECT_TRUE(DBObj::FileFaults(databasePath()).isEmpty()) << DBObj::FileFaults(databasePath()).join("; ").toStdString();
}

// A file an earlier release made lacks the indexes the program has made
// since: it is whole. It opens without a word and holds every index of the
// program's after, its rows as they were.
TEST_F(DamagedProgramFileTest, AFileLackingTheProgramsIndexesOpensWithoutAWordAndHoldsThemAfter) {
  QStringList indexes;
  for (const sql::SchemaObject &o : basedb::ProgramSchema())
    if (o.type == QLatin1String("index")) indexes << o.name;
  ASSERT_TRUE(indexes.contains(QStringLiteral("PERSON_Abroad")));
  QStringList drops;
  for (const QString &name : indexes) drops << QStringLiteral("DROP INDEX IF EXISTS ") + sql::quoteIdentifier(name);
  Run(drops.join(QStringLiteral("; ")));
  const auto before = everyRow(databasePath());
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB()) << "the file of an earlier release opened as damaged";
  prompts_->verifyDone();
  sql::Database &db = d.Connection();
  for (const QString &name : indexes)
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {name}).toInt(), 1)
        << name.toStdString();
  d.CloseDB();
  EXPECT_EQ(everyRow(databasePath()), before);
  EXPECT_TRUE(DBObj::FileFaults(databasePath()).isEmpty()) << DBObj::FileFaults(databasePath()).join("; ").toStdString();
}

// A file an earlier release made lacks the table the upkeep makes since:
// it is whole, opens without a word and holds the table after.
TEST_F(DamagedProgramFileTest, AFileMadeBeforeTheUpkeepsTableOpensWithoutAWordAndHoldsItAfter) {
  // Without the table, and without the mark a file holding it carries.
  Run("DROP TABLE TypedHeld");
  Run("PRAGMA user_version = 0");
  const auto before = everyRow(databasePath());
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB()) << "the file of an earlier release opened as damaged";
  prompts_->verifyDone();
  d.CloseDB();
  auto after = everyRow(databasePath());
  ASSERT_TRUE(after.contains(QStringLiteral("TypedHeld")));
  EXPECT_EQ(after.take(QStringLiteral("TypedHeld")), QStringList());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(DBObj::FileFaults(databasePath()).isEmpty()) << DBObj::FileFaults(databasePath()).join("; ").toStdString();
  // Marked as holding it now: losing it later is told.
  Run("DROP TABLE TypedHeld");
  EXPECT_TRUE(DBObj::FileFaults(databasePath()).join("; ").contains("the table TypedHeld is missing"));
}

// A trigger of the file's own on every table the program writes for its
// own sake (its work tables, the tables' marks, the lists it ships filled,
// the tables a start marks) never fires: the start names them all and
// writes nothing, and the repair keeps every row (the lists refilled
// among them) and leaves every trigger out; the file then opens and takes
// the start's marks without a word.
TEST_F(DamagedProgramFileTest, APlantedTriggerOnAWorkOrListTableNeverFires) {
  const Globals::TypeTables types{formtable::PrintTables(), formtable::StagingTables(), formtable::ExportTables()};
  QStringList planted;
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    QStringList tables;
    for (const sql::SchemaObject &w : filework::Definitions()) {
      if (w.type != QLatin1String("table")) continue;
      d->exec(w.sql.isEmpty() ? QStringLiteral("CREATE TABLE %1 (pid INTEGER PRIMARY KEY)").arg(w.name) : w.sql);
      tables << w.name;
    }
    for (auto l = basedb::ProgramListRows().cbegin(); l != basedb::ProgramListRows().cend(); ++l) tables << l.key();
    for (const Globals::TableAttribute &t : Globals::WorkTables(types) + Globals::FormTables(types)) tables << t.table;
    tables.removeDuplicates();
    for (const QString &table : tables) {
      if (!d->hasTable(table)) continue;
      for (const char *event : {"INSERT", "UPDATE", "DELETE"}) {
        const QString name = QStringLiteral("fire_%1_%2").arg(planted.size()).arg(QLatin1String(event));
        d->exec(QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN DELETE FROM W2; DELETE FROM PERSON; END")
                    .arg(name, QLatin1String(event), sql::quoteIdentifier(table)));
      }
      planted << table;
    }
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  ASSERT_GT(planted.size(), 40);
  const QByteArray damaged = Bytes();
  {
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    prompts_->message(QStringLiteral("is damaged"), prompt::No);
    EXPECT_FALSE(d.OpenDB());
    prompts_->verifyDone();
    const QString asked = prompts_->seen().back().text;
    for (const QString &table : planted)
      EXPECT_TRUE(asked.contains(QStringLiteral(" acts on %1;").arg(table)) ||
                  asked.contains(QStringLiteral(" acts on %1.").arg(table)))
          << table.toStdString();
    EXPECT_EQ(Bytes(), damaged) << "the start wrote to the file";
  }
  const auto [asked, told] = OpenAndRepair();
  EXPECT_TRUE(told.contains("database is repaired.")) << told.toStdString();
  ExpectEveryKeyKept();
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB());
  prompts_->verifyDone();
  sql::Database &c = d.Connection();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 0);
  for (auto l = basedb::ProgramListRows().cbegin(); l != basedb::ProgramListRows().cend(); ++l)
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::quoteIdentifier(l.key()))).toInt(),
              l.value().size())
        << l.key().toStdString();
  Globals::HideWorkTables(types);
  Globals::UnhideFormTables(types);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM W2").toInt(), 300);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM PERSON").toInt(), 300);
  d.CloseDB();
}

// Nothing of the file's own passes for the program's by its name: a view
// or an index of its own under or on a staging table, an object under a
// name the engine keeps for itself (past its guard, by writing the list of
// tables), a virtual table under a work table's name, a table whose name
// differs from a program table's only by a letter outside A to Z (the
// engine tells the names apart, so the check does too). Each is named at
// the open and left out by the repair, every row of the program's kept.
TEST_F(DamagedProgramFileTest, NoObjectOfTheFilesOwnPassesByItsName) {
  // Made under another name, then renamed in the list of tables itself,
  // as only a hand past the program's guard can.
  const auto engineNamed = [this](const char *make, const char *from, const char *to) {
    return [this, make, from, to] {
      auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
      d->exec(QLatin1String(make));
      sqlite3 *h = sql::Engine::handle(*d);
      sqlite3_set_authorizer(h, nullptr, nullptr);
      const QString rename =
          QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET name = '%2', tbl_name = CASE type WHEN "
                         "'index' THEN tbl_name ELSE '%2' END, sql = replace(sql, '%1', '%2') WHERE name = '%1'; "
                         "PRAGMA writable_schema = OFF;")
              .arg(QLatin1String(from), QLatin1String(to));
      char *err = nullptr;
      EXPECT_EQ(sqlite3_exec(h, rename.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
      sqlite3_free(err);
      d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
      d->close();
    };
  };
  const Damage cases[] = {
      {"a view under a staging table's name", run({"DROP TABLE y14W2", "CREATE VIEW y14W2 AS SELECT * FROM W2"}),
       "the view y14W2 is none of the program's", "the view y14W2, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE type = 'view'"},
      {"an index of the file's own on a staging table", run({"CREATE UNIQUE INDEX y14W2_Once ON y14W2 (COMPFEDID)"}),
       "the index y14W2_Once on y14W2 is none of the program's", "the index y14W2_Once, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'y14W2_Once'"},
      {"an index under the engine's names on a program table",
       engineNamed("CREATE INDEX planted_x ON PERSON (LNAME)", "planted_x", "sqlite_planted"),
       "the index sqlite_planted on PERSON is none of the program's", "the index sqlite_planted, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'sqlite_planted'"},
      {"a view under the engine's names", engineNamed("CREATE VIEW planted_v AS SELECT * FROM W2", "planted_v", "sqlite_planted"),
       "the view sqlite_planted is none of the program's", "the view sqlite_planted, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'sqlite_planted'"},
      {"a virtual table under a work table's name", run({"CREATE VIRTUAL TABLE ImportHeldWas USING fts3tokenize(simple)"}),
       "the table ImportHeldWas is not the program's work table of that name",
       "the table ImportHeldWas, under the name of the program's work table",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name = 'ImportHeldWas'"},
      // The tables its module keeps beside it go with it.
      {"a virtual table under a staging table's name", run({"CREATE VIRTUAL TABLE y14Stray USING fts4(x)"}),
       "the table y14Stray is none of the program's; the table y14Stray_content is none of the program's",
       "the table y14Stray, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name LIKE 'y14Stray%'"},
      {"a table named like a program table but for a long s", run({QStringLiteral("CREATE TABLE \"PER\u017FON\" (x)")}),
       "the table PER\u017FON is none of the program's", "the table PER\u017FON, which the program never made",
       "SELECT COUNT(*) = 0 FROM sqlite_master WHERE name <> 'PERSON' AND name LIKE 'PER_ON'"},
  };
  CheckEach(cases);
}

// The work tables a run stopped before its end left in the file, in the
// program's own definitions (an earlier release's refused rows' faults
// among them), are the program's: the file opens without a word, and they
// are gone after; so is the copy of a backup a Restore stopped before its
// end left beside it.
TEST_F(DamagedProgramFileTest, WhatARunLeftIsGoneAtTheNextOpen) {
  const QString restoring = DBObj::RestoreCopyPath(databasePath());
  ASSERT_TRUE(QFile::copy(databasePath(), restoring));
  ASSERT_TRUE(QFile::copy(databasePath(), restoring + QStringLiteral("-wal")));
  QStringList made;
  for (const sql::SchemaObject &o : filework::Definitions())
    if (!o.sql.isEmpty() && o.name != QLatin1String(sql::kAttributesTable)) made << o.sql;
  made << QStringLiteral("CREATE TABLE ImportHeldWas (pid INTEGER PRIMARY KEY, SSN)")
       << QStringLiteral("INSERT INTO ImportOrder (rid, grp) VALUES (1, '212-35-1000')");
  Run(made.join(QStringLiteral("; ")));
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  ASSERT_TRUE(d.OpenDB()) << "a file holding the program's work tables opened as damaged";
  prompts_->verifyDone();
  QStringList left;
  for (const sql::SchemaObject &o : filework::Definitions())
    if (o.name != QLatin1String(sql::kAttributesTable) &&
        d.Connection().scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {o.name}).toInt() > 0)
      left << o.name;
  d.CloseDB();
  EXPECT_EQ(left.join(u' ').toStdString(), "");
  EXPECT_FALSE(QFileInfo::exists(restoring));
  EXPECT_FALSE(QFileInfo::exists(restoring + QStringLiteral("-wal")));
}

// A file last written in the engine's first journal mode is found damaged
// and the repair declined: nothing was written to it, its first page and
// its journal mode as they were, and no journal of the program's beside it.
TEST_F(DamagedProgramFileTest, AnOpenThatAsksWritesNothingBeforeTheAnswer) {
  Run("PRAGMA journal_mode=DELETE; DROP TABLE W3");
  const QByteArray damaged = Bytes();
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  prompts_->message(QStringLiteral("the table W3 is missing"), prompt::No);
  EXPECT_FALSE(d.OpenDB());
  prompts_->verifyDone();
  EXPECT_EQ(Bytes(), damaged);
  EXPECT_FALSE(QFile::exists(databasePath() + "-wal"));
}

// Rows the program's keys cannot reach (a payer's row deleted from outside,
// a recipient's row doubled) are named at the open, which goes on: the
// rows stay as they are, and a command that finds none of its rows names
// them rather than saying there is nothing.
TEST_F(DamagedProgramFileTest, RowsTheKeysCannotReachAreNamedAtTheOpen) {
  DBObj::SetReturnTables(formtable::ReturnTables());
  Run("DELETE FROM COMPANY WHERE CompanyID = 2; INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME) "
      "SELECT CompanyID, PersID, SSN, LNAME FROM PERSON WHERE CompanyID = 1 AND PersID = 7");
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  prompts_->message(QStringLiteral("holds rows its keys cannot reach: 150 recipients name a payer the file does not "
                                   "hold; 1 recipient numbers are each held by more than one recipient of their payer; "));
  ASSERT_TRUE(d.OpenDB());
  prompts_->verifyDone();
  EXPECT_TRUE(KeyFaultsSaid().startsWith("The database holds rows its keys cannot reach: 150 recipients"));
  EXPECT_TRUE(KeyFaults().contains("150 W2 returns name a payer the file does not hold")) << KeyFaultsSaid().toStdString();
  EXPECT_TRUE(KeyFaults().contains("75 1099MISC returns name a payer the file does not hold"));
  EXPECT_TRUE(KeyFaults().contains("50 1099INT returns name a payer the file does not hold"));
  EXPECT_EQ(d.Connection().scalar("SELECT COUNT(*) FROM W2").toInt(), 300) << "the rows stay";
  d.CloseDB();
  EXPECT_TRUE(KeyFaults().isEmpty());
  DBObj::SetReturnTables({});
}

// Rows naming payers the file lacks, below, between and above the payers
// it holds and in a value no payer's number has, are each counted, in a
// file with the indexes that lead with the payer's number and in one of an
// earlier version without them.
TEST_F(DamagedProgramFileTest, RowsOfPayersNotHeldAreCountedWhereverTheyStand) {
  DBObj::SetReturnTables(formtable::ReturnTables());
  Run("INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (4, '12-3456784', 'Payer 4'); "
      "UPDATE PERSON SET CompanyID = 5 WHERE CompanyID = 1 AND PersID <= 3; "
      "UPDATE PERSON SET CompanyID = -1 WHERE CompanyID = 1 AND PersID IN (4, 5); "
      "UPDATE PERSON SET CompanyID = 3 WHERE CompanyID = 2 AND PersID = 9; "
      "UPDATE PERSON SET CompanyID = 'x' WHERE CompanyID = 2 AND PersID = 10; "
      "UPDATE W2 SET COMPFEDID = 7 WHERE COMPFEDID = 2 AND PERSID <= 2; "
      "UPDATE W2 SET COMPFEDID = 0 WHERE COMPFEDID = 1 AND PERSID = 20");
  for (const bool indexed : {true, false}) {
    SCOPED_TRACE(indexed ? "with the payer's index" : "without it");
    if (!indexed) Run("DROP INDEX PERSON_Payer; DROP INDEX W2_Payee");
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    prompts_->message(QStringLiteral("holds rows its keys cannot reach: 7 recipients name a payer the file does not "
                                     "hold; 3 W2 returns name a payer the file does not hold. They are kept"));
    ASSERT_TRUE(d.OpenDB());
    prompts_->verifyDone();
    d.CloseDB();
  }
  DBObj::SetReturnTables({});
}

// A return's row doubled from outside (two rows of one payer, recipient and
// return number, which the screens show as one and the totals and e-file
// count twice) is named at the open, which goes on, the rows as they are.
TEST_F(DamagedProgramFileTest, TwoReturnsOfOneKeyAreNamedAtTheOpen) {
  DBObj::SetReturnTables(formtable::ReturnTables());
  Run("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME, WAGES) SELECT COMPFEDID, PERSID, ID_CLIENT, EE_LNAME, "
      "WAGES FROM W2 WHERE COMPFEDID = 1 AND PERSID IN (7, 8)");
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  prompts_->message(QStringLiteral("holds rows its keys cannot reach: 2 W2 return numbers are each held by more than one "
                                   "W2 return of their recipient"));
  ASSERT_TRUE(d.OpenDB());
  prompts_->verifyDone();
  EXPECT_EQ(d.Connection().scalar("SELECT COUNT(*) FROM W2").toInt(), 302) << "the rows stay";
  d.CloseDB();
  DBObj::SetReturnTables({});
}

// Return numbers that differ only in case are one number to the program
// (its column compares without case): two such rows of one recipient are
// a doubled key, named as one.
TEST_F(DamagedProgramFileTest, ReturnNumbersOfOtherCaseAreOneKey) {
  DBObj::SetReturnTables(formtable::ReturnTables());
  Run("UPDATE W2 SET ID_CLIENT = 'a7' WHERE COMPFEDID = 1 AND PERSID = 7; "
      "INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME) VALUES (1, 7, 'A7', 'Last 7')");
  DBObj &d = DBObj::Instance();
  d.DatabaseName(databasePath());
  prompts_->message(QStringLiteral("holds rows its keys cannot reach: 1 W2 return numbers are each held by more than one "
                                   "W2 return of their recipient. They are kept"));
  ASSERT_TRUE(d.OpenDB());
  prompts_->verifyDone();
  d.CloseDB();
  DBObj::SetReturnTables({});
}

}  // namespace
