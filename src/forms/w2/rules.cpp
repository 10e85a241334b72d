// The own save rules of the type: the W-2's checks (w2checks.h).
#include "forms/formdata/ownrules.h"
#include "forms/w2/w2checks.h"

formdata::OwnCheck ownrules::W2() { return &w2checks::Own; }
