/*
 * Checks two record classes by reading a default-built object, then storing values and reading
 * them back through accessors whose getter and setter share one name.
 */
#include <gtest/gtest.h>

#include "data/clocrecs.h"
#include "data/colcodescomm.h"

TEST(Records, NewRecordsStartEmpty) {
  const CLocRecs loc;
  EXPECT_EQ(loc.LocCode(), 0);
  EXPECT_EQ(loc.LocLabel(), "");
  EXPECT_EQ(loc.LocType(), "");
  EXPECT_FALSE(loc.IsNew());
  EXPECT_FALSE(loc.HasAssets());
  EXPECT_FALSE(loc.ZapIt());

  const ColCodesComm col;
  EXPECT_EQ(col.Row(), -1);
  EXPECT_EQ(col.Col(), -1);
  EXPECT_FALSE(col.CommActive());
  EXPECT_EQ(col.AssetCode(), "");
}

TEST(Records, ValuesComeBackAsGiven) {
  CLocRecs loc;
  // The lowest 32-bit int is written as a subtraction because 2147483648 itself does not fit in
  // one. The flags alternate, so exchanging two neighbours would fail the checks below.
  loc.AddData(-2147483647 - 1, "Main office", "WH", true, false, true);
  EXPECT_EQ(loc.LocCode(), -2147483647 - 1);
  EXPECT_EQ(loc.LocLabel(), "Main office");
  EXPECT_EQ(loc.LocType(), "WH");
  EXPECT_TRUE(loc.IsNew());
  EXPECT_FALSE(loc.HasAssets());
  EXPECT_TRUE(loc.ZapIt());
  loc.HasAssets(true);
  loc.LocCode(7);
  EXPECT_TRUE(loc.HasAssets());
  EXPECT_EQ(loc.LocCode(), 7);

  ColCodesComm col;
  col.AssetCode("A-1");
  col.Row(3);
  col.Col(4);
  // Active is not tied to the value 1: -1 must read back as true, and the 0 stored later as false.
  col.CommActive(-1);
  EXPECT_EQ(col.AssetCode(), "A-1");
  EXPECT_EQ(col.Row(), 3);
  EXPECT_EQ(col.Col(), 4);
  EXPECT_TRUE(col.CommActive());
  col.CommActive(QVariant(0));
  EXPECT_FALSE(col.CommActive());
}
