// A return type added to the form table reaches every list that names the
// types one by one. A scratch copy of the table, amended before anything
// reads it, registers a copy of the 1099-DIV under a code of its own; each
// list then names the new type from its entry alone, so none keeps a list
// of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/table/table.h"
#include "rollover/exportfiles.h"
#include "rollover/priordb.h"

namespace {

using formtable::Entry;

const QString kAdded = QStringLiteral("1099XDV");

// The table is amended when this file's statics are made, before any
// test reads it.
const bool kAmended = [] {
  formtable::testing::AmendEntries([](std::vector<Entry> &entries) {
    auto div = std::find_if(entries.begin(), entries.end(), [](const Entry &e) { return e.code == QLatin1String("1099DIV"); });
    Entry added = *div;
    added.code = kAdded;
    added.displayName = QStringLiteral("1099-XDV");
    added.exportFile = {QStringLiteral("1099-XDV Form.csv"), QStringLiteral("RVX1099XDV")};
    entries.insert(div + 1, added);
  });
  return true;
}();

TEST(AddedType, ReachesTheRollOversLists) {
  ASSERT_TRUE(kAmended);
  bool read = false;
  for (const rollover::PriorTable &t : rollover::PriorTables())
    if (t.source == kAdded) read = t.name == QStringLiteral("W20131099XDV");
  EXPECT_TRUE(read) << "last year's returns of the type are not read";

  const auto &files = rollover::ExportFiles();
  const auto file = std::find_if(files.begin(), files.end(), [](const auto &f) { return f.taxForm == kAdded; });
  ASSERT_NE(file, files.end());
  EXPECT_EQ(file->fileName, QStringLiteral("1099-XDV Form.csv"));
  EXPECT_EQ(rollover::ExportTableFor(QStringLiteral("1099-XDV Form.csv")), QStringLiteral("RVX1099XDV"));
  EXPECT_TRUE(rollover::ExportTablesSql().join(QLatin1Char('\n')).contains(QStringLiteral("RVX1099XDV")));
}

}  // namespace
