/*
 * Both passes hand the form's print table and one of its column lists to stored::QuotePass, whose
 * flag is true for restoring.
 */
#include "forms/formdata/printquotes.h"

#include "data/stored.h"

namespace formdata {

bool RestoreQuotes(const formtable::Entry &form) {
  return stored::QuotePass(form.printTable, form.restoreColumns, true, QStringLiteral("RestoreQuotes") + form.code);
}

bool EscapeQuotes(const formtable::Entry &form) {
  return stored::QuotePass(form.printTable, form.escapeColumns, false, QStringLiteral("EscapeQuotes") + form.code);
}

}  // namespace formdata
