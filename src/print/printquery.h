#pragma once
// The saved queries TempPrint<code> that the report files read, and the
// order a print run sorts its returns in.
#include <QString>

#include "print/printforms.h"

namespace print {

// Readies a built print table for the report files: every text of the
// print copy gets its apostrophes back (the stored form holds a double
// quote for each), and the saved query is made anew over the table, its
// rows in the order they were added. One transaction; false (logged) when
// anything failed.
[[nodiscard]] bool PrepareTempPrint(const PrintForm &form);

// The print screen's sort choices.
inline const QString kSortPrompt = QStringLiteral("Select Sort Option");
inline const QString kSortTin = QStringLiteral("TIN");

// The ORDER BY text of a sort choice for the type's print table, names
// compared without regard to case, or empty for no ordering ("ID Number",
// anything unknown, and "Company Name" on the W-2 family, whose payees have
// no second name line). "First Name": first and last name and return
// number; "Last Name": last and first name and return number; "Company
// Name": second name line and return number; "TIN": TIN and return number.
QString SortOrder(const PrintForm &form, const QString &sortChoice);

}  // namespace print
