// No window is run modally by QDialog::exec() itself: a window that ends
// while it opens would leave exec() waiting on a loop no window can end,
// every menu of the program dead. The modal windows go through
// platform::RunModal; the test reads every source for a call of exec()
// with no arguments, and names each one that is not the runner's own, an
// event loop's, or one of the platform's prompts (Qt's standard boxes,
// which do not end themselves as they open).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "sourcewalk.h"

namespace {

// The source (below src/) and the receiver of each call allowed.
const QSet<QString> kAllowed = {
    QStringLiteral("platform/modal.cpp: dialog"),        // the runner itself
    QStringLiteral("platform/https.cpp: loop_"),          // an event loop, no window
    QStringLiteral("platform/promptdialogs.cpp: box"),    // Qt's message boxes
    QStringLiteral("platform/promptdialogs.cpp: dialog"), // Qt's print dialog
    QStringLiteral("platform/typeahead.cpp: question"),   // the prompts' message boxes
};

// The text without its comments, lines kept.
QString WithoutComments(const QString &text) {
  static const QRegularExpression comments(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  QString out = text;
  return out.replace(comments, QStringLiteral(" "));
}

TEST(ModalWindows, NoSourceRunsAWindowByExecItself) {
  static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*(?:\\.|->)\\s*exec\\s*\\(\\s*\\)"));
  QStringList faults;
  int seen = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    const QString text = WithoutComments(f->text);
    const QString &name = f->path;
    for (auto m = call.globalMatch(text); m.hasNext();) {
      const QString hit = name + QStringLiteral(": ") + m.next().captured(1);
      ++seen;
      if (!kAllowed.contains(hit)) faults << hit;
    }
  }
  EXPECT_GE(seen, kAllowed.size()) << "the allowed calls are found where they are";
  EXPECT_TRUE(faults.isEmpty()) << "run by platform::RunModal instead:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
