#pragma once
// The payee's TIN as recipient copies print it.
#include <QString>

namespace print {

// An SSN stored 3-2-4 ("123-45-6789") prints as "***-**-6789"; an EIN
// stored 2-7 ("12-3456789") prints as stored where the type's recipient
// copies show one (einShown) and as empty text on the W-2 family's;
// "APPLIED FOR" prints as stored; a number that is all zeros where it
// counts (10 characters beginning "00", 11 beginning "000") and the filler
// TIN "QZR..." print as one blank; anything else (nine bare digits, empty,
// a null) prints as empty text.
QString MaskTin(const QString &tin, bool einShown = true);

}  // namespace print
