// A recipient's record and every copy of him are written by their writers
// alone (work/factguard.h): a statement outside them that writes PERSON,
// COMPANY or a return's copy column is refused by what it writes, however
// its text was put together, and the test that ran it fails naming it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "../payers/payerfixture.h"
#include "data/dbbatch.h"
#include "payers/returntables.h"
#include "work/factguard.h"

namespace {

class FactWritesTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    AddPayer(SamplePayer(1));
    AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
    AddRowsEverywhere(1, 1);
  }
  // Runs the statement in a unit that is then undone; true when it ran.
  // What the check told is in `told`.
  static bool Ran(const QString &text, QStringList *told, const sql::Params &params = {QStringLiteral("Zed"), 1}) {
    ::testing::TestPartResultArray results;
    bool ran = false;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      DBBatch batch;
      ran = batch.Run(text, QStringLiteral("planted"), params);
      batch.Fail();
      batch.Commit();
    }
    for (int i = 0; i < results.size(); ++i) *told << QString::fromUtf8(results.GetTestPartResult(i).message());
    return ran;
  }
};

TEST_F(FactWritesTest, AWriteOfHisFactsOutsideTheirWritersIsRefusedByWhatItWrites) {
  // Each built as no one literal holds it: a table and a column put in by
  // .arg(), a table name joined, an insert of whole rows.
  struct Case {
    QString text, told;
  };
  const Case cases[] = {
      {QStringLiteral("UPDATE %1 SET %2 = ? WHERE PERSID = ?").arg(returntables::Quoted(QStringLiteral("1099MISC")),
                                                                   QStringLiteral("R_FNAME")),
       QStringLiteral("UPDATE 1099MISC.R_FNAME")},
      {QStringLiteral("UPDATE ") + QStringLiteral("PER") + QStringLiteral("SON SET FName = ? WHERE PersID = ?"),
       QStringLiteral("UPDATE PERSON.FName")},
      {QStringLiteral("INSERT INTO PERSON SELECT * FROM PERSON WHERE FName <> ? AND PersID = ? AND 0"),
       QStringLiteral("INSERT PERSON")},
      {QStringLiteral("UPDATE COMPANY SET %1 = ? WHERE CompanyID = ?").arg(QStringLiteral("CONTACTNAME")),
       QStringLiteral("UPDATE COMPANY.CONTACTNAME")},
      // A return row put in over the stored one, or a new one: the engine
      // names no column of an insert, so any insert into a return table.
      {QStringLiteral("INSERT OR REPLACE INTO %1 (COMPFEDID, PERSID, ID_CLIENT, R_FNAME) SELECT COMPFEDID, PERSID, "
                      "ID_CLIENT, ? FROM %1 WHERE PERSID = ?")
           .arg(returntables::Quoted(QStringLiteral("1099MISC"))),
       QStringLiteral("INSERT 1099MISC")},
      {QStringLiteral("INSERT INTO %1 (R_FNAME, COMPFEDID, PERSID, ID_CLIENT) VALUES (?, 1, ?, '9')")
           .arg(returntables::Quoted(QStringLiteral("W2G"))),
       QStringLiteral("INSERT W2G")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QStringList told;
    EXPECT_FALSE(Ran(c.text, &told)) << "the statement ran";
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(c.told + QStringLiteral(" outside every writer"), Qt::CaseInsensitive))
        << told[0].toStdString();
  }

  // A writer runs them; his switch and the return's own boxes are anyone's.
  {
    const work::FactWriter writer;
    QStringList told;
    EXPECT_TRUE(Ran(cases[0].text, &told));
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
  }
  QStringList told;
  EXPECT_TRUE(Ran(QStringLiteral("UPDATE PERSON SET [1099MISC] = -1 WHERE FName <> ? AND PersID = ?"), &told));
  EXPECT_TRUE(Ran(QStringLiteral("UPDATE [1099MISC] SET RENTS = '5' WHERE R_FNAME <> ? AND PERSID = ?"), &told));
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
  // The update kept from the writer's scope is judged again without it.
  EXPECT_FALSE(Ran(cases[0].text, &told));
  EXPECT_EQ(told.size(), 1);
}

// A recipient's TIN is stored as the screens write it: a writer's statement
// that stores one with the digits alone or blanks for the hyphens, in his
// record or a return's copy, however its text was put together, fails the
// test that ran it, naming where and what it wrote.
TEST_F(FactWritesTest, ATinWrittenInAnotherFormFailsTheTestThatWroteIt) {
  const work::FactWriter writer;
  const struct {
    QString text;
    const char *tin, *told;
  } cases[] = {
      {QStringLiteral("UPDATE PERSON SET SSN = ? WHERE PersID = ?"), "123456789", "PERSON.SSN"},
      {QStringLiteral("UPDATE %1 SET %2 = ? WHERE PERSID = ?").arg(returntables::Quoted(QStringLiteral("1099MISC")),
                                                                   QStringLiteral("R_SSN")),
       "123 45 6789", "1099MISC.R_SSN"},
      {QStringLiteral("INSERT INTO PERSON (CompanyID, SSN, PersID) VALUES (1, ?, 2 + ?)"), "12 3456789", "PERSON.SSN"},
      {QStringLiteral("UPDATE [W2] SET EE_SSN = ? WHERE PERSID = ?"), "123456789", "W2.EE_SSN"},
      {QStringLiteral("UPDATE PERSON SET SSN = ? WHERE PersID = ?"), "123-45-6789", ""},
      {QStringLiteral("UPDATE PERSON SET SSN = ? WHERE PersID = ?"), "APPLIED FOR", ""},
      {QStringLiteral("UPDATE [1099MISC] SET RENTS = ? WHERE PERSID = ?"), "123456789", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " with " + c.tin);
    QStringList told;
    EXPECT_TRUE(Ran(c.text, &told, {QString::fromLatin1(c.tin), 1}));
    if (!*c.told) {
      EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
      continue;
    }
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("%1 written as \"%2\"").arg(QLatin1String(c.told), QLatin1String(c.tin))))
        << told[0].toStdString();
  }
}

}  // namespace
