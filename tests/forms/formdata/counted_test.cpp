// The counting rule over every mark a file may hold: a return is e-filed
// only where its EFILE is 'Y' in either case (a null, '', '0' or 'N' is
// not), a W-2 is counted where it is completed and its void mark is not 'X'
// in either case (a null is none), and a stored transmittal row's method
// is e-filed only where its FILING is 'E' in either case. Each mark is
// stored in a return table as the program's tables declare their columns
// and read back through the rule's text, so a respelling that drops a null
// or a lower-case mark fails here.
#include <gtest/gtest.h>

#include "../../payers/payerfixture.h"
#include "forms/formdata/counted.h"

namespace {

struct Marks {
  const char *efile, *voided, *year;  // nullptr: a null
  bool efiled, countedW2;
};

const Marks kMarks[] = {
    {"Y", "", "X", true, true},     {"y", nullptr, "X", true, true}, {"N", "", "X", false, true},
    {"", "X", "X", false, false},   {"0", "x", "X", false, false},   {nullptr, nullptr, "x", false, true},
    {nullptr, "X", "X", false, false}, {"n", " ", "X", false, true}, {"Y", "", "", true, false},
    {"Y", "", nullptr, true, false},
};

class CountedTest : public PayerFixture {
 protected:
  // The table as the return tables declare the three marks; EFILE left
  // nullable, as an earlier version's file may hold it.
  void SetUp() override {
    PayerFixture::SetUp();
    Exec("CREATE TEMP TABLE Marked (n INTEGER, EFILE TEXT(1) COLLATE NOCASE, VOID TEXT(1) COLLATE NOCASE, "
         "YEAR TEXT(1) COLLATE NOCASE)");
    int n = 0;
    for (const Marks &m : kMarks)
      Exec("INSERT INTO Marked VALUES (?, ?, ?, ?)",
           {n++, m.efile ? QVariant(m.efile) : QVariant(), m.voided ? QVariant(m.voided) : QVariant(),
            m.year ? QVariant(m.year) : QVariant()});
  }
  void TearDown() override {
    Exec("DROP TABLE temp.Marked");
    PayerFixture::TearDown();
  }
  // Whether the rule holds of mark n.
  static bool Holds(int n, const QString &rule) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM Marked m WHERE n = ? AND (%1)").arg(rule), {n}) == 1;
  }
};

TEST_F(CountedTest, EveryMarkIsCountedAsTheRuleSays) {
  for (int n = 0; n < int(std::size(kMarks)); ++n) {
    const Marks &m = kMarks[n];
    SCOPED_TRACE(testing::Message() << "EFILE " << (m.efile ? m.efile : "null") << ", VOID "
                                    << (m.voided ? m.voided : "null") << ", YEAR " << (m.year ? m.year : "null"));
    EXPECT_EQ(Holds(n, counted::SqlEfiled(QStringLiteral("m"))), m.efiled);
    EXPECT_EQ(Holds(n, counted::SqlNotEfiled(QStringLiteral("m"))), !m.efiled);
    EXPECT_EQ(Holds(n, counted::SqlOfMethod(QStringLiteral("m"), counted::Method::Paper)), !m.efiled);
    EXPECT_EQ(Holds(n, counted::SqlOfMethod(QStringLiteral("m"), counted::Method::Efile)), m.efiled);
    EXPECT_TRUE(Holds(n, counted::SqlOfMethod(QStringLiteral("m"), counted::Method::All)));
    EXPECT_EQ(Holds(n, counted::SqlCountedW2(QStringLiteral("m"))), m.countedW2);
    EXPECT_EQ(Holds(n, counted::SqlCountedW2({})), m.countedW2);
  }
}

TEST_F(CountedTest, AStoredRowsMethodCountsTheReturnsOfItsMethod) {
  const struct {
    const char *filing;  // nullptr: a null
    bool efile;
  } kRows[] = {{"E", true}, {"e", true}, {"P", false}, {"", false}, {nullptr, false}};
  for (const auto &row : kRows) {
    SCOPED_TRACE(row.filing ? row.filing : "null");
    const QString text = QStringLiteral("SELECT COUNT(*) FROM Marked m, (SELECT ? AS FILING) t WHERE m.n = ? AND %1")
                             .arg(counted::SqlOfRowMethod(QStringLiteral("m"), QStringLiteral("t")));
    for (int n = 0; n < int(std::size(kMarks)); ++n)
      EXPECT_EQ(Count(text, {row.filing ? QVariant(row.filing) : QVariant(), n}),
                kMarks[n].efiled == row.efile ? 1 : 0)
          << "mark " << n;
  }
}

}  // namespace
