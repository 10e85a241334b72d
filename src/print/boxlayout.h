#pragma once
// The plain report layout of a return type drawn from its box table: the
// payer and recipient blocks on the left, every box of the return in a
// grid of captioned cells on the right, as many forms to a page as the
// type's pre-printed sheet holds. It serves the types whose own form
// layout is not drawn yet, on blank and pre-printed paper alike. A type
// whose box table is still empty takes its print table's columns, each
// captioned with its column name.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "print/printforms.h"

namespace print {

// The layout file's text for the type; columns are the print table's.
QByteArray BoxTableLayout(const PrintForm &form, const QStringList &columns);

// The file a type's drawn layout is kept in: "w3c.json".
QString BoxTableLayoutFile(const PrintForm &form);

// The catalog entries every run of the type names: report name, paper
// ("pre-printed"/"blank"), copy.
struct RunReportEntry {
  QString report, paper, copy;
};
std::vector<RunReportEntry> RunReportEntries(const QString &formCode);

// The caption blank paper prints for a copy.
QString CopyCaption(const QString &copy);

}  // namespace print
