// An import's pass over its staged rows that reads them once, forward,
// holds one row at a time however many it reads.
#include <gtest/gtest.h>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "import/importmodule.h"
#include "import/transmittals.h"
#include "importfixture.h"
#include "platform/sqlcursor.h"

namespace {

class ImportReads : public ImportFixture {};

TEST_F(ImportReads, TheStagedStateLinesAreReadOneRowAtATime) {
  const imports::ModuleDef &m = *imports::FindModule(QStringLiteral("W2"));
  constexpr int kRows = 3000;
  {
    DBBatch batch;
    ASSERT_TRUE(imports::KeepStagingTable(batch, m));
    // Each row its own pair of a state and its number: every pair is
    // read, the last number of the state in order is the one recorded.
    batch.Run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO %1 (COMPFEDID, STATE_1, STATE_ID1) SELECT 1, 'DE', 'DE-' || i FROM n")
                  .arg(m.staging),
              QStringLiteral("stage"), {kRows});
    ASSERT_TRUE(batch.Commit());
  }
  sql::Cursor::RestartMostRowsHeld();
  const qint64 before = sql::Cursor::RowsHeld();
  {
    DBBatch batch;
    ASSERT_TRUE(imports::RecordStateIDs(batch, m, Payer()));
    ASSERT_TRUE(batch.Commit());
  }
  // A look-up of the state's stored row holds its one row; the pass over
  // the staged pairs holds none.
  EXPECT_LE(sql::Cursor::MostRowsHeld() - before, 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT StateID FROM StateID WHERE CompanyID = 1 AND State = 'DE'")).size(), 1);
}

}  // namespace
