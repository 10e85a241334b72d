// Every test program above the form table holds each unit of work on the
// program's database to its announcements: a write nobody announced stops
// the test, naming the table and the payer. And a write of the payer's or a
// recipient's facts outside their writers (work/factguard.h) is refused
// and fails the test that made it, naming what it wrote. The file's upkeep
// at open reaches the return tables' TIN copies as the program's does, and
// a recipient's TIN written in a form other than the screens' (the digits
// alone, blanks for the hyphens) fails the test that wrote it.
#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "forms/table/table.h"
#include "oldertinforms.h"
#include "work/factguard.h"
#include "work/records.h"

namespace {

class WriteCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    DBObj::SetRecipientTins(formtable::RecipientTinColumns());
    DBObj::SetTinFormCheck([](const QString &where, const QString &tin) {
      if (oldertinforms::Arranging() > 0) return;
      ADD_FAILURE() << where.toStdString() << " written as \"" << tin.toStdString()
                    << "\": a TIN is stored as the screens write it";
    });
    work::records().checkWrites(formtable::ReturnTables(), work::Records::Unannounced::Fail);
    work::GuardFacts(formtable::CopyColumns(), formtable::ReturnTables(), [](const QString &write, const QString &statement) {
      ADD_FAILURE() << write.toStdString() << " outside every writer of the facts, by: " << statement.toStdString();
    });
  }
};

[[maybe_unused]] const auto *const kInstalled = ::testing::AddGlobalTestEnvironment(new WriteCheck);

}  // namespace
