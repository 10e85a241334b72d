/*
 * Trims and places two street lines, in code through Placed and in SQL through PlacedIn, a lone
 * second line becoming the first.
 */
#include "data/streetlines.h"

#include <utility>

namespace streetlines {

Lines Placed(const QString &line1, const QString &line2) {
  Lines lines{line1.trimmed(), line2.trimmed()};
  if (lines.first.isEmpty()) std::swap(lines.first, lines.second);
  return lines;
}

QString Joined(const QString &line1, const QString &line2) {
  const Lines lines = Placed(line1, line2);
  // The outer trim drops the joining blank that is left when the second line is empty.
  return (lines.first + QLatin1Char(' ') + lines.second).trimmed();
}

QString SecondAloneIn(const QString &line1, const QString &line2) {
  return QStringLiteral("(COALESCE(TRIM(%1), '') = '' AND COALESCE(TRIM(%2), '') <> '')").arg(line1, line2);
}

Lines PlacedIn(const QString &line1, const QString &line2) {
  const QString alone = SecondAloneIn(line1, line2);
  // Both expressions test the same condition, so a moved line never shows twice.
  return {QStringLiteral("CASE WHEN %1 THEN TRIM(%2) ELSE TRIM(%3) END").arg(alone, line2, line1),
          QStringLiteral("CASE WHEN %1 THEN '' ELSE TRIM(%2) END").arg(alone, line2)};
}

}  // namespace streetlines
