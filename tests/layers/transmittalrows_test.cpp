// Two rules of the transmittals that a new statement elsewhere would break
// unseen. What the user typed on a W-3, W-3c or 1096 outlives every
// rebuild only because each statement that removes or makes one of their
// rows runs through typedkeep, which holds the typed boxes and gives them
// back; and every road counts the same returns as "not e-filed" only
// because each reads the one rule of forms/formdata/counted, which the
// engine holds (a read of the mark outside the rule's scope fails the test
// that runs it). The scan reads every source's literals (as the compiler
// reads them) and fails on a statement that makes or removes a row
// anywhere else.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "sourcetext.h"
#include "sourcewalk.h"

namespace {

struct Finding {
  QString path;
  int line;
  QString text;
};

// Every literal of every source that matches.
QList<Finding> Scan(const QRegularExpression &re, int *sources) {
  QList<Finding> out;
  *sources = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    ++*sources;
    for (const Literal &l : Literals(f->text))
      if (re.match(l.text).hasMatch()) out.push_back({f->path, l.line, l.text});
  }
  return out;
}

QString Listed(const QList<Finding> &found) {
  QStringList out;
  for (const Finding &f : found) out << QStringLiteral("%1:%2: %3").arg(f.path).arg(f.line).arg(f.text);
  return out.join(QLatin1Char('\n'));
}

TEST(TransmittalRows, OnlyTheKeeperRemovesOrMakesATransmittalRow) {
  // A DELETE, INSERT or REPLACE naming W3, W3C or 1096 (bare, quoted or
  // bracketed); their work and print tables (TempW3, TempPrint1096 ...)
  // are other names.
  static const QRegularExpression re(
      QStringLiteral("\\b(?:DELETE\\s+FROM|INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO|REPLACE\\s+INTO)\\s+[\"\\[`]?(?:W3C?|1096)[\"\\]`]?"
                     "(?![\\w])"),
      QRegularExpression::CaseInsensitiveOption);
  int sources = 0;
  QList<Finding> found;
  for (const Finding &f : Scan(re, &sources))
    if (f.path != QLatin1String("totals/typedkeep.cpp")) found << f;
  EXPECT_GT(sources, 300) << "the sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(found.isEmpty()) << "a transmittal row removed or made past what the user typed on it:\n"
                               << Listed(found).toStdString();
}

// The engine holds the same by what a statement does (work/keptrows.h):
// outside the keeper's scope an insert into or a delete from a
// transmittal's table, or any write of what the keeper holds, is refused.
// The sources that open the scope are these, with the count of their
// scopes and why: a new source or a rise in a count fails.
TEST(TransmittalRows, TheKeepersScopesAreTheListedOnes) {
  const struct {
    const char *source;
    int scopes;
    const char *why;
  } listed[] = {
      {"totals/typedkeep.cpp", 3, "the keeper: a row removed, rows made, a held row let go"},
      {"work/keptrows.h", 1, "a removal the user asked for, what was held let go"},
      {"rollover/steps.cpp", 1, "the roll-overs, which replace every payer"},
  };
  static const QRegularExpression scope(QStringLiteral(R"(\bKeeper\s+\w+\s*[;({])"));
  QMap<QString, int> found;
  for (const SourceFile *f : sourcewalk::Files()) {
    if (f->path.startsWith(QLatin1String("platform/"))) continue;
    QString code;
    for (const QString &line : f->text.split(QLatin1Char('\n')))
      if (!line.trimmed().startsWith(QLatin1String("//"))) code += line + QLatin1Char('\n');
    if (const int n = int(code.count(scope)); n > 0) found[f->path] = n;
  }
  QSet<QString> named;
  for (const auto &l : listed) {
    named << QLatin1String(l.source);
    EXPECT_LE(found.value(QLatin1String(l.source)), l.scopes)
        << l.source << " (" << l.why << ") opens more of the keeper's scopes than before";
  }
  for (auto f = found.cbegin(); f != found.cend(); ++f)
    if (!named.contains(f.key()))
      ADD_FAILURE() << f.key().toStdString() << " opens a keeper's scope of its own; a transmittal's row is removed "
                    << "or made through the keeper (totals/typedkeep.h), or discarded through work::DiscardKept";
}

// The e-file mark is read inside the counting rule's scope alone, held by
// the engine in every test program (work/factguard.h); a test reads it
// back inside the tests' own scope, which the program never opens: a road
// that opened it would read the mark past the rule unseen.
TEST(TransmittalRows, OnlyTestsOpenTheTestsReadingScope) {
  static const QRegularExpression opened(QStringLiteral(R"(\bTestReads\b)"));
  QStringList found;
  int sources = 0;
  for (const SourceFile *f : sourcewalk::Files()) {
    ++sources;
    if (f->path.startsWith(QLatin1String("work/factguard."))) continue;
    if (WithoutComments(f->text).contains(opened)) found << f->path;
  }
  EXPECT_GT(sources, 300) << "the sources were not found under " << sourcewalk::Root().toStdString();
  EXPECT_TRUE(found.isEmpty()) << "the tests' reading scope opened by the program:\n"
                               << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
