#pragma once
// The layout writers' catalog step: a report a writer made a layout for is
// entered in the shipped catalog when the catalog lacks it.
#include <QString>
#include <vector>

namespace testsupport {

struct CatalogEntry {
  QString report, layout, paper;
  // For a tax form's copy: the copy and its caption.
  QString copy{}, caption{};
};

// Adds the entries the catalog file lacks before its end, in the file's own
// layout; those it names are left as they are.
void AddCatalogEntries(const QString &path, const std::vector<CatalogEntry> &entries);

}  // namespace testsupport
