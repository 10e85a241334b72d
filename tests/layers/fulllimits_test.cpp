// A box that stops taking characters says so where it stops: every source
// that gives a text box a limit hands its boxes to the teller
// (dialogs::TellCutPastes, or dialogs::TakeTinPastes for a TIN), which says
// a key typed into a full box at the box and a paste the limit cuts in
// words. The windows' own tests type past every limit they show
// (fullboxes.h); this scan finds the window that has no such test yet.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "sourcewalk.h"

namespace {

TEST(FullBoxes, EverySourceThatLimitsABoxHandsItToTheTeller) {
  // Where a limit is set and said otherwise, and why.
  const QStringList saidOtherwise{
      // The entry screens' text box refuses the key itself and says its limit.
      QStringLiteral("forms/entryscreen/amountbox.cpp"),
      // These widen or narrow a limit only to show a stored text whole; the
      // box keeps the teller its window gave it.
      QStringLiteral("dialogs/wholetext.cpp"),
      QStringLiteral("forms/entryscreen/entryscreen.cpp"),
      // The 1096's amounts, made by the transmittal form's box(), which
      // hands every box with a limit to the teller.
      QStringLiteral("totals/screens/frm1096.cpp"),
  };
  static const QRegularExpression limit(QStringLiteral("\\bsetMaxLength\\("));
  // A window's sources share its name: frmemployees.cpp, frmemployees_fields.cpp.
  const auto window = [](const QString &path) {
    return path.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('_'), 0, 0);
  };
  QSet<QString> telling;
  for (const SourceFile *f : sourcewalk::Files({}, true))
    if (f->text.contains(QLatin1String("TellCutPastes(")) || f->text.contains(QLatin1String("TakeTinPastes(")))
      telling.insert(window(f->path));
  QStringList faults;
  int seen = 0;
  for (const SourceFile *f : sourcewalk::Files({}, true)) {
    if (!limit.match(f->text).hasMatch()) continue;
    ++seen;
    if (!saidOtherwise.contains(f->path) && !telling.contains(window(f->path))) faults << f->path;
  }
  EXPECT_GE(seen, 8) << "the payer, recipient, state ID, transmittal, account and import windows are found";
  EXPECT_TRUE(faults.isEmpty()) << "sources that limit a box and never tell its limit:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
