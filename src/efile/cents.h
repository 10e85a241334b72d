#pragma once
// Amounts as the e-file records carry them: whole cents, zeros on the left
// up to the field's width.
#include <QString>
#include <QStringView>

namespace efile {

// An amount as a return stores it ("1234.5", "1,234.56", "") in whole
// cents at the field's width ("" reads as 0). A negative amount is refused
// unless the field takes a sign, which then stands in the left-most
// position ("-0000001250"). A text that is not one amount ("12abc",
// "1e5", "1.2.3", "$") is refused, never read as zero.
struct Cents {
  enum Issue { None, Negative, NotNumber, TooWide };
  QString digits;
  Issue issue = None;
};
Cents AmountToCents(const QString &stored, int width, bool signedField = false);

// The whole cents an amount field of a record holds ("0000001250" is 1250,
// "-0000001250" -1250), as QStringView::toLongLong reads it (0 for a text
// that is no number), without its detour through a byte array: a build
// adds up every amount of every record.
qint64 CentsOf(QStringView field);

}  // namespace efile
