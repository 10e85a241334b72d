/*
 * Checks the marking of work tables against a real database, and what a drive object reads from a
 * path. The table tests build their lists from the form table's names, run the hide and unhide
 * passes, then read each table's attribute back through the database handle. The drive test needs
 * no database and swaps in a file system probe of its own.
 */
#include <gtest/gtest.h>

#include "data/bsdrive.h"
#include "data/statements.h"
#include "data/worktables.h"
#include "forms/table/typetables.h"
#include "platform/drives.h"
#include "programfolder_fixture.h"
#include "tableattributes.h"
#include "registeredforms.h"

namespace {

class WorkTablesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
  }
  int attributes(const QString &table) { return TableAttributes(*db().GetDBHandle(), table); }
  // The tables the return types keep, named by the form table.
  const Globals::TypeTables types{formtable::PrintTables(), formtable::StagingTables(), formtable::ExportTables()};
};

TEST_F(WorkTablesTest, TheBaseDatabaseHoldsEveryListedTableAndTheyAreMarked) {
  int system = 0, ordinary = 0;
  for (const auto &t : Globals::WorkTables(types)) (t.attributes == 2 ? system : ordinary)++;
  EXPECT_EQ(system, 24 + types.print.size() + types.exported.size()) << "the shared ones and the types' own";
  EXPECT_EQ(ordinary, 8);
  EXPECT_EQ(types.print.size(), registeredforms::kReturnTypes);
  EXPECT_EQ(Globals::FormTables(types).size(), registeredforms::kReturnTypes + 1) << "a staging table a type, the log";

  // Hiding runs first and unhiding second, so the loops below see the state both passes leave:
  // listed work tables at their own attribute, form tables at 0.
  Globals::HideWorkTables(types);
  Globals::UnhideFormTables(types);
  Globals::ProbeDatabase();
  for (const auto &t : Globals::WorkTables(types)) EXPECT_EQ(attributes(t.table), t.attributes) << t.table.toStdString();
  for (const auto &t : Globals::FormTables(types)) EXPECT_EQ(attributes(t.table), 0) << t.table.toStdString();
  EXPECT_FALSE(db().GetDBHandle()->tableNames().contains("TableAttributes"));

  Globals::HideWorkTables(types);  // twice does no harm
  EXPECT_EQ(attributes("PrintW2"), 2);
}

TEST_F(WorkTablesTest, AMissingTableStopsTheWalkThere) {
  // Execute gives a false value on success, hence ASSERT_FALSE. The drop must work, or the walk
  // would meet no gap.
  ASSERT_FALSE(db().Execute("DROP TABLE TxtPayee", "Setup"));  // the fifth of the list
  try {
    Globals::HideWorkTables(types);
    ADD_FAILURE() << "a missing table is reported to the caller";
  } catch (const sql::Error &e) {
    EXPECT_EQ(e.number(), sql::err::ItemNotFound);
  }
  EXPECT_EQ(attributes("TxtPayer"), 2) << "tables before it are marked";
  EXPECT_EQ(attributes("TempW3C"), 0) << "tables after it are left alone";
}

TEST(bsDriveTest, ADriveIsReadFromAPathOnIt) {
  bsDrive d;
  try {
    d.GetInfo("");
    ADD_FAILURE() << "an empty drive is refused";
  } catch (const bsDriveError &e) {
    EXPECT_EQ(e.number(), 8001);
    EXPECT_EQ(e.text(), "Drive letter must be a single character.");
  }
  EXPECT_EQ(d.Drive(), "C") << "nothing changed";

  platform::setFileSystemTypeProbe([](const QString &) { return std::optional<std::int64_t>(0x6969); });
  d.GetInfo("/tmp");
  // The probe is set globally, so it is emptied before the next path; the server path below must
  // then count as a network drive without the stub's answer.
  platform::setFileSystemTypeProbe({});
  EXPECT_EQ(d.DriveType(), bsDrive::kNetworkDrive);
  EXPECT_EQ(d.DriveFileSystem(), "nfs");
  EXPECT_EQ(d.Drive(), "/tmp");
  d.GetInfo("//server/share");
  EXPECT_EQ(d.DriveType(), bsDrive::kNetworkDrive);

  const struct {
    quint32 serial;
    // Up to four leading hex digits, a dash, then up to four trailing ones, without zero padding.
    // The halves overlap when there are fewer than eight digits: ABCDEF gives ABCD and CDEF, and
    // ABC gives itself twice.
    const char *text;
  } serials[] = {{0, "0-0"}, {0xABC, "ABC-ABC"}, {0xABCDEF, "ABCD-CDEF"}, {0x1A2B3C4D, "1A2B-3C4D"}, {0xFFFFFFFF, "FFFF-FFFF"}};
  for (const auto &s : serials) EXPECT_EQ(bsDrive::FormatSerial(s.serial), s.text);
}

}  // namespace
