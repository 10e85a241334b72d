#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/heldrows.h"
#include "platform/sqlcursor.h"

namespace {

// Rows of every shape a workbook gives: runs of empty cells at the start,
// in the middle and at the end, long values (past one and two bytes of
// length), text beyond ASCII, and an empty last value.
std::vector<std::vector<QString>> Shapes() {
  const QString long70(70, 'a'), long200(200, 'b'), long20k(20000, 'c');
  return {
      {"", "", "", "x"},
      {"a", "", "", ""},
      {"", "b", "", "c"},
      {long70, "", long200, ""},
      {QString::fromUtf8("Müller"), "", QString::fromUtf8("Straße 5"), long20k},
      {"1", "2", "3", "4"},
  };
}

TEST(HeldRowsTest, EveryRowReadsBackAsHeldEmptyValuesNeverNull) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("h.db"), "k");
  db->exec("CREATE TABLE staged (a TEXT, b TEXT, c TEXT, d TEXT, last TEXT)");
  const auto shapes = Shapes();
  // Seventy columns of which one holds a value: one run of empties longer
  // than a one-byte header holds.
  std::vector<QString> wide(70);
  wide[68] = "w";
  sql::HeldRows rows(5), wideRows(71);
  for (const auto &s : shapes) rows.append(s, s[0].isEmpty() ? QByteArrayView() : QByteArrayView("7"));
  wideRows.append(wide, "9");
  // A row replaced reads as its new values.
  rows.replace(1, {"", "", "z", ""}, "8");

  std::vector<QByteArrayView> values;
  wideRows.row(0, values);
  ASSERT_EQ(values.size(), 71u);
  for (int i = 0; i < 71; ++i)
    EXPECT_EQ(values[std::size_t(i)], i == 68 ? QByteArrayView("w") : i == 70 ? QByteArrayView("9") : QByteArrayView(""))
        << i;

  std::vector<qsizetype> all;
  for (qsizetype p = 0; p < rows.size(); ++p) all.push_back(p);
  const sql::HeldRowsTable table(*db, "staged", rows, all);
  ASSERT_TRUE(table.ok());
  auto c = db->query("SELECT rowid, a, b, c, d, last, a IS NULL OR b IS NULL OR c IS NULL OR d IS NULL OR last IS "
                     "NULL FROM staged ORDER BY rowid");
  for (std::size_t p = 0; p < shapes.size(); ++p, c->moveNext()) {
    ASSERT_FALSE(c->eof()) << p;
    std::vector<QString> want = shapes[p];
    QString last = want[0].isEmpty() ? QString() : QStringLiteral("7");
    if (p == 1) {
      want = {"", "", "z", ""};
      last = "8";
    }
    EXPECT_EQ(c->value(0).toLongLong(), qint64(p) + 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->value(i + 1).toString(), want[std::size_t(i)]) << p << ' ' << i;
    EXPECT_EQ(c->value(5).toString(), last) << p;
    EXPECT_EQ(c->value(6).toLongLong(), 0) << p;
  }
  EXPECT_TRUE(c->eof());
}

}  // namespace
