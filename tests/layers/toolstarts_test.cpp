// A run killed half-way leaves its part file (names and TINs) beside its
// target; only a writer that lists its part files lets the next start
// remove it. So every program built here starts by listing them
// (platform::StartListingOutputParts), or is named below with why it need
// not. The test reads every CMake file's executables and their sources
// (comments left out) and fails on one that does neither.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "sourcetext.h"

namespace {

const QString kRepo = QStringLiteral(VANTREL_REPO_DIR);

// An executable that starts elsewhere than in its own sources, or writes
// no output: by the CMake file that makes it and its name ("*": every
// executable of that file).
struct Allowed {
  const char *cmakeFile;
  const char *name;
  const char *startsIn;  // the source that starts the listing for it; null: it need not
  const char *why;
};
const Allowed kAllowed[] = {
    {"src/app/CMakeLists.txt", "vantrel", "src/shell/frmmain.cpp",
     "the program: its main window's load starts the listing once the program's lock is held"},
    {"src/platform/filereader/helper/CMakeLists.txt", "vantrel-filereader", nullptr,
     "writes nothing but its standard output, to the program that runs it"},
    {"tests/CMakeLists.txt", "${name}", nullptr,
     "the test programs: each test writes in a folder of its own, with a settings store of its own"},
    {"tests/CMakeLists.txt", "vantrel-test-dbwriter", nullptr, "writes rows into a database only, by the engine"},
    {"tests/CMakeLists.txt", "vantrel-test-openatexit", nullptr, "writes rows into a database only, by the engine"},
    {"bench/CMakeLists.txt", "*", nullptr, "the benchmarks: each writes in a temporary folder of its own"},
};

const char *const kStart = R"(\bplatform::StartListingOutputParts\s*\()";

struct Executable {
  QString cmakeFile;  // relative to the repository
  QString name;
  QStringList sources;  // as the CMake file names them
};

// The executables a CMake file makes, with the sources it gives them
// (add_executable and target_sources).
QList<Executable> ExecutablesOf(const QString &cmakeFile, const QString &text) {
  QString code;
  for (const QString &line : text.split(QLatin1Char('\n'))) code += line.section(QLatin1Char('#'), 0, 0) + QLatin1Char('\n');
  static const QRegularExpression call(QStringLiteral(R"(\b(add_executable|target_sources)\s*\(([^)]*)\))"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QStringList keywords{QStringLiteral("WIN32"),     QStringLiteral("MACOSX_BUNDLE"),
                                    QStringLiteral("EXCLUDE_FROM_ALL"), QStringLiteral("PRIVATE"),
                                    QStringLiteral("PUBLIC"),    QStringLiteral("INTERFACE")};
  QList<Executable> found;
  for (auto m = call.globalMatch(code); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    QStringList words = at.captured(2).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    const QString name = words.takeFirst();
    words.removeIf([](const QString &w) { return keywords.contains(w); });
    if (at.captured(1).toLower() == QLatin1String("add_executable")) {
      if (words.contains(QLatin1String("IMPORTED")) || words.contains(QLatin1String("ALIAS"))) continue;
      found.append({cmakeFile, name, words});
    } else {
      for (Executable &e : found)
        if (e.name == name) e.sources << words;
    }
  }
  return found;
}

QString Read(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

bool Starts(const QString &path) {
  static const QRegularExpression start(QString::fromLatin1(kStart));
  return start.match(WithoutComments(Read(path))).hasMatch();
}

// What is wrong with the executables of one CMake file (in folder), as
// "file: name ..."; the allowances used are added to used.
QStringList Findings(const QString &folder, const QList<Executable> &executables, QStringList *used = nullptr) {
  QStringList found;
  for (const Executable &e : executables) {
    const Allowed *allowed = nullptr;
    for (const Allowed &a : kAllowed)
      if (e.cmakeFile == QLatin1String(a.cmakeFile) && (e.name == QLatin1String(a.name) || std::strcmp(a.name, "*") == 0))
        allowed = &a;
    if (allowed) {
      if (used) *used << QStringLiteral("%1: %2").arg(QLatin1String(allowed->cmakeFile), QLatin1String(allowed->name));
      if (allowed->startsIn && !Starts(kRepo + QLatin1Char('/') + QLatin1String(allowed->startsIn)))
        found << QStringLiteral("%1: %2 is said to start in %3, which does not list its part files")
                     .arg(e.cmakeFile, e.name, QLatin1String(allowed->startsIn));
      continue;
    }
    bool starts = false;
    for (const QString &source : e.sources)
      if (!source.contains(QLatin1Char('$'))) starts = starts || Starts(folder + QLatin1Char('/') + source);
    if (!starts)
      found << QStringLiteral("%1: %2 writes around the listing road: none of its sources (%3) starts it")
                   .arg(e.cmakeFile, e.name, e.sources.join(QLatin1Char(' ')));
  }
  return found;
}

TEST(ToolStarts, EveryExecutableListsItsPartFilesFromItsStart) {
  QStringList found, used;
  int executables = 0;
  QStringList files{QStringLiteral("CMakeLists.txt")};
  for (const char *top : {"src", "tests", "bench", "scripts"}) {
    QDirIterator it(kRepo + QLatin1Char('/') + QLatin1String(top), {QStringLiteral("CMakeLists.txt"), QStringLiteral("*.cmake")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next().mid(kRepo.size() + 1);
      if (!path.startsWith(QLatin1String("tests/layers/fixtures/"))) files << path;
    }
  }
  for (const QString &file : files) {
    const QList<Executable> made = ExecutablesOf(file, Read(kRepo + QLatin1Char('/') + file));
    executables += int(made.size());
    found << Findings(QFileInfo(kRepo + QLatin1Char('/') + file).absolutePath(), made, &used);
  }
  EXPECT_GE(executables, 20) << "the executables were not found under " << kRepo.toStdString();
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  // An allowance no executable needs any more goes from the list.
  for (const Allowed &a : kAllowed)
    EXPECT_TRUE(used.contains(QStringLiteral("%1: %2").arg(QLatin1String(a.cmakeFile), QLatin1String(a.name))))
        << "no longer needed: " << a.cmakeFile << ", " << a.name;
}

// Tools that write around the road one way each (fixtures/toolstarts): each
// is found, and the one that starts the listing is not.
TEST(ToolStarts, EveryPlantedToolIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/toolstarts");
  const QList<Executable> made =
      ExecutablesOf(QStringLiteral("src/planted/CMakeLists.txt"), Read(fixtures + QStringLiteral("/executables.cmake.txt")));
  ASSERT_EQ(made.size(), 5) << "the planted tools were not found under " << fixtures.toStdString();
  const struct {
    const char *name;
    bool found;
  } cases[] = {
      {"vantrel-planted", true},    // writes an output, never starts the listing
      {"vantrel-commented", true},  // starts it in a comment only
      {"vantrel-later", true},      // its sources given later, none starting it
      {"vantrel-listonly", true},   // names the store but never removes what a dead writer left
      {"vantrel-listed", false},    // starts it
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const auto one = std::find_if(made.begin(), made.end(), [&](const Executable &e) { return e.name == QLatin1String(c.name); });
    ASSERT_NE(one, made.end());
    EXPECT_EQ(!Findings(fixtures, {*one}).isEmpty(), c.found);
  }
}

}  // namespace
