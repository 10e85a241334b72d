/*
 * Chooses what a recipient copy shows for a TIN by its length and opening characters.
 */
#include "print/tinmask.h"

namespace print {

QString MaskTin(const QString &tin, bool einShown) {
  const QString blank = QStringLiteral(" ");
  if (tin.size() == 10 && tin.startsWith(QLatin1String("00"))) return blank;
  if (tin.size() == 11 && tin.startsWith(QLatin1String("000"))) return blank;
  if (tin.startsWith(QLatin1String("QZR"))) return blank;
  // This text is 11 characters long too, so testing it after the SSN length would print "***-**-
  // FOR".
  if (tin == QLatin1String("APPLIED FOR")) return tin;
  if (tin.size() == 11) return QStringLiteral("***-**-") + tin.right(4);
  if (tin.size() == 10 && einShown) return tin;
  return QStringLiteral("");
}

}  // namespace print
