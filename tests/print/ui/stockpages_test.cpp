// Forms 3921 and 3922 with every box filled, printed on each copy on
// pre-printed and (but Copy A) on blank paper, read back (pdftotext -bbox): every value
// stands inside the place its box row gives it on that copy, and the blank
// paper prints the copy's own caption.
#include <QTemporaryDir>

#include "data/ui/reportrunners.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

struct Value {
  const char *column;  // the box it is stored in
  const char *stored;
  const char *word;  // a word of it as printed
};

struct StockForm {
  const char *code;
  std::vector<Value> values;
};

const std::vector<Value> kParties = {
    {"P_NAME", "Acme", "Acme"},
    {"P_NAME2", "Holdings", "Holdings"},
    {"P_ADDRLN1", "1 Main St", "Main"},
    {"P_ADDRLN2", "Suite 9", "Suite"},
    {"P_CSZ", "Springfield IL 62701", "Springfield"},
    {"P_PHONE", "555-1234567", "555-1234567"},
    {"FEDERALID", "12-3456701", "12-3456701"},
    {"R_FNAME", "Amy", "Amy"},
    {"R_LNAME", "Hale", "Hale"},
    {"R_NAME2", "Trustee", "Trustee"},
    {"R_ADDR1", "9 Elm Rd", "Elm"},
    {"R_CSZ", "Dover DE 19901", "Dover"},
    {"ACCT_NO", "AC778", "AC778"},
};

std::vector<Value> With(std::vector<Value> own) {
  std::vector<Value> all = kParties;
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

const StockForm k3921{"3921",
                      With({{"BOX1", "01/15/2013", "01/15/2013"},
                            {"BOX2", "02/17/2014", "02/17/2014"},
                            {"BOX3", "12.50", "12.50"},
                            {"BOX4", "20.25", "20.25"},
                            {"BOX5", "400", "400"},
                            {"BOX6_1", "Parent Corp", "Parent"},
                            {"BOX6_2", "5 Oak Ave", "Oak"},
                            {"BOX6_3", "Reno NV 89501", "Reno"},
                            {"BOX6_4", "98-7654321", "98-7654321"}})};

const StockForm k3922{"3922",
                      With({{"BOX1", "01/15/2013", "01/15/2013"},
                            {"BOX2", "02/17/2014", "02/17/2014"},
                            {"BOX3", "11.10", "11.10"},
                            {"BOX4", "13.30", "13.30"},
                            {"BOX5", "9.45", "9.45"},
                            {"BOX6", "250", "250"},
                            {"BOX7", "03/19/2014", "03/19/2014"},
                            {"BOX8", "8.80", "8.80"}})};

class StockPages : public PrintScreenTest, public ::testing::WithParamInterface<StockForm> {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    const StockForm &form = GetParam();
    AddPayee(1, 1, "111-11-1111", "Amy", "Hale", form.code);
    QMap<QString, QVariant> row = {{"R_SSN", "111-11-1111"}};
    for (const Value &v : form.values) row.insert(QLatin1String(v.column), QLatin1String(v.stored));
    AddReturn(form.code, 1, 1, "1", row);
  }
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
  QTemporaryDir dir_;
};

// A word's box in twips, from the page's top-left corner, which is the
// first slot's.
bool Inside(const WordBox &w, const formtable::Rect &r) {
  return w.xMin * 20 >= r.x && w.yMin * 20 >= r.y && w.xMax * 20 <= r.x + r.w && w.yMax * 20 <= r.y + r.h;
}

TEST_P(StockPages, EveryValueStandsInsideItsBoxOnEveryCopy) {
  ASSERT_TRUE(dir_.isValid());
  const StockForm &form = GetParam();
  const formtable::Entry &entry = *formtable::Find(QLatin1String(form.code));
  ASSERT_FALSE(entry.sheet.copies.empty());
  for (const formtable::FormCopy &copy : entry.sheet.copies)
    for (const bool blank : {false, true}) {
      if (blank && copy.copy == QLatin1String("A")) continue;  // Copy A prints on the red form alone
      SCOPED_TRACE((copy.copy + (blank ? QStringLiteral(" blank") : QStringLiteral(" pre-printed"))).toStdString());
      const QString pdf = dir_.filePath(QStringLiteral("%1%2%3.pdf").arg(form.code, copy.copy).arg(int(blank)));
      const auto failure = print::WriteFormPdf({QLatin1String(form.code), copy.copy, blank, {1}, pdf});
      ASSERT_FALSE(failure) << failure->toStdString();
      const PdfWords words(pdf);
      for (const Value &v : form.values) {
        const formtable::Box *box = entry.BoxOf(QLatin1String(v.column));
        ASSERT_NE(box, nullptr) << v.column;
        QList<WordBox> found;
        for (const WordBox &w : words.find(QLatin1String(v.word)))
          if (w.page == 1) found << w;
        ASSERT_EQ(found.size(), 1) << v.word;
        EXPECT_TRUE(Inside(found.front(), box->place.on(copy.copy)))
            << v.word << " at " << found.front().xMin * 20 << "," << found.front().yMin * 20 << " is outside "
            << v.column;
      }
      // Blank paper prints the copy's caption; pre-printed paper has it.
      EXPECT_EQ(words.find(QStringLiteral("Copy")).isEmpty(), !blank);
    }
}

INSTANTIATE_TEST_SUITE_P(Form, StockPages, ::testing::Values(k3921, k3922),
                         [](const auto &info) { return std::string("F") + info.param.code; });

}  // namespace
