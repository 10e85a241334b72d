#pragma once
// One walk of the program's sources, shared by every scan of them (the
// tests under tests/layers): each .cpp and .h under the source folder is
// read once a process, in the order of its path. A scan takes the files it
// reads from sourcewalk::Files (a folder, the .cpp files alone) and reads
// their text, or their tokens through Compact (sourcetext.h); it walks no
// folder of its own (ScanTests.ReadTheSourcesThroughTheOneWalk).
//
// The test program defines VANTREL_SOURCE_DIR, the program's source folder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

struct SourceFile {
  QString path;  // below the source folder: "forms/w2/rules.cpp"
  QString text;  // as the file holds it (UTF-8)
  bool cpp() const { return path.endsWith(QLatin1String(".cpp")); }
};

namespace sourcewalk {

inline const QString &Root() {
  static const QString root = QStringLiteral(VANTREL_SOURCE_DIR);
  return root;
}

// Every .cpp and .h under a folder, by its path below it, in path order.
inline std::vector<SourceFile> ReadAll(const QString &root) {
  QStringList paths;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next().mid(root.size() + 1);
  paths.sort();
  std::vector<SourceFile> out;
  for (const QString &path : paths) {
    QFile f(root + QLatin1Char('/') + path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    out.push_back({path, QString::fromUtf8(f.readAll())});
  }
  return out;
}

// Every source of the program, read once a process.
inline const std::vector<SourceFile> &All() {
  static const std::vector<SourceFile> files = ReadAll(Root());
  return files;
}

#ifdef VANTREL_TESTS_DIR
// Every source of the tests (path below the tests folder: "efile/recordtables_test.cpp"),
// read once a process; the test program defines VANTREL_TESTS_DIR.
inline const std::vector<SourceFile> &Tests() {
  static const std::vector<SourceFile> files = ReadAll(QStringLiteral(VANTREL_TESTS_DIR));
  return files;
}
#endif

// The sources under a folder of the program ("forms/": its path's start;
// empty: every one), the .cpp files alone where cppOnly.
inline std::vector<const SourceFile *> Files(const QString &under = {}, bool cppOnly = false) {
  std::vector<const SourceFile *> out;
  for (const SourceFile &f : All())
    if (f.path.startsWith(under) && (!cppOnly || f.cpp())) out.push_back(&f);
  return out;
}

// The text of one source by its path below the source folder; empty when
// the program has no such file.
inline QString Text(const QString &path) {
  for (const SourceFile &f : All())
    if (f.path == path) return f.text;
  return {};
}

}  // namespace sourcewalk
