#pragma once
// The payee's TIN as recipient copies print it. The same rules hold for
// every return type.
#include <QString>

namespace print {

// An SSN stored 3-2-4 ("123-45-6789") prints as "***-**-6789"; an EIN
// stored 2-7 ("12-3456789") and "APPLIED FOR" print as stored; a number
// that is all zeros where it counts (10 characters beginning "00", 11
// beginning "000") and the filler TIN "QZR..." print as one blank; anything
// else (nine bare digits, empty, a null) prints as empty text.
QString MaskTin(const QString &tin);

}  // namespace print
