#pragma once
// What the source scans share: every source under a folder, a file's text,
// and the matches of named patterns in a source (comments left out) that no
// allowance lets through.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <span>

#include "sourcetext.h"

struct ScanPattern {
  const char *name;
  const char *pattern;
};

// Where a pattern is allowed, and why.
struct ScanAllowance {
  const char *source;   // under the scanned folder
  const char *pattern;  // the pattern's name
  const char *why;
};

// The .cpp and .h files under root, as paths below it, sorted.
inline QStringList SourcesUnder(const QString &root) {
  QStringList files;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next().mid(root.size() + 1);
  files.sort();
  return files;
}

inline QString ReadSource(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(f.readAll());
}

// The matches no allowance lets through, as "source:line: name (text)"; the
// allowances used are added to used as "source: name".
inline QStringList PatternFindings(const QString &source, const QString &code, std::span<const ScanPattern> patterns,
                                   std::span<const ScanAllowance> allowed, QStringList *used = nullptr) {
  const QString text = WithoutComments(code);
  QStringList found;
  for (const ScanPattern &p : patterns) {
    const QRegularExpression re(QString::fromLatin1(p.pattern));
    for (auto m = re.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      bool isAllowed = false;
      for (const ScanAllowance &a : allowed)
        if (source == QLatin1String(a.source) && QLatin1String(a.pattern) == QLatin1String(p.name)) {
          isAllowed = true;
          if (used) *used << QStringLiteral("%1: %2").arg(source, QLatin1String(p.name));
        }
      if (isAllowed) continue;
      const int line = int(text.left(match.capturedStart()).count(QLatin1Char('\n'))) + 1;
      found << QStringLiteral("%1:%2: %3 (%4)").arg(source).arg(line).arg(QLatin1String(p.name), match.captured(0));
    }
  }
  return found;
}
