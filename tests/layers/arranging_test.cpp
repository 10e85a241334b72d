// Only a test arranges its file outside a unit of work: no source of the
// program names the write check's arranging scope, which would blind the
// check to what the program writes. The scan reads every source but the
// check's own, without comments.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "sourcewalk.h"
#include "sourcetext.h"

namespace {


bool NamesTheScope(const QString &text) {
  static const QRegularExpression scope(QStringLiteral("\\bArranging\\b"));
  return scope.match(WithoutComments(text)).hasMatch();
}

TEST(ArrangingScope, EverySpellingIsFound) {
  for (const char *planted : {"const work::Records::Arranging arranging;", "using A = work::Records::Arranging;",
                              "work::Records::Arranging{};", "auto a = std::make_unique<Records::Arranging>();"})
    EXPECT_TRUE(NamesTheScope(QString::fromUtf8(planted))) << planted;
  EXPECT_FALSE(NamesTheScope(QStringLiteral("// a test's Arranging scope\nint arranging = 0;")));
}

TEST(ArrangingScope, NoSourceOfTheProgramMakesOne) {
  // The scopes' list names it beside the check: a source that opens it is caught.
  const QStringList own{QStringLiteral("work/records.h"), QStringLiteral("work/writecheck.cpp"),
                        QStringLiteral("work/factguard.h"), QStringLiteral("work/factguard.cpp")};
  QStringList faults;
  for (const SourceFile *f : sourcewalk::Files()) {
    if (own.contains(f->path)) continue;
    if (NamesTheScope(f->text)) faults << f->path;
  }
  EXPECT_TRUE(faults.isEmpty()) << "sources that arrange rows past the write check:\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
