#pragma once
// Whether a formula's stored empty text can be the result it worked out.
// A writer that works out no results (it leaves the spreadsheet program to
// do so when the workbook is opened) stores an empty text in their place;
// a formula that can only give a number, or a text constant that is not
// empty, cannot have worked out to one, so its empty text stands for a
// result the file does not hold.
#include <QByteArrayView>
#include <QStringView>

namespace sheet {

// A formula as the .xlsx and .ods formats write it ("A1&B1", "=\"ABC\"",
// "of:=100+23.45"): true when it cannot give an empty text.
bool NeverEmptyText(QStringView formula);

// A legacy .xls formula's parsed expression (its tokens, BIFF8 or BIFF5).
bool NeverEmptyText(QByteArrayView tokens, bool biff8);

}  // namespace sheet
