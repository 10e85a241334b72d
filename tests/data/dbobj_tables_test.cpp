#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "programfolder_fixture.h"

namespace {

class TableCreatorTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }
  int columnCount(const QString &t) { return int(db().GetDBHandle()->columns(t).size()); }
};

TEST_F(TableCreatorTest, CreatorsBuildTheirLayouts) {
  const struct {
    bool (DBObj::*creator)();
    const char *table;
    int columns;
  } cases[] = {
      {&DBObj::CreateID, "ID", 3},           {&DBObj::CreateTempW3, "TempW3", 39},
      {&DBObj::CreateTempW3C, "TempW3C", 80}, {&DBObj::CreateTemp1096, "Temp1096", 31},
      {&DBObj::CreatePrintW2, "PrintW2", 49},
  };
  for (const auto &c : cases) {
    // The work tables ship in the base database; their creators make them again.
    db().Exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(c.table));
    // The base database ships some of these work tables in their current layout.
    db().GetDBHandle()->exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(QLatin1String(c.table)));
    EXPECT_TRUE((db().*c.creator)()) << c.table;
    EXPECT_EQ(columnCount(c.table), c.columns) << c.table;
  }
  const auto w3 = db().GetDBHandle()->columns("TempW3");
  EXPECT_EQ(w3[2].name, "941-CHKBX");
  EXPECT_EQ(w3[2].size, 1);
  EXPECT_EQ(w3[0].type, sql::ColumnType::Integer);
  EXPECT_EQ(w3[16].type, sql::ColumnType::Double);
}

TEST_F(TableCreatorTest, ACreatorRunTwiceFailsAndChangesNothing) {
  ASSERT_TRUE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('1', 'A', 'CA')", "Seed") == false);
  EXPECT_THROW(db().CreateStateID(), sql::Error);
  EXPECT_THROW(db().CreateEINList(), sql::Error);
  Recordset s;
  ASSERT_TRUE(db().OpenSnap(s, "SELECT count(*) FROM StateID"));
  EXPECT_EQ(s->value(0).toInt(), 1);
  db().CloseSnap(s);
}

TEST_F(TableCreatorTest, CreatedTablesKeepTheirRules) {
  ASSERT_FALSE(db().Execute("DROP TABLE StateID", "Drop"));
  ASSERT_TRUE(db().CreateStateID());
  EXPECT_FALSE(db().Execute("INSERT INTO StateID (Comp_ID, CompName, State) VALUES ('', '', '')", "Empty texts"));
  EXPECT_EQ(db().Exec("INSERT INTO StateID (CompName, State) VALUES ('A', 'CA')"), sql::err::RequiredValue);

  ASSERT_TRUE(db().CreateID());
  EXPECT_EQ(db().Exec("INSERT INTO ID VALUES ('Vantrel', 1.0, 1)"), 0);
  EXPECT_EQ(db().Exec("INSERT INTO ID VALUES ('Vantrel', 2.0, 1)"), 0);
  EXPECT_EQ(db().Exec("INSERT INTO ID VALUES ('Vantrel', 1.0, 5)"), sql::err::DuplicateKey);
  EXPECT_EQ(db().Exec("INSERT INTO ID VALUES ('', 3.0, 5)"), sql::err::ValidationRule)
      << "ProgramName allows no empty text";
}

TEST_F(TableCreatorTest, CreateNOXMLDoesNothing) {
  const QStringList before = db().GetDBHandle()->tableNames();
  EXPECT_FALSE(db().CreateNOXML());
  EXPECT_EQ(db().GetDBHandle()->tableNames(), before);
}

}  // namespace
