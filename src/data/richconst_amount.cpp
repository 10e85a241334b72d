#include "data/richconst_amount.h"

#include "data/richconst_text.h"

namespace richconst {

double LeadingAmount(const QString &text) {
  const QString t = RemoveCommas(text).trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  bool point = false;
  for (; end < t.size(); ++end) {
    if (t[end].isDigit()) continue;
    if (t[end] == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    break;
  }
  return t.left(end).toDouble();
}

}  // namespace richconst
