#pragma once
// The print layout of a return type drawn from the places of its boxes on
// the paper form: on pre-printed paper each value stands inside its box,
// clear of the rules and of the printed caption; on blank paper the same
// layout also draws the boxes, their captions, the title block and the
// copy's caption. One layout per copy, since copies differ in places.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "print/printforms.h"

namespace print {

// The types whose layouts are drawn from their box places.
QStringList PlacedForms();
// The print form a placed type's layout reads: its own, or for a
// transmittal (W-3, W-3c, 1096) its print row (TempPrintW3, ...); none for
// other types.
std::optional<PrintForm> PlacedForm(const QString &code);

// The layout file's text for one copy ("A", "1", ...; "" for a form
// without copies) or for a sheet of
// two copies that shows one record in both slots ("B2": Copy B above
// Copy 2).
QByteArray FormLayout(const PrintForm &form, const QString &copy);
// The file that layout is kept in: "1099misc_b.json".
QString FormLayoutFile(const PrintForm &form, const QString &copy);
// The layouts a type prints: its copies, and a two-copy sheet where its
// runs print one.
QStringList FormLayoutCopies(const PrintForm &form);

}  // namespace print
