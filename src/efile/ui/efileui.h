#pragma once
// Texts the e-file windows share.
#include <QString>

namespace efile_ui {

// The message box title of the e-file screen.
inline const QString kEfileTitle = QStringLiteral("E-file My Forms");
// The note of the guide and the wizard.
inline const QString kFeeNote = QStringLiteral(
    "Note:  First 25 filings are free.  After the 25th filing you will be charged $1.00 per form for E-file Only.");

}  // namespace efile_ui
