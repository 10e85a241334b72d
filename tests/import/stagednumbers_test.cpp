// Each staged row's recipient and place, as the returns' insert asks for
// them: in rowid order, or in any other.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
