#pragma once
// The bound value of a column whose source is a screen value: keys and
// flags as numbers, names and addresses escaped, other text as typed, and
// never null.
#include <QVariant>

#include "forms/table/table.h"
#include "forms/formdata/formvalues.h"

namespace formdata {

// The text of a source as typed (empty for number and flag sources).
QString TypedText(formtable::Source source, const ScreenValues &v);
// The value a statement binds for the source.
QVariant Bound(formtable::Source source, const ScreenValues &v);

// PERSON.NameList of a new recipient, as his record composes it
// (richconst::ComposedListLine), of the names escaped.
QString ComposeListLine(const ScreenValues &v);

}  // namespace formdata
