// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F1099MISC() { return nullptr; }

// Its payer and recipient are named and judged as every type's are.
formdata::PeopleRule ownrules::PeopleF1099MISC() { return {}; }

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099MISC() { return {.amountWords = QStringLiteral("Please enter at least one amount."), .stateWords = QStringLiteral("Please enter State and Payer's State No. in Box 17.")}; }
