// Every test program above the form table holds each unit of work on the
// program's database to its announcements: a write nobody announced stops
// the test, naming the table and the payer.
#include <gtest/gtest.h>

#include "forms/table/table.h"
#include "work/records.h"

namespace {

class WriteCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    work::records().checkWrites(formtable::ReturnTables(), work::Records::Unannounced::Fail);
  }
};

[[maybe_unused]] const auto *const kInstalled = ::testing::AddGlobalTestEnvironment(new WriteCheck);

}  // namespace
