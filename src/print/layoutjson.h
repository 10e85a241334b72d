#pragma once
// The pieces of a layout file's text that the layouts drawn in code share:
// a font, a figure of the form drawn on blank paper, a field of the row.
#include <QJsonObject>
#include <QString>

#include "forms/table/boxes.h"

namespace print::layoutjson {

QJsonObject Font(double size, bool bold = false);
QJsonObject Figure(const char *kind, int x, int y, int w, int h, const QString &text = {}, double size = 0);
// A field of a column: an amount is right-aligned, a mark prints a check.
QJsonObject Field(const QString &column, int x, int y, int w, int h, formtable::Kind kind, double size);

}  // namespace print::layoutjson
