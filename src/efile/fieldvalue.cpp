#include "efile/fieldvalue.h"

#include "efile/problems.h"

namespace efile {

void RefuseAt(const ProblemPlace &place, const QString &what) {
  Refuse({place.payer, place.recipient, place.form, place.box, what,
          QStringLiteral("%1 of %2 %3.").arg(place.box, place.about, what), place.keys});
}

QString RefuseText(const QString &text, const std::optional<QString> &ascii, int width, const ProblemPlace &place) {
  if (!ascii)
    RefuseAt(place, QStringLiteral("holds \"%1\", which the e-file text cannot carry").arg(FirstUnprintable(text)));
  else
    Refuse({place.payer, place.recipient, place.form, place.box,
            QStringLiteral("is %1 characters long, longer than the %2 characters the e-file record holds")
                .arg(ascii->size())
                .arg(width),
            QStringLiteral("%1 of %2 is longer than the %3 characters the e-file record holds.")
                .arg(place.box, place.about)
                .arg(width),
            place.keys});
  return QString(width == kAnyWidth ? text.size() : width, QLatin1Char(' '));
}

QString RefuseAmount(const Cents &cents, int width, const ProblemPlace &place) {
  switch (cents.issue) {
    case Cents::None: return cents.digits;
    case Cents::Negative:
      RefuseAt(place, QStringLiteral("holds a negative amount; negative amounts cannot be e-filed"));
      break;
    case Cents::NotNumber: RefuseAt(place, QStringLiteral("does not hold an amount")); break;
    case Cents::TooWide:
      Refuse({place.payer, place.recipient, place.form, place.box,
              QStringLiteral("holds an amount too large for the e-file record"),
              QStringLiteral("The amount in %1 of %2 is too large for the e-file record.").arg(place.box, place.about),
              place.keys});
      break;
  }
  return QString(width, QLatin1Char('0'));
}

}  // namespace efile
