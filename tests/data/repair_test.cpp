// The repair of the program's own database file whatever page of it is
// lost, the pages of its list of tables among them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlpages.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "programfolder_fixture.h"
#include "testrows.h"

namespace {

// Every row of every table, as one text per table.
QMap<QString, QStringList> everyRow(const QString &file) {
  QMap<QString, QStringList> out;
  auto db = sql::Database::open(file, appinfo::DatabasePassword());
  for (const QString &table : db->tableNames()) {
    QStringList &rows = out[table];
    for (auto r = db->query(QStringLiteral("SELECT _rowid_, * FROM %1 ORDER BY _rowid_").arg(sql::quoteIdentifier(table)));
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
  prompts_->message(QStringLiteral("is damaged: its tables are not as the program made them: PERSON.FNAME is missing;"),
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
    for (auto r = d->query("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"); !r->eof(); r->moveNext())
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

}  // namespace
