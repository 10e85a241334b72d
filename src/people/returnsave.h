#pragma once
// A return's save with the recipient it shows handed to his one save. The
// names and address a return's screen shows of its recipient are his: where
// they differ from his record they go to payees::SavePayee, judged over
// every return of his first, which writes his record and every copy of him,
// in the return's own unit. A change his returns would be refused by is the
// save's refusal, its words naming them; nothing is kept. The entry
// screens save a return only here.
#include "data/result.h"
#include "forms/formdata/documentsave.h"
#include "forms/formdata/returnsave.h"

namespace payees {

// formdata::UpdateDocument with the recipient handed to his save.
result::Result UpdateReturnDocument(const formtable::Entry &form, work::ReturnDocument &doc,
                                    const formdata::ReturnValues &v, formdata::SaveRules rules = {},
                                    bool *voidMarked = nullptr);
// formdata::SaveNewDocument with the recipient handed to his save (one who
// exists; a row inserted for him holds no other return).
result::Result SaveNewReturnDocument(const formtable::Entry &form, work::ReturnDocument &doc, formdata::ReturnValues v,
                                     formdata::RecipientRow row, formdata::SaveRules rules = {});

// What the return (v, of `form`) shows of its recipient given to his save
// where it differs from his record; nothing written where it does not. A
// city line that reads as none in the states, where his record's differs,
// is refused: his record could not hold it.
result::Result SaveShownRecipient(const formtable::Entry &form, const formdata::ReturnValues &v);

}  // namespace payees
