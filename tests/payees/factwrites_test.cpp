// A recipient's record and every copy of him are written by their writers
// alone (work/factguard.h): a statement outside them that writes PERSON,
// COMPANY or a return's copy column is refused by what it writes, however
// its text was put together, and the test that ran it fails naming it. A
// writer's statement writes only what its scope declares, and the e-file
// mark is read by the counting rule alone, held the same way.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <type_traits>

#include "../payers/payerfixture.h"
#include "data/appinfo.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/formdata/counted.h"
#include "payers/returntables.h"
#include "work/factguard.h"
#include "work/keptrows.h"
#include "writecheck.h"

namespace {

// The scopes are the list's (work::Scope): none is made elsewhere, and no
// writer opens without one.
static_assert(!std::is_constructible_v<work::Scope, const char *, std::initializer_list<const char *>>);
static_assert(!std::is_copy_constructible_v<work::Scope>);
static_assert(!std::is_default_constructible_v<work::FactWriter>);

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
  // Reads the statement's first value; true when it was read.
  static bool Read(const QString &text, QStringList *told, const sql::Params &params = {}) {
    ::testing::TestPartResultArray results;
    bool read = true;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      try {
        db().Connection().scalar(text, params);
      } catch (const sql::Error &) {
        read = false;
      }
    }
    for (int i = 0; i < results.size(); ++i) *told << QString::fromUtf8(results.GetTestPartResult(i).message());
    return read;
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
    EXPECT_TRUE(told[0].contains(c.told + QStringLiteral(" outside every scope"), Qt::CaseInsensitive))
        << told[0].toStdString();
  }

  // A writer runs them; his switch and the return's own boxes are anyone's.
  {
    const work::FactWriter writer(work::Scope::Arranging);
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

// Inside a writer's scope a statement writes what the scope declares and
// nothing else of what the engine holds: one written into a scope that
// writes a table or column beyond it is refused, naming the scope and the
// write, whatever its spelling (a schema's name, a quoted or bracketed
// table, a comment between the words, a name put together at run time, an
// insert of rows read).
TEST_F(FactWritesTest, AStatementInsideAScopeWritesOnlyWhatTheScopeDeclares) {
  const struct {
    const work::Scope &scope;
    QString text, told;
  } planted[] = {
      {work::Scope::RollOver, QStringLiteral("UPDATE main.\"1099MISC\" SET P_PHONE = ? WHERE PERSID = ?"),
       QStringLiteral("in the roll-over, which does not declare it: UPDATE 1099MISC.P_PHONE")},
      {work::Scope::PayeeSave, QStringLiteral("DELETE /* his old row */ FROM 'PERSON' WHERE FName <> ? AND PersID = ?"),
       QStringLiteral("in the recipient's save, which does not declare it: DELETE PERSON")},
      {work::Scope::PayerSave,
       QStringLiteral("INSERT INTO [W2] (COMPFEDID, PERSID, ID_CLIENT, EE_FNAME) SELECT 1, ? + 8, 'x', ? WHERE 0"),
       QStringLiteral("in the payer's save, which does not declare it: INSERT W2")},
      {work::Scope::ImportCountries, QStringLiteral("UPDATE PERSON SET FName = ? WHERE PersID = ?"),
       QStringLiteral("in an import's recipients' countries, which does not declare it: UPDATE PERSON.FName")},
      {work::Scope::NewPayer,
       QStringLiteral("UPDATE ") + QStringLiteral("COMP") + QStringLiteral("ANY SET CONTACTNAME = ? WHERE CompanyID = ?"),
       QStringLiteral("in a new payer's insert, which does not declare it: UPDATE COMPANY.CONTACTNAME")},
      {work::Scope::W2cSave, QStringLiteral("UPDATE [1099MISC] SET R_FNAME = ? WHERE PERSID = ?"),
       QStringLiteral("in a W-2c's save, which does not declare it: UPDATE 1099MISC.R_FNAME")},
      // A payer given another's number takes his place: the other goes.
      {work::Scope::PayerSave,
       QStringLiteral("UPDATE OR REPLACE COMPANY SET CompanyID = 2 WHERE CONTACTNAME <> ? AND CompanyID = ?"),
       QStringLiteral("in the payer's save, which does not declare it: DELETE COMPANY, by UPDATE COMPANY.CompanyID")},
  };
  for (const auto &p : planted) {
    SCOPED_TRACE(p.text.toStdString());
    const work::FactWriter writer(p.scope);
    QStringList told;
    EXPECT_FALSE(Ran(p.text, &told)) << "the statement ran";
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(p.told, Qt::CaseInsensitive)) << told[0].toStdString();
  }
  // What a scope declares it writes; an inner scope is held to its own.
  QStringList told;
  {
    const work::FactWriter writer(work::Scope::PayeeSave);
    EXPECT_TRUE(Ran(QStringLiteral("UPDATE PERSON SET FName = ? WHERE PersID = ?"), &told));
    EXPECT_TRUE(Ran(QStringLiteral("UPDATE [1099MISC] SET R_FNAME = ? WHERE PERSID = ?"), &told));
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    const work::FactWriter inner(work::Scope::ImportCountries);
    EXPECT_FALSE(Ran(QStringLiteral("UPDATE PERSON SET FName = ? WHERE PersID = ?"), &told));
    EXPECT_EQ(told.size(), 1);
  }
  // A statement kept from one scope is judged again in another.
  told.clear();
  {
    const work::FactWriter writer(work::Scope::PayerSave);
    EXPECT_FALSE(Ran(QStringLiteral("UPDATE PERSON SET FName = ? WHERE PersID = ?"), &told));
  }
  EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
}

// A transmittal's row and what the keeper holds of it go through the keeper
// alone (work/keptrows.h), and so do their tables: one dropped, or renamed
// out of the way of the statements that name it, loses its rows as a
// DELETE of them would, and a row given another's rowid under a replace
// removes that one. Each is refused outside the keeper's scope, in a
// writer's scope as outside every one; the keeper runs them.
TEST_F(FactWritesTest, ATransmittalsTableLosesItsRowsThroughTheKeeperAlone) {
  const struct {
    QString text, told;
  } planted[] = {
      {QStringLiteral("DROP TABLE W3"), QStringLiteral("DELETE W3, by DROP TABLE W3")},
      {QStringLiteral("DROP TABLE IF EXISTS main.") + QStringLiteral("[10") + QStringLiteral("96]"),
       QStringLiteral("DELETE 1096, by DROP TABLE 1096")},
      {QStringLiteral("ALTER TABLE \"TypedHeld\" RENAME TO TypedHeldBefore"),
       QStringLiteral("DELETE TypedHeld, by ALTER TABLE TypedHeld")},
      {QStringLiteral("UPDATE OR REPLACE W3C SET rowid = rowid + 1"), QStringLiteral("DELETE W3C, by UPDATE W3C.ROWID")},
      // The engine asks the same of a column added as of a rename.
      {QStringLiteral("ALTER TABLE W3C ADD COLUMN NOTE TEXT"), QStringLiteral("DELETE W3C, by ALTER TABLE W3C")},
  };
  for (const auto &p : planted) {
    SCOPED_TRACE(p.text.toStdString());
    QStringList told;
    EXPECT_FALSE(Ran(p.text, &told, {})) << "the statement ran";
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(p.told + QStringLiteral(" outside every scope"), Qt::CaseInsensitive))
        << told[0].toStdString();
    told.clear();
    {
      const work::FactWriter writer(work::Scope::PayerDeletion);
      EXPECT_FALSE(Ran(p.text, &told, {})) << "the statement ran";
    }
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("in a payer's deletion, which does not declare it: ") + p.told,
                                 Qt::CaseInsensitive))
        << told[0].toStdString();
    told.clear();
    {
      const work::Keeper keeper;
      EXPECT_TRUE(Ran(p.text, &told, {}));
    }
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
  }
  // The file attached again under another name is the same file (a unit
  // cannot write through that name; a statement on its own is judged).
  QStringList told;
  db().Connection().attachKeyed(QStringLiteral("again"), db().Connection().fileName(), appinfo::DatabasePassword());
  EXPECT_FALSE(Read(QStringLiteral("DROP TABLE again.W3"), &told));
  EXPECT_FALSE(Read(QStringLiteral("DELETE FROM again.TypedHeld"), &told));
  ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral("DELETE W3, by DROP TABLE W3 outside every scope"))) << told[0].toStdString();
  EXPECT_TRUE(told[1].contains(QStringLiteral("DELETE TypedHeld outside every scope"))) << told[1].toStdString();
  db().Connection().exec(QStringLiteral("DETACH DATABASE again"));
  // Their boxes are anyone's to update.
  told.clear();
  EXPECT_TRUE(Ran(QStringLiteral("UPDATE W3 SET CTRL_NO = ? WHERE COMPFEDID = ?"), &told));
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

// The e-file mark is read by the counting rule alone (forms/formdata/
// counted.h): a statement that reads EFILE outside its scope is refused by
// the column the engine reads, however the statement spells the read.
TEST_F(FactWritesTest, TheEfileMarkIsReadInsideTheCountingRulesScopeAlone) {
  const struct {
    QString text;
    sql::Params params;
    const char *told;
  } planted[] = {
      {QStringLiteral("SELECT COUNT(*) FROM main.W2 WHERE W2.EFILE = 'Y'"), {}, "READ W2.EFILE"},
      {QStringLiteral("SELECT COUNT(*) FROM \"W2\" WHERE 'Y' = EFILE"), {}, "READ W2.EFILE"},
      {QStringLiteral("SELECT SUM(CASE WHEN efile = 'Y' THEN 1 ELSE 0 END) FROM [W2]"), {}, "READ W2.EFILE"},
      {QStringLiteral("SELECT 1 FROM '1099MISC' WHERE EFILE IN ('Y', 'y')"), {}, "READ 1099MISC.EFILE"},
      {QStringLiteral("SELECT 1 FROM W2G WHERE \"EFILE\" = :mark"), {QStringLiteral("Y")}, "READ W2G.EFILE"},
      {QStringLiteral("SELECT 1 FROM W2 WHERE EF") + QStringLiteral("ILE") + QStringLiteral(" = 'Y'"), {}, "READ W2.EFILE"},
      {QStringLiteral("SELECT/* the mark */1 FROM %1 r WHERE COALESCE(UPPER(TRIM(r.EFILE)), '') = ?")
           .arg(QStringLiteral("[1098]")),
       {QStringLiteral("Y")},
       "READ 1098.EFILE"},
      {QStringLiteral("SELECT 1 FROM W2 WHERE rowid IN (SELECT rowid FROM W2 w WHERE w.EFILE IS NOT 'N')"), {},
       "READ W2.EFILE"},
  };
  for (const auto &p : planted) {
    SCOPED_TRACE(p.text.toStdString());
    QStringList told;
    EXPECT_FALSE(Read(p.text, &told, p.params)) << "the statement read the mark";
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told[0].contains(QLatin1String(p.told) + QStringLiteral(" outside every scope"))) << told[0].toStdString();
  }
  // Inside the rule's scope each reads; kept from it, each is judged again.
  {
    const counted::Reading reading;
    for (const auto &p : planted) {
      QStringList told;
      EXPECT_TRUE(Read(p.text, &told, p.params)) << p.text.toStdString();
      EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    }
  }
  QStringList told;
  EXPECT_FALSE(Read(planted[0].text, &told));
  // The rest of a return is anyone's to read.
  told.clear();
  EXPECT_TRUE(Read(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE VOID = '' AND PRINTED = 0"), &told));
  EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

// A recipient's TIN is stored as the screens write it: a writer's statement
// that stores one with the digits alone or blanks for the hyphens, in his
// record or a return's copy, however its text was put together, fails the
// test that ran it, naming where and what it wrote.
TEST_F(FactWritesTest, ATinWrittenInAnotherFormFailsTheTestThatWroteIt) {
  const work::FactWriter writer(work::Scope::Arranging);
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
