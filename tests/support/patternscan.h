#pragma once
// What the source scans share (their walk of the sources is sourcewalk.h):
// the matches of named patterns in a source (comments left out) that no
// allowance lets through.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <span>

#include "sourcetext.h"
#include "sourcewalk.h"

struct ScanPattern {
  const char *name;
  const char *pattern;
};

// A construct a pattern is allowed in, and why: the source (under the
// scanned folder), the construct (a part of one line's tokens as Compact
// spells them, no blanks but between two words), and how many places of
// the source hold it (one unless told). It lets through the matches that
// lie inside it, and nothing else on its line.
struct ScanAllowance {
  const char *source;
  const char *construct;
  const char *why;
  int lines = 1;
};

// A planted source's text (a scan's fixture file).
inline QString ReadSource(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(f.readAll());
}

// The matches no allowance lets through, as "source:line: name (text) in:
// the line's tokens", read from the source's tokens (Compact) whatever its
// layout. An allowance lets through the matches that lie inside its
// construct, at as many places as it names; each place it let through is
// added to used as "source: construct".
inline QStringList PatternFindings(const QString &source, const QString &code, std::span<const ScanPattern> patterns,
                                   std::span<const ScanAllowance> allowed, QStringList *used = nullptr) {
  const CompactSource compact = Compact(code);
  QStringList found;
  QHash<const ScanAllowance *, QList<qsizetype>> placesOf;
  for (const ScanPattern &p : patterns) {
    const QRegularExpression re(QString::fromLatin1(p.pattern));
    for (auto m = re.globalMatch(compact.text); m.hasNext();) {
      const auto match = m.next();
      const int line = compact.lineAt(match.capturedStart());
      const auto [from, to] = compact.lineRange(line);
      bool isAllowed = false;
      for (const ScanAllowance &a : allowed) {
        if (source != QLatin1String(a.source)) continue;
        const QString construct = QString::fromUtf8(a.construct);
        // The place of the construct, on the match's line, that holds it.
        qsizetype place = -1;
        for (qsizetype at = compact.text.indexOf(construct, from); at >= 0 && at < to;
             at = compact.text.indexOf(construct, at + 1))
          if (at <= match.capturedStart() && match.capturedEnd() <= at + construct.size()) {
            place = at;
            break;
          }
        if (place < 0) continue;
        QList<qsizetype> &places = placesOf[&a];
        if (!places.contains(place)) {
          if (places.size() >= a.lines) continue;
          places << place;
          if (used) *used << QStringLiteral("%1: %2").arg(source, construct);
        }
        isAllowed = true;
        break;
      }
      if (isAllowed) continue;
      found << QStringLiteral("%1:%2: %3 (%4) in: %5")
                   .arg(source)
                   .arg(line)
                   .arg(QLatin1String(p.name), match.captured(0), compact.lineText(line));
    }
  }
  return found;
}

// Each allowance let through as many places as it names, no fewer: one a
// source no longer needs goes from the list.
inline QStringList UnusedAllowances(std::span<const ScanAllowance> allowed, const QStringList &used) {
  QStringList out;
  for (const ScanAllowance &a : allowed) {
    const QString key = QStringLiteral("%1: %2").arg(QLatin1String(a.source), QString::fromUtf8(a.construct));
    if (used.count(key) != a.lines) out << QStringLiteral("%1 (%2 of %3 lines)").arg(key).arg(used.count(key)).arg(a.lines);
  }
  return out;
}
