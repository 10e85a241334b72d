// A rule a type's screen applies to a box at Save (SetBoxRule) is refused at
// import too: it is one of the type's own rules, written in its folder's
// rules.cpp (namespace rules<folder>) that its import reaches, or the box is
// a date box, whose rows the import's own date rules judge. The test reads
// each type folder's sources (comments left out) and fails on a box rule
// that is neither: an import would store what that screen refuses.
// What a save asks of a return's payer and recipient is one function the
// screen and the imports share (forms/formdata/peoplerule.h), with no hook
// of a screen's own, and a refusal cannot be made without words
// (forms/formdata/refusal.h): an empty literal does not compile, an empty
// or blank text stops the program where the refusal is made.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <type_traits>

#include "sourcetext.h"
#include "sourcewalk.h"

#include "forms/formdata/refusal.h"
#include "forms/table/entry.h"
#include "forms/table/table.h"

namespace {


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

// Kept apart: the W-2c's state codes, which its import judges by its own
// rule of the states the program knows; the W-2's city line for a street,
// whose box rule also reads the box's hint, and which its import asks for
// by the W-2's people check (w2checks::People).
const char *const kApart[][2] = {{"w2", "txtEmp_City"}, {"w2c", "b.name"}};

// What a type folder's source says of its screen's save that its import
// would not: a box rule that is neither one of rules<folder>:: nor a date
// rule. rules counts the box rules read.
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
  for (const QString &folder : QDir(sourcewalk::Root() + QStringLiteral("/forms")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const formtable::Entry *form = formtable::Find(folder.toUpper());
    if (!form) continue;  // the screens' shared folders
    // Every source of the folder, headers and files of any name.
    for (const SourceFile *f : sourcewalk::Files(QStringLiteral("forms/") + folder + QLatin1Char('/'))) {
      ++sources;
      found << Findings(folder, *form, f->path, f->text, rules);
    }
  }
  EXPECT_GE(rules, 8) << "the box rules were not found";
  EXPECT_GE(sources, 50) << "the type folders were not found";
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// A rule the import would not apply, planted one way each (the files of
// fixtures/boxsaverules) in the 1099-MISC's folder: each is found.
TEST(BoxSaveRules, EveryPlantedRuleIsFound) {
  const QString fixtures = QStringLiteral(VANTREL_FIXTURES_DIR "/boxsaverules");
  const QStringList planted = QDir(fixtures).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  ASSERT_GE(planted.size(), 1) << "the planted sources were not found under " << fixtures.toStdString();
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

// A refusal is made with its words: an empty literal, a default text and a
// null pointer do not compile as its words; a text that turns out empty or
// shows nothing is refused in fixed words naming the check that made it
// (and the test that made it fails), never by stopping the program.
static_assert(!std::is_constructible_v<formdata::Words, const char (&)[1]>);
static_assert(!std::is_constructible_v<formdata::Words, std::nullptr_t>);
static_assert(!std::is_default_constructible_v<formdata::Words>);
static_assert(std::is_constructible_v<formdata::Words, const char (&)[6]>);

formdata::Refusal WordlessCheck(const QString &words) { return formdata::Refusal(words, prompt::Critical); }

TEST(RefusalWords, AnEmptyOrInvisibleTextIsRefusedInFixedWords) {
  const QString wordless[] = {
      QString(),
      QStringLiteral(""),
      QLatin1String(""),
      QString::fromLatin1(""),
      QStringView(u"").toString(),
      QStringLiteral(" \r\n "),
      QString().append(QString()),
      QCoreApplication::translate("Check", ""),
      QString(QChar(0x00A0)),                       // a no-break space
      QString(QChar(0x200B)),                       // a zero-width space
      QStringLiteral("\u200B\u00A0\uFEFF\u2060 "),   // zero-width marks and a blank
      QString(QChar(0x0301)),                       // an accent on nothing
  };
  for (std::size_t i = 0; i < std::size(wordless); ++i) {
    SCOPED_TRACE(i);
    QString told;
    formdata::WordlessRefusalHook() = [&](const QString &words) { told = words; };
    const formdata::Refusal r = WordlessCheck(wordless[i]);
    EXPECT_EQ(r.text(), told);
    EXPECT_TRUE(r.text().startsWith(QLatin1String("The return was refused by a check that gave no reason")));
    EXPECT_TRUE(r.text().contains(QLatin1String("WordlessCheck"))) << r.text().toStdString();
    EXPECT_TRUE(r.text().contains(QLatin1String("boxsaverules_test.cpp line"))) << r.text().toStdString();
    EXPECT_EQ(r.style, prompt::Critical);
  }
  // The test programs' own hook fails the test that made one.
  formdata::WordlessRefusalHook() = [](const QString &words) { ADD_FAILURE() << words.toStdString(); };
  EXPECT_NONFATAL_FAILURE(WordlessCheck(QString()), "gave no reason");
  // Words a reader sees, however few, are the refusal's own.
  for (const QString &said : {QStringLiteral("Please enter a valid EIN."), QStringLiteral("\u00A0x"), QStringLiteral("\u00E9")}) {
    const formdata::Refusal r(said, prompt::Critical);
    EXPECT_EQ(r.text(), said);
  }
  EXPECT_FALSE(formdata::Refusal::InvalidSsn().text().isEmpty()) << "the SSN rules' refusal has its words too";
}

}  // namespace
