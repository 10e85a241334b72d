// The entry screens do not see the interface the work session holds them by
// (forms/formscreen.h): they are handed over as their view, which one file
// makes (entryscreen/screenview.cpp). A screen's header or source that
// reached that interface through its includes would have a change to it
// recompile every screen, its moc unit and its tests again.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <QRegularExpression>
#include <QSet>

#include "sourcewalk.h"

namespace {

const QString kInterface = QStringLiteral("forms/formscreen.h");

// The program's headers a source includes, by their path below the source
// folder (an include is found there, or beside the source).
QStringList Included(const SourceFile &file, const QSet<QString> &paths) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  const QString folder = file.path.left(file.path.lastIndexOf(QLatin1Char('/')) + 1);
  QStringList out;
  for (auto it = include.globalMatch(file.text); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (paths.contains(name)) out << name;
    else if (paths.contains(folder + name)) out << folder + name;
  }
  return out;
}

TEST(ScreenIncludes, NoScreenReachesTheSessionsInterfaceButItsView) {
  QHash<QString, const SourceFile *> byPath;
  for (const SourceFile *f : sourcewalk::Files()) byPath.insert(f->path, f);
  const QSet<QString> paths(byPath.keyBegin(), byPath.keyEnd());
  ASSERT_TRUE(paths.contains(kInterface));

  // Whether a file reaches the interface, and the first include on its way.
  QHash<QString, QString> way;
  QSet<QString> clear, walking;
  std::function<bool(const QString &)> reaches = [&](const QString &path) -> bool {
    if (path == kInterface) return true;
    if (way.contains(path)) return true;
    if (clear.contains(path) || walking.contains(path)) return false;
    walking.insert(path);
    bool found = false;
    for (const QString &next : Included(*byPath.value(path), paths))
      if (reaches(next)) {
        way.insert(path, next);
        found = true;
        break;
      }
    walking.remove(path);
    if (!found) clear.insert(path);
    return found;
  };

  const QSet<QString> allowed{kInterface, QStringLiteral("forms/formscreen.cpp"),
                              QStringLiteral("forms/entryscreen/screenview.cpp")};
  QStringList seen;
  for (const SourceFile *f : sourcewalk::Files(QStringLiteral("forms/"))) {
    if (allowed.contains(f->path) || !reaches(f->path)) continue;
    QString chain = f->path;
    for (QString at = f->path; at != kInterface; at = way.value(at)) chain += QStringLiteral(" -> ") + way.value(at);
    seen << chain;
  }
  EXPECT_TRUE(seen.isEmpty()) << "screens that include the session's interface; they declare FormScreen "
                                 "and hand over EntryScreen::View():\n"
                              << seen.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(reaches(QStringLiteral("forms/w2/frmw2.h")));
  EXPECT_TRUE(reaches(QStringLiteral("forms/entryscreen/screenview.cpp")));
}

}  // namespace
