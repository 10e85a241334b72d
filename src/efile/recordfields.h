#pragma once
// Short ways to write a record's fields; used only by the record
// definitions (ssarecords.cpp, irsrecords.cpp).
#include "efile/recordlayout.h"

namespace efile::fields {

// A text field of the same width in both tables, no default.
inline Field text(const char *name, int width) {
  return {QString::fromLatin1(name), width, width, {}, {}, Fill::Text};
}
// A text field with the same literal default in both tables.
inline Field fixed(const char *name, int width, const char *value) {
  const QString v = QString::fromLatin1(value);
  return {QString::fromLatin1(name), width, width, v, v, Fill::Text};
}
// Filler: blanks in the record.
inline Field blank(const char *name, int width) {
  return {QString::fromLatin1(name), width, width, {}, {}, Fill::Blank};
}
// Filler one character wider in the work table, as the old layouts have it.
inline Field wideBlank(const char *name, int width) {
  return {QString::fromLatin1(name), width + 1, width, {}, {}, Fill::Blank};
}
// An amount: decimal text ("0.00") in the work table, one character wider
// than the record's field of whole cents (zeros) in the twin.
inline Field amount(const char *name, int width) {
  return {QString::fromLatin1(name), width + 1, width, QStringLiteral("0.00"), QString(width, QLatin1Char('0')),
          Fill::Amount};
}
// An amount whose twin field has no default.
inline Field amountNoTwinDefault(const char *name, int width) {
  return {QString::fromLatin1(name), width + 1, width, QStringLiteral("0.00"), {}, Fill::Amount};
}
// A count or fixed digits field with the same default in both tables.
inline Field count(const char *name, int width, const char *value) {
  const QString v = QString::fromLatin1(value);
  return {QString::fromLatin1(name), width, width, v, v, Fill::Count};
}
// A column of the work table only.
inline Field workOnly(const char *name, int width, const char *value = "") {
  return {QString::fromLatin1(name), width, 0, QString::fromLatin1(value), {}, Fill::Text};
}
// A Long key of the work table (Required).
inline Field key(const char *name) { return {QString::fromLatin1(name), -1, 0, {}, {}, Fill::Key}; }
// A text key of the work table (the return's ID_CLIENT).
inline Field textKey(const char *name, int width) {
  return {QString::fromLatin1(name), width, 0, {}, {}, Fill::Key};
}
// A text field whose default in each table is one of the service's settings.
inline Field service(const char *name, int width, ServiceValue work, ServiceValue twin = ServiceValue::None) {
  Field f = text(name, width);
  f.workSetting = work;
  f.twinSetting = twin;
  return f;
}

}  // namespace efile::fields
