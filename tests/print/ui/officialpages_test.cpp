// A return with every box filled, printed on the pre-printed layouts of the
// forms whose places were measured, read back (pdftotext -bbox) and laid
// over the official pages: each value stands inside the box measured for
// it (scripts/formplaces), whose printed caption the official page shows
// there, and clear of that caption. The developer's PDF tool marks nothing.
#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "data/ui/reportrunners.h"
#include "pdftext.h"
#include "print/ui/formpdf.h"
#include "printscreen_fixture.h"

namespace {

const QString kSource = QStringLiteral(VANTREL_SOURCE_DIR);

struct Measured {
  int x = 0, y = 0, w = 0, h = 0;
  QString caption;
};

// The fields of one CSV line, with quoted fields.
QStringList CsvFields(const QString &line) {
  QStringList out;
  QString field;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
      field += c;
      ++i;
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (c == QLatin1Char(',') && !quoted) {
      out << field;
      field.clear();
    } else {
      field += c;
    }
  }
  return out << field;
}

// A box measured on one copy of the official form.
std::optional<Measured> MeasuredBox(const QString &csv, const QString &box, const QString &copy) {
  QFile f(kSource + QStringLiteral("/scripts/formplaces/") + csv);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QStringList c = CsvFields(line);
    if (c.size() < 10 || c[4] != box) continue;
    if (c[1] != QLatin1String("ALL") && !c[1].split(QLatin1Char('/')).contains(copy)) continue;
    return Measured{c[6].toInt(), c[7].toInt(), c[8].toInt(), c[9].toInt(), c[5]};
  }
  return std::nullopt;
}

// Every word of one page with its box in twips.
struct Word {
  QString text;
  double x0, y0, x1, y1;
};
QList<Word> PageWords(const QString &pdf, int page) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QList<Word> out;
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  for (auto it = word.globalMatch(xml); it.hasNext();) {
    const auto m = it.next();
    out.push_back({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(1).toDouble() * 20,
                   m.captured(2).toDouble() * 20, m.captured(3).toDouble() * 20, m.captured(4).toDouble() * 20});
  }
  return out;
}

bool Within(const Word &w, const Measured &m, double slack = 0) {
  return w.x0 >= m.x - slack && w.y0 >= m.y - slack && w.x1 <= m.x + m.w + slack && w.y1 <= m.y + m.h + slack;
}


struct Value {
  const char *text;  // a word of the value as printed
  const char *box;   // the measured box it must stand in
};

struct Form {
  const char *code, *csv, *officialPdf;
  QMap<QString, int> pages;  // copy -> page of the official PDF
  std::vector<Value> values;
};

class OfficialPages : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    AddPayee(1, 1, "111-11-1111", "Amy", "Hale", "1099MISC");
    AddPayee(1, 2, "222-22-2222", "Bob", "Reed", "W2");
    const QMap<QString, QVariant> payer = {{"P_NAME", "Acme"}, {"P_NAME2", "Holdings"}, {"P_ADDRLN1", "1 Main St"},
                                           {"P_ADDRLN2", "Suite 9"}, {"P_CSZ", "Springfield IL 62701"},
                                           {"P_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"}};
    AddReturn("1099MISC", 1, 1, "1",
              {{"P_NAME", "Acme"}, {"P_NAME2", "Holdings"}, {"P_ADDRLN1", "1 Main St"}, {"P_ADDRLN2", "Suite 9"},
               {"P_CSZ", "Springfield IL 62701"}, {"P_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"},
               {"R_SSN", "111-11-1111"}, {"R_FNAME", "Amy"}, {"R_LNAME", "Hale"}, {"R_NAME2", "Trustee"},
               {"R_ADDR", "9 Elm Rd"}, {"R_CSZ", "Dover DE 19901"}, {"ACCT_NO", "AC778"}, {"TIN_2", "X"},
               {"CORRECTED", "X"}, {"DIR_SALES", "X"}, {"RENTS", "1001.01"}, {"ROYALTY", "1002.02"},
               {"OTHER_INC", "1003.03"}, {"FEDTX_WH", "1004.04"}, {"FISH_BOAT", "1005.05"}, {"MED_PMTS", "1006.06"},
               {"NONEE_COM", "1007.07"}, {"SUB_PMTS", "1008.08"}, {"CROP_INS", "1010.10"}, {"PARACHUTE", "1013.13"},
               {"ATTORNEYPAID", "1014.14"}, {"DEFERRAL409A", "1015.15"}, {"INCOME409A", "1016.16"},
               {"STATETX1", "1161.16"}, {"STATETX2", "1162.16"}, {"P_STATE1", "WI"}, {"P_STATEID1", "SP171"},
               {"P_STATE2", "MN"}, {"P_STATEID2", "SP172"}, {"STATEINC1", "1181.18"}, {"STATEINC2", "1182.18"}});
    QMap<QString, QVariant> w2 = {
        {"E_NAME", "Acme"}, {"E_NAME2", "Holdings"}, {"E_ADDRLN1", "1 Main St"}, {"E_ADDRLN2", "Suite 9"},
        {"E_CSZ", "Springfield IL 62701"}, {"FEDERALID", "12-3456701"}, {"EE_SSN", "222-22-2222"},
        {"EE_FNAME", "Bob"}, {"EE_MNAME", "Q"}, {"EE_LNAME", "Reed"}, {"EE_SUFFIX", "Jr"}, {"EE_ADDR1", "9 Elm Rd"},
        {"EE_ADDR2", "Unit 4"}, {"EMP_CITY", "Dover DE 19901"}, {"CONTR_NO", "CN77"}, {"WAGES", "2001.01"},
        {"FEDTX_WH", "2002.02"}, {"SS_WAGES", "2003.03"}, {"SSTX_WH", "2004.04"}, {"MED_WAGES", "2005.05"},
        {"MEDTX_WH", "2006.06"}, {"SS_TIPS", "2007.07"}, {"ALLOC_TIPS", "2008.08"}, {"DEP_BENF", "2010.10"},
        {"NON_AMT", "2011.11"}, {"STAT_EE", "X"}, {"RET_PLN", "X"}, {"SICKPAY", "X"}, {"OTH_LN1", "UNION"},
        {"OTH_LN2", "PARKING"}, {"OTH_LN3", "TUITION"}, {"OTH_LN4", "MEALS"}};
    const char *codes[] = {"DD", "EE", "FF", "GG"}, *amounts[] = {"BX13_AMT1", "BOX13_LN2", "BOX13_LN3", "BOX13_LN4"};
    for (int i = 0; i < 4; ++i) {
      w2.insert(QStringLiteral("BX13_COD%1").arg(i + 1), codes[i]);
      w2.insert(amounts[i], QStringLiteral("212%1.00").arg(i + 1));
    }
    for (int l = 1; l <= 2; ++l) {
      const QString n = QString::number(l);
      w2.insert("STATE_LN" + n, l == 1 ? "WI" : "MN");
      w2.insert("E_ID_LN" + n, "SID" + n);
      w2.insert("STWGS_LN" + n, QStringLiteral("216%1.00").arg(l));
      w2.insert("STTX_LN" + n, QStringLiteral("217%1.00").arg(l));
      w2.insert("LOCWG_LN" + n, QStringLiteral("218%1.00").arg(l));
      w2.insert("LOCTX_LN" + n, QStringLiteral("219%1.00").arg(l));
      w2.insert("LOC_LN" + n, "METRO" + n);
    }
    AddReturn("W2", 1, 2, "1", w2);
    (void)payer;
  }
  void TearDown() override {
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }

  // Prints the copy and checks every value against the official page.
  void Check(const Form &form, const QString &copy) {
    SCOPED_TRACE((QString::fromLatin1(form.code) + QStringLiteral(" copy ") + copy).toStdString());
    const QString printed = dir_.filePath(QString::fromLatin1(form.code) + copy + QStringLiteral(".pdf"));
    const auto failure = print::WriteFormPdf({QString::fromLatin1(form.code), copy, false, {1}, printed});
    ASSERT_FALSE(failure) << failure->toStdString();
    const QList<Word> ours = PageWords(printed, 1);
    const QList<Word> official =
        PageWords(kSource + QStringLiteral("/scripts/formplaces/official/") + QLatin1String(form.officialPdf), form.pages[copy]);
    ASSERT_FALSE(official.isEmpty()) << "the official page cannot be read";
    int marks = 0;
    for (const Value &v : form.values) {
      const auto box = MeasuredBox(QString::fromLatin1(form.csv), QString::fromLatin1(v.box), copy);
      if (!box) continue;  // not on this copy
      const QString text = QString::fromLatin1(v.text);
      QList<Word> found;
      for (const Word &w : ours)
        if (w.text == text) found << w;
      if (text == QLatin1String("X")) {
        // The marks: one of them in this square.
        ++marks;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const Word &w) { return Within(w, *box, 20); }))
            << v.box;
        continue;
      }
      ASSERT_EQ(found.size(), 1) << v.text;
      const Word &w = found.front();
      EXPECT_TRUE(Within(w, *box)) << v.text << " at " << w.x0 << "," << w.y0 << "-" << w.x1 << "," << w.y1
                                   << " is outside box " << v.box;
      // The official page prints the box's caption inside that box, and the
      // value stands clear of it.
      const QStringList caption = box->caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (caption.isEmpty()) continue;
      bool captioned = false;
      for (const Word &o : official) {
        if (!caption.contains(o.text) || !Within(o, *box, 10)) continue;
        captioned = true;
        EXPECT_TRUE(w.y0 >= o.y1 || w.y1 <= o.y0 || w.x1 <= o.x0 || w.x0 >= o.x1)
            << v.text << " covers the caption word " << o.text.toStdString();
      }
      EXPECT_TRUE(captioned) << "the official page shows no word of \"" << box->caption.toStdString() << "\" in box "
                             << v.box;
    }
    int printedMarks = 0;
    for (const Word &w : ours) printedMarks += w.text == QLatin1String("X");
    EXPECT_EQ(printedMarks, marks);
  }

  QTemporaryDir dir_;
};

const Form k1099Misc{"1099MISC",
                     "f1099misc.csv",
                     "f1099msc-2011.pdf",
                     {{"A", 2}, {"1", 3}, {"B", 4}, {"2", 6}, {"C", 7}},
                     {{"Acme", "PAYER_NAME_ADDR"},   {"Holdings", "PAYER_NAME_ADDR"}, {"Suite", "PAYER_NAME_ADDR"},
                      {"Springfield", "PAYER_NAME_ADDR"}, {"555-1234567", "PAYER_NAME_ADDR"},
                      {"12-3456701", "PAYER_TIN"},     {"Hale", "RECIPIENT_NAME"},      {"Trustee", "RECIPIENT_NAME"},
                      {"Elm", "RECIPIENT_STREET"},     {"Dover", "RECIPIENT_CITY"},     {"AC778", "ACCOUNT"},
                      {"X", "SECOND_TIN_CHECK"},       {"X", "CORRECTED"},              {"X", "9_CHECK"},
                      {"1001.01", "1"},  {"1002.02", "2"},  {"1003.03", "3"},  {"1004.04", "4"},  {"1005.05", "5"},
                      {"1006.06", "6"},  {"1007.07", "7"},  {"1008.08", "8"},  {"1010.10", "10"}, {"1013.13", "13"},
                      {"1014.14", "14"}, {"1015.15", "15a"}, {"1016.16", "15b"}, {"1161.16", "16_1"},
                      {"1162.16", "16_2"}, {"SP171", "17_1"}, {"SP172", "17_2"}, {"1181.18", "18_1"},
                      {"1182.18", "18_2"}}};

const Form kW2{"W2",
               "fw2.csv",
               "fw2-2011.pdf",
               {{"A", 2}, {"1", 3}, {"B", 4}, {"C", 6}, {"2", 8}, {"D", 10}},
               {{"12-3456701", "b"}, {"Acme", "c"},       {"Holdings", "c"},  {"Suite", "c"},     {"Springfield", "c"},
                {"CN77", "d"},       {"Bob", "e_first"},  {"Reed", "e_last"}, {"Jr", "e_suff"},   {"Elm", "f"},
                {"Unit", "f"},       {"Dover", "f"},      {"2001.01", "1"},   {"2002.02", "2"},   {"2003.03", "3"},
                {"2004.04", "4"},    {"2005.05", "5"},    {"2006.06", "6"},   {"2007.07", "7"},   {"2008.08", "8"},
                {"2010.10", "10"},   {"2011.11", "11"},   {"DD", "12a_code"}, {"2121.00", "12a_amount"},
                {"EE", "12b_code"},  {"2122.00", "12b_amount"}, {"FF", "12c_code"}, {"2123.00", "12c_amount"},
                {"GG", "12d_code"},  {"2124.00", "12d_amount"}, {"X", "13_statutory"}, {"X", "13_retirement"},
                {"X", "13_sickpay"}, {"UNION", "14"},     {"MEALS", "14"},    {"WI", "15_state_1"},
                {"MN", "15_state_2"}, {"SID1", "15_id_1"}, {"SID2", "15_id_2"}, {"2161.00", "16_1"},
                {"2162.00", "16_2"}, {"2171.00", "17_1"}, {"2172.00", "17_2"}, {"2181.00", "18_1"},
                {"2182.00", "18_2"}, {"2191.00", "19_1"}, {"2192.00", "19_2"}, {"METRO1", "20_1"},
                {"METRO2", "20_2"}}};

// The W-3 worked out from the W-2 above: one form, no copies. Its state
// line covers every state, whose box 15 reads "X". The W-2 is third-party
// sick pay: its federal tax also stands in box 14 (checked apart below).
const Form kW3{"W3",
               "fw3.csv",
               "fw3-2012.pdf",
               {{"", 2}},
               {{"12-3456701", "e"}, {"Acme", "f"},    {"Holdings", "f"}, {"Suite", "g"},   {"Springfield", "g"},
                {"2001.01", "1"},    {"2003.03", "3"}, {"2004.04", "4"},  {"2005.05", "5"}, {"2006.06", "6"},
                {"2007.07", "7"},    {"2008.08", "8"}, {"2010.10", "10"}, {"2011.11", "11"},
                {"X", "15_state"}}};

TEST_F(OfficialPages, EveryW3ValueStandsInItsOwnBoxOnTheOfficialForm) {
  ASSERT_TRUE(dir_.isValid());
  Check(kW3, QString());
  const QString printed = dir_.filePath(QStringLiteral("W3.pdf"));
  QStringList boxes;
  for (const Word &w : PageWords(printed, 1)) {
    if (w.text != QLatin1String("2002.02")) continue;
    for (const char *box : {"2", "14"})
      if (Within(w, *MeasuredBox(QStringLiteral("fw3.csv"), QString::fromLatin1(box), QString()))) boxes << box;
  }
  EXPECT_EQ(boxes, (QStringList{"2", "14"}));
  // The W-3 has no copies.
  EXPECT_TRUE(print::WriteFormPdf({QStringLiteral("W3"), QStringLiteral("A"), false, {1}, printed}));
}

// The copies sold pre-printed (the others print on blank paper).
TEST_F(OfficialPages, EveryValueStandsInItsOwnBoxOnTheOfficialForm) {
  ASSERT_TRUE(dir_.isValid());
  for (const char *copy : {"A", "B", "C"}) {
    Check(k1099Misc, QString::fromLatin1(copy));
    Check(kW2, QString::fromLatin1(copy));
  }
}

// The TIN: in full on Copy A, truncated on the recipient's copy, inside
// its box either way.
TEST_F(OfficialPages, TheTinIsInItsBoxInFullOrTruncated) {
  const struct {
    const char *copy, *tin;
  } cases[] = {{"A", "111-11-1111"}, {"B", "***-**-1111"}};
  for (const auto &c : cases) {
    const QString printed = dir_.filePath(QStringLiteral("tin.pdf"));
    ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1099MISC"), QString::fromLatin1(c.copy), false, {1}, printed}));
    const auto box = MeasuredBox(QStringLiteral("f1099misc.csv"), QStringLiteral("RECIPIENT_TIN"), c.copy);
    ASSERT_TRUE(box);
    const QList<Word> words = PageWords(printed, 1);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                            [&](const Word &w) { return w.text == QLatin1String(c.tin) && Within(w, *box); }))
        << c.copy;
  }
}

// The words of a printed page that read as one of the texts.
QList<Word> Found(const QList<Word> &words, const QString &text) {
  QList<Word> out;
  for (const Word &w : words)
    if (w.text == text) out << w;
  return out;
}

// The W-2's sheets of reduced forms, on either paper: the one W-2 in every
// slot, each value inside its own slot and on the slot's own copy.
TEST_F(OfficialPages, ReducedW2SheetsShowTheW2InEverySlot) {
  const struct {
    const char *sheet;
    int across, down;
  } sheets[] = {{"3HOR", 1, 3}, {"4HOR", 1, 4}, {"4VERT", 2, 2}};
  for (const auto &s : sheets)
    for (const bool blank : {false, true}) {
      SCOPED_TRACE(std::string(s.sheet) + (blank ? " blank" : " pre-printed"));
      const QString printed = dir_.filePath(QStringLiteral("sheet.pdf"));
      const auto failure = print::WriteFormPdf({QStringLiteral("W2"), QString::fromLatin1(s.sheet), blank, {1}, printed});
      ASSERT_FALSE(failure) << failure->toStdString();
      const QList<Word> words = PageWords(printed, 1);
      const double width = 12240.0 / s.across, height = 15840.0 / s.down;
      for (const char *value : {"2001.01", "2011.11", "Reed", "CN77", "2161.00", "METRO2", "Holdings"}) {
        const QList<Word> found = Found(words, QString::fromLatin1(value));
        ASSERT_EQ(found.size(), s.across * s.down) << value;
        QList<int> inSlot;
        for (const Word &w : found) {
          const int column = int(w.x0 / width), row = int(w.y0 / height);
          EXPECT_LE(w.x1, (column + 1) * width) << value;
          EXPECT_LE(w.y1, (row + 1) * height) << value;
          inSlot << row * s.across + column;
        }
        std::sort(inSlot.begin(), inSlot.end());
        EXPECT_EQ(inSlot, QList<int>({0, 1, 2, 3}).mid(0, s.across * s.down)) << value;
      }
      // The recipient's copies show the TIN truncated.
      EXPECT_EQ(Found(words, QStringLiteral("***-**-2222")).size(), s.across * s.down);
      // Blank paper prints each slot's copy caption.
      if (blank) {
        EXPECT_GE(Found(words, QStringLiteral("Copy")).size(), s.across * s.down);
      } else {
        EXPECT_TRUE(Found(words, QStringLiteral("Copy")).isEmpty());
      }
    }
}

// The 1096 prints every box its screen has, once, on either paper.
TEST_F(OfficialPages, The1096PrintsEveryBox) {
  Exec(QStringLiteral("INSERT INTO [1096] (COMPFEDID, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ, "
                      "P_CONTACT, P_PHONE, P_EMAIL, P_FAX, totCount, FEDTAX, TotalAmt, CHKFINAL, [1099MISC], FILING) "
                      "VALUES (1, '12-3456701', 'Acme', 'Holdings', '1 Main St', 'Suite 9', 'Springfield IL 62701', "
                      "'Ann Lee', '555-1234567', 'ann@acme.test', '555-7654321', 7, '321.09', '98765.43', 'X', 'X', "
                      "'P')"));
  for (const bool blank : {false, true}) {
    SCOPED_TRACE(blank ? "blank" : "pre-printed");
    const QString printed = dir_.filePath(QStringLiteral("1096.pdf"));
    const auto failure = print::WriteFormPdf({QStringLiteral("1096"), QString(), blank, {1}, printed});
    ASSERT_FALSE(failure) << failure->toStdString();
    const QList<Word> words = PageWords(printed, 1);
    for (const char *value : {"Acme", "Holdings", "Suite", "Springfield", "Lee", "555-1234567", "ann@acme.test",
                              "555-7654321", "12-3456701", "7", "321.09", "98765.43"})
      EXPECT_EQ(Found(words, QString::fromLatin1(value)).size(), 1) << value;
    // The form's type and the final return are marked.
    EXPECT_EQ(Found(words, QStringLiteral("X")).size(), 2);
    // Blank paper draws every type of line 6, those the program keeps no
    // returns of among them.
    if (blank) {
      for (const char *type : {"1099-MISC", "1097-BTC", "1098-C", "1099-K", "1099-H"})
        EXPECT_EQ(Found(words, QString::fromLatin1(type)).size(), 1) << type;
    }
  }
  EXPECT_TRUE(print::WriteFormPdf({QStringLiteral("1096"), QStringLiteral("A"), false, {1}, dir_.filePath("x.pdf")}));
}

// The tool's PDF keeps nothing: no return is marked printed and the print
// table stays empty.
TEST_F(OfficialPages, APdfMarksNothing) {
  const QString printed = dir_.filePath(QStringLiteral("marks.pdf"));
  ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("W2"), QStringLiteral("B"), true, {}, printed}));
  EXPECT_TRUE(QFile::exists(printed));
  EXPECT_EQ(Text("SELECT count(*) FROM W2 WHERE PRINTED = -1"), "0");
  EXPECT_EQ(Text("SELECT count(*) FROM [1099MISC] WHERE PRINTED = -1"), "0");
  EXPECT_EQ(Text("SELECT count(*) FROM PrintW2"), "0");
  EXPECT_TRUE(print::WriteFormPdf({QStringLiteral("W2"), QStringLiteral("Z"), false, {}, printed}));
}

}  // namespace
