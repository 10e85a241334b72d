// A rule a type's screen applies to a box at Save (SetBoxRule) is refused at
// import too: it is one of the type's own rules, written in its folder's
// rules.cpp (namespace rules<folder>) that its import reaches, or the box is
// a date box, whose rows the import's own date rules judge. The test reads
// each type folder's sources (comments left out) and fails on a box rule
// that is neither: an import would store what that screen refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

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

// Kept apart: the W-2c's state codes, which its import judges by its own
// rule of the states the program knows; the W-2's city line for a street,
// which its import does not ask for (its rows may leave the city line
// empty).
const char *const kApart[][2] = {{"w2", "txtEmp_City"}, {"w2c", "b.name"}};

TEST(BoxSaveRules, EveryBoxRuleOfAScreenIsItsTypesOwnOrADateRule) {
  QStringList found;
  int rules = 0;
  const QRegularExpression call(QStringLiteral(R"(\bSetBoxRule\s*\()"));
  const QRegularExpression named(QStringLiteral(R"re(^\s*(?:QStringLiteral\s*\(\s*"(\w+)"\s*\)|([\w.]+))\s*,)re"));
  for (const QString &folder : QDir(kSources + QStringLiteral("/forms")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const formtable::Entry *form = formtable::Find(folder.toUpper());
    if (!form) continue;  // the screens' shared folders
    QDirIterator it(kSources + QStringLiteral("/forms/") + folder, {QStringLiteral("*.cpp")}, QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      const QString text = WithoutComments(QString::fromUtf8(file.readAll()));
      for (auto m = call.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch at = m.next();
        const QString args = Arguments(text, at.capturedEnd() - 1);
        const QRegularExpressionMatch box = named.match(args);
        const QString name = box.captured(1).isEmpty() ? box.captured(2) : box.captured(1);
        ++rules;
        if (args.contains(QStringLiteral("rules%1::").arg(folder))) continue;
        bool date = false;
        for (const formtable::Box &b : form->boxes)
          date = date || (b.name == name && (b.kind == formtable::Kind::Date || b.kind == formtable::Kind::FullDate));
        if (date) continue;
        bool apart = false;
        for (const auto &[f, n] : kApart) apart = apart || (folder == QLatin1String(f) && name == QLatin1String(n));
        if (apart) continue;
        found << QStringLiteral("%1: the box rule of %2 is not one of rules%3::")
                     .arg(path.mid(kSources.size() + 1), name.isEmpty() ? QStringLiteral("?") : name, folder);
      }
    }
  }
  EXPECT_GE(rules, 8) << "the box rules were not found";
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
