#pragma once
// The two street lines of a recipient or a payer as every road holds them:
// each trimmed, and a second line under an empty first moved up to be the
// first. So a form of one street line and one of two carry the same
// street, the records hold it where their screens ask for it, and no road
// refuses for want of a street someone whom another road takes with one.
#include <QString>

namespace streetlines {

struct Lines {
  QString first, second;
};

Lines Placed(const QString &line1, const QString &line2);

// The one street line of a form that has one: the lines placed, joined by
// a blank.
QString Joined(const QString &line1, const QString &line2);

// The same placing over SQL expressions of the two lines: the condition
// under which the second is moved up, and the expressions of the first and
// the second line as placed (each trimmed; a null stays null).
QString SecondAloneIn(const QString &line1, const QString &line2);
Lines PlacedIn(const QString &line1, const QString &line2);

}  // namespace streetlines
