// A test's table of cases stands for the items it names. Where a test pins
// the length of a list the program makes of every type (the record pairs,
// the e-filed forms, the import rows, the entries) to the length of its own
// table or to a number, the next type added fails it before anything is
// checked, with a message that names nothing; such a test walks the
// program's list and checks the items its table names.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "sourcetext.h"
#include "sourcewalk.h"

namespace {

// The lists the program makes with an item per type.
constexpr const char *kEveryTypeLists =
    "All|Every|RecordPairs|FireForms|ImportTypes|Modules|EfileForms|EfileScreenTypes|PayeeFileTypes|"
    "EfileDroppedTypes|PriorTables|ExportFiles|ScreenForms|PrintForms|RunForms|ReportForms";

// Whether a test's code compares a list's length with its own table's
// (std::size of it), or the length of a list of every type with a number.
bool PinsALength(const QString &code) {
  const QString text = WithoutComments(code);
  static const QRegularExpression toTable(QStringLiteral(
      R"re((?:ASSERT|EXPECT)_EQ\(\s*(?:int\(\s*)?[\w:]+\(\)\.size\(\)\)?\s*,\s*(?:int\(\s*)?std::size\()re"
      R"re(|(?:ASSERT|EXPECT)_EQ\(\s*(?:int\(\s*)?std::size\([^()]*\)\)?\s*,\s*(?:int\(\s*)?[\w:]+\(\)\.size\(\))re"));
  static const QRegularExpression toNumber(
      QStringLiteral(R"re((?:ASSERT|EXPECT)_EQ\(\s*(?:int\(\s*)?(?:\w+::)*(?:%1)\(\)\.size\(\)\)?\s*,\s*\d+u?\s*\))re"
                     R"re(|(?:ASSERT|EXPECT)_EQ\(\s*\d+u?\s*,\s*(?:int\(\s*)?(?:\w+::)*(?:%1)\(\)\.size\(\))re")
          .arg(QLatin1String(kEveryTypeLists)));
  return toTable.match(text).hasMatch() || toNumber.match(text).hasMatch();
}

TEST(HandTables, NoTestPinsTheLengthOfAListOfEveryTypeToItsOwnTable) {
  ASSERT_GT(sourcewalk::Tests().size(), 100u) << "the tests were not found under " VANTREL_TESTS_DIR;
  QStringList pinned;
  for (const SourceFile &f : sourcewalk::Tests())
    if (f.cpp() && f.path != QLatin1String("layers/handtables_test.cpp") && PinsALength(f.text)) pinned << f.path;
  EXPECT_TRUE(pinned.isEmpty()) << "tests pinning a list of every type to their own table; walk the list and check "
                                   "the items the table names:\n"
                                << pinned.join(QLatin1Char('\n')).toStdString();
}

TEST(HandTables, APinIsFound) {
  const struct {
    const char *code;
    bool pins;
  } cases[] = {
      {"ASSERT_EQ(efile::RecordPairs().size(), std::size(kPairs));", true},
      {"EXPECT_EQ(std::size(kCases), int(irs::FireForms().size()));", true},
      {"EXPECT_EQ(imports::ImportTypes().size(), 27u);", true},
      {"EXPECT_EQ(27, formtable::Every().size());", true},
      {"// ASSERT_EQ(efile::RecordPairs().size(), std::size(kPairs));", false},
      {"for (const auto &c : kPairs) ASSERT_TRUE(FindPair(c.work));", false},
      {"EXPECT_EQ(w->cboTaxForms->count(), int(efileservice::EfileForms().size()) + 1);", false},
      {"EXPECT_EQ(efileservice::PendingUploads().size(), 1);", false},
      {"EXPECT_EQ(Named(listed, inOrder), inOrder);", false},
  };
  for (const auto &c : cases) EXPECT_EQ(PinsALength(QString::fromLatin1(c.code)), c.pins) << c.code;
}

}  // namespace
