// The staging table an import's first step keeps is the program's own:
// nothing the file holds under its name or on it sees a staged row.
#include <gtest/gtest.h>

#include <QSet>

#include "data/basedatabase.h"
#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "data/statements.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "importfixture.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"

namespace {

class StagingTable : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    DBObj::SetProgramSchema(basedb::ProgramSchema());
  }
  void TearDown() override {
    DBObj::SetProgramSchema({});
    ImportFixture::TearDown();
  }
  // The file's objects under the table's name or on it, as "type name sql".
  QStringList ObjectsOn(const QString &table) {
    return Column(QStringLiteral("SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master WHERE tbl_name "
                                 "= ? COLLATE NOCASE OR name = ? COLLATE NOCASE"),
                  {table, table});
  }
};

// A constraint, an index, a trigger or a view of the file's own under or
// on any type's staging table: the first step makes the table again in
// the program's definitions, two rows of one payer stage, the trigger
// never fires.
TEST_F(StagingTable, NothingOfTheFilesOwnSeesAStagedRow) {
  QSet<QString> seen;
  for (const imports::ImportType &t : imports::ImportTypes()) {
    const imports::ModuleDef *m = t.module();
    if (!m || seen.contains(m->staging)) continue;
    seen.insert(m->staging);
    SCOPED_TRACE(m->staging.toStdString());
    {
      DBBatch batch;
      ASSERT_TRUE(imports::KeepStagingTable(batch, *m));
      ASSERT_TRUE(batch.Commit());
    }
    const QStringList made = ObjectsOn(m->staging);
    const QString table = Text(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {m->staging});
    ASSERT_FALSE(table.isEmpty());
    const QString q = sql::quoteIdentifier(m->staging);
    const QString checked = table.left(table.lastIndexOf(QLatin1Char(')'))) + QStringLiteral(", CHECK (COMPFEDID IS NULL))");
    const QStringList plants[] = {
        {QStringLiteral("DROP TABLE %1").arg(q), checked},
        {QStringLiteral("CREATE UNIQUE INDEX vt_planted ON %1 (COMPFEDID)").arg(q)},
        {QStringLiteral("CREATE TRIGGER vt_planted AFTER INSERT ON %1 BEGIN DELETE FROM COMPANY; END").arg(q)},
        {QStringLiteral("DROP TABLE %1").arg(q), QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS COMPFEDID").arg(q)},
    };
    for (const QStringList &plant : plants) {
      SCOPED_TRACE(plant.last().toStdString());
      Exec(QStringLiteral("DELETE FROM %1").arg(q));
      for (const QString &statement : plant) Exec(statement);
      DBBatch batch;
      ASSERT_TRUE(imports::KeepStagingTable(batch, *m));
      batch.Run(QStringLiteral("INSERT INTO %1 (COMPFEDID) VALUES (1), (1)").arg(q), QStringLiteral("stage"));
      ASSERT_TRUE(batch.Commit());
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(q)), 2);
      EXPECT_EQ(ObjectsOn(m->staging), made);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM COMPANY")), 1);
    }
  }
  EXPECT_GT(seen.size(), 20);
}

}  // namespace
