#pragma once
// The saved queries TempPrint<code> that the report files read.
#include <QString>

#include "print/printforms.h"

namespace print {

// Readies a built print table for the report files: every text of the
// print copy gets its apostrophes back (the stored form holds a double
// quote for each), and the saved query is made anew over the table, its
// rows in the order they were added. One transaction; false (logged) when
// anything failed.
[[nodiscard]] bool PrepareTempPrint(const PrintForm &form);

// The print screen's sort choice it opens on.
inline const QString kSortTin = QStringLiteral("TIN");

}  // namespace print
