#pragma once
// What the source scans share: every source under a folder, a file's text,
// and the matches of named patterns in a source (comments left out) that no
// allowance lets through.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <span>

#include "sourcetext.h"

struct ScanPattern {
  const char *name;
  const char *pattern;
};

// A line a pattern is allowed on, and why: the source (under the scanned
// folder), the construct its line holds (a part of the line's tokens as
// Compact spells them, no blanks but between two words), and how many
// lines of the source hold it so (one unless told).
struct ScanAllowance {
  const char *source;
  const char *construct;
  const char *why;
  int lines = 1;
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

// The matches no allowance lets through, as "source:line: name (text) in:
// the line's tokens",
// read from the source's tokens (Compact) whatever its layout. An
// allowance lets through every match on as many lines as it names that
// hold its construct; each line it let through is added to used as
// "source: construct".
inline QStringList PatternFindings(const QString &source, const QString &code, std::span<const ScanPattern> patterns,
                                   std::span<const ScanAllowance> allowed, QStringList *used = nullptr) {
  const CompactSource compact = Compact(code);
  QStringList found;
  QHash<const ScanAllowance *, QList<int>> linesOf;
  for (const ScanPattern &p : patterns) {
    const QRegularExpression re(QString::fromLatin1(p.pattern));
    for (auto m = re.globalMatch(compact.text); m.hasNext();) {
      const auto match = m.next();
      const int line = compact.lineAt(match.capturedStart());
      const QString lineText = compact.lineText(line);
      bool isAllowed = false;
      for (const ScanAllowance &a : allowed) {
        if (source != QLatin1String(a.source) || !lineText.contains(QString::fromUtf8(a.construct))) continue;
        QList<int> &lines = linesOf[&a];
        if (!lines.contains(line)) {
          if (lines.size() >= a.lines) continue;
          lines << line;
          if (used) *used << QStringLiteral("%1: %2").arg(source, QString::fromUtf8(a.construct));
        }
        isAllowed = true;
        break;
      }
      if (isAllowed) continue;
      found << QStringLiteral("%1:%2: %3 (%4) in: %5").arg(source).arg(line).arg(QLatin1String(p.name), match.captured(0), lineText);
    }
  }
  return found;
}

// Each allowance let through as many lines as it names, no fewer: one a
// source no longer needs goes from the list.
inline QStringList UnusedAllowances(std::span<const ScanAllowance> allowed, const QStringList &used) {
  QStringList out;
  for (const ScanAllowance &a : allowed) {
    const QString key = QStringLiteral("%1: %2").arg(QLatin1String(a.source), QString::fromUtf8(a.construct));
    if (used.count(key) != a.lines) out << QStringLiteral("%1 (%2 of %3 lines)").arg(key).arg(used.count(key)).arg(a.lines);
  }
  return out;
}
