#include "data/datereader.h"

#include <QRegularExpression>

namespace dates {

namespace {

// 1 to 12 for an English month name, whole or its first three letters;
// 0 for any other word.
int monthOf(const QString &name) {
  static const char *const kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
  const QString n = name.toLower();
  for (int i = 0; i < 12; ++i) {
    const QString month = QString::fromLatin1(kMonths[i]);
    if (n == month || n == month.left(3)) return i + 1;
  }
  return 0;
}

// A year of four digits as written; one of two digits in this century.
int yearOf(const QString &digits) { return digits.size() == 2 ? 2000 + digits.toInt() : digits.toInt(); }

}  // namespace

QDate Read(const QString &text) {
  static const QRegularExpression monthFirst(QStringLiteral(R"(^([0-9]{1,2})([/-])([0-9]{1,2})\2([0-9]{4}|[0-9]{2})$)"));
  static const QRegularExpression yearFirst(QStringLiteral(R"(^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$)"));
  static const QRegularExpression dayName(QStringLiteral(R"(^([0-9]{1,2})-([A-Za-z]+)-([0-9]{4}|[0-9]{2})$)"));
  static const QRegularExpression nameDay(QStringLiteral(R"(^([A-Za-z]+) +([0-9]{1,2}), *([0-9]{4})$)"));
  const QString t = text.trimmed();
  QRegularExpressionMatch m;
  // QDate refuses a month or day out of range, so each spelling only picks
  // its parts.
  if ((m = monthFirst.match(t)).hasMatch())
    return QDate(yearOf(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
  if ((m = yearFirst.match(t)).hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if ((m = dayName.match(t)).hasMatch() && monthOf(m.captured(2)))
    return QDate(yearOf(m.captured(3)), monthOf(m.captured(2)), m.captured(1).toInt());
  if ((m = nameDay.match(t)).hasMatch() && monthOf(m.captured(1)))
    return QDate(m.captured(3).toInt(), monthOf(m.captured(1)), m.captured(2).toInt());
  return {};
}

}  // namespace dates
