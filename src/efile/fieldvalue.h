#pragma once
// A value as its record field takes it, or a problem of the run: the same
// checks and the same sentences for every build. A value its field cannot
// take is noted (efile::Refuse, naming the payer, the recipient and the
// box) and stands as the field's filler in the record the build goes on
// with and never writes. Whom a problem is about is asked only when there
// is one, since most values fit.
#include <QString>
#include <limits>
#include <optional>

#include "efile/cents.h"
#include "efile/problems.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"

namespace efile {

// Where a problem of the run is, as its message names it.
struct ProblemPlace {
  QString payer;      // the payer's name
  QString recipient;  // empty: the payer's own data
  QString form;       // "W-2"; empty for the payer's own data
  QString box;        // "Box \"d Control number\"", "The city"
  QString about;      // "payer Acme", "the W-2 of Ann Lee (payer Acme)"
  ProblemKeys keys{};  // the record it is in
};

// The problem of the place's box: `what` is wrong with it, said as `said`.
Problem ProblemAt(const ProblemPlace &place, const QString &what, Problem::Said said, int width = 0);

// Notes that the place's box `what` ("does not hold a date"): the
// sentence "<box> of <about> <what>.".
void RefuseAt(const ProblemPlace &place, const QString &what);

// A value of a declared field judged where it stands (see Judge): a
// refusal noted, a field left blank noticed. True when the value holds and
// is written; false when the field takes its filler.
template <class Place>
bool JudgedAt(const ContentField &field, const QString &value, Place place) {
  const Judgement j = Judge(field, value);
  if (j.holds()) return true;
  const ProblemPlace at = place();
  if (j.verdict == Judgement::Refused)
    RefuseAt(at, j.what);
  else
    Notice(ProblemAt(at, j.what, Problem::Said::BoxWhat));
  return false;
}

// The width of a value that goes into no field: only its characters are
// checked.
inline constexpr int kAnyWidth = std::numeric_limits<int>::max();

// The refusals behind FitText and FieldAmount.
QString RefuseText(const QString &text, const std::optional<QString> &ascii, int width, const ProblemPlace &place);
QString RefuseAmount(const Cents &cents, int width, const ProblemPlace &place);

// A text in printable ASCII (accents taken off) at most `width` long;
// otherwise noted, and blanks. `place()` answers a ProblemPlace.
template <class Place>
QString FitText(const QString &text, int width, Place place) {
  std::optional<QString> ascii = PrintableAscii(text);
  if (ascii && ascii->size() <= width) return *std::move(ascii);
  return RefuseText(text, ascii, width, place());
}

// An amount's digits at its field's width; one that is negative where no
// sign is taken, no amount or too large is noted, and zeros.
template <class Place>
QString FieldAmount(const Cents &cents, int width, Place place) {
  if (cents.issue == Cents::None) return cents.digits;
  return RefuseAmount(cents, width, place());
}

}  // namespace efile
