#pragma once
// What the e-file windows need of the program's shell, installed at
// start-up; each entry does nothing until it is filled.
#include <QString>
#include <functional>

namespace efile_ui {

struct Hooks {
  // Offers the user guide when the user asked to see it on closing screens.
  std::function<void()> ShowTutorialIfWanted;
};
Hooks &hooks();

// The message box title of the e-file screen.
inline const QString kEfileTitle = QStringLiteral("E-file My Forms");
// The note of the guide and the wizard.
inline const QString kFeeNote = QStringLiteral(
    "Note:  First 25 filings are free.  After the 25th filing you will be charged $1.00 per form for E-file Only.");

}  // namespace efile_ui
