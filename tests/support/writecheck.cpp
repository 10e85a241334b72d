// Every test program above the form table holds each unit of work on the
// program's database to its announcements: a write nobody announced stops
// the test, naming the table and the payer. And a write of the payer's or a
// recipient's facts outside their writers (work/factguard.h) is refused
// and fails the test that made it, naming what it wrote. The file's upkeep
// at open reaches the return tables' TIN copies as the program's does, and
// a recipient's TIN written in a form other than the screens' (the digits
// alone, blanks for the hyphens) fails the test that wrote it. Inside a
// writer's scope a write of those facts it does not declare fails too, and
// a read of what a rule reads alone (the e-file mark) outside its scope
// fails wherever a test runs it: a test's own reads of it run inside
// writecheck::Checked.
#include <gtest/gtest.h>

#include "data/dbobj.h"
#include "forms/table/table.h"
#include "oldertinforms.h"
#include "writecheck.h"
#include "work/factguard.h"
#include "work/records.h"

namespace writecheck {

void InstallFactGuard(work::Held held) {
  work::GuardFacts(
      {formtable::PayerCopyColumns(), formtable::RecipientCopyColumns(), formtable::ReturnTables(),
       formtable::ReturnTables(), formtable::TransmittalTables()},
      [](const QString &write, const QString &statement) {
        ADD_FAILURE() << write.toStdString()
                      << (write.startsWith(QLatin1String("in ")) ? "" : " outside every scope that declares it")
                      << ", by: " << statement.toStdString();
      },
      held);
}

}  // namespace writecheck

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
    writecheck::InstallFactGuard(work::Held::Reads);
  }
};

[[maybe_unused]] const auto *const kInstalled = ::testing::AddGlobalTestEnvironment(new WriteCheck);

}  // namespace
