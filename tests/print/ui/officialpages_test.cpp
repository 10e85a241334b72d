// A return with every box filled, printed from the print screen as a person
// prints it (payer, form, copy and paper chosen, Print answered with a PDF
// file), read back (pdftotext -bbox) and laid over the official pages: each
// value stands inside the box measured for it (scripts/formplaces), whose
// printed caption the official page shows there, and clear of that caption.
// View and the developer's PDF tool put every word in the same place, and
// the alignment lists move every word by exactly their own offset. The
// developer's PDF tool marks nothing.
#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data/ui/reportrunners.h"
#include "forms/table/menu.h"
#include "forms/table/table.h"
#include "pdftext.h"
#include "platform/printers.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "print/ui/formpdf.h"
#include "print/ui/printruns.h"
#include "printscreen_fixture.h"
#include "platform/sqltable.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"
#include "registeredforms.h"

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


// The words of a printed page that read as one of the texts.
QList<Word> Found(const QList<Word> &words, const QString &text) {
  QList<Word> out;
  for (const Word &w : words)
    if (w.text == text) out << w;
  return out;
}

struct Value {
  const char *text;  // a word of the value as printed
  const char *box;   // the measured box it must stand in
};

struct Form {
  const char *code, *csv, *officialPdf;
  QMap<QString, int> pages;  // copy -> page of the official PDF
  std::vector<Value> values;
  // What puts a point of the official PDF on the letter page (twips):
  // pages cropped or written onto A4 stand off by these.
  double dx = 0, dy = 0;
  // Copies without an official page of their own, read against the
  // measured copy they are printed like.
  QMap<QString, QString> measuredAs = {};
};

// The words of a page of an official PDF, put on the letter page.
QList<Word> OfficialWords(const Form &form, int page) {
  QList<Word> words = PageWords(kSource + QStringLiteral("/scripts/formplaces/official/") +
                                    QLatin1String(form.officialPdf), page);
  for (Word &w : words) {
    w.x0 += form.dx;
    w.x1 += form.dx;
    w.y0 += form.dy;
    w.y1 += form.dy;
  }
  return words;
}

class OfficialPages : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    print_ui::hooks().run = print_ui::RunRequested;
    platform::setInstalledPrinterNames([] { return QStringList{}; });
    report::setPreviewPresenter([this](const report::Job &job) {
      ASSERT_TRUE(report::renderPdf(job, previewPath_));
    });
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
    AddW2C();
    AddPayee(1, 3, "333-33-3333", "Cal", "Dunn", "1099INT");
    AddReturn("1099INT", 1, 3, "1",
              {{"P_NAME", "Acme"}, {"P_NAME2", "Holdings"}, {"P_ADDRLN1", "1 Main St"}, {"P_ADDRLN2", "Suite 9"},
               {"P_CSZ", "Springfield IL 62701"}, {"P_PHONE", "555-1234567"}, {"FEDERALID", "12-3456701"},
               {"R_SSN", "333-33-3333"}, {"R_FNAME", "Cal"}, {"R_LNAME", "Dunn"}, {"R_NAME2", "Trustee"},
               {"R_ADDR", "7 Oak Ln"}, {"R_CSZ", "Camden NJ 08101"}, {"ACCT_NO", "AC993"}, {"TIN_2", "X"},
               {"CORRECTED", "X"}, {"P_RTN", "0123456789"}, {"INTEREST", "3001.01"}, {"PENALTY", "3002.02"},
               {"INT_BOND", "3003.03"}, {"FEDTX_WH", "3004.04"}, {"EXPENSES", "3005.05"}, {"FORG_TXPD", "3006.06"},
               {"POSSESSION", "FRANCE"}, {"TAX_EXEMPT_INT", "3008.08"}, {"PRIVATE_BOND", "3009.09"},
               {"MARKET_DISC", "3010.10"}, {"BOND_PREM", "3011.11"}, {"CUSIP", "123456789"}, {"STATE", "WI"},
               {"STATEID", "SID31"}, {"STATETAX", "3151.15"}, {"STATE2", "MN"}, {"STATEID2", "SID32"},
               {"STATETAX2", "3152.15"}});
    (void)payer;
  }
  void TearDown() override {
    report::setPreviewPresenter(nullptr);
    platform::setInstalledPrinterNames(nullptr);
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }

  // What the print screen is told before View or Print.
  struct ScreenRun {
    QString code, copy;
    bool blank = false;
    bool preview = false;
    QString upDown = QStringLiteral("0.00 Line"), leftRight = QStringLiteral("0.00 Column");
  };

  // Chooses the payer, form, copy, paper and alignment on the print screen,
  // highlights the form's return and presses View or Print (no printer
  // here: the run is saved as the PDF file at path).
  void PrintFromScreen(const ScreenRun &r, const QString &path) {
    const bool box1096 = r.code == QLatin1String("1096");
    const bool transmittal = box1096 || r.code == QLatin1String("W3") || r.code == QLatin1String("W3C");
    // A transmittal waits until the forms it sums are printed.
    if (r.code == QLatin1String("W3")) Exec(QStringLiteral("UPDATE W2 SET PRINTED = -1"));
    if (r.code == QLatin1String("W3C")) Exec(QStringLiteral("UPDATE W2C SET PRINTED = -1"));
    if (box1096) Exec(QStringLiteral("UPDATE [1099MISC] SET PRINTED = -1"));
    print_ui::frmTaxPrint &w = Open();
    Pick(w.cboPayer, QStringLiteral("Acme"));
    if (box1096) {
      Pick(w.cboTaxForm, QStringLiteral("1099-MISC"));
      if (!w.opt1096->isChecked()) w.opt1096->click();
    } else {
      Pick(w.cboTaxForm, formtable::Find(r.code)->displayName);
    }
    if (r.code == QLatin1String("W3C")) Pick(w.cboYear, QStringLiteral("2013"));
    (r.blank ? w.optLaser : w.optPreprinted)->click();
    ASSERT_EQ(w.optLaser->isChecked(), r.blank) << "the paper cannot be chosen";
    const std::pair<QCheckBox *, char> copies[] = {{w.chkA, 'A'}, {w.chkB, 'B'}, {w.chkC, 'C'},
                                                   {w.chkD, 'D'}, {w.chk1, '1'}, {w.chk2, '2'}};
    for (const auto &[box, copy] : copies) box->setChecked(r.copy.contains(QLatin1Char(copy)));
    if (w.fraAlign->isEnabled()) {
      Pick(w.cboLineUpDown, r.upDown);
      Pick(w.cboLeftRight, r.leftRight);
    }
    if (!transmittal) {
      // The one return of the form, in whichever list holds it.
      Exec(QStringLiteral("UPDATE %1 SET PRINTED = 0").arg(sql::quoteIdentifier(r.code)));
      w.RefreshPayeeLists();
      ASSERT_EQ(w.lstPayees->count(), 1) << r.code.toStdString();
      Highlight(w.lstPayees, {0});
    }
    // The W-3 of the W-2 printed: the one of the fixture.
    const bool w3 = r.code == QLatin1String("W3");
    if (w3) Highlight(w.lstPrinted, {0});
    QFile::remove(path);
    previewPath_ = path;
    if (w3) prompts_->message(QStringLiteral("W-3 form for 1 payee(s) only?"), prompt::Yes);
    if (!r.preview) {
      platform::setPdfInsteadOfPrinter(std::nullopt);  // each print a run of the program of its own
      prompts_->message(QStringLiteral("No printer is installed on this computer."), prompt::Yes);
      prompts_->file(prompt::Kind::SaveFile, path);
    }
    QPushButton *command = r.preview ? w.cmdPreview : w.cmdPrint;
    ASSERT_TRUE(command->isEnabled()) << w.lblMessage->text().toStdString() << "|"
                                      << w.lblTransmittalWait->text().toStdString();
    command->click();
    prompts_->verifyDone();
    ASSERT_TRUE(QFile::exists(path)) << "nothing was printed";
  }

  // The words of the first page, each with where it stands.
  static std::string Placed(const QString &pdf) {
    QStringList out;
    for (const Word &w : PageWords(pdf, 1))
      out << QStringLiteral("%1@%2,%3").arg(w.text).arg(qRound(w.x0)).arg(qRound(w.y0));
    out.sort();
    return out.join(QLatin1Char('\n')).toStdString();
  }

  // Prints the copy from the print screen and checks every value against
  // the official page; View and the PDF tool place every word as Print
  // does, and the alignment lists move every word by their offset.
  void Check(const Form &form, const QString &copy, bool blank = false) {
    SCOPED_TRACE((QString::fromLatin1(form.code) + QStringLiteral(" copy ") + copy +
                  (blank ? QStringLiteral(" blank") : QStringLiteral(" pre-printed")))
                     .toStdString());
    const QString code = QString::fromLatin1(form.code);
    const QString printed = dir_.filePath(code + copy + QStringLiteral(".pdf"));
    // The screen prints the W-2c on pre-printed paper only; its blank
    // copies come from the PDF tool.
    if (code == QLatin1String("W2C") && blank) {
      const auto failure = print::WriteFormPdf({code, copy, blank, {1}, printed});
      ASSERT_FALSE(failure) << failure->toStdString();
      return CheckPlaces(form, copy, printed);
    }
    ASSERT_NO_FATAL_FAILURE(PrintFromScreen({code, copy, blank}, printed));
    const QString viewed = dir_.filePath(code + copy + QStringLiteral("-view.pdf"));
    ASSERT_NO_FATAL_FAILURE(PrintFromScreen({code, copy, blank, true}, viewed));
    EXPECT_EQ(Placed(viewed), Placed(printed)) << "View and Print differ";
    const QString tool = dir_.filePath(code + copy + QStringLiteral("-tool.pdf"));
    if (!print::WriteFormPdf({code, copy, blank, {1}, tool})) {
      EXPECT_EQ(Placed(tool), Placed(printed)) << "the tool differs";
    }
    if (!blank) {
      // Half a line down and a column left: every word moves by that.
      const QString moved = dir_.filePath(code + copy + QStringLiteral("-moved.pdf"));
      ASSERT_NO_FATAL_FAILURE(
          PrintFromScreen({code, copy, blank, false, QStringLiteral("0.50 Line Down"), QStringLiteral("1.00 Column Left")},
                          moved));
      const QList<Word> at0 = PageWords(printed, 1), at1 = PageWords(moved, 1);
      ASSERT_EQ(at0.size(), at1.size());
      for (int i = 0; i < at0.size(); ++i) {
        EXPECT_NEAR(at1[i].x0 - at0[i].x0, -120, 2) << at0[i].text.toStdString();
        EXPECT_NEAR(at1[i].y0 - at0[i].y0, 100, 2) << at0[i].text.toStdString();
      }
    }
    CheckPlaces(form, copy, printed);
  }

  // Every value of the printed copy in its box on the official page.
  void CheckPlaces(const Form &form, const QString &copy, const QString &printed) {
    const QList<Word> ours = PageWords(printed, 1);
    const QList<Word> official = OfficialWords(form, form.pages[copy]);
    ASSERT_FALSE(official.isEmpty()) << "the official page cannot be read";
    int marks = 0;
    for (const Value &v : form.values) {
      const auto box = MeasuredBox(QString::fromLatin1(form.csv), QString::fromLatin1(v.box), form.measuredAs.value(copy, copy));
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

  // The 1096 row of the fixture's payer with the type's mark.
  void Insert1096(const char *typeColumn);
  // A W-2c with every box filled, each value told apart from the others.
  static void AddW2C();

  QTemporaryDir dir_;
  QString previewPath_;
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

// Copy C of the 2014 1099-INT is the payer's copy of the form of Copy A
// (VOID box, 2nd TIN cell); no official page of it is at hand, so it is
// read against Copy A's.
const Form k1099Int{"1099INT",
                    "f1099int.csv",
                    "f1099int-2014-copyA.pdf",
                    {{"A", 1}, {"C", 1}},
                    {{"Acme", "PAYER_NAME_ADDR"}, {"Holdings", "PAYER_NAME_ADDR"}, {"Suite", "PAYER_NAME_ADDR"},
                     {"Springfield", "PAYER_NAME_ADDR"}, {"555-1234567", "PAYER_NAME_ADDR"},
                     {"12-3456701", "PAYER_TIN"}, {"Dunn", "RECIPIENT_NAME"}, {"Trustee", "RECIPIENT_NAME"},
                     {"Oak", "RECIPIENT_STREET"}, {"Camden", "RECIPIENT_CITY"}, {"AC993", "ACCOUNT"},
                     {"X", "SECOND_TIN_CHECK"}, {"X", "CORRECTED"}, {"0123456789", "RTN"}, {"3001.01", "1"},
                     {"3002.02", "2"}, {"3003.03", "3"}, {"3004.04", "4"}, {"3005.05", "5"}, {"3006.06", "6"},
                     {"FRANCE", "7"}, {"3008.08", "8"}, {"3009.09", "9"}, {"3010.10", "10"}, {"3011.11", "11"},
                     {"123456789", "12"}, {"WI", "13_1"}, {"MN", "13_2"}, {"SID31", "14_1"}, {"SID32", "14_2"},
                     {"3151.15", "15_1"}, {"3152.15", "15_2"}},
                    6.98 * 20,
                    6.00 * 20,
                    {{"C", "A"}}};
// Copy B stands in a file of its own.
Form Int1099CopyB() {
  Form f = k1099Int;
  f.officialPdf = "f1099int-2014-copyB.pdf";
  f.pages = {{"B", 1}};
  f.dx = 7.0 * 20;
  f.dy = 0;
  return f;
}

void OfficialPages::AddW2C() {
  AddPayee(1, 4, "444-44-4444", "Dee", "Ford", "W2C");
  QMap<QString, QVariant> w2c = {
      {"E_NAME", "Acme"},       {"E_NAME2", "Holdings"},      {"E_ADDRLN1", "1 Main St"},   {"E_ADDRLN2", "Suite 9"},
      {"E_CSZ", "Springfield IL 62701"}, {"E_FEDIDNO", "12-3456701"}, {"YR_CORR", "2013"},  {"EE_SSN", "444-44-4444"},
      {"EE_CORR", "X"},         {"INCOR_NAM", "Dot Old"},     {"EE_FNAME", "Dee"},          {"EE_MNAME", "Q"},
      {"EE_LNAME", "Ford"},     {"EE_SUFFIX", "Sr"},          {"EE_ADDR1", "4 Pine Ct"},    {"EE_ADDR2", "Apt 2"},
      {"EE_CSZ", "Salem OR 97301"}, {"STAT_EE", "X"},         {"RETIRE_PLAN", "X"},         {"THIRD_PARTY", "X"},
      {"CORR_STAT", "X"},       {"CORR_RETIRE", "X"},         {"CORR_3RD_PARTY", "X"},      {"OTHER1", "UNION"},
      {"OTHER3", "MEALS"},      {"CORR_OTHER1", "PARKING"},   {"CORR_OTHER3", "TUITION"}};
  const char *reported[] = {"WAGES", "FEDTX_WH", "SS_WAGES", "SSTX_WH", "MED_WAGES", "MEDTX_WH",
                            "SS_TIPS", "ALLOC_TPS", nullptr,    "DEPENDENT", "NONQUALIFIED"};
  const char *correct[] = {"CORR_WAGE", "CORR_TXWH", "CORR_SSWG", "CORR_SSTX", "CORR_MED", "CORR_MTAX",
                           "CORR_SSTP", "CORR_ALLO", nullptr,     "CORR_DEPEND", "CORR_NON"};
  for (int i = 0; i < 11; ++i) {
    if (!reported[i]) continue;
    w2c.insert(reported[i], QStringLiteral("40%1.%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    w2c.insert(correct[i], QStringLiteral("41%1.%1").arg(i + 1, 2, 10, QLatin1Char('0')));
  }
  const char *codes[] = {"DD", "EE", "FF", "GG"}, *corrected[] = {"AA", "BB", "CC", "HH"};
  for (int i = 0; i < 4; ++i) {
    const QString l(QChar(u'A' + i));
    w2c.insert("CODE12" + l, codes[i]);
    w2c.insert("CORR_CODE12" + l, corrected[i]);
    w2c.insert("AMT12" + l, QStringLiteral("412%1.00").arg(i + 1));
    w2c.insert("CORR_AMT12" + l, QStringLiteral("413%1.00").arg(i + 1));
  }
  const char *states[] = {"WI", "MN", "IA", "KS"};
  for (int line = 1; line <= 2; ++line) {
    const QString n = QString::number(line);
    const int p = (3 + line) * 1000;  // 4161.00 on line 1, 5161.00 on line 2 ...
    w2c.insert("STATE" + n, states[2 * line - 2]);
    w2c.insert("CORR_STATE" + n, states[2 * line - 1]);
    w2c.insert("STATE_LN" + n, "SID" + QString::number(2 * line - 1));
    w2c.insert("CORR_STATE_LN" + n, "SID" + QString::number(2 * line));
    w2c.insert("STWG" + n, QStringLiteral("%1.00").arg(p + 161));
    w2c.insert("CORR_STWG" + n, QStringLiteral("%1.00").arg(p + 171));
    w2c.insert("STTX" + n, QStringLiteral("%1.00").arg(p + 162));
    w2c.insert("CORR_STTX" + n, QStringLiteral("%1.00").arg(p + 172));
    w2c.insert("LCWG" + n, QStringLiteral("%1.00").arg(p + 181));
    w2c.insert("CORR_LCWG" + n, QStringLiteral("%1.00").arg(p + 191));
    w2c.insert("LCTX" + n, QStringLiteral("%1.00").arg(p + 182));
    w2c.insert("CORR_LCTX" + n, QStringLiteral("%1.00").arg(p + 192));
    w2c.insert("LCNAME" + n, "METRO" + n);
    w2c.insert("CORR_LCNAME" + n, "CITY" + n);
  }
  AddReturn("W2C", 1, 4, "1", w2c);
}

// The W-2c above: one form to a page on every copy; the form of Rev.
// 8-2014 was written onto A4 (its points stand 50 pt low).
const Form kW2c{"W2C",
                "fw2c.csv",
                "fw2c-rev8-2014.pdf",
                {{"A", 2}, {"1", 3}, {"B", 4}, {"C", 5}, {"2", 7}, {"D", 8}},
                {{"Acme", "a"},          {"Holdings", "a"},       {"Suite", "a"},         {"Springfield", "a"},
                 {"12-3456701", "b"},    {"2013", "c"},           {"X", "e_CHECK"},       {"Old", "g"},
                 {"Dee", "h_first"},     {"Ford", "h_last"},      {"Sr", "h_suff"},       {"Pine", "i"},
                 {"Apt", "i"},           {"Salem", "i"},          {"4001.01", "1_prev"},  {"4101.01", "1_corr"},
                 {"4002.02", "2_prev"},  {"4102.02", "2_corr"},   {"4003.03", "3_prev"},  {"4103.03", "3_corr"},
                 {"4004.04", "4_prev"},  {"4104.04", "4_corr"},   {"4005.05", "5_prev"},  {"4105.05", "5_corr"},
                 {"4006.06", "6_prev"},  {"4106.06", "6_corr"},   {"4007.07", "7_prev"},  {"4107.07", "7_corr"},
                 {"4008.08", "8_prev"},  {"4108.08", "8_corr"},   {"4010.10", "10_prev"}, {"4110.10", "10_corr"},
                 {"4011.11", "11_prev"}, {"4111.11", "11_corr"},  {"DD", "12a_code_prev"}, {"AA", "12a_code_corr"},
                 {"4121.00", "12a_amount_prev"}, {"4131.00", "12a_amount_corr"}, {"EE", "12b_code_prev"},
                 {"BB", "12b_code_corr"}, {"4122.00", "12b_amount_prev"}, {"4132.00", "12b_amount_corr"},
                 {"FF", "12c_code_prev"}, {"CC", "12c_code_corr"}, {"4123.00", "12c_amount_prev"},
                 {"4133.00", "12c_amount_corr"}, {"GG", "12d_code_prev"}, {"HH", "12d_code_corr"},
                 {"4124.00", "12d_amount_prev"}, {"4134.00", "12d_amount_corr"},
                 {"X", "13_statutory_prev"}, {"X", "13_retirement_prev"}, {"X", "13_sickpay_prev"},
                 {"X", "13_statutory_corr"}, {"X", "13_retirement_corr"}, {"X", "13_sickpay_corr"},
                 {"UNION", "14_prev"},   {"MEALS", "14_prev"},    {"PARKING", "14_corr"}, {"TUITION", "14_corr"},
                 {"WI", "15_state_prev_1"}, {"MN", "15_state_corr_1"}, {"IA", "15_state_prev_2"},
                 {"KS", "15_state_corr_2"}, {"SID1", "15_id_prev_1"}, {"SID2", "15_id_corr_1"},
                 {"SID3", "15_id_prev_2"}, {"SID4", "15_id_corr_2"}, {"4161.00", "16_prev_1"},
                 {"4171.00", "16_corr_1"}, {"5161.00", "16_prev_2"}, {"5171.00", "16_corr_2"},
                 {"4162.00", "17_prev_1"}, {"4172.00", "17_corr_1"}, {"5162.00", "17_prev_2"},
                 {"5172.00", "17_corr_2"}, {"4181.00", "18_prev_1"}, {"4191.00", "18_corr_1"},
                 {"5181.00", "18_prev_2"}, {"5191.00", "18_corr_2"}, {"4182.00", "19_prev_1"},
                 {"4192.00", "19_corr_1"}, {"5182.00", "19_prev_2"}, {"5192.00", "19_corr_2"},
                 {"METRO1", "20_prev_1"}, {"CITY1", "20_corr_1"}, {"METRO2", "20_prev_2"}, {"CITY2", "20_corr_2"}},
                0,
                -50 * 20};

// The W-3 worked out from the W-2 above: one form, no copies. The
// employer's name fills box f in the type of the other boxes; its second
// line opens the address box under it. Its state
// line covers every state, whose box 15 reads "X". The W-2 is third-party
// sick pay: its federal tax also stands in box 14 (checked apart below).
const Form kW3{"W3",
               "fw3.csv",
               "fw3-2012.pdf",
               {{"", 2}},
               {{"12-3456701", "e"}, {"Acme", "f"},    {"Holdings", "g"}, {"Suite", "g"},   {"Springfield", "g"},
                {"2001.01", "1"},    {"2003.03", "3"}, {"2004.04", "4"},  {"2005.05", "5"}, {"2006.06", "6"},
                {"2007.07", "7"},    {"2008.08", "8"}, {"2010.10", "10"}, {"2011.11", "11"},
                {"X", "15_state"}}};

TEST_F(OfficialPages, EveryW3ValueStandsInItsOwnBoxOnTheOfficialForm) {
  ASSERT_TRUE(dir_.isValid());
  Exec("INSERT INTO W3 (COMPFEDID, FILING) VALUES (1, 'P')");
  // The payer's street lines, as his W-2 copies them.
  Exec("UPDATE COMPANY SET ADDRESS2 = 'Suite 9' WHERE CompanyID = 1");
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

// The W-2c on each copy, on either paper.
TEST_F(OfficialPages, EveryW2cValueStandsInItsOwnBoxOnTheOfficialForm) {
  ASSERT_TRUE(dir_.isValid());
  for (const char *copy : {"A", "1", "B", "C", "2", "D"}) {
    Check(kW2c, QString::fromLatin1(copy));
    Check(kW2c, QString::fromLatin1(copy), true);
  }
}

// Pre-printed Copy B of the W-2c is the employee's own: the SSN truncated
// in box d, where Copy A shows it in full.
TEST_F(OfficialPages, TheW2cCopyBShowsTheSsnTruncated) {
  const auto box = MeasuredBox(QStringLiteral("fw2c.csv"), QStringLiteral("d"), QStringLiteral("A"));
  ASSERT_TRUE(box);
  const struct {
    const char *copy, *ssn;
  } cases[] = {{"A", "444-44-4444"}, {"B", "***-**-4444"}};
  for (const auto &c : cases) {
    const QString printed = dir_.filePath(QStringLiteral("w2c.pdf"));
    ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("W2C"), QString::fromLatin1(c.copy), false, {1}, printed}));
    const QList<Word> words = Found(PageWords(printed, 1), QString::fromLatin1(c.ssn));
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const Word &w) { return Within(w, *box); })) << c.copy;
  }
}

// Every copy of the W-2 family on either paper shows the SSN as the
// copy's reader gets it: whole for the SSA or IRS, the state and the
// employer or payer (Copies A, 1, D), truncated on the employee's or
// winner's copies; the same on both papers.
TEST_F(OfficialPages, EveryW2FamilyCopyShowsTheSsnAlikeOnBothPapers) {
  AddPayee(1, 5, "555-55-5555", "Eve", "Gray", "W2G");
  AddReturn("W2G", 1, 5, "1", {{"EE_SSN", "555-55-5555"}, {"EE_FNAME", "Eve"}, {"EE_LNAME", "Gray"}, {"Box1", "10"}});
  const struct {
    const char *form, *last4, *whole;  // the copies that show it whole
  } forms[] = {{"W2", "2222", "A1D"}, {"W2C", "4444", "A1D"}, {"W2G", "5555", "A1D"}};
  const QString printed = dir_.filePath(QStringLiteral("ssn.pdf"));
  for (const auto &f : forms)
    for (const char *copy : {"A", "B", "C", "D", "1", "2"})
      for (const bool blank : {false, true}) {
        SCOPED_TRACE(std::string(f.form) + " copy " + copy + (blank ? " blank" : " pre-printed"));
        ASSERT_FALSE(print::WriteFormPdf({QLatin1String(f.form), QLatin1String(copy), blank, {1}, printed}));
        const QString last4 = QLatin1String(f.last4);
        const QString whole = last4.left(3) + QLatin1Char('-') + last4.left(2) + QLatin1Char('-') + last4;
        const QList<Word> words = PageWords(printed, 1);
        const bool full = QByteArray(f.whole).contains(copy[0]);
        EXPECT_EQ(Found(words, full ? whole : QStringLiteral("***-**-") + last4).size(), 1);
        EXPECT_TRUE(Found(words, full ? QStringLiteral("***-**-") + last4 : whole).isEmpty());
      }
}

// The W-3c of the fixture's payer, of the year the W-2c above corrects
// (its box g is worked out from the W-2c forms by state, and not read
// here). Box j holds the incorrect state ID number alone: its state
// ("MN") is not printed.
const Form kW3c{"W3C",
                "fw3c.csv",
                "fw3c-rev11-2015.pdf",
                {{"", 2}},
                {{"2013", "a_year"},     {"2c", "a_form"},        {"Acme", "b"},          {"Holdings", "b"},
                 {"Suite", "b"},         {"Springfield", "b"},   {"X", "c_941"},          {"X", "c_none"},        {"X", "c_sickpay_check"},
                 {"23", "d"},            {"12-3456701", "e"},     {"EST5", "f"},          {"98-7654321", "h"},     {"EST4", "i"},
                 {"SW66", "j"},          {"5001.01", "1_prev"},   {"5101.01", "1_corr"},  {"5002.02", "2_prev"},
                 {"5102.02", "2_corr"},  {"5003.03", "3_prev"},   {"5103.03", "3_corr"},  {"5004.04", "4_prev"},
                 {"5104.04", "4_corr"},  {"5005.05", "5_prev"},   {"5105.05", "5_corr"},  {"5006.06", "6_prev"},
                 {"5106.06", "6_corr"},  {"5007.07", "7_prev"},   {"5107.07", "7_corr"},  {"5008.08", "8_prev"},
                 {"5108.08", "8_corr"},  {"5009.09", "9_prev"},   {"5109.09", "9_corr"},  {"5010.10", "10_prev"},
                 {"5110.10", "10_corr"}, {"5011.11", "11_prev"},  {"5111.11", "11_corr"}, {"5012.12", "12a_prev"},
                 {"5112.12", "12a_corr"}, {"5013.13", "12b_prev"}, {"5113.13", "12b_corr"}, {"5014.14", "14_prev"},
                 {"5114.14", "14_corr"}, {"SHRINK", "explain"},   {"REFUND", "explain"},  {"X", "adjusted_yes"},
                 {"01/15/2015", "date_filed"}, {"Lee", "contact"}, {"555-1234567", "telephone"},
                 {"555-7654321", "fax"}, {"ann@acme.test", "email"}},
                0,
                -50 * 20};

// The W-3c prints every box in its own box on the official page, on
// either paper; it has no copies.
TEST_F(OfficialPages, EveryW3cValueStandsInItsOwnBoxOnTheOfficialForm) {
  QStringList columns = {"COMPFEDID", "YR_CORR", "FORM_NAME", "E_NAME", "E_NAME2", "E_ADDRLN1", "E_ADDRLN2",
                         "E_CSZ", "FORMCOUNT", "E_FEDIDNO", "ESTN_NUMB", "E_STATE", "E_ID_LN1", "E_INCOR_EIN",
                         "INCOR_STB_NUM", "INCOR_E_STATE", "INCOR_STATE_ID", "CHK941", "NONEAPPLY", "CHKTHIRDPARTY",
                         "DESC1", "DESC2", "CHKYES", "DATEFILED", "CONTACT", "PHONE", "FAX", "EMAIL"};
  QStringList values = {"1", "'2013'", "'2c'", "'Acme'", "'Holdings'", "'1 Main St'", "'Suite 200'", "'Springfield IL 62701'", "23",
                        "'12-3456701'", "'EST5'", "'WI'", "'SW77'", "'98-7654321'", "'EST4'", "'MN'", "'SW66'",
                        "'X'", "'X'", "'X'", "'SHRINK'", "'REFUND'", "'X'", "'01/15/2015'", "'Ann Lee'",
                        "'555-1234567'", "'555-7654321'", "'ann@acme.test'"};
  const char *amounts[][2] = {{"WAGES", "CORR_WAGE"},   {"FEDTX_WH", "CORR_FDTX"}, {"SS_WAGES", "CORR_SSWG"},
                              {"SSTX_WH", "CORR_SSTX"}, {"MED_WAGES", "CORR_MED"}, {"MEDTX_WH", "CORR_MTAX"},
                              {"SS_TIPS", "CORR_SSTP"}, {"ALLOC_TPS", "CORR_ALLO"}, {"ADV_EIC", "CORR_EIC"},
                              {"DEP_CARE", "CORR_DEP"}, {"NON_PLAN", "CORR_NON"},  {"CODE1", "CORR_CODE1"},
                              {"HIRE_WAGE", "CORR_HIRE_WAGE"}, {"SICKPAYTX", "CORR_SICKPAY"}};
  for (int i = 0; i < 14; ++i) {
    columns << amounts[i][0] << amounts[i][1];
    values << QStringLiteral("'50%1.%1'").arg(i + 1, 2, 10, QLatin1Char('0'))
           << QStringLiteral("'51%1.%1'").arg(i + 1, 2, 10, QLatin1Char('0'));
  }
  Exec(QStringLiteral("INSERT INTO W3C (%1) VALUES (%2)").arg(columns.join(", "), values.join(", ")));
  for (const bool blank : {false, true}) Check(kW3c, QString(), blank);
  EXPECT_TRUE(print::WriteFormPdf({QStringLiteral("W3C"), QStringLiteral("A"), false, {1}, dir_.filePath("x.pdf")}));
}

// The 1099-INT on each copy it prints, on either paper.
TEST_F(OfficialPages, Every1099IntValueStandsInItsOwnBoxOnTheOfficialForm) {
  ASSERT_TRUE(dir_.isValid());
  for (const bool blank : {false, true}) {
    Check(k1099Int, QStringLiteral("A"), blank);
    Check(Int1099CopyB(), QStringLiteral("B"), blank);
    Check(k1099Int, QStringLiteral("C"), blank);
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

// The 1096 of the fixture's payer: a 1099-MISC return, final.
const Form k1096{"1096",
                 "f1096.csv",
                 "f1096-2014.pdf",
                 {{"", 1}},
                 {{"Acme", "FILER_NAME"}, {"Holdings", "FILER_NAME"}, {"Suite", "FILER_STREET"},
                  {"Springfield", "FILER_CITY"}, {"Lee", "contact"}, {"555-1234567", "telephone"},
                  {"ann@acme.test", "email"}, {"555-7654321", "fax"}, {"12-3456701", "1"}, {"987-65-4321", "2"},
                  {"7", "3"}, {"321.09", "4"}, {"98765.43", "5"}, {"X", "7"}, {"X", "6_1099-MISC"}}};

void OfficialPages::Insert1096(const char *typeColumn) {
  // The stored row is the payer's one 1096: no finished return of his calls
  // for another, which the paper would print beside it.
  for (const MOD1096::Type1096 &t : MOD1096::Types())
    Exec(QStringLiteral("UPDATE %1 SET FINISHED = 0 WHERE COMPFEDID = 1").arg(sql::quoteIdentifier(t.table)));
  Exec(QStringLiteral("DELETE FROM [1096]"));
  Exec(QStringLiteral("INSERT INTO [1096] (COMPFEDID, FEDERALID, P_SSN, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, "
                        "P_CSZ, P_CONTACT, P_PHONE, P_EMAIL, P_FAX, totCount, FEDTAX, TotalAmt, CHKFINAL, [%1], "
                        "FILING) VALUES (1, '12-3456701', '987-65-4321', 'Acme', 'Holdings', '1 Main St', 'Suite 9', "
                        "'Springfield IL 62701', 'Ann Lee', '555-1234567', 'ann@acme.test', '555-7654321', 7, "
                        "'321.09', '98765.43', 'X', 'X', 'P')")
             .arg(QLatin1String(typeColumn)));
}

// The 1096 prints every box its screen has, once, in its own box on the
// official form, on either paper.
TEST_F(OfficialPages, Every1096ValueStandsInItsOwnBoxOnTheOfficialForm) {
  Insert1096("1099MISC");
  // The screen brings the payer's contact into the 1096 before it prints.
  Exec("UPDATE COMPANY SET ADDRESS2 = 'Suite 9', CONTACTNAME = 'Ann Lee', EMAIL = 'ann@acme.test', "
       "TELEPHONE = '555-1234567', FAX = '555-7654321' WHERE COMPANYID = 1");
  for (const bool blank : {false, true}) {
    Check(k1096, QString(), blank);
    const QList<Word> words = PageWords(dir_.filePath(QStringLiteral("1096.pdf")), 1);
    // Blank paper draws every type of line 6, those the program keeps no
    // returns of among them.
    if (blank) {
      for (const char *type : {"W-2G", "1098-C", "1099-K", "1099-H", "3921"})
        EXPECT_EQ(Found(words, QString::fromLatin1(type)).size(), 1) << type;
    }
  }
  EXPECT_TRUE(print::WriteFormPdf({QStringLiteral("1096"), QStringLiteral("A"), false, {1}, dir_.filePath("x.pdf")}));
}

// No 1096 stored, though the payer's returns call for one of each type
// (a file of an earlier version): the tool prints, for each, the 1096 the
// screen's view of all methods shows, in its boxes, and stores none.
TEST_F(OfficialPages, TheToolPrintsThe1096TheViewShowsWhereNoneIsStored) {
  ASSERT_EQ(Text("SELECT COUNT(*) FROM [1096]"), "0");
  const QString pdf = dir_.filePath(QStringLiteral("views.pdf"));
  ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1096"), QString(), false, {1}, pdf}));
  QList<QList<Word>> pages;
  for (int page = 1; page < 30; ++page) {
    QList<Word> words = PageWords(pdf, page);
    if (words.isEmpty()) break;
    pages << words;
  }
  int shown = 0;
  for (const char *code : {"1099MISC", "1099INT"}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(MOD1096::Build1096Type(1, QString::fromLatin1(code)), MOD1096::View::Rows);
    ++shown;
    const QString count = Text("SELECT totCount FROM Temp1096");
    const QString amount = Text("SELECT printf('%.2f', Val(TotalAmt)) FROM Temp1096");
    const auto boxes = [&](const QString &box) { return MeasuredBox(QStringLiteral("f1096.csv"), box, QString()); };
    const auto square = boxes(QStringLiteral("6_") + formtable::Find(QString::fromLatin1(code))->displayName);
    const auto box3 = boxes(QStringLiteral("3")), box5 = boxes(QStringLiteral("5"));
    ASSERT_TRUE(square && box3 && box5);
    // The type's page: its mark in its square.
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const QList<Word> &words) {
      const QList<Word> marks = Found(words, QStringLiteral("X"));
      return std::any_of(marks.begin(), marks.end(), [&](const Word &w) { return Within(w, *square, 20); });
    });
    ASSERT_NE(page, pages.end()) << "no page marks the type";
    const QList<Word> counted = Found(*page, count), summed = Found(*page, amount);
    EXPECT_TRUE(std::any_of(counted.begin(), counted.end(), [&](const Word &w) { return Within(w, *box3); }))
        << "box 3 prints the view's " << count.toStdString();
    EXPECT_TRUE(std::any_of(summed.begin(), summed.end(), [&](const Word &w) { return Within(w, *box5); }))
        << "box 5 prints the view's " << amount.toStdString();
  }
  EXPECT_EQ(pages.size(), shown) << "a page for each type the returns call for";
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1096]"), "0");
}

// Line 6 of the 1096: the mark of every type the program keeps stands in
// that type's own square, however the form's row runs on past it.
TEST_F(OfficialPages, The1096MarksEveryTypeInItsOwnSquare) {
  const QString printed = dir_.filePath(QStringLiteral("types.pdf"));
  int types = 0;
  for (const formtable::Entry &e : formtable::Every()) {
    if (e.transmittal || e.box1096 == 0) continue;
    SCOPED_TRACE(e.code.toStdString());
    ++types;
    Insert1096(e.code.toLatin1().constData());
    ASSERT_FALSE(print::WriteFormPdf({QStringLiteral("1096"), QString(), false, {1}, printed}));
    const auto square = MeasuredBox(QStringLiteral("f1096.csv"), QStringLiteral("6_") + e.displayName, QString());
    const auto final = MeasuredBox(QStringLiteral("f1096.csv"), QStringLiteral("7"), QString());
    ASSERT_TRUE(square && final);
    QStringList in;
    for (const Word &w : Found(PageWords(printed, 1), QStringLiteral("X")))
      in << (Within(w, *square, 20) ? QStringLiteral("type") : Within(w, *final, 20) ? QStringLiteral("final") : QStringLiteral("elsewhere"));
    in.sort();
    EXPECT_EQ(in, (QStringList{"final", "type"}));
  }
  int added = 0;
  for (const formtable::Entry *e : registeredforms::AddedEntries()) added += e->box1096 != 0;
  EXPECT_EQ(types, registeredforms::kReturnTypes - registeredforms::kAddedForms - 2 + added)
      << "every return type but the W-2 and W-2c";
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
