// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F1099OID() { return nullptr; }

// Its payer and recipient are named and judged as every type's are.
formdata::PeopleRule ownrules::PeopleF1099OID() { return {}; }

// What counts as its amount and the words of its save's refusals of the
// amount and of half a state line (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1099OID() { return {.stateWords = QStringLiteral("Please enter State in Box 10 and Payer's State No. in Box 11.")}; }
