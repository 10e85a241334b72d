// Each staged row's recipient and place, as the returns' insert asks for
// them: in rowid order, or in any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "import/stagednumbers.h"

namespace {

// Rows of rowids 3, 4, 5 and 9, 10 (a gap), recipients by code: two new
// ones numbered after 40 (codes 0 and 1) and held recipient 7 (code 2).
imports::StagedNumbers Numbers() {
  imports::RowidRuns rows;
  for (const qint64 rowid : {3, 4, 5, 9, 10}) rows.Add(rowid);
  return imports::StagedNumbers(std::move(rows), {0, 2, 0, 1, 2}, 2, 40, {7});
}

struct Asked {
  qint64 rowid, recipient, place;
};
// Rowids 1, 6 and 11 were not read: no recipient, no place.
const Asked kAsked[] = {{1, 0, 0}, {3, 41, 1}, {4, 7, 1}, {5, 41, 2}, {6, 0, 0}, {9, 42, 1}, {10, 7, 2}, {11, 0, 0}};

TEST(StagedNumbers, EveryRowAnsweredInAnyOrder) {
  std::vector<Asked> order(std::begin(kAsked), std::end(kAsked));
  for (const bool reversed : {false, true}) {
    if (reversed) std::reverse(order.begin(), order.end());
    imports::StagedNumbers numbers = Numbers();
    // Each row asked twice over, as a statement may.
    for (int round = 0; round < 2; ++round)
      for (const Asked &a : order) {
        EXPECT_EQ(numbers.Recipient(a.rowid), a.recipient) << a.rowid;
        EXPECT_EQ(numbers.Place(a.rowid), a.place) << a.rowid;
        EXPECT_EQ(numbers.Place(a.rowid), a.place) << a.rowid;
      }
  }
  EXPECT_EQ(Numbers().Recipients(), (std::vector<qint64>{7, 41, 42}));
}

// A sheet in the order of its recipients, each his own (new ones, then
// held ones in the order of their numbers), keeps no code a row: where
// they run on one by one only each run's start is kept, and every row is
// answered as from a code each; rows in another order keep a code each.
TEST(StagedNumbers, RowsInTheirRecipientsOrderKeepNoCodeARow) {
  constexpr quint32 kRows = 20000, kNews = 15000;
  struct Case {
    const char *what;
    std::function<quint32(quint32)> code;
    std::size_t most;  // bytes the rows' codes hold, at the most
  };
  const Case cases[] = {
      {"in order", [](quint32 row) { return row; }, 64},
      {"in order but for a row of a recipient named twice", [](quint32 row) { return row == 7000 ? 3u : row; }, 64},
      {"out of order", [](quint32 row) { return (row * 7919) % kRows; }, kRows * 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    imports::RowidRuns rows;
    std::vector<quint32> codes;
    for (quint32 row = 0; row < kRows; ++row) {
      rows.Add(qint64(row) + 1);
      codes.push_back(c.code(row));
    }
    std::vector<qint64> held;
    for (quint32 k = 0; k < kRows - kNews; ++k) held.push_back(100000 + 2 * qint64(k));
    imports::StagedNumbers numbers(std::move(rows), codes, kNews, 40, held);
    EXPECT_LE(numbers.RowBytes(), c.most);
    for (quint32 row = 0; row < kRows; ++row) {
      const quint32 code = codes[row];
      ASSERT_EQ(numbers.Recipient(qint64(row) + 1), code < kNews ? 40 + qint64(code) + 1 : held[code - kNews]) << row;
    }
    // Asked out of order too.
    for (const quint32 row : {19999u, 3u, 7000u, 15000u, 14999u})
      EXPECT_EQ(numbers.Recipient(qint64(row) + 1), codes[row] < kNews ? 40 + qint64(codes[row]) + 1
                                                                         : held[codes[row] - kNews]);
    EXPECT_EQ(numbers.Place(7001), c.code(7000) == 3u ? 2 : 1);
  }
}

// The held recipients of a sheet in their order and the highest numbers
// their returns hold keep only where each run starts where they run on one
// by one or stay the same, and are answered as from a list of them.
TEST(StagedNumbers, HeldNumbersInRunsKeepNoNumberAHeldOne) {
  constexpr qint64 kHeld = 20000;
  struct Case {
    const char *what;
    std::function<qint64(qint64)> number;
    std::size_t most;  // bytes kept, at the most
  };
  const Case cases[] = {
      {"one by one", [](qint64 k) { return 500 + k; }, 64},
      {"the same", [](qint64) { return 1; }, 64},
      {"the same, then one by one, then a gap", [](qint64 k) { return k < 50 ? 3 : k < 9000 ? k : k + 7; }, 64},
      {"a run of one between", [](qint64 k) { return k == 777 ? -4 : k; }, 64},
      {"apart", [](qint64 k) { return 100000 + 2 * k; }, kHeld * 8},
      {"scattered", [](qint64 k) { return (k * 7919) % kHeld; }, kHeld * 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<qint64> numbers;
    for (qint64 k = 0; k < kHeld; ++k) numbers.push_back(c.number(k));
    const imports::NumberList list(numbers);
    EXPECT_LE(list.Bytes(), c.most);
    ASSERT_EQ(list.size(), quint32(kHeld));
    for (quint32 k = 0; k < quint32(kHeld); ++k) ASSERT_EQ(list[k], numbers[k]) << k;
    for (const quint32 k : {19999u, 0u, 777u, 778u, 776u, 9000u, 49u, 50u})
      EXPECT_EQ(list[k], numbers[k]) << k;
    EXPECT_EQ(list.All(), numbers);
  }
  // A sheet of held ones alone, each his own, numbered on from one return each.
  imports::RowidRuns rows;
  std::vector<quint32> codes;
  std::vector<qint64> held;
  for (quint32 k = 0; k < quint32(kHeld); ++k) {
    rows.Add(qint64(k) + 1);
    codes.push_back(k);
    held.push_back(900 + qint64(k));
  }
  imports::StagedNumbers numbers(std::move(rows), std::move(codes), 0, 40, held);
  EXPECT_EQ(numbers.Held(), held);
  numbers.NumberAfter(std::vector<qint64>(std::size_t(kHeld), 1));
  EXPECT_LE(numbers.Bytes(), 256u);
  EXPECT_EQ(numbers.Recipient(1), 900);
  EXPECT_EQ(numbers.Recipient(kHeld), 900 + kHeld - 1);
  EXPECT_EQ(numbers.Place(kHeld), 2);
}

}  // namespace
