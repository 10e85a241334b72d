// A 1099-R with every box filled, printed on pre-printed paper and read back
// (pdftotext -bbox): each value stands inside the place its box row gives
// on that copy, in the first slot of the page.
#include <QTemporaryDir>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

// Runs the 1099-R check on top of the shared print fixture, adding only the report folder. Setup
// goes from base to folder and teardown from folder to base, so the folder is in force for the
// whole test body.
class Placed1099R : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
  }
  // The folder is set through a free function, not held in the fixture, so it is put back to a
  // default-constructed value here rather than left for the next test.
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
};

TEST_F(Placed1099R, EveryValueStandsInItsBoxOnEachCopy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  AddPayee(1, 1, "111-11-1111", "Amy", "Hale", "1099R");
  // A word of each value as printed, by its column.
  const std::pair<const char *, const char *> values[] = {
      {"P_NAME", "Acme"},          {"P_CSZ", "Springfield"},    {"FEDERALID", "12-3456701"},
      {"R_LNAME", "Hale"},         {"R_NAME2", "Trustee"},      {"R_ADDR1", "Elm"},
      {"R_CSZ", "Dover"},          {"ACCT_NO", "AC778"},        {"TXTGROSSDIST", "1001.01"},
      {"TXT2a", "1002.02"},        {"TXT3", "1003.03"},         {"TXTFEDTAX", "1004.04"},
      {"TXT5", "1005.05"},         {"TXT6", "1006.06"},         {"TXT7", "7D"},
      {"TXT8", "1008.08"},         {"TXT8PERCENT", "18"},       {"TXT9aPERCENT", "19"},
      {"TXT9b", "1009.09"},        {"BLANK2", "1010.10"},       {"Year_Roth", "2011"},
      {"TXT10_1", "1121.21"},      {"TXT10_2", "1122.22"},      {"TXTSTATE_1", "WI"},
      {"TXTSTATELN_1", "SP131"},   {"TXTSTATE_2", "MN"},        {"TXTSTATELN_2", "SP132"},
      {"TXT12_1", "1141.41"},      {"TXT12_2", "1142.42"},      {"TXT13_1", "1151.51"},
      {"TXT13_2", "1152.52"},      {"TXT14_1", "METRO1"},       {"TXT14_2", "METRO2"},
      {"TXT15_1", "1171.71"},      {"TXT15_2", "1172.72"},
  };
  // Holds the columns whose stored text is longer than the word looked up ("9 Elm Rd" against
  // "Elm") and those that have no entry in the list above, such as the IRA mark.
  QMap<QString, QVariant> row = {{"P_CSZ", "Springfield IL 62701"}, {"R_SSN", "111-11-1111"}, {"R_FNAME", "Amy"},
                                 {"R_ADDR1", "9 Elm Rd"},          {"R_CSZ", "Dover DE 19901"}, {"TXTIRA", "X"}};
  // QMap::insert replaces an existing value, so without the contains check "Elm" would overwrite
  // "9 Elm Rd". The other columns store exactly the word that is searched for.
  for (const auto &[column, word] : values)
    if (!row.contains(QLatin1String(column))) row.insert(QLatin1String(column), QLatin1String(word));
  AddReturn("1099R", 1, 1, "1", row);

  const formtable::Entry &form = *formtable::Find(QStringLiteral("1099R"));
  for (const char *copy : {"A", "B", "C"}) {
    SCOPED_TRACE(copy);
    const QString pdf = dir.filePath(QStringLiteral("r%1.pdf").arg(QLatin1String(copy)));
    // The result holds a message only on failure, which is why an empty one passes the next
    // assertion.
    const auto failure = print::WriteFormPdf({QStringLiteral("1099R"), QLatin1String(copy), false, {1}, pdf});
    ASSERT_FALSE(failure) << failure->toStdString();
    const PdfWords words(pdf);
    for (const auto &[column, word] : values) {
      const formtable::Rect at = form.BoxOf(QLatin1String(column))->place.on(QLatin1String(copy));
      const QList<WordBox> found = words.find(QLatin1String(word));
      ASSERT_FALSE(found.isEmpty()) << word;
      // A point is 20 twips: a word from 50 to 75 points spans 1000 to 1500 and must fit between
      // at.x and at.x + at.w with no tolerance.
      const WordBox &w = found.front();
      // Points to twips.
      EXPECT_TRUE(w.xMin * 20 >= at.x && w.xMax * 20 <= at.x + at.w && w.yMin * 20 >= at.y &&
                  w.yMax * 20 <= at.y + at.h)
          << word << " at " << w.xMin * 20 << "," << w.yMin * 20 << "-" << w.xMax * 20 << "," << w.yMax * 20
          << " is outside the box of " << column;
    }
    // The IRA mark in its square.
    const formtable::Rect ira = form.BoxOf(QStringLiteral("TXTIRA"))->place.box;
    // Every X on the page is a candidate, and one within 20 twips (a point) of the square is
    // enough.
    bool marked = false;
    for (const WordBox &w : words.find(QStringLiteral("X")))
      marked |= w.xMin * 20 >= ira.x - 20 && w.xMax * 20 <= ira.x + ira.w + 20 && w.yMin * 20 >= ira.y - 20 &&
                w.yMax * 20 <= ira.y + ira.h + 20;
    EXPECT_TRUE(marked);
  }
}

}  // namespace
