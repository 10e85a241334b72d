#pragma once
// What the payee windows need of parts of the program built elsewhere.
// Each entry does the least it must until its owner replaces it.
#include <QString>
#include <functional>

namespace payees_ui {

struct Seams {
  // Previews a list report (its layout file) that reads the saved query
  // queryName. Until the shell wires the report engine in: nothing.
  std::function<void(const QString &reportFile, const QString &queryName)> PreviewListReport;
};

Seams &seams();

}  // namespace payees_ui
