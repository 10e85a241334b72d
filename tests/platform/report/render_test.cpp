#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <sys/stat.h>

#include "pdftext.h"
#include "scriptedprompts.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "shippedreports.h"

namespace {

using report::Format;
using report::Paper;

report::Layout shippedLayout(const QString &file) {
  QString error;
  auto layout = report::loadLayout(QDir(VANTREL_REPORTS_DIR).filePath(file), &error);
  EXPECT_TRUE(layout) << error.toStdString();
  return layout.value_or(report::Layout{});
}

report::Rows miscRows(int count) {
  report::Rows rows;
  rows.columns = {"P_NAME", "FEDERALID", "R_SSN", "R_FULLNAME", "R_FNAME", "R_MNAME", "R_LNAME", "R_SUFFIX",
                  "RENTS",  "NONEE_COM", "FEDTX_WH", "VOID", "DIR_SALES"};
  for (int i = 1; i <= count; ++i)
    rows.values.append({QStringLiteral("Acme%1").arg(i), "12-3456789", QStringLiteral("123-45-%1").arg(6780 + i),
                        QStringLiteral("***-**-%1").arg(6780 + i), "Jane", "Q", QStringLiteral("Payee%1").arg(i), "",
                        "1234.5", "-0-", "", "", "X"});
  return rows;
}

class RenderTest : public ::testing::Test {
 protected:
  QString render(const report::Job &job, const QString &name = QStringLiteral("out.pdf")) {
    const QString path = dir_.filePath(name);
    const report::Outcome outcome = report::renderPdf(job, path);
    EXPECT_TRUE(outcome) << outcome.description.toStdString();
    return path;
  }
  report::Job miscJob(Paper paper, int count) {
    report::Job job;
    job.layout = shippedLayout("99misc_b.json");
    job.rows = miscRows(count);
    job.paper = paper;
    job.caption = "Copy B\nFor Recipient";
    job.truncatesTin = true;
    return job;
  }
  WordBox only(const QString &path, const QString &word) {
    const auto boxes = pdfWords(path, word);
    EXPECT_EQ(boxes.size(), 1) << word.toStdString();
    return boxes.value(0);
  }
  QTemporaryDir dir_;
};

TEST_F(RenderTest, BlankPaperDrawsTheFormAroundTheValuesTwoToAPage) {
  const QString text = pdfText(render(miscJob(Paper::Blank, 3)));
  EXPECT_EQ(text.count(QChar('\f')), 2);  // three records, two to a page
  for (const char *expected : {"Acme1", "Acme2", "Acme3", "Jane Q Payee1", "1234.50", "-0-", "12-3456789",
                               "Miscellaneous", "1 Rents", "7 Nonemployee compensation", "Copy B",
                               "For Recipient", "Form 1099-MISC", "RECIPIENT'S identification"})
    EXPECT_TRUE(text.contains(expected)) << expected;
  EXPECT_EQ(text.count("Miscellaneous"), 3);  // the form is drawn once per record
}

TEST_F(RenderTest, PrePrintedPaperGetsOnlyTheValuesInTheSamePlaces) {
  const QString blank = render(miscJob(Paper::Blank, 1), "blank.pdf");
  const QString pre = render(miscJob(Paper::PrePrinted, 1), "pre.pdf");
  const QString text = pdfText(pre);
  EXPECT_TRUE(text.contains("Acme1"));
  EXPECT_TRUE(text.contains("1234.50"));
  for (const char *absent : {"Miscellaneous Income", "1 Rents", "Copy B", "VOID"})
    EXPECT_FALSE(text.contains(absent)) << absent;
  const WordBox a = only(blank, "1234.50"), b = only(pre, "1234.50");
  EXPECT_NEAR(a.xMin, b.xMin, 0.1);
  EXPECT_NEAR(a.yMin, b.yMin, 0.1);
}

TEST_F(RenderTest, ValuesAreFormattedByTheirField) {
  report::Job job;
  job.rows.columns = {"V", "M"};
  struct Case {
    Format format;
    QString value, masked;
    bool truncates;
    QString shown;
  } cases[] = {
      {Format::Amount, "1234.5", "", false, "1234.50"},
      {Format::Amount, " 7 ", "", false, "7.00"},
      {Format::Amount, "-0-", "", false, "-0-"},
      {Format::Amount, "", "", false, ""},
      {Format::Check, "X", "", false, "X"},
      {Format::Check, "-1", "", false, "X"},
      {Format::Check, "0", "", false, ""},
      {Format::Check, "", "", false, ""},
      {Format::Tin, "123-45-6789", "XXX-XX-6789", true, "XXX-XX-6789"},
      {Format::Tin, "123-45-6789", "XXX-XX-6789", false, "123-45-6789"},
      // Without a truncated number at hand the engine never shows the whole one.
      {Format::Tin, "123-45-6789", "", true, "***-**-6789"},
      {Format::Tin, "12-3456789", "", true, "**-***6789"},
      {Format::Text, "O'Brien", "", true, "O'Brien"},
  };
  for (const Case &c : cases) {
    report::Field field;
    field.column = "V";
    field.maskedColumn = "M";
    field.format = c.format;
    job.truncatesTin = c.truncates;
    EXPECT_EQ(report::fieldText(job, field, {c.value, c.masked}), c.shown) << c.value.toStdString();
  }
}

// A field names its columns in any letter case; of two columns with one
// name the first is shown, and a column the rows lack shows nothing.
TEST_F(RenderTest, FieldsFindTheirColumnsWithoutRegardToLetterCase) {
  report::Job job;
  job.rows.columns = {"R_FNAME", "r_lname", "R_LNAME", "Box1"};
  const QStringList row = {"Jane", "Park", "Lee", "5"};
  const struct {
    QString column, shown;
  } cases[] = {
      {"r_fname", "Jane"}, {"R_LNAME", "Park"}, {"R_FNAME R_Lname", "Jane Park"}, {"BOX1", "5"},
      {"R_SUFFIX", ""},   {"R_FNAME R_SUFFIX", "Jane"},
  };
  for (const auto &c : cases) {
    report::Field field;
    field.column = c.column;
    EXPECT_EQ(report::fieldText(job, field, row), c.shown) << c.column.toStdString();
  }
}

// Jobs of one layout laid out one after the other, as a print run lays out
// a job per return: each finds its values by its own rows' columns, in
// whatever order they come.
TEST_F(RenderTest, AJobAfterAnotherOfTheSameLayoutReadsItsOwnColumns) {
  const report::Job first = miscJob(Paper::PrePrinted, 1);
  report::Job second = first;  // the same layout, shared as a run shares it
  report::Rows reversed;
  QStringList row;
  const QStringList values = first.rows.values[0];
  for (qsizetype i = first.rows.columns.size() - 1; i >= 0; --i) {
    reversed.columns << first.rows.columns[i];
    row << (first.rows.columns[i] == "RENTS" ? QStringLiteral("77.25") : values[i]);
  }
  reversed.values.append(row);
  second.rows = reversed;
  const QString a = render(first, "first.pdf"), b = render(second, "second.pdf");
  const WordBox rentsFirst = only(a, "1234.50"), rentsSecond = only(b, "77.25");
  EXPECT_NEAR(rentsFirst.xMax, rentsSecond.xMax, 0.5) << "amounts stand right-aligned in the same box";
  EXPECT_NEAR(rentsFirst.yMin, rentsSecond.yMin, 0.1);
  EXPECT_TRUE(pdfText(b).contains("Payee1"));
  EXPECT_FALSE(pdfText(b).contains("1234.50"));
}

TEST_F(RenderTest, TruncatedAndFullTinRunsOfTheSameRows) {
  report::Job job = miscJob(Paper::Blank, 1);
  const QString masked = pdfText(render(job, "masked.pdf"));
  EXPECT_TRUE(masked.contains("***-**-6781"));
  EXPECT_FALSE(masked.contains("123-45-6781"));
  job.truncatesTin = false;
  const QString full = pdfText(render(job, "full.pdf"));
  EXPECT_TRUE(full.contains("123-45-6781"));
  EXPECT_FALSE(full.contains("***-**-6781"));
  EXPECT_TRUE(full.contains("12-3456789"));  // the payer's number is never truncated
}

// A text longer than its place runs on over the lines its place holds, set
// smaller down to 5 points and then narrower; only what even that leaves
// over is cut where the place ends, and shows it by a mark: at the end of a
// left-aligned text, at the start of a right-aligned one. What the run is
// warned of is what prints.
TEST_F(RenderTest, ATextCutToFitItsPlaceEndsInAMark) {
  report::Job job;
  job.paper = Paper::PrePrinted;
  job.layout.places = {report::Slot{}};
  const QString name = QStringLiteral("Wadsworth-McMurdo Memorial Trust Company of Springfield");
  const struct {
    report::Align align;
    bool fit;
    int width;
    QString value, shownStart, shownEnd;
    bool cut;
  } cases[] = {
      {report::Align::Left, false, 500, name, "Wadsworth", QString(QChar(0x2026)), true},
      // Run on, a right-aligned text keeps its start on the first line and
      // its end, after the mark, on the last.
      {report::Align::Right, false, 500, name, "Wadsworth", QString(QChar(0x2026)) + "Springfield", true},
      {report::Align::Left, true, 500, name, "Wadsworth", QString(QChar(0x2026)), true},
      {report::Align::Left, false, 1500, "Acme", "Acme", "Acme", false},
      {report::Align::Left, false, 1500, name, "Wadsworth", "Springfield", false},
      {report::Align::Right, false, 2600, name, "Wadsworth", "Springfield", false},
      {report::Align::Left, true, 4000, name, "Wadsworth", "Springfield", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(int(c.align)) + (c.fit ? " fit " : " ") + std::to_string(c.width));
    report::Field field;
    field.column = "NAME";
    field.align = c.align;
    field.fit = c.fit;
    field.x = 720;
    field.width = c.width;
    field.height = 240;
    job.layout.fields = {field};
    job.rows = {};
    job.rows.columns = {"NAME"};
    job.rows.values << QStringList{c.value};
    const QString printed = pdfText(render(job)).simplified();
    EXPECT_TRUE(printed.startsWith(c.shownStart)) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith(c.shownEnd)) << printed.toStdString();
    const std::vector<report::CutText> cut = report::cutTexts(job);
    if (!c.cut) {
      EXPECT_TRUE(cut.empty());
      EXPECT_EQ(printed, c.value);
    } else {
      EXPECT_TRUE(printed.contains(QChar(0x2026))) << printed.toStdString();
      ASSERT_EQ(cut.size(), 1u);
      EXPECT_EQ(cut[0].prints.simplified(), printed);
      EXPECT_LT(cut[0].prints.size(), name.size());
    }
  }
}

// The lines of one box laid out together: lines that fit print in their
// own places; a line too long runs on at the form's size where the box has
// room, is set smaller where it has not, and only what is too long even at
// the floor is cut and warned of.
TEST_F(RenderTest, TheLinesOfABoxRunOnOrAreSetSmallerBeforeTheyAreCut) {
  report::Job job;
  job.paper = Paper::PrePrinted;
  job.layout.places = {report::Slot{}};
  job.layout.blocks = {report::Block{720, 1000, 3000, 520, false, 5}};
  for (const char *column : {"NAME", "NAME2"}) {
    report::Field f;
    f.column = column;
    f.x = 720;
    f.y = job.layout.fields.isEmpty() ? 1040 : 1280;
    f.width = 3000;
    f.height = 240;
    f.font.points = 9;
    f.block = 0;
    job.layout.fields << f;
  }
  job.rows.columns = {"NAME", "NAME2"};
  const QString longName = QStringLiteral("BARTHOLOMEW-MAXIMILIAN VANDERWOUDE-FITZGERALD");
  const QString unbroken = QString(70, QLatin1Char('W'));
  const struct {
    QString name, name2;
    double points;  // the size the name prints in
    int nameLines;
    bool cut;
  } cases[] = {
      {"ACME", "HOLDINGS", 9, 1, false},
      {longName, "", 9, 2, false},
      {longName, "TRUSTEE", 7, 2, false},
      {unbroken, "TRUSTEE", 5, 1, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " / " + c.name2.toStdString());
    job.rows.values = report::RowList();
    job.rows.values << QStringList{c.name, c.name2};
    const PdfWords words(render(job));
    QString printed;
    QList<double> tops;
    for (const auto &[word, at] : words.all()) {
      EXPECT_GE(at.xMin * 20, 720 - 10);
      EXPECT_LE(at.xMax * 20, 3720 + 10) << word.toStdString();
      EXPECT_GE(at.yMin * 20, 1000 - 10);
      EXPECT_LE(at.yMax * 20, 1520 + 10) << word.toStdString();
      if (c.name2.isEmpty() || word != c.name2) {
        printed += word;
        if (!tops.contains(at.yMin)) tops << at.yMin;
      }
    }
    const std::vector<report::CutText> cut = report::cutTexts(job);
    if (c.cut) {
      ASSERT_EQ(cut.size(), 1u);
      EXPECT_EQ(cut[0].column, "NAME");
      EXPECT_TRUE(printed.endsWith(QChar(0x2026)));
      continue;
    }
    EXPECT_TRUE(cut.empty());
    EXPECT_EQ(printed, QString(c.name).remove(QLatin1Char(' ')));
    EXPECT_EQ(tops.size(), c.nameLines);
    const WordBox first = words.all().front().second;
    EXPECT_NEAR(first.yMax - first.yMin, c.points * 1.16, 1.0);
    // Lines that fit stand in their own places.
    if (c.points == 9 && c.nameLines == 1) {
      EXPECT_NEAR(first.yMin * 20, 1040, 60);
    }
  }
}

// The import error list's reason runs on over as many lines as it needs at
// the list's own size, never set smaller or cut; its row grows and the
// rows below move down, a page taking rows while they fit.
TEST_F(RenderTest, TheImportErrorListsReasonRunsOnAndItsRowGrows) {
  report::Job job;
  job.layout = shippedLayout("errorinfo.json");
  job.paper = Paper::Blank;
  job.rows.columns = {"SSN", "FullName", "NOTES"};
  const QString reason = QStringLiteral(
      "Line 3 of the file holds bytes in column 1 (FIRSTNAME) that are no UTF-8 text, as the file is read: "
      "E9 at byte 4 of the line (in Windows-1252, \"\u00e9\")");
  job.rows.values << QStringList{"111-11-1111", "Lee", reason} << QStringList{"222-22-2222", "Fox", "Invalid TIN"};
  EXPECT_TRUE(report::cutTexts(job).empty());
  const PdfWords words(render(job));
  const double reasonLeft = 9420 / 20.0 - 1, ruleAt = 1440 / 20.0;
  QStringList inColumn;
  for (const auto &[word, box] : words.all())
    if (box.xMin >= reasonLeft && box.yMin > ruleAt) inColumn << word;
  // The words come back as the reader's markup writes them.
  EXPECT_EQ(inColumn.join(' ').replace("&quot;", "\"").toStdString(), (reason + " Invalid TIN").toStdString());
  const WordBox first = words.find("111-11-1111").value(0), second = words.find("222-22-2222").value(0);
  const WordBox reasonStart = words.find("Line").value(0), reasonEnd = words.find("(in").value(0);
  EXPECT_NEAR(reasonStart.yMin, first.yMin, 1) << "the reason starts on its row's line";
  EXPECT_NEAR(reasonStart.yMax - reasonStart.yMin, first.yMax - first.yMin, 0.5) << "at the list's own size";
  EXPECT_GT(reasonEnd.yMin, first.yMin + 24) << "over several lines";
  EXPECT_GT(second.yMin, reasonEnd.yMax) << "the next row stands below the reason's last line";
  EXPECT_NEAR(words.find("Invalid").value(0).yMin, second.yMin, 1);

  // A page of such rows holds fewer than its slots; every row prints, on
  // the pages it needs. Rows of one line keep their slots.
  job.rows.values = {};
  for (int i = 0; i < 56; ++i) job.rows.values << QStringList{QStringLiteral("123-45-%1").arg(6700 + i), "Lee", reason};
  const int pages = report::pageCount(job);
  EXPECT_GT(pages, 1);
  const PdfWords many(render(job, "many.pdf"));
  EXPECT_EQ(many.find("(FIRSTNAME)").size(), 56);
  EXPECT_EQ(many.find("(FIRSTNAME)").last().page, pages);
  job.rows.values = {};
  for (int i = 0; i < 57; ++i) job.rows.values << QStringList{"123-45-6789", "Lee", "Invalid TIN"};
  EXPECT_EQ(report::pageCount(job), 2);
  EXPECT_EQ(PdfWords(render(job, "short.pdf")).find("123-45-6789").value(55).page, 1);
}

TEST_F(RenderTest, MarginsMoveEveryFieldEitherWayAndTheNextFormStepMovesTheLaterForms) {
  report::Job job = miscJob(Paper::PrePrinted, 2);
  const QString plain = render(job, "plain.pdf");
  const struct {
    int top, left, next;
  } cases[] = {{1440, 720, 0}, {-300, -240, 0}, {0, 0, 150}, {200, 0, -100}};
  for (const auto &c : cases) {
    job.marginTop = c.top;
    job.marginLeft = c.left;
    job.nextFormDown = c.next;
    const QString moved = render(job, "moved.pdf");
    for (const char *word : {"Payee1", "Payee2"}) {
      const double later = QLatin1String(word) == QLatin1String("Payee2") ? c.next : 0;
      const WordBox before = only(plain, word), after = only(moved, word);
      EXPECT_NEAR(after.xMin - before.xMin, c.left / 20.0, 0.2) << word << " " << c.top << " " << c.next;
      EXPECT_NEAR(after.yMin - before.yMin, (c.top + later) / 20.0, 0.2) << word << " " << c.top << " " << c.next;
    }
  }
}

// The recipients' master list sets the longest name line 2, streets and
// e-mail its columns hold whole inside their columns.
TEST_F(RenderTest, TheRecipientsListKeepsLongLinesInsideTheirColumns) {
  report::Job job;
  job.layout = shippedLayout("payeelist.json");
  job.paper = Paper::Blank;
  job.rows.columns = {"SSN", "FirstName", "LastName", "NameLine2", "Address1", "Address2", "City", "State", "Zip",
                      "Email"};
  // Forty characters each, in capitals, as the boxes take them.
  job.rows.values.append({"123-45-6789", "ANN", "LEE", "ATTN ACCOUNTS PAYABLE DEPARTMENT ROOM 12",
                          "12345 NORTHWEST CANYON RIDGE PARKWAY APT", "BUILDING 7 SUITE 1400 CARE OF MANAGEMENT",
                          "SPRINGFIELD", "IL", "62701", "accounts.payable.department@example-co.test"});
  const QString pdf = render(job, "master.pdf");
  const PdfWords words(pdf);
  int checked = 0;
  for (const report::Field &f : job.layout.fields) {
    const double top = (job.layout.places[0].y + f.y) / 20.0, bottom = top + f.height / 20.0;
    const double left = f.x / 20.0, right = (f.x + f.width) / 20.0 + 0.5;
    for (const auto &[text, w] : words.all()) {
      const double middle = (w.yMin + w.yMax) / 2;
      if (middle < top || middle > bottom || w.xMin < left - 1 || w.xMin >= right) continue;
      ++checked;
      EXPECT_LE(w.xMax, right) << f.column.toStdString() << ": " << text.toStdString();
    }
  }
  EXPECT_GE(checked, 15);
}

TEST_F(RenderTest, W2SheetsRepeatOneW2UnderEachCopyCaption) {
  for (const char *file : {"w2_3hor.json", "w2_4hor.json", "w2_4vert.json"}) {
    report::Job job;
    job.layout = shippedLayout(file);
    job.paper = Paper::Blank;
    job.truncatesTin = true;
    job.rows.columns = {"EE_LNAME", "EE_SSN"};
    job.rows.values << QStringList{"Alpha", "123-45-6789"} << QStringList{"Beta", "987-65-4321"};
    const QString text = pdfText(render(job, QString(file) + ".pdf"));
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << file;
    const int copies = int(job.layout.places.size());
    EXPECT_EQ(pages[0].count("Alpha"), copies) << file;
    EXPECT_EQ(pages[1].count("Beta"), copies) << file;
    EXPECT_EQ(pages[1].count("***-**-4321"), copies) << file;
    for (const char *caption : {"Copy B", "Copy C", "Copy 2"}) EXPECT_TRUE(pages[0].contains(caption)) << file;
  }
}

TEST_F(RenderTest, ASheetRepeatsOneRecordUnderEachCopyCaption) {
  report::Job job;
  job.layout = shippedLayout("99misc_b2.json");
  job.rows = miscRows(2);
  job.paper = Paper::Blank;
  job.truncatesTin = true;
  const QString path = render(job);
  const QString text = pdfText(path);
  EXPECT_EQ(text.count(QChar('\f')), 2);  // one record a page
  const QStringList pages = text.split(QChar('\f'));
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(pages[p].count(QStringLiteral("Acme%1").arg(p + 1)), 2);
    EXPECT_TRUE(pages[p].contains("Copy B"));
    EXPECT_TRUE(pages[p].contains("Copy 2"));
  }
}

TEST_F(RenderTest, The1096MarksTheFormTypeInItsOwnBox) {
  report::Job job;
  job.layout = shippedLayout("1096.json");
  job.paper = Paper::Blank;
  job.rows.columns = {"P_NAME", "FEDERALID", "totCount", "FEDTAX", "TotalAmt", "1099MISC", "1099INT"};
  job.rows.values << QStringList{"Acme", "12-3456789", "12", "1500", "25000.5", "X", ""};
  const QString path = render(job);
  const QString text = pdfText(path);
  for (const char *expected : {"Acme", "12-3456789", "1500.00", "25000.50", "Form 1096", "3 Total number of forms"})
    EXPECT_TRUE(text.contains(expected)) << expected;
  const auto marks = pdfWords(path, "X");
  ASSERT_EQ(marks.size(), 1);
  // The form's narrow cell breaks the type's name as the paper does: "1099-" over "MISC".
  const WordBox misc = only(path, "MISC");
  EXPECT_GT(marks[0].xMin, misc.xMin - 1);
  EXPECT_LT(marks[0].xMax, misc.xMin + 60);  // one cell is under 60 points wide
  EXPECT_GT(marks[0].yMin, misc.yMin);
  EXPECT_LT(marks[0].yMin, misc.yMin + 30);
}

// Each value is printed inside the box that carries its caption on blank
// paper: below the caption's first word and within the box's width (most
// boxes are at most 135 points wide; the W-3's box 14 spans both columns).
TEST_F(RenderTest, ValuesLandInTheirBoxes) {
  const struct {
    const char *layout, *column, *value, *captionWord;
    double width = 135;  // the box's width in points at most
  } boxes[] = {
      {"w2_a.json", "WAGES", "52000", "Wages,"},        {"w2_a.json", "FEDTX_WH", "4100.1", "Fed."},
      {"w2_a.json", "SS_WAGES", "52001", "Social"},     {"w2_a.json", "MED_WAGES", "754", "Medicare"},
      {"w2_a.json", "DEP_BENF", "500", "Dependent"},    {"w2_a.json", "NON_AMT", "77", "Nonqualified"},
      {"w2_a.json", "CONTR_NO", "C-77", "Control"},     {"w2_a.json", "FEDERALID", "12-3456789", "Employer"},
      {"w2_a.json", "EE_LNAME", "Payee", "Last"},       {"w2_a.json", "STTX_LN1", "321", "17"},
      {"w2_a.json", "LOC_LN1", "Springfield", "20"},
      {"w3.json", "TOT_FORMS", "12", "Total"},        {"w3.json", "WAGES", "52000", "Wages,"},
      {"w3.json", "E_FEDID", "12-3456789", "e"},      {"w3.json", "SICKPAYTX", "9", "14", 310},
      {"w3.json", "CTRL_NO", "W3-1", "Control"},      {"w3.json", "STATETAX", "321", "17"},
      {"99misc_a.json", "RENTS", "1200", "Rents"},    {"99misc_a.json", "ROYALTY", "-0-", "Royalties"},
      {"99misc_a.json", "NONEE_COM", "900", "Nonemployee"},
      {"99misc_a.json", "ACCT_NO", "A-9", "Account"}, {"99misc_a.json", "STATEINC1", "44", "18"},
      {"w2_3hor.json", "WAGES", "52000", "Wages,"},   {"w2_3hor.json", "CONTR_NO", "C-77", "Control"},
      {"w2_4hor.json", "SS_WAGES", "3224", "Social"},  {"w2_4hor.json", "EE_LNAME", "Payee", "Last"},
      {"w2_4vert.json", "MED_WAGES", "754", "Medicare"}, {"w2_4vert.json", "STTX_LN1", "321", "17"},
  };
  QString current;
  report::Job job;
  auto check = [&] {
    const QString path = render(job, current + ".pdf");
    const PdfWords words(path);
    for (const auto &b : boxes) {
      if (current != b.layout) continue;
      // The text as the layout's own field formats it, and cuts it where
      // it is longer than its box (box 20's "Springfield").
      QString shown;
      for (const report::Field &f : job.layout.fields)
        if (f.column == b.column) shown = report::fieldText(job, f, job.rows.values[0]);
      for (const report::CutText &cut : report::cutTexts(job))
        if (cut.column == b.column) shown = cut.prints;
      const auto values = words.find(shown);
      const auto captions = words.find(b.captionWord);
      ASSERT_FALSE(values.isEmpty()) << b.column;
      ASSERT_FALSE(captions.isEmpty()) << b.captionWord;
      const WordBox v = values[0], c = captions[0];
      EXPECT_GT(v.yMin, c.yMin) << b.layout << " " << b.column;
      EXPECT_LT(v.yMin, c.yMin + 48) << b.layout << " " << b.column;  // a box is at most 48 points tall
      EXPECT_GT(v.xMax, c.xMin - 4) << b.layout << " " << b.column;
      EXPECT_LT(v.xMin, c.xMin + b.width) << b.layout << " " << b.column;  // and at most that wide
    }
  };
  QStringList row;  // the job's one row
  for (const auto &b : boxes) {
    if (current != b.layout) {
      if (!current.isEmpty()) check();
      current = b.layout;
      job = report::Job();
      job.layout = shippedLayout(current);
      job.paper = Paper::Blank;
      row.clear();
    }
    job.rows.columns << b.column;
    row << b.value;
    job.rows.values = report::RowList();
    job.rows.values << row;
  }
  check();
}

// The printer gets the same pages as the PDF file: same places, same scale.
TEST_F(RenderTest, APrinterGetsThePagesAsTheFileDoes) {
  const report::Job job = miscJob(Paper::Blank, 3);
  const QString file = render(job, "file.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_.filePath("printer.pdf"));
  ASSERT_TRUE(report::print(job, printer));
  const QString printed = dir_.filePath("printer.pdf");
  EXPECT_EQ(pdfText(printed).count(QChar('\f')), 2);
  for (const char *word : {"Acme1", "Payee3", "Rents", "1234.50"}) {
    const auto a = pdfWords(file, word), b = pdfWords(printed, word);
    ASSERT_EQ(a.size(), b.size()) << word;
    for (int i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].xMin, b[i].xMin, 0.5) << word;
      EXPECT_NEAR(a[i].yMin, b[i].yMin, 0.5) << word;
      EXPECT_EQ(a[i].page, b[i].page) << word;
    }
  }
}

TEST_F(RenderTest, ThePreviewWindowSavesTheJobAsAPdfFile) {
  ScriptedPrompts prompts;
  const QString saved = dir_.filePath("saved.pdf");
  prompts.file(prompt::Kind::SaveFile, saved);
  bool triggered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *dialog = dynamic_cast<report::PreviewWindow *>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    for (QAction *action : dialog->findChildren<QAction *>())
      if (action->text() == "Save as PDF...") {
        action->trigger();
        triggered = true;
      }
    dialog->reject();
  });
  poll.start(10);
  report::preview(miscJob(Paper::Blank, 2));
  EXPECT_TRUE(triggered);
  prompts.verifyDone();
  const QString text = pdfText(saved);
  EXPECT_TRUE(text.contains("Acme2"));
  EXPECT_TRUE(text.contains("Copy B"));
}

TEST_F(RenderTest, ThePreviewPaintsOnlyThePagesInViewAndTurnsToAnyOfThem) {
  const report::Job job = miscJob(Paper::Blank, 1000);  // two to a page
  report::PreviewWindow window(job);
  window.resize(700, 500);
  window.show();
  EXPECT_EQ(window.pageCount(), 500);
  EXPECT_EQ(window.currentPage(), 1);
  const auto painted = [&] {
    window.grab();
    return window.pagesLastPainted();
  };
  EXPECT_EQ(painted().first, 1);
  EXPECT_LE(painted().second, 2) << "only the pages in view are painted";

  const auto press = [&](const QString &text) {
    for (QAction *action : window.findChildren<QAction *>())
      if (action->text() == text) action->trigger();
  };
  press("Last Page");
  EXPECT_EQ(window.currentPage(), 500);
  EXPECT_EQ(painted().second, 500);
  press("Previous Page");
  EXPECT_EQ(window.currentPage(), 499);
  press("Fit Page");
  EXPECT_EQ(window.currentPage(), 499) << "a zoom keeps the page in view";
  EXPECT_EQ(painted().first, 499);
  press("First Page");
  EXPECT_EQ(painted().first, 1);
  EXPECT_LE(painted().second, 2) << "a whole page in view, and at most the top of the next";

  // What the view paints is the page the file gets: the form's ink where
  // the file has its words.
  const QImage shown = window.grab().toImage();
  int dark = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 64;
  EXPECT_GT(dark, 500);
}

// The page box names the page the user sees, and the turns of the page go
// on from it: on a wide list, whose pages are shorter than the view and so
// never reach its top at the end, as on pages taller than the view.
TEST_F(RenderTest, ThePageBoxNamesThePageShownAndTheTurnsGoOnFromIt) {
  const auto wideLayout = report::parseLayout(
      R"({"source": "T", "pageWidth": 15840, "pageHeight": 12240,
          "repeat": {"top": 1440, "step": 240, "count": 40}, "fields": [{"column": "A"}]})");
  ASSERT_TRUE(wideLayout);
  report::Job wide;
  wide.layout = *wideLayout;
  for (int i = 0; i < 40 * 30; ++i) wide.rows.values << QStringList{QString::number(i)};
  const report::Job tall = miscJob(Paper::Blank, 60);  // two to a page
  const struct {
    const char *name;
    const report::Job &job;
    QSize size;
    int zoomOuts;
    bool shorterThanTheView;
  } cases[] = {
      {"wide pages", wide, {700, 800}, 0, true},
      {"wide pages, several in view", wide, {700, 800}, 3, true},
      {"tall pages", tall, {700, 500}, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    report::PreviewWindow window(c.job);
    window.resize(c.size);
    window.show();
    auto *box = window.findChild<QSpinBox *>();
    auto *toolbar = window.findChild<QToolBar *>();
    auto *view = window.findChild<QAbstractScrollArea *>();
    ASSERT_TRUE(box && toolbar && view);
    QScrollBar *bar = view->verticalScrollBar();
    const auto click = [&](const QString &text) {
      for (QAction *action : toolbar->actions())
        if (action->text() == text) QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
    };
    const auto painted = [&] {
      window.grab();
      return window.pagesLastPainted();
    };
    const auto inView = [&](int page) { return painted().first <= page && page <= painted().second; };
    for (int i = 0; i < c.zoomOuts; ++i) click("Zoom Out");
    ASSERT_EQ(window.pageCount(), 30);

    click("Last Page");
    EXPECT_EQ(box->value(), 30);
    EXPECT_EQ(window.currentPage(), 30);
    EXPECT_EQ(painted().second, 30);
    EXPECT_EQ(painted().first < 30, c.shorterThanTheView) << "the page before is in view too";
    const int end = bar->value();
    click("Next Page");
    EXPECT_EQ(box->value(), 30) << "no page after the last";
    EXPECT_EQ(bar->value(), end);
    click("Previous Page");
    EXPECT_EQ(box->value(), 29);
    EXPECT_TRUE(inView(29));
    click("Previous Page");
    EXPECT_EQ(box->value(), 28);
    EXPECT_TRUE(inView(28));
    click("Last Page");
    EXPECT_EQ(box->value(), 30);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->value(), 12);
    EXPECT_EQ(painted().first, 12);
    click("Next Page");
    EXPECT_EQ(box->value(), 13);
    EXPECT_EQ(painted().first, 13);

    // Scrolled by the user, the box reads where the view is.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(box->value(), painted().first);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(box->value(), 30);
    click("Previous Page");
    EXPECT_EQ(box->value(), 29);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(box->value(), 1);
    click("Previous Page");
    EXPECT_EQ(box->value(), 1);
    click("Last Page");
    click("Fit Page");
    EXPECT_EQ(box->value(), 30) << "a zoom keeps the last page";
    EXPECT_TRUE(inView(30));
  }
}

// A job whose rows are still being read shows its first page at once and
// reads on between the user's clicks; what it saves is every page.
TEST_F(RenderTest, APreviewShowsItsFirstPageBeforeItsLastRowsAreRead) {
  report::Job whole = miscJob(Paper::Blank, 400);  // 200 pages
  whole.title = "All read";
  const auto growing = [&](report::Job &job, int &calls) {
    job = whole;
    job.title = "Reading";
    job.rows.values = {};
    for (int r = 0; r < 10; ++r) job.rows.values << whole.rows.values[r];
    return [&whole, &calls](report::Job &j) {
      ++calls;
      for (int r = 0; r < 10 && j.rows.values.size() < whole.rows.values.size(); ++r)
        j.rows.values << whole.rows.values[j.rows.values.size()];
      if (j.rows.values.size() < whole.rows.values.size()) return report::Feed::More;
      j.title = "All read";
      return report::Feed::Done;
    };
  };
  const auto readToEnd = [](report::PreviewWindow &w) {
    for (int i = 0; i < 100000 && w.isLoading(); ++i) QApplication::processEvents();
  };

  report::Job job;
  int calls = 0;
  report::PreviewWindow window(job, growing(job, calls));
  window.resize(700, 500);
  window.show();
  window.grab();
  EXPECT_EQ(window.pagesLastPainted().first, 1);
  EXPECT_TRUE(window.isLoading());
  EXPECT_LT(window.pageCount(), 200) << "the first page is painted before the rest is read";
  readToEnd(window);
  EXPECT_FALSE(window.isLoading());
  EXPECT_EQ(window.pageCount(), 200);
  EXPECT_EQ(window.windowTitle(), "All read");
  EXPECT_GT(calls, 10) << "read in many slices";
  window.showPage(200);
  window.grab();
  EXPECT_EQ(window.pagesLastPainted().second, 200);

  // Saved while still reading: the file holds every page, as the whole
  // job's file does.
  ScriptedPrompts prompts;
  const QString saved = dir_.filePath("early.pdf");
  prompts.file(prompt::Kind::SaveFile, saved);
  report::Job early;
  int earlyCalls = 0;
  report::PreviewWindow second(early, growing(early, earlyCalls));
  second.show();
  ASSERT_TRUE(second.isLoading());
  for (QAction *action : second.findChildren<QAction *>())
    if (action->text() == "Save as PDF...") action->trigger();
  prompts.verifyDone();
  EXPECT_FALSE(second.isLoading());
  EXPECT_EQ(pdfText(saved), pdfText(render(whole)));
  EXPECT_EQ(QFileInfo(saved).size(), QFileInfo(dir_.filePath("out.pdf")).size());

  // A feed that stops closes the window; a presenter gets the job only
  // once every row is in, and nothing when the feed stops.
  report::Job stopped = whole;
  report::PreviewWindow third(stopped, [](report::Job &) { return report::Feed::Stop; });
  third.show();
  readToEnd(third);
  EXPECT_TRUE(third.stopped());
  EXPECT_FALSE(third.isVisible());
  qsizetype presented = -1;
  report::setPreviewPresenter([&](const report::Job &j) { presented = j.rows.values.size(); });
  report::Job viaPresenter;
  int presenterCalls = 0;
  EXPECT_TRUE(report::preview(viaPresenter, growing(viaPresenter, presenterCalls)));
  EXPECT_EQ(presented, 400);
  presented = -1;
  EXPECT_FALSE(report::preview(stopped, [](report::Job &) { return report::Feed::Stop; }));
  EXPECT_EQ(presented, -1);
  report::setPreviewPresenter(nullptr);
}

// Reading on waits until the first page has been painted, so that a slice
// that takes long comes after the first page is on the screen, not before
// it; a window that is never painted reads on a moment later all the same.
TEST_F(RenderTest, APreviewReadsOnOnceItsFirstPageIsPainted) {
  const report::Job whole = miscJob(Paper::Blank, 40);
  const auto firstRows = [&] {
    report::Job job = whole;
    job.rows.values = {};
    for (int r = 0; r < 10; ++r) job.rows.values << whole.rows.values[r];
    return job;
  };
  int calls = 0;
  const auto rest = [&](report::Job &j) {
    ++calls;
    while (j.rows.values.size() < whole.rows.values.size()) j.rows.values << whole.rows.values[j.rows.values.size()];
    return report::Feed::Done;
  };
  const auto waitForRows = [](report::PreviewWindow &w) {
    QElapsedTimer waited;
    waited.start();
    while (w.isLoading() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  };

  report::Job job = firstRows();
  report::PreviewWindow window(job, rest);
  window.resize(700, 500);
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  EXPECT_EQ(calls, 0) << "nothing read on before the first page is painted";
  window.grab();
  waitForRows(window);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(window.pageCount(), 20);

  report::Job unseen = firstRows();
  report::PreviewWindow hidden(unseen, rest);
  waitForRows(hidden);
  EXPECT_FALSE(hidden.isLoading());
  EXPECT_EQ(calls, 2);
}

TEST(LayoutTest, RefusesWhatIsNoLayout) {
  const struct {
    const char *json;
    const char *why;
  } cases[] = {
      {"not json", ""},
      {R"({"fields": []})", "row source"},
      {R"({"source": "T", "fields": [{"column": "A", "format": "date"}]})", "format"},
      {R"({"source": "T", "fields": [{"format": "text"}]})", "column"},
      {R"({"source": "T", "figures": [{"kind": "circle"}]})", "circle"},
      // Only a list's rows can grow by the lines a text runs on over.
      {R"({"source": "T", "fields": [{"column": "A", "w": 900, "wrap": true}]})", "wraps"},
  };
  for (const auto &c : cases) {
    QString error;
    EXPECT_FALSE(report::parseLayout(c.json, &error)) << c.json;
    EXPECT_TRUE(error.contains(c.why)) << error.toStdString();
  }
  QString error;
  EXPECT_FALSE(report::loadLayout("/nonexistent/layout.json", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(LayoutTest, RowsRepeatDownAListPage) {
  const auto layout = report::parseLayout(
      R"({"source": "T", "repeat": {"top": 1440, "step": 240, "count": 50}, "fields": [{"column": "A"}]})");
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->places.size(), 50);
  EXPECT_EQ(layout->places[49].y, 1440 + 49 * 240);
  report::Job job;
  job.layout = *layout;
  for (int i = 0; i < 101; ++i) job.rows.values << QStringList();
  EXPECT_EQ(report::pageCount(job), 3);
}

TEST(CatalogTest, EveryShippedReportHasALayoutThatLoads) {
  QString error;
  const report::Catalog catalog = report::Catalog::load(VANTREL_REPORTS_DIR, &error);
  ASSERT_GT(catalog.size(), 0) << error.toStdString();
  for (const QString &name : ShippedReportNames(VANTREL_REPORTS_DIR)) {
    const auto entry = catalog.find(name);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(report::loadLayout(catalog.layoutPath(*entry), &error)) << name.toStdString() << error.toStdString();
  }
}

TEST(CatalogTest, NamesMatchWithoutLetterCase) {
  const report::Catalog catalog = report::Catalog::parse(
      R"({"reports": {"rpt99misc_b_lazer.rpt": {"layout": "m.json", "paper": "blank", "copy": "B",
          "caption": "Copy B"}}})",
      "/r");
  const auto entry = catalog.find("RPT99MISC_B_Lazer.rpt");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->paper, Paper::Blank);
  EXPECT_EQ(entry->copy, "B");
  EXPECT_EQ(catalog.layoutPath(*entry), "/r/m.json");
  EXPECT_FALSE(catalog.find("rpt99misc_b_pre.rpt"));
}

// A form's PDF holds names and TINs: only its owner may read it, and a link
// planted at its path is not followed to another file.
TEST_F(RenderTest, APdfIsReadableByItsOwnerOnlyAndALinkAtItsPathIsRefused) {
  const QString pdf = render(miscJob(Paper::Blank, 1), "owner.pdf");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const QString target = dir_.filePath("elsewhere.txt");
  const QString link = dir_.filePath("linked.pdf");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  ASSERT_TRUE(QFile::link(target, link));
  const report::Outcome outcome = report::renderPdf(miscJob(Paper::Blank, 1), link);
  EXPECT_EQ(outcome.error, report::OutputFailed);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kept"));
}

TEST_F(RenderTest, AFileThatCannotBeWrittenIsAFailure) {
  const report::Outcome outcome = report::renderPdf(miscJob(Paper::Blank, 1), "/nonexistent/folder/out.pdf");
  EXPECT_EQ(outcome.error, report::OutputFailed);
  EXPECT_EQ(outcome.description, "The file /nonexistent/folder/out.pdf could not be written: the file or its folder is missing.");
}

}  // namespace

// A job's rows read back as they were given, whatever their length.
TEST(RowListTest, RowsReadBackAsGiven) {
  const QList<QStringList> given = {
      {"Acme", "", "12-3456789"}, {}, {"", ""}, {QString(200, u'x'), "ü€", "last"}, {"one"}};
  report::RowList rows;
  for (const QStringList &r : given) rows << r;
  ASSERT_EQ(rows.size(), given.size());
  for (qsizetype i = 0; i < given.size(); ++i) EXPECT_EQ(rows[i], given[i]) << i;
  qsizetype walked = 0;
  for (const QStringList &r : rows) EXPECT_EQ(r, given[walked++]);
  EXPECT_EQ(walked, given.size());
  // Each cell alone, as its row holds it; past a row's end, nothing.
  for (qsizetype i = 0; i < given.size(); ++i)
    for (qsizetype c = -1; c <= 3; ++c) EXPECT_EQ(rows.cell(i, c), given[i].value(c)) << i << " " << c;
  // Rows of one list added to another, in another order, behind rows of its own.
  report::RowList copied;
  copied << QStringList{"own"};
  for (qsizetype i = given.size() - 1; i >= 0; --i) copied.appendRowOf(rows, i);
  ASSERT_EQ(copied.size(), given.size() + 1);
  EXPECT_EQ(copied[0], QStringList{"own"});
  for (qsizetype i = 0; i < given.size(); ++i) EXPECT_EQ(copied[given.size() - i], given[i]) << i;
}
