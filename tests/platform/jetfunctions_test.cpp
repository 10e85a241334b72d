#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/jetfunctions.h"
#include "platform/sqldatabase.h"

namespace {

TEST(JetVal, ReadsTextAsTheOldEngineDid) {
  const struct {
    const char *in;
    double out;
  } cases[] = {
      {"", 0},           {"123", 123},       {"  12.50 ", 12.5},  {"-7.25", -7.25},
      {"+3", 3},         {"1,234.56", 1},    {"$100", 0},         {"1 2 3", 123},
      {".5", 0.5},       {"12abc", 12},      {"1e3", 1000},       {"2D2", 200},
      {"&H1F", 31},      {"&O17", 15},       {"abc", 0},          {"-", 0},
      {"5.", 5},         {"1e", 1},          {"0001250.00", 1250},
  };
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(sql::jetVal(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(JetFunctions, WorkInStatements) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("f.db"), "k");
  db->exec("CREATE TABLE a (amt TEXT(20), flag BOOLEAN)");
  db->exec("INSERT INTO a VALUES ('1,000.00', -1), ('250.50', 0), ('', 0), (NULL, -1)");
  EXPECT_DOUBLE_EQ(db->scalar("SELECT SUM(Val(amt)) FROM a").toDouble(), 251.5);
  EXPECT_EQ(db->scalar("SELECT SUM(IIf(flag, 1, 0)) FROM a").toInt(), 2);
  EXPECT_EQ(db->scalar("SELECT Nz(amt, 'none') FROM a WHERE amt IS NULL").toString(), "none");
  EXPECT_EQ(db->scalar("SELECT Nz(NULL)").toString(), "");
  EXPECT_TRUE(db->scalar("SELECT Val(NULL)").isNull());
}

}  // namespace
