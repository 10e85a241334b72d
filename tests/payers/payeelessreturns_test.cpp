// Returns whose payee a repair could not bring back are listed after the
// repair, and kept or set aside as the user chooses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "payers/payeelessreturns.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
#include "platform/sqlpages.h"
#include "platform/transaction.h"
#include "programfolder_fixture.h"
#include "work/records.h"

namespace {

constexpr int kPayees = 300;

class PayeelessReturnsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    sql::Transaction tx(*d);
    d->exec("INSERT INTO COMPANY (CompanyID, Comp_ID, Name) VALUES (1, '12-3456789', 'Acme Payroll')");
    for (int payee = 1; payee <= kPayees; ++payee) {
      d->exec("INSERT INTO PERSON (CompanyID, PersID, SSN, LNAME, FNAME, ADDRESS1, CITY) VALUES (1, ?, ?, ?, ?, ?, ?)",
              {payee, QString("123-45-%1").arg(payee, 4, 10, QChar('0')), QString("Last name %1").arg(payee),
               QString("First name %1").arg(payee), QString("%1 Main Street").arg(payee), "Springfield"});
      d->exec("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, EE_LNAME, WAGES) VALUES (1, ?, ?, ?, ?)",
              {payee, QString::number(payee), QString("Last name %1").arg(payee), QString("%1.00").arg(payee)});
      if (payee % 2)
        d->exec("INSERT INTO \"1099MISC\" (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, ?, ?)", {payee, QString::number(payee)});
    }
    // Each payee switched on for the types he holds.
    d->exec("UPDATE PERSON SET W2 = -1, \"1099MISC\" = -(PersID % 2)");
    tx.commit();
    d->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    d->close();
  }
  void TearDown() override {
    DBObj::SetRepairFollowUp({});
    ProgramFolderTest::TearDown();
  }
  int count(const QString &file, const QString &sql) {
    auto d = sql::Database::open(file, appinfo::DatabasePassword());
    return d->scalar(sql).toInt();
  }
  QStringList asideFiles() { return QDir(folder()).entryList({"w2014-NoPayee_*.mdb"}, QDir::Files); }
  // The review as a repair runs it: on the file open as the program's.
  void review(const sql::RepairNotes &notes) {
    DBObj::Instance().DatabaseName(databasePath());
    ASSERT_TRUE(DBObj::Instance().OpenDB());
    payers::ReviewReturnsWithoutPayee(databasePath(), notes);
    DBObj::Instance().CloseDB();
  }
  // Writes over a leaf page in the middle of the table's tree, so that a
  // share of its rows cannot be read.
  void DamageAMiddleLeafOf(const char *table) {
    quint32 page = 0;
    {
      auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
      const quint32 root = quint32(
          d->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(table)))
              .toLongLong());
      d->close();
      const sql::PageFile file(databasePath(), appinfo::DatabasePassword());
      std::vector<bool> seen(file.count() + 1);
      QList<quint32> leaves;
      file.walk(root, seen, [&](quint32 n, const QByteArray &) { leaves << n; });
      ASSERT_GE(leaves.size(), 4);
      page = leaves[leaves.size() / 2];
    }
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(page - 1) * sql::Database::kPageSize + 100);
    f.write(QByteArray(64, '\x5A'));
  }
};

const QString kWithout =
    "SELECT count(*) FROM %1 r WHERE NOT EXISTS (SELECT 1 FROM PERSON p WHERE p.CompanyID = r.COMPFEDID AND p.PersID = r.PERSID)";

// A payee's page damaged: the repair brings back every payee and return
// it can read, then lists the returns left without their payee, which the
// user sets aside whole into a file beside the database.
TEST_F(PayeelessReturnsTest, AfterARepairTheReturnsThatLostTheirPayeeAreListedAndSetAsideWhole) {
  ASSERT_NO_FATAL_FAILURE(DamageAMiddleLeafOf("PERSON"));
  DBObj::SetRepairFollowUp(payers::ReviewReturnsWithoutPayee);
  prompts_->message("Do you want to repair it now?", prompt::Yes)
      .message("Rows on damaged pages of these tables could not be read and are missing: PERSON.")
      .choice("have no payee: the payee's record was on a damaged page of the file.\r\n\r\n"
              "W-2 of payer 1 (Acme Payroll), payee number ", 1)
      .message("returns without a payee were set aside in the file " + folder() + "w2014-NoPayee_");
  QSignalSpy announced(&work::records(), &work::Records::returnsChanged);
  DBObj::Instance().DatabaseName(databasePath());
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  prompts_->verifyDone();
  // Set aside through the program's own connection, in a unit of work that
  // announces the returns taken out; the file is closed again after, and
  // the open that found it damaged still says so.
  EXPECT_FALSE(DBObj::Instance().IsOpen());
  EXPECT_EQ(DBObj::Instance().LastOpenFailure(), DBObj::OpenFailure::Damaged);
  QStringList told;
  for (const QList<QVariant> &a : announced) told << a.at(0).toString() + ' ' + a.at(1).toString();
  told.sort();
  EXPECT_EQ(told, (QStringList{"1 1099MISC", "1 W2"}));

  const int payees = count(databasePath(), "SELECT count(*) FROM PERSON");
  ASSERT_LT(payees, kPayees);
  ASSERT_GT(payees, kPayees - 60);
  EXPECT_EQ(count(databasePath(), kWithout.arg("W2")), 0) << "none is left without a word";
  EXPECT_EQ(count(databasePath(), kWithout.arg("\"1099MISC\"")), 0);
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM W2"), payees) << "every return of a payee kept stays";
  ASSERT_EQ(asideFiles().size(), 1);
  const QString aside = folder() + asideFiles().first();
  EXPECT_EQ(count(aside, "SELECT count(*) FROM W2"), kPayees - payees) << "every return set aside is in the file";
  EXPECT_EQ(count(aside, "SELECT count(*) FROM W2 WHERE EE_LNAME = 'Last name ' || PERSID AND WAGES = PERSID || '.00'"),
            kPayees - payees)
      << "whole";
  EXPECT_EQ(count(aside, "SELECT count(*) FROM \"1099MISC\"") + count(databasePath(), "SELECT count(*) FROM \"1099MISC\""),
            kPayees / 2);
  EXPECT_FALSE(QFile::permissions(aside) & (QFile::ReadGroup | QFile::ReadOther));
}

// A page of the W-2s damaged: each payee whose W-2 the repair lost ends
// switched off for the W-2, the others as they were.
TEST_F(PayeelessReturnsTest, APayeeWhoseReturnsTheRepairLostIsSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(DamageAMiddleLeafOf("W2"));
  DBObj::SetRepairFollowUp(payers::FollowRepair);
  prompts_->message("Do you want to repair it now?", prompt::Yes)
      .message("Rows on damaged pages of these tables could not be read and are missing: W2.");
  DBObj::Instance().DatabaseName(databasePath());
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  prompts_->verifyDone();
  const int kept = count(databasePath(), "SELECT count(*) FROM W2");
  ASSERT_LT(kept, kPayees);
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM PERSON"), kPayees);
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM PERSON p WHERE W2 = -1 AND EXISTS (SELECT 1 FROM W2 r WHERE "
                                  "r.COMPFEDID = p.CompanyID AND r.PERSID = p.PersID)"),
            kept);
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM PERSON WHERE W2 = 0"), kPayees - kept);
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM PERSON WHERE \"1099MISC\" = -1"), kPayees / 2);
}

// The payees' first page lost, an inner page their table shares its width
// with others' (5498, W-2G): every payee comes back from the leaves, the
// repair says so, and no return is without its payee.
TEST_F(PayeelessReturnsTest, ThePayeesFirstPageLostLosesNoPayee) {
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    const quint32 root = quint32(d->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'PERSON'").toLongLong());
    d->close();
    QFile f(databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(qint64(root - 1) * sql::Database::kPageSize);
    f.write(QByteArray(sql::Database::kPageSize, '\0'));
  }
  DBObj::SetRepairFollowUp(payers::ReviewReturnsWithoutPayee);
  prompts_->message("Do you want to repair it now?", prompt::Yes)
      .message("Pages that led to the rows of these tables were damaged; the rows of their pages still whole were "
               "all put back: PERSON.");
  DBObj::Instance().DatabaseName(databasePath());
  EXPECT_FALSE(DBObj::Instance().OpenDB());
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().size(), 2u) << "nothing about returns without a payee";
  EXPECT_EQ(count(databasePath(), "SELECT count(*) FROM PERSON WHERE LNAME = 'Last name ' || PersID"), kPayees);
  EXPECT_EQ(count(databasePath(), kWithout.arg("W2")), 0);
  EXPECT_TRUE(asideFiles().isEmpty());
}

// Kept, or the question closed: the returns stay as they are. The cause
// said is the one the repair found for the payees' table.
TEST_F(PayeelessReturnsTest, ReturnsKeptWithoutTheirPayeeStayAsTheyAre) {
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    d->exec("DELETE FROM PERSON WHERE PersID IN (7, 8)");
    d->close();
  }
  sql::RepairNotes damaged, unplaced, elsewhere;
  damaged.damagedTables << "PERSON";
  unplaced.damagedTables << "PERSON";
  unplaced.unplaced << "40 rows on 1 pages from page 12 on";
  unplaced.unplacedMayBelongTo << "W2G" << "PERSON";
  elsewhere.damagedTables << "W2";
  const struct {
    const sql::RepairNotes &notes;
    int answer;
    QString cause;
  } cases[] = {
      {damaged, 0, "the payee's record was on a damaged page of the file."},
      {unplaced, -1,
       "the payee's record may be among the rows the repair could not place in a table, which are only in the "
       "damaged file kept."},
      {elsewhere, 0, "no page of the payees' table was damaged: their payee was missing from the file before the repair."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.cause.toStdString());
    prompts_->choice("3 returns have no payee: " + c.cause + "\r\n\r\n"
                     "W-2 of payer 1 (Acme Payroll), payee number 7: 1\r\n"
                     "W-2 of payer 1 (Acme Payroll), payee number 8: 1\r\n"
                     "1099-MISC of payer 1 (Acme Payroll), payee number 7: 1\r\n\r\nKeep them in the database",
                     c.answer);
    review(c.notes);
    prompts_->verifyDone();
    EXPECT_EQ(count(databasePath(), kWithout.arg("W2")), 2);
    EXPECT_EQ(count(databasePath(), kWithout.arg("\"1099MISC\"")), 1);
    EXPECT_TRUE(asideFiles().isEmpty());
  }
  {
    auto d = sql::Database::open(databasePath(), appinfo::DatabasePassword());
    d->exec("INSERT INTO PERSON (CompanyID, PersID) VALUES (1, 7), (1, 8)");
    d->close();
  }
  review(damaged);
  EXPECT_TRUE(prompts_->seen().size() == 3) << "nothing to say when every return has its payee";
}

}  // namespace
