// A return's save rules are written once with no widget, in its type's
// rules.cpp (or the shared document checks), so that its screen and its
// import refuse it alike. The test reads every entry screen's source and
// fails on a refusal built there: the next rule a screen refuses a save by
// is written where the import reaches it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include "sourcewalk.h"

namespace {

// The refusals the screens still build, by file, each with why the import
// holds the return to it in its own way.
const QMap<QString, int> &Known() {
  static const QMap<QString, int> known = {
      // Every screen's state line refuses a state the program does not
      // know, and every date box a date out of its years (the imports'
      // state and date rules refuse them, in their words).
      {QStringLiteral("forms/entryscreen/returnscreen_payee.cpp"), 2},
      // The W-2c's state as every screen's; the W-2's city line, which its
      // import composes from its own columns.
      {QStringLiteral("forms/w2c/frmw2c.cpp"), 1},
      {QStringLiteral("forms/w2/frmw2_rules.cpp"), 1},
  };
  return known;
}

TEST(SaveRules, NoEntryScreenBuildsARefusalOfItsOwn) {
  static const QRegularExpression refusal(QStringLiteral("\\bRefusal\\s*\\{|\\bRefusedAt\\s*\\(|OwnChecks\\(\\)\\s*const\\s*override"));
  QMap<QString, int> found;
  int screens = 0;
  for (const SourceFile *f : sourcewalk::Files(QStringLiteral("forms/"))) {
    const QString &relative = f->path;
    const QString name = relative.section(QLatin1Char('/'), -1);
    // The screens' sources: each type's frm... files and the shared screen.
    if (!name.startsWith(QLatin1String("frm")) && !relative.startsWith(QLatin1String("forms/entryscreen/"))) continue;
    ++screens;
    const QString &text = f->text;
    const int hits = int(text.count(refusal));
    if (hits > 0) found[relative] = hits;
  }
  EXPECT_GT(screens, 26);
  for (auto it = found.cbegin(); it != found.cend(); ++it)
    EXPECT_LE(it.value(), Known().value(it.key()))
        << it.key().toStdString() << " refuses a save by a rule of its own: write it in the type's rules.cpp "
        << "(formdata::OwnChecksOf) so that its import refuses the return too";
}

}  // namespace
