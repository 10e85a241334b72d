// The type has no save rules of its own beyond the shared ones.
#include "forms/formdata/ownrules.h"

formdata::OwnCheck ownrules::F1099OID() { return nullptr; }

// Its payer and recipient are named and judged as every type's are.
formdata::PeopleRule ownrules::PeopleF1099OID() { return {}; }
