// Every command that replaces the work on screen leaves it by one road
// (dialogs::LeaveAllExcept, or the main window's CloseWorkWindows over it):
// the selection window is closed first, asking once about its screen's
// unsaved edits, and the command stops where the user stays. The test reads
// the sources (comments left out) and fails on a command that closes the
// selection window or the work windows and goes on whatever the answer.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "sourcetext.h"
#include <vector>

namespace {

const QString kSources = QStringLiteral(VANTREL_SOURCE_DIR);

// The lines of the sources that close the selection window or the work
// windows, read as a command would use them.
struct Road {
  const char *what;
  const char *pattern;
};
const Road kRoads[] = {
    {"the selection window closed", R"(Unload\s*\(\s*QStringLiteral\s*\(\s*"frmDataList"\s*\)\s*\))"},
    {"the work windows closed", R"(\bCloseWorkWindows\s*\(\s*\))"},
};

// A use that lets the answer count: tested (!...), returned, or the
// declaration of the road itself.
bool Checked(const QString &line, qsizetype at) {
  const QString before = line.left(at);
  return before.contains(QLatin1Char('!')) || before.contains(QLatin1String("return")) ||
         before.contains(QLatin1String("bool ")) || before.contains(QLatin1String("= [")) ||
         before.trimmed().endsWith(QLatin1String("::"));
}

TEST(LeaveRoad, NoCommandGoesOnPastAStayWithTheWorkOnScreen) {
  QStringList found;
  QDirIterator it(kSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  std::vector<QRegularExpression> patterns;
  for (const Road &road : kRoads) patterns.emplace_back(QLatin1String(road.pattern));
  int sources = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ++sources;
    const QStringList lines = WithoutComments(QString::fromUtf8(file.readAll())).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n)
      for (size_t r = 0; r < patterns.size(); ++r) {
        const QRegularExpressionMatch m = patterns[r].match(lines[n]);
        if (m.hasMatch() && !Checked(lines[n], m.capturedStart()))
          found << QStringLiteral("%1:%2: %3 unchecked")
                       .arg(path.mid(kSources.size() + 1))
                       .arg(n + 1)
                       .arg(QLatin1String(kRoads[r].what));
      }
  }
  EXPECT_GT(sources, 100) << "the sources were not found";
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
