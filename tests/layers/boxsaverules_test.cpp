// A rule a type's screen applies to a box at Save (SetBoxRule) is refused at
// import too: it is one of the type's own rules, written in its folder's
// rules.cpp (namespace rules<folder>) that its import reaches, or the box is
// a date box, whose rows the import's own date rules judge. A type's people
// check (VerifyPeople) refuses only by the shared checks of TINs, names and
// addresses, which the import's row rules apply. The test reads each type
// folder's sources (comments left out) and fails on a box rule that is
// neither, and on a people check with a message of its own: an import would
// store what that screen refuses.
// A refusal at Save names what is wrong, as one at the box does: every way a
// people check (the shared one among them) answers "no" shows a message
// first, and no refusal a type's folder makes is without words.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "sourcetext.h"

#include "forms/table/entry.h"
#include "forms/table/table.h"

namespace {

const QString kSources = QStringLiteral(VANTREL_SOURCE_DIR);

// The call's arguments: the text from its opening parenthesis to the one
// that closes it.
QString Arguments(const QString &text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == u'(') ++depth;
    if (text[i] == u')' && --depth == 0) return text.mid(open + 1, i - open - 1);
  }
  return text.mid(open + 1);
}

// The block from its opening brace to the one that closes it.
QString Braced(const QString &text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == u'{') ++depth;
    if (text[i] == u'}' && --depth == 0) return text.mid(open, i - open + 1);
  }
  return text.mid(open);
}

// The position of the parenthesis that opens the one closing at close.
qsizetype Opening(const QString &text, qsizetype close) {
  int depth = 0;
  for (qsizetype i = close; i >= 0; --i) {
    if (text[i] == u')') ++depth;
    if (text[i] == u'(' && --depth == 0) return i;
  }
  return -1;
}

// The checks that show their own message whenever they answer false: a
// people check may refuse by what one of them answers.
const QRegularExpression &TellingCheck() {
  static const QRegularExpression check(
      QStringLiteral(R"(^(richconst::)?CheckTin\s*\(|^Passes\s*\(|^(ReturnScreen::)?VerifyPeople\s*\(|^VerifyOwn\s*\()"));
  return check;
}

// True when the whole of expression is one call of a telling check.
bool IsTellingCall(const QString &expression) {
  const QString e = expression.trimmed();
  const auto m = TellingCheck().match(e);
  return m.hasMatch() && Arguments(e, m.capturedEnd() - 1).size() + m.capturedEnd() + 1 == e.size();
}

// True when a condition holds only when a telling check answered false:
// "a && !CheckTin(tin)", never one joined by || nor ending on anything else.
bool ToldWhenTrue(const QString &condition) {
  int depth = 0;
  qsizetype lastAnd = -1;
  for (qsizetype i = 0; i + 1 < condition.size(); ++i) {
    if (condition[i] == u'(') ++depth;
    if (condition[i] == u')') --depth;
    if (depth != 0) continue;
    if (condition.mid(i, 2) == QLatin1String("||")) return false;
    if (condition.mid(i, 2) == QLatin1String("&&")) lastAnd = i;
  }
  QString last = condition.mid(lastAnd < 0 ? 0 : lastAnd + 2).trimmed();
  if (!last.startsWith(u'!')) return false;
  return IsTellingCall(last.mid(1));
}

// A statement that shows a message (not one that may: "if (x) Msg(...)"),
// and one that shows an empty one.
const QRegularExpression &ShowCall() {
  static const QRegularExpression show(QStringLiteral(
      R"(^\s*((richconst|prompt|formdata)::)?(ShowRequired|Msg|msgBox|ShowInvalidSSN|ShowInvalidEIN|ShowTinRefused|Tell)\s*\()"));
  return show;
}
bool ShowsWords(const QString &statement) {
  const auto m = ShowCall().match(statement);
  if (!m.hasMatch()) return false;
  static const QRegularExpression empty(QStringLiteral(R"re(^\s*(QString\s*\(\s*\)|\{\s*\}|""|QStringLiteral\s*\(\s*""\s*\))\s*(,|$))re"));
  return !empty.match(Arguments(statement, m.capturedEnd() - 1)).hasMatch();
}

// Where a people check's body starts: its definition's opening brace.
const QRegularExpression &PeopleCheck() {
  static const QRegularExpression people(QStringLiteral(R"(\bVerifyPeople\s*\([^)]*\)\s*(override\s*)?\{)"));
  return people;
}

// The ways a people check's body answers false with nothing shown, as
// "source: ...": each return of it is true, a telling check's answer, or
// false right after a message shown or under a telling check's refusal.
QStringList SilentRefusals(const QString &source, const QString &body) {
  QStringList found;
  static const QRegularExpression ret(QStringLiteral(R"(\breturn\b([^;]*);)"));
  for (auto m = ret.globalMatch(body); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    const QString value = at.captured(1).simplified();
    if (value == QLatin1String("true") || IsTellingCall(value)) continue;
    bool told = false;
    if (value == QLatin1String("false")) {
      QString before = body.left(at.capturedStart()).trimmed();
      if (before.endsWith(u'{')) before = before.chopped(1).trimmed();  // a block's first statement
      else if (before.endsWith(u';')) {
        // The statement before it in its block.
        const qsizetype from = std::max({before.lastIndexOf(u';', before.size() - 2), before.lastIndexOf(u'{'),
                                         before.lastIndexOf(u'}')});
        told = ShowsWords(before.mid(from + 1));
        before.clear();
      }
      if (before.endsWith(u')')) {
        const qsizetype open = Opening(before, before.size() - 1);
        if (open > 0 && before.left(open).trimmed().endsWith(QLatin1String("if")))
          told = ToldWhenTrue(before.mid(open + 1, before.size() - open - 2));
      }
    }
    if (!told)
      found << QStringLiteral("%1: the people check refuses with nothing shown (return %2;)").arg(source, value);
  }
  return found;
}

// A refusal with no words (and not the SSN rules' own message).
QStringList WordlessRefusals(const QString &source, const QString &text) {
  QStringList found;
  static const QRegularExpression wordless(QStringLiteral(
      R"re(\bRefusal\s*(\w+)?\s*\{\s*(\}|\{\s*\}|QString\s*\(\s*\)|""|QStringLiteral\s*\(\s*""\s*\)))re"));
  for (auto m = wordless.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    const QString name = at.captured(1);
    if (!name.isEmpty() &&
        QRegularExpression(QStringLiteral(R"(\b%1\.invalidSsn\s*=\s*true\b)").arg(name)).match(text, at.capturedEnd()).hasMatch())
      continue;
    found << QStringLiteral("%1: a refusal with no words (%2)").arg(source, at.captured(0).simplified());
  }
  return found;
}

// Kept apart: the W-2c's state codes, which its import judges by its own
// rule of the states the program knows; the W-2's city line for a street,
// which its import does not ask for (its rows may leave the city line
// empty).
const char *const kApart[][2] = {{"w2", "txtEmp_City"}, {"w2c", "b.name"}};

// What a type folder's source says of its screen's save that its import
// would not: a box rule that is neither one of rules<folder>:: nor a date
// rule, and a people check (its VerifyPeople) that states a message of its
// own rather than the shared checks' of TINs, names and addresses. rules
// counts the box rules read.
QStringList Findings(const QString &folder, const formtable::Entry &form, const QString &source, const QString &code,
                     int &rules) {
  QStringList found;
  const QString text = WithoutComments(code);
  static const QRegularExpression call(QStringLiteral(R"(\bSetBoxRule\s*\()"));
  static const QRegularExpression named(QStringLiteral(R"re(^\s*(?:QStringLiteral\s*\(\s*"(\w+)"\s*\)|([\w.]+))\s*,)re"));
  for (auto m = call.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    const QString args = Arguments(text, at.capturedEnd() - 1);
    const QRegularExpressionMatch box = named.match(args);
    const QString name = box.captured(1).isEmpty() ? box.captured(2) : box.captured(1);
    ++rules;
    if (args.contains(QStringLiteral("rules%1::").arg(folder))) continue;
    bool date = false;
    for (const formtable::Box &b : form.boxes)
      date = date || (b.name == name && (b.kind == formtable::Kind::Date || b.kind == formtable::Kind::FullDate));
    if (date) continue;
    bool apart = false;
    for (const auto &[f, n] : kApart) apart = apart || (folder == QLatin1String(f) && name == QLatin1String(n));
    if (apart) continue;
    found << QStringLiteral("%1: the box rule of %2 is not one of rules%3::")
                 .arg(source, name.isEmpty() ? QStringLiteral("?") : name, folder);
  }
  // A people check's own message: a literal of a few words in its body.
  static const QRegularExpression &people = PeopleCheck();
  static const QRegularExpression message(QStringLiteral(R"re("[^"\n]*\w+ [^"\n]*\w+ [^"\n]*\w+[^"\n]*")re"));
  for (auto m = people.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    const QString body = Braced(text, at.capturedEnd() - 1);
    if (const auto said = message.match(body); said.hasMatch())
      found << QStringLiteral("%1: the people check says %2 of its own; its import does not")
                   .arg(source, said.captured(0));
    found << SilentRefusals(source, body);
  }
  found << WordlessRefusals(source, text);
  return found;
}

QString Read(const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

TEST(BoxSaveRules, EveryBoxRuleOfAScreenIsItsTypesOwnOrADateRule) {
  QStringList found;
  int rules = 0, sources = 0;
  for (const QString &folder : QDir(kSources + QStringLiteral("/forms")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const formtable::Entry *form = formtable::Find(folder.toUpper());
    if (!form) continue;  // the screens' shared folders
    // Every source of the folder, headers and files of any name.
    QDirIterator it(kSources + QStringLiteral("/forms/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      ++sources;
      found << Findings(folder, *form, path.mid(kSources.size() + 1), Read(path), rules);
    }
  }
  // The shared people check every type's own falls back on.
  int shared = 0;
  for (const QString &name : QDir(kSources + QStringLiteral("/forms/entryscreen")).entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
    const QString source = QStringLiteral("forms/entryscreen/") + name;
    const QString text = WithoutComments(Read(kSources + QLatin1Char('/') + source));
    for (auto m = PeopleCheck().globalMatch(text); m.hasNext(); ++shared)
      found << SilentRefusals(source, Braced(text, m.next().capturedEnd() - 1));
  }
  EXPECT_EQ(shared, 1) << "the shared people check was not found";
  EXPECT_GE(rules, 8) << "the box rules were not found";
  EXPECT_GE(sources, 50) << "the type folders were not found";
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// A rule the import would not apply, planted one way each (the files of
// fixtures/boxsaverules) in the 1099-MISC's folder: each is found.
TEST(BoxSaveRules, EveryPlantedRuleIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/boxsaverules");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 10) << "the planted sources were not found under " << fixtures.toStdString();
  const formtable::Entry *misc = formtable::Find(QStringLiteral("1099MISC"));
  ASSERT_NE(misc, nullptr);
  for (const QString &name : planted) {
    SCOPED_TRACE(name.toStdString());
    int rules = 0;
    EXPECT_FALSE(
        Findings(QStringLiteral("1099misc"), *misc, QStringLiteral("forms/1099misc/planted.cpp"),
                 Read(fixtures + QLatin1Char('/') + name), rules)
            .isEmpty());
  }
}

}  // namespace
