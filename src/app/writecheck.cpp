/*
 * Hands the form table's lists to the write check and the fact guard.
 */
#include "app/writecheck.h"

#include "forms/table/table.h"
#include "work/factguard.h"
#include "work/records.h"

namespace app {

void InstallWriteCheck() {
  work::records().checkWrites(formtable::ReturnTables(), work::Records::Unannounced::Announce);
  // The return tables stand twice because they fill two of the guard's lists.
  work::GuardFacts({formtable::PayerCopyColumns(), formtable::RecipientCopyColumns(), formtable::ReturnTables(),
                    formtable::ReturnTables(), formtable::TransmittalTables()});
}

}  // namespace app
