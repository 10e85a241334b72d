#pragma once
// What the paper cuts of a run's rows, in the user's words: each text with
// its recipient, the box it is in by the caption the form prints for it,
// what prints and what the whole text is. Every road that prints names its
// cuts so: the print screen before a run, and the PDF tool.
#include <QString>
#include <QStringList>

#include "platform/report/render.h"

namespace print_ui {

// The box a print column fills, as its caption reads: a line of a box of
// lines goes by the box's caption, a box without a caption of its own by
// the caption over its column (the W-2's second state line) or else by the
// one before it on its row (the W-3c's form corrected, after the year).
QString CutBoxCaption(const QString &formCode, const QString &column);

// The texts of the rows that the report will cut, added to the lines (each
// line once): "LAST, FIRST - caption: prints "..." of "..."".
void NoteCutTexts(const QString &formCode, const QString &reportName, const report::Rows &rows, QStringList &lines);

}  // namespace print_ui
