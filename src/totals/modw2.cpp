#include "totals/modw2.h"

#include <QLocale>
#include <QStringList>

#include "data/richconst.h"
#include "totals/amounts.h"
#include "totals/work.h"

namespace modW2 {

namespace {

double Amount(const QString &text) {
  bool ok = false;
  const double v = QLocale(QLocale::English, QLocale::UnitedStates).toDouble(text.trimmed(), &ok);
  return ok ? v : 0.0;
}

QStringList cols(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

double CalcSocSecTax(const QString &amount) { return Amount(amount) * 0.062; }
double CalcMedicareTax(const QString &amount) { return Amount(amount) * 0.0145; }

bool FormatW3Totals() {
  static const QStringList amounts = cols(
      "WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TPS DEP_BENF NON_PLAN DEF_COMP SICKPAYTX");
  QStringList sets;
  for (const auto &c : amounts) sets << c + QStringLiteral(" = ") + totals::SqlW3Amount(c);
  totals::Work work;
  work.Run(QStringLiteral("UPDATE TempW3 SET ") + sets.join(QStringLiteral(", ")), QStringLiteral("Format TempW3"));
  return work.Commit();
}

}  // namespace modW2
