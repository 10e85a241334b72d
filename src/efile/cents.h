#pragma once
// Amounts as the e-file records carry them: whole cents, zeros on the left
// up to the field's width.
#include <QString>
#include <QByteArrayView>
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

// The same in two steps, for a build that reads each amount once and
// writes it at more than one width or adds it up: the stored amount (its
// text's bytes as the row holds them, UTF-8) read into whole cents, with
// the issue AmountToCents finds whatever the width...
struct StoredCents {
  qint64 cents = 0;
  Cents::Issue issue = Cents::None;  // None, Negative, NotNumber, or TooWide beyond 16 whole digits
};
StoredCents ReadCents(QByteArrayView stored, bool signedField = false);
// ...then its digits at a field's width, as AmountToCents gives them
// (TooWide when they do not fit, its issue when it has one).
Cents CentsAtWidth(const StoredCents &amount, int width);
// An empty amount at a field's width: its zeros, one text of each width
// handed out to every record.
QString Zeros(int width);

// The whole cents an amount field of a record holds ("0000001250" is 1250,
// "-0000001250" -1250), as QStringView::toLongLong reads it (0 for a text
// that is no number), without its detour through a byte array: a build
// adds up every amount of every record.
qint64 CentsOf(QStringView field);

}  // namespace efile
