/*
 * Turns typed amounts into the two suggested taxes and hands the formatting of TempW3 to modW3.
 */
#include "totals/modw2.h"

#include <QLocale>
#include <QStringList>

#include "data/richconst.h"
#include "totals/modw3.h"

namespace modW2 {

namespace {

double Amount(const QString &text) {
  bool ok = false;
  // The fixed US locale keeps regional settings out of the reading: "117,000.00" is 117000, so box
  // 4 gets 7254.
  const double v = QLocale(QLocale::English, QLocale::UnitedStates).toDouble(text.trimmed(), &ok);
  return ok ? v : 0.0;
}

}  // namespace

double CalcSocSecTax(const QString &amount) { return Amount(amount) * 0.062; }
double CalcMedicareTax(const QString &amount) { return Amount(amount) * 0.0145; }

// False leaves ADV_EIC out of the UPDATE's SET list.
bool FormatW3Totals() { return modW3::FormatW3Totals(false); }

}  // namespace modW2
