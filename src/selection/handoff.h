#pragma once
// The hand-off of payer and payee to the entry screen: the one row of the
// work table TempInfo that the screens' SetCompInfo and SetInfo read back.
// Every writer empties the table and writes its row in one unit, so a
// screen never binds to a row left by another writer; false means nothing
// was kept (the failure is in SQLErrors) and the caller must not have the
// screen read the table.
#include <QString>

namespace handoff {

// Empties TempInfo ("Clear TempInfo").
[[nodiscard]] bool Clear();
// The payer with a recipient of the upper list, read from RecipientTemp by
// TIN: PersID is its TempID (a pool recipient's pool number).
[[nodiscard]] bool WriteUpperPayee(int companyId, const QString &tin);
// The payer with its payee of that TIN from PERSON.
[[nodiscard]] bool WriteLowerPayee(int companyId, const QString &tin);
// W-2c: the payer with its payee of that number from PERSON.
[[nodiscard]] bool WriteW2CPayee(int companyId, int persId);
// The payer alone, for a new return: name, address, telephone, foreign
// address, kind of payer (in LName), federal ID, SSN and key.
[[nodiscard]] bool WritePayer(int companyId);

}  // namespace handoff
