#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/heldrows.h"
#include "platform/sqlcursor.h"
#include "platform/transaction.h"

namespace {

// A table made and dropped in the schema: the engine refuses the drop
// while a read of that schema is still open.
void DropsATable(sql::Database &db, const char *schema) {
  db.exec(QStringLiteral("CREATE TABLE %1.dropped (x)").arg(QLatin1String(schema)));
  db.exec(QStringLiteral("DROP TABLE %1.dropped").arg(QLatin1String(schema)));
}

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

  sql::HeldPlaces all;
  for (qsizetype p = 0; p < rows.size(); ++p) all.push_back(p);
  const sql::HeldRowsTable table(*db, "staged", rows, all);
  ASSERT_TRUE(table.ok());
  auto c = db->query(sql::Hold::Compared,
                     "SELECT rowid, a, b, c, d, last, a IS NULL OR b IS NULL OR c IS NULL OR d IS NULL OR last IS "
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

// Rows past the room kept in memory: each block filled after goes to a
// table of the file and is read back as its rows are, whoever reads them
// and in whatever order, and the table goes when told.
TEST(HeldRowsTest, RowsPastTheRoomInMemoryReadBackFromTheFile) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("h.db"), "k");
  db->exec("CREATE TABLE staged (a TEXT, b TEXT, c TEXT, d TEXT, last TEXT)");
  const auto shapes = Shapes();
  const auto valuesOf = [&](qsizetype p) {
    std::vector<QString> v = shapes[std::size_t(p) % shapes.size()];
    v[1] = QString::number(p);  // each row its own
    return v;
  };
  sql::Transaction tx(*db);
  // Blocks of 256 bytes, one of them kept: the row of 20,000 characters
  // takes a block of its own, and most rows go to the file.
  sql::HeldRows rows(5, 256);
  rows.spillInto(*db, 256);
  const qsizetype count = 300;
  for (qsizetype p = 0; p < count; ++p) rows.append(valuesOf(p), QByteArray::number(p));
  ASSERT_FALSE(rows.failed());
  EXPECT_GT(rows.spilled(), 20);
  // Rows replaced after some went to the file, past its last block.
  for (const qsizetype p : {qsizetype(3), qsizetype(150)}) rows.replace(p, {"r", QString::number(p), "", ""}, "x");
  const auto want = [&](qsizetype p) {
    std::vector<QString> v = p == 3 || p == 150 ? std::vector<QString>{"r", QString::number(p), "", ""} : valuesOf(p);
    v.push_back(p == 3 || p == 150 ? QStringLiteral("x") : QString::number(p));
    return v;
  };
  const auto same = [&](const std::vector<QByteArrayView> &got, qsizetype p) {
    const std::vector<QString> w = want(p);
    for (std::size_t i = 0; i < w.size(); ++i)
      if (QString::fromUtf8(got[i]) != w[i]) return false;
    return true;
  };
  // Two readers in turn, one forwards and one backwards, each keeping the
  // values of its last row while the other reads.
  sql::HeldRows::Reader ahead(rows), back(rows);
  std::vector<QByteArrayView> a, b;
  for (qsizetype p = 0; p < count; ++p) {
    ASSERT_TRUE(ahead.row(p, a));
    ASSERT_TRUE(back.row(count - 1 - p, b));
    ASSERT_TRUE(same(a, p)) << p;
    ASSERT_TRUE(same(b, count - 1 - p)) << p;
  }
  // Each row looked up alone, forwards and then backwards: a row found
  // among the bytes read for the one before reads as well as one read by
  // itself, and one running past them (the long ones) is read whole.
  sql::HeldRows::Reader alone(rows);
  for (qsizetype p = 0; p < count; ++p) {
    ASSERT_TRUE(alone.rowAlone(p, a));
    ASSERT_TRUE(same(a, p)) << p;
  }
  for (qsizetype p = count - 1; p >= 0; --p) {
    ASSERT_TRUE(alone.rowAlone(p, a));
    ASSERT_TRUE(same(a, p)) << p;
  }
  // Served to the engine: every row in order, one by its rowid, and the
  // values of many rows at once (each copied as its block is let go).
  sql::HeldPlaces all;
  for (qsizetype p = 0; p < count; ++p) all.push_back(p);
  {
    const sql::HeldRowsTable table(*db, "staged", rows, std::move(all));
    ASSERT_TRUE(table.ok());
    auto c = db->query(sql::Hold::Compared, "SELECT rowid, a, b, c, d, last FROM staged");
    qsizetype p = 0;
    for (; !c->eof(); c->moveNext(), ++p) {
      ASSERT_EQ(c->value(0).toLongLong(), p + 1);
      const std::vector<QString> w = want(p);
      for (int i = 0; i < 5; ++i) ASSERT_EQ(c->value(i + 1).toString(), w[std::size_t(i)]) << p << ' ' << i;
    }
    EXPECT_EQ(p, count);
    EXPECT_EQ(db->query(sql::Hold::Compared, "SELECT b FROM staged WHERE rowid = 251")->value(0).toString(), "250");
    EXPECT_EQ(db->query(sql::Hold::Compared,
                        "SELECT group_concat(b, ',') FROM (SELECT b FROM staged WHERE rowid % 100 = 1 ORDER BY "
                        "rowid)")
                  ->value(0)
                  .toString(),
              "0,100,200");
    // Rows looked up one by one in a scattered order, those of 20,000
    // characters among them, each read alone.
    db->exec("CREATE TEMP TABLE picks (r INTEGER)");
    QStringList wantPicked;
    for (qsizetype k = 0; k < count; k += 7) {
      const qsizetype p = (k * 37) % count;
      db->exec("INSERT INTO picks (r) VALUES (?)", {p + 1});
      wantPicked << want(p)[1] + u':' + QString::number(want(p)[3].size());
    }
    EXPECT_EQ(db->query(sql::Hold::Compared,
                        "SELECT group_concat(s.b || ':' || length(s.d), ',') FROM (SELECT r FROM picks ORDER BY "
                        "rowid) p CROSS JOIN staged s ON s.rowid = p.r")
                  ->value(0)
                  .toString(),
              wantPicked.join(u','));
    // The engine keeps the greatest and least values met as it reads on.
    EXPECT_EQ(db->query(sql::Hold::Compared, "SELECT max(b) || ' ' || min(b) FROM staged")->value(0).toString(),
              "99 0");
  }
  ASSERT_FALSE(rows.failed());
  const QString table = QString::fromLatin1(sql::HeldRows::spillTable());
  const auto tables = [&] {
    return db->query(sql::Hold::Compared, "SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {table})
        ->value(0)
        .toLongLong();
  };
  EXPECT_EQ(tables(), 1);
  EXPECT_TRUE(rows.dropSpilled());
  EXPECT_EQ(tables(), 0);
}

// A reader told to read only the first columns gives, of every row, held
// in memory or read back from the file, read in order or alone, exactly
// those values of a whole reader's: a row whose later values run far past
// the bytes its first ones take (read alone, only as far as they run), a
// row whose first values run past a few kilobytes themselves, and counts
// of none, all and more than the rows hold.
TEST(HeldRowsTest, ARowsFirstColumnsReadAsAWholeReaderReadsThem) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("h.db"), "k");
  sql::Transaction tx(*db);
  sql::HeldRows rows(5, 256);
  rows.spillInto(*db, 512);
  const auto shapes = Shapes();
  const QString long9k(9000, 'w');
  const qsizetype count = 240;
  for (qsizetype p = 0; p < count; ++p) {
    std::vector<QString> v = shapes[std::size_t(p) % shapes.size()];
    v[0] = QString::number(p);
    if (p % 50 == 7) v[1] = long9k;  // the first values alone run past a part
    if (p % 50 == 8) v[3] = long9k;  // only the later ones do
    rows.append(v, p % 3 == 0 ? QByteArray() : QByteArray::number(p));
  }
  ASSERT_GT(rows.spilled(), 10);
  sql::HeldRows::Reader whole(rows);
  std::vector<QByteArrayView> all, first;
  std::vector<QByteArray> want;
  const auto wholeRow = [&](qsizetype p) {
    EXPECT_TRUE(whole.row(p, all));
    want.clear();
    for (const QByteArrayView v : all) want.emplace_back(v.toByteArray());
  };
  for (const int wanted : {0, 1, 2, 4, 5, 9, -1}) {
    const std::size_t size = wanted < 0 || wanted > 5 ? 5 : std::size_t(wanted);
    sql::HeldRows::Reader inOrder(rows), alone(rows);
    inOrder.readColumns(wanted);
    alone.readColumns(wanted);
    const auto same = [&](qsizetype p) {
      if (first.size() != size) return false;
      for (std::size_t i = 0; i < size; ++i)
        if (first[i] != QByteArrayView(want[i])) return false;
      return true;
    };
    for (qsizetype p = 0; p < count; ++p) {
      wholeRow(p);
      ASSERT_TRUE(inOrder.row(p, first)) << wanted << ' ' << p;
      ASSERT_TRUE(same(p)) << wanted << ' ' << p;
    }
    for (qsizetype p = count - 1; p >= 0; --p) {
      wholeRow(p);
      ASSERT_TRUE(alone.rowAlone(p, first)) << wanted << ' ' << p;
      ASSERT_TRUE(same(p)) << wanted << ' ' << p;
    }
    for (qsizetype p = 0; p < count; ++p) {
      wholeRow(p);
      ASSERT_TRUE(alone.rowAlone(p, first)) << wanted << ' ' << p;
      ASSERT_TRUE(same(p)) << wanted << ' ' << p;
    }
  }
  ASSERT_FALSE(rows.failed());
  EXPECT_TRUE(rows.dropSpilled());
}

// A row of the file looked up alone, straight or by its rowid through the
// engine, leaves nothing reading on the connection once it is read: a
// table dropped after it (which the engine refuses while any read of the
// connection runs) goes, in the file and in the temporary schema alike.
TEST(HeldRowsTest, ARowLookedUpAloneLeavesNoReadRunning) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("h.db"), "k");
  db->exec("CREATE TABLE staged (a TEXT, b TEXT, c TEXT, d TEXT, last TEXT)");
  sql::Transaction tx(*db);
  sql::HeldRows rows(5, 256);
  rows.spillInto(*db, 0);
  const qsizetype count = 300;
  for (qsizetype p = 0; p < count; ++p) rows.append({"a", QString::number(p), "", "d"}, "7");
  ASSERT_GT(rows.spilled(), 5);
  sql::HeldRows::Reader alone(rows);
  std::vector<QByteArrayView> values;
  for (const qsizetype p : {qsizetype(2), qsizetype(150), qsizetype(151)}) {
    ASSERT_TRUE(alone.rowAlone(p, values));
    EXPECT_EQ(QString::fromUtf8(values[1]), QString::number(p));
    for (const char *schema : {"main", "temp"}) EXPECT_NO_THROW(DropsATable(*db, schema)) << p << ' ' << schema;
  }
  sql::HeldPlaces all;
  for (qsizetype p = 0; p < count; ++p) all.push_back(p);
  {
    const sql::HeldRowsTable table(*db, "staged", rows, std::move(all));
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(db->query(sql::Hold::Compared, "SELECT b FROM staged WHERE rowid = 201")->value(0).toString(), "200");
    for (const char *schema : {"main", "temp"}) EXPECT_NO_THROW(DropsATable(*db, schema)) << schema;
  }
  ASSERT_FALSE(rows.failed());
  EXPECT_TRUE(rows.dropSpilled());
}

// Rows looked up alone while the reader is kept: each block's handle stays
// open from one row to the next (no more than a few dozen at once) and
// every row reads as held, whatever the order of the blocks, a block's
// first and last rows and a row of a block of its own among them; a
// handle the engine lets go (its row written) is read through anew; and
// every handle closes as the last Kept ends, so a table dropped after
// goes.
TEST(HeldRowsTest, RowsReadAloneWhileKeptKeepTheirBlocksOpenTillTheKeptEnds) {
  QTemporaryDir dir;
  auto db = sql::Database::create(dir.filePath("h.db"), "k");
  sql::Transaction tx(*db);
  // Blocks of 256 bytes, none kept in memory: some hundred of them, more
  // than the handles a reader keeps.
  sql::HeldRows rows(5, 256);
  rows.spillInto(*db, 0);
  const qsizetype count = 2000, long20k = 777;
  const auto valueOf = [&](qsizetype p) { return p == long20k ? QString(20000, 'c') : QString::number(p); };
  for (qsizetype p = 0; p < count; ++p) rows.append({"a", valueOf(p), "", "d"}, "7");
  ASSERT_GT(rows.spilled(), 100);
  sql::HeldRows::Reader alone(rows);
  std::vector<QByteArrayView> values;
  const auto readsAsHeld = [&](qsizetype p) {
    return alone.rowAlone(p, values) && values[0] == QByteArrayView("a") &&
           QString::fromUtf8(values[1]) == valueOf(p) && values[2].isEmpty() && values[3] == QByteArrayView("d") &&
           values[4] == QByteArrayView("7");
  };
  {
    const sql::HeldRows::Reader::Kept kept(alone);
    // Scattered over the blocks, then in order, then backwards.
    for (qsizetype k = 0; k < count; ++k) {
      const qsizetype p = (k * 7919) % count;
      ASSERT_TRUE(readsAsHeld(p)) << p;
      ASSERT_LE(alone.handlesOpen(), 64) << p;
    }
    EXPECT_GT(alone.handlesOpen(), 1);
    {
      const sql::HeldRows::Reader::Kept again(alone);
      for (qsizetype p = 0; p < count; ++p) ASSERT_TRUE(readsAsHeld(p)) << p;
    }
    EXPECT_GT(alone.handlesOpen(), 0) << "the outer Kept lasts";
    db->exec(QStringLiteral("UPDATE main.%1 SET bytes = bytes").arg(QLatin1String(sql::HeldRows::spillTable())));
    for (qsizetype p = count - 1; p >= 0; --p) ASSERT_TRUE(readsAsHeld(p)) << p;
    db->exec("CREATE TABLE main.kept (x)");
    EXPECT_THROW(db->exec("DROP TABLE main.kept"), sql::Error) << "a handle open is a read of the connection";
  }
  EXPECT_EQ(alone.handlesOpen(), 0);
  EXPECT_NO_THROW(db->exec("DROP TABLE main.kept"));
  for (const char *schema : {"main", "temp"}) EXPECT_NO_THROW(DropsATable(*db, schema)) << schema;
  // Outside a Kept, no handle stays.
  ASSERT_TRUE(readsAsHeld(5));
  ASSERT_TRUE(readsAsHeld(1500));
  EXPECT_EQ(alone.handlesOpen(), 0);
  ASSERT_FALSE(rows.failed());
  EXPECT_TRUE(rows.dropSpilled());
}

// Places kept as runs: each found by its index and each index by its
// place, about runs broken by places left out.
TEST(HeldRowsTest, PlacesReadAsTheyWereAdded) {
  const std::vector<qsizetype> added{0, 1, 2, 5, 6, 9, 20, 21, 22, 23};
  sql::HeldPlaces places;
  for (const qsizetype p : added) places.push_back(p);
  ASSERT_EQ(places.size(), qsizetype(added.size()));
  std::vector<qsizetype> walked;
  for (const qsizetype p : places) walked.push_back(p);
  EXPECT_EQ(walked, added);
  for (qsizetype i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i], added[std::size_t(i)]) << i;
    EXPECT_EQ(places.indexOf(added[std::size_t(i)]), i) << i;
  }
  for (const qsizetype p : {qsizetype(3), qsizetype(4), qsizetype(7), qsizetype(19), qsizetype(24), qsizetype(-1)})
    EXPECT_EQ(places.indexOf(p), -1) << p;
  const sql::HeldPlaces none;
  EXPECT_TRUE(none.begin() == none.end());
}

}  // namespace
