#pragma once
// A stored return read into a return document (work/returndocument.h) with
// no widget: each box's column as its screen shows it, and the keys of the
// row. An entry screen loads its document this way and then shows the
// document in its boxes, so that what a load gives never depends on a box.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "forms/table/entry.h"
#include "platform/sqldatabase.h"
#include "work/returndocument.h"

namespace formdata {

// "###,###,##0.00": rounded to the cent and grouped by thousands. An empty
// text stays empty; a text that is no number (commas allowed) is returned
// unchanged.
QString FormatAmount(const QString &text);

// A stored value as its box shows it: null as empty, an escaped column with
// its apostrophes back, an amount formatted ("0.00" stays as it is stored).
QString ShownValue(const formtable::Box &box, const QVariant &stored);
// The same of a stored text.
QString ShownValue(const formtable::Box &box, QString text);
// Whether ShownValue(box, text) is empty, told without making it: an empty
// text shows empty in every box, and an amount of blanks alone too; every
// other text shows as something.
inline bool ShowsEmpty(const formtable::Box &box, QStringView text) {
  if (text.isEmpty()) return true;
  // Only an amount's format can make a text empty: one of blanks alone.
  return box.kind == formtable::Kind::Amount && text.trimmed().isEmpty();
}

// What a type does to a return read from its row before the return is shown
// (a stored code becomes its list's entry); empty: nothing.
using LoadRule = std::function<void(work::ReturnDocument &)>;

// The first return of the form's table that the condition selects, into the
// document: every box's value by its column (ShownValue), the payer, payee
// and number of the row, the TIN's form (an EIN reads "12-3456789"; anything
// else, "APPLIED FOR" too, is in SSN form), then the type's rule; not
// edited. The TIN the return was loaded under is the caller's to set. False
// when there is none or it could not be read; the document is then as it was.
bool LoadDocument(const formtable::Entry &form, work::ReturnDocument &doc, const QString &where,
                  const sql::Params &params, const LoadRule &rule = {});

// Every return of the form's table that the condition selects (those of
// the keys `wanted` takes, where given), each read as LoadDocument reads
// one (with no type's rule) and handed to `each` in turn; false when they
// could not be read. The rows are read in one pass forward, one held at a
// time however many there are.
bool ForEachDocument(const formtable::Entry &form, const QString &where, const sql::Params &params,
                     const std::function<void(const work::ReturnDocument &)> &each,
                     const std::function<bool(const ReturnKey &)> &wanted = {});

// The payer's stored return of the key read into the document, as a pick
// or a screen's reload asks for it: a key without a number reads the
// payee's first return under the TIN (tin; empty: the one the document
// holds), which the saves then find it by; a key with one reads that
// return, found again by the TIN it is stored under; a W-2c's corrections
// are found by PERSID alone. The type's LoadRule is its screen's to apply.
// False when there is none or it could not be read; the document is then as
// it was, but for the TIN given.
bool LoadByKey(const formtable::Entry &form, work::ReturnDocument &doc, PayerId payer, const ReturnKey &key,
               const QString &tin = {});

// Whether the document's return is stored: the payee's return of its number
// (a type that keeps one return per recipient: any return of his) is there
// under its payer; unset when that cannot be read.
std::optional<bool> IsStored(const formtable::Entry &form, const work::ReturnDocument &doc);
// Whether the document's stored return was e-filed (EFILE 'Y') as a first
// filing, not yet marked CORRECTED: an update that marks it corrects a
// return the IRS holds, and the correction goes on paper. False for a type
// without a CORRECTED box, and when it cannot be read.
bool EfiledFirstFiling(const formtable::Entry &form, const work::ReturnDocument &doc);
// Whether the document's stored return is e-filed (EFILE 'Y'), corrected or
// not; false when it cannot be read.
bool StoredEfiled(const formtable::Entry &form, const work::ReturnDocument &doc);
// The document's key while its return is stored; a null key otherwise.
ReturnKey StoredKey(const formtable::Entry &form, const work::ReturnDocument &doc);

}  // namespace formdata
