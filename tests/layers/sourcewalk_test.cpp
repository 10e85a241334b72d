// Every scan of the program's sources reads them through the one walk
// (tests/support/sourcewalk.h): no scan under tests/layers lists the
// sources' folders itself, so the sources are read once a process and a
// new scan finds them as the others do.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "sourcetext.h"
#include "sourcewalk.h"

namespace {

// A walk of its own over the program's C++ sources: a file filter of
// them given to a directory listing.
bool WalksTheSources(const QString &code) {
  static const QRegularExpression filter(QStringLiteral(R"re(QStringLiteral\(\s*"\*\.(cpp|h)"\s*\))re"));
  return filter.match(WithoutComments(code)).hasMatch();
}

TEST(ScanTests, ReadTheSourcesThroughTheOneWalk) {
  const QString folder = QStringLiteral(VANTREL_FIXTURES_DIR "/..");
  const QStringList scans = QDir(folder).entryList({QStringLiteral("*_test.cpp")}, QDir::Files, QDir::Name);
  ASSERT_GT(scans.size(), 10) << "the scan tests were not found under " << folder.toStdString();
  QStringList own;
  for (const QString &name : scans) {
    QFile f(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    if (name != QLatin1String("sourcewalk_test.cpp") && WalksTheSources(QString::fromUtf8(f.readAll()))) own << name;
  }
  EXPECT_TRUE(own.isEmpty()) << "scans that walk the sources themselves; they read sourcewalk::Files:\n"
                             << own.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(sourcewalk::Files({}, true).size(), 300u);
  EXPECT_FALSE(sourcewalk::Text(QStringLiteral("forms/formscreen.h")).isEmpty());
}

TEST(ScanTests, AWalkOfItsOwnIsFound) {
  EXPECT_TRUE(WalksTheSources(QStringLiteral(
      "for (QDirIterator it(kSources, {QStringLiteral(\"*.cpp\")}, QDir::Files, QDirIterator::Subdirectories);")));
  EXPECT_TRUE(WalksTheSources(QStringLiteral("QDir(root).entryList({QStringLiteral( \"*.h\" )}, QDir::Files)")));
  EXPECT_FALSE(WalksTheSources(QStringLiteral("for (const SourceFile *f : sourcewalk::Files()) {}")));
  EXPECT_FALSE(WalksTheSources(QStringLiteral("// QStringLiteral(\"*.cpp\") in a comment")));
  EXPECT_FALSE(WalksTheSources(QStringLiteral("QDirIterator it(dir, {QStringLiteral(\"CMakeLists.txt\")});")));
}

}  // namespace
