#pragma once
// The save of a return document (work/returndocument.h) with no widget: its
// values by column and its keys become the values of the form table's save
// (returnsave.h), and the keys a save gives are written back into it. An
// entry screen saves its document through these, as does any other view of
// the return in work.
#include "forms/formdata/returnsave.h"
#include "work/returndocument.h"

namespace formdata {

// The payer, payee and number of a return are its document's keys, held in
// no box; a key's text is the one its column stores (empty while unset).
// (Asked of every box a check reads: defined here, where it is inlined.)
inline bool IsKeySource(formtable::Source source) {
  using formtable::Source;
  return source == Source::CompanyID || source == Source::PersID || source == Source::IDClient;
}
QString KeyText(formtable::Source source, const work::ReturnDocument &doc);

// The values a save of the document writes: every box by its column (the
// keys from the document's keys), the payer and recipient values they
// carry, the TIN form and the TIN the return was loaded under.
ReturnValues ValuesOf(const formtable::Entry &form, const work::ReturnDocument &doc);

// A further return of the document's payee, numbered: its number into the
// document. v: the document's values (with whatever the type adds).
Result InsertDocument(const formtable::Entry &form, work::ReturnDocument &doc, ReturnValues v);

// The document's return written: when its void mark differs from the
// stored one (voidMarked set), the mark alone, unless an undelete finds
// typed values in the document (dirty), which are written with it;
// otherwise every box with the type's rules. The document then holds the TIN it was written under, and
// the rules' written step has run.
Result UpdateDocument(const formtable::Entry &form, work::ReturnDocument &doc, const ReturnValues &v,
                      const SaveRules &rules = {}, bool *voidMarked = nullptr);
// Whether that write is the void mark alone (a delete, or an undelete of
// boxes nobody typed in): no box of the return is written by it.
bool WritesVoidMarkOnly(const formtable::Entry &form, const work::ReturnDocument &doc, const ReturnValues &v);

// The document's return of a payee new to the payer (row: whether his
// PERSON row is to be made): the keys it is given into the document, then
// the rules' written step.
Result SaveNewDocument(const formtable::Entry &form, work::ReturnDocument &doc, ReturnValues v, RecipientRow row,
                       const SaveRules &rules = {});

}  // namespace formdata
