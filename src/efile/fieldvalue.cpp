#include "efile/fieldvalue.h"

#include "efile/problems.h"

namespace efile {

Problem ProblemAt(const ProblemPlace &place, const QString &what, Problem::Said said, int width) {
  Problem p{place.payer, place.recipient, place.form, place.box, what, {}, place.keys};
  p.said = said;
  p.width = width;
  // Made from the parts when read, where they name the place as it does;
  // else the sentence is held whole.
  if (p.about() != place.about) {
    p.message = Problem::Say(said, place.box, place.about, what, width);
    p.said = Problem::Said::AsGiven;
  }
  return p;
}

void RefuseAt(const ProblemPlace &place, const QString &what) { Refuse(ProblemAt(place, what, Problem::Said::BoxWhat)); }

QString RefuseText(const QString &text, const std::optional<QString> &ascii, int width, const ProblemPlace &place) {
  if (!ascii)
    RefuseAt(place, QStringLiteral("holds \"%1\", which the e-file text cannot carry").arg(FirstUnprintable(text)));
  else
    Refuse(ProblemAt(place,
                     QStringLiteral("is %1 characters long, longer than the %2 characters the e-file record holds")
                         .arg(ascii->size())
                         .arg(width),
                     Problem::Said::Longer, width));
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
      Refuse(ProblemAt(place, QStringLiteral("holds an amount too large for the e-file record"),
                       Problem::Said::TooLarge));
      break;
  }
  return QString(width, QLatin1Char('0'));
}

}  // namespace efile
