#pragma once
// What a W-2 save writes, on its return document with or without a screen:
// the W-2 row with the employee's PERSON row and the payer's fields copied
// to his other returns (the form table's save), the payer's state ID
// numbers it lacks, the payer's TIN on its payees, and the payer's paper
// W-3 kept in step with his W-2s. Each joins the caller's transaction.
#include "data/result.h"
#include "forms/formdata/returnsave.h"
#include "work/returndocument.h"

namespace w2save {

const formtable::Entry &Form();

// What the W-2 adds to the form table's save of its row: the payer's state
// ID numbers it lacks before the row, the payer's TIN on its payees after
// it, last year's address pool over the city line, and the paper W-3 kept
// in step once the return is written (see Insert, Update, SaveNew).
formdata::SaveRules Rules();

// The payer's paper W-3 rebuilt from his counted W-2s. A document that
// shows no payer's name only empties the W-3 totals in work, so that no
// earlier payer's totals stay behind in them.
void RebuildPaperW3(const work::ReturnDocument &doc);

// The saves of the document: a further W-2 of the employee, numbered into
// the document (the update that follows writes its boxes); the W-2 shown
// written (or its void mark alone, voidMarked set); a W-2 of an employee
// new to the payer (row: whether his PERSON row is to be made). A W-2 added
// (a new employee's or a further one) counts on the paper W-3 at once, a
// void one counts in no total, an undeleted one counts again; any other
// update is recounted by the caller.
result::Result Insert(work::ReturnDocument &doc);
result::Result Update(work::ReturnDocument &doc, bool *voidMarked = nullptr);
result::Result SaveNew(work::ReturnDocument &doc, formdata::RecipientRow row);

}  // namespace w2save
