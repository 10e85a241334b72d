// The list layouts kept in resources/reports are those made from the report
// forms, each entered in the catalog; the lists of a type with box rows take
// their columns and headings from those rows. With VANTREL_WRITE_LAYOUTS set
// the first test writes the files (and the missing catalog entries) instead.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "catalogentries.h"
#include "filewriteguard.h"
#include "forms/table/table.h"
#include "payerfixture.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "reports/listlayouts.h"
#include "reports/reportforms.h"
#include "pdftext.h"
#include "platform/report/render.h"

#include <QTemporaryDir>

namespace {

const QString kReports = QStringLiteral(VANTREL_REPORTS_DIR);

const reports::ListLayout &Made(const QString &report) {
  static const std::vector<reports::ListLayout> made = reports::ListLayouts();
  for (const auto &l : made)
    if (l.report == report) return l;
  ADD_FAILURE() << "no list layout for " << report.toStdString();
  return made.front();
}

TEST(ListLayouts, KeptFilesAreTheMadeOnesAndTheCatalogNamesThem) {
  const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_LAYOUTS");
  const std::vector<reports::ListLayout> made = reports::ListLayouts();
  if (write) {
    std::vector<testsupport::CatalogEntry> entries;
    for (const reports::ListLayout &l : made) entries.push_back({l.report, l.file, QStringLiteral("blank")});
    testsupport::AddCatalogEntries(kReports + QStringLiteral("/catalog.json"), entries);
  }
  const report::Catalog catalog = report::Catalog::load(kReports);
  // The payer and recipient report and two lists per type of the screen.
  EXPECT_EQ(made.size(), 1 + 2 * reports::ReportForms().size());
  for (const reports::ListLayout &l : made) {
    const std::string name = l.report.toStdString();
    QFile kept(kReports + QLatin1Char('/') + l.file);
    if (write) {
      const filewriteguard::WritingKeptFiles keeping(kReports.toStdString());
      ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
      kept.write(l.text);
    } else {
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name;
      EXPECT_TRUE(kept.readAll() == l.text) << name << ": run with VANTREL_WRITE_LAYOUTS=1";
    }
    const auto entry = catalog.find(l.report);
    ASSERT_TRUE(entry) << name << ": enter it in catalog.json";
    EXPECT_EQ(entry->layout, l.file) << name;
    EXPECT_EQ(entry->paper, report::Paper::Blank) << name;
    QString error;
    EXPECT_TRUE(report::parseLayout(l.text, &error)) << name << ": " << error.toStdString();
  }
}

// Drawn on paper, no two words of a list's page touch: the headings of its
// columns (wrapped where a heading is wider than its column) stand apart
// from each other, from the rule and from the values below them.
TEST(ListLayouts, HeadingsAndValuesStandApartOnThePage) {
  QTemporaryDir dir;
  for (const reports::ListLayout &l : reports::ListLayouts()) {
    const auto layout = report::parseLayout(l.text);
    ASSERT_TRUE(layout) << l.report.toStdString();
    report::Job job;
    job.layout = *layout;
    job.paper = report::Paper::Blank;
    QStringList row;
    for (const report::Field &f : layout->fields) {
      job.rows.columns << f.column;
      row << (f.format == report::Format::Amount ? QStringLiteral("999999999.99") : QStringLiteral("Widename"));
    }
    job.rows.values << row << row;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report::renderPdf(job, pdf)) << l.report.toStdString();
    const PdfWords words(pdf);
    const auto &all = words.all();
    // The rule under the headings: no word crosses it.
    for (const report::Figure &rule : layout->pageFigures) {
      if (rule.kind != report::Figure::Kind::Line || rule.height != 0) continue;
      const double y = rule.y / 20.0;
      for (const auto &[text, box] : all)
        EXPECT_TRUE(box.page != 1 || box.yMax <= y + 0.5 || box.yMin >= y - 0.5)
            << l.report.toStdString() << ": \"" << text.toStdString() << "\" crosses the rule";
    }
    for (int i = 0; i < all.size(); ++i)
      for (int j = i + 1; j < all.size(); ++j) {
        const WordBox &a = all[i].second, &b = all[j].second;
        if (a.page != 1 || b.page != 1) continue;
        const bool apart = a.xMax <= b.xMin + 0.5 || b.xMax <= a.xMin + 0.5 || a.yMax <= b.yMin + 0.5 ||
                           b.yMax <= a.yMin + 0.5;
        EXPECT_TRUE(apart) << l.report.toStdString() << ": \"" << all[i].first.toStdString() << "\" and \""
                           << all[j].first.toStdString() << "\"";
      }
  }
}

// Two street lines at the length their columns hold and a ZIP+4 city line.
const QString kStreet = QStringLiteral("12345 NORTHWEST WILLOWBROOK CREEK APT 67");
const QString kStreet2 = QStringLiteral("BUILDING 7 NORTH TOWER SUITE 1200 FLR 9");
const QString kCity = QStringLiteral("WEST SACRAMENTO"), kState = QStringLiteral("CA"),
              kZip = QStringLiteral("95691-2345");

// A long payer name with its second line, a long recipient name, two long
// street lines and a ZIP+4 city line print whole in every list: run on over
// the record's lines and set smaller where they do not fit their place,
// never cut. Read from the kept files, as the program prints them; a list's
// payer column is found by what it holds.
TEST(ListLayouts, LongNamesAndAddressesPrintWholeInEveryList) {
  const QString payer = QStringLiteral("Acme Tools and Industrial Supply");
  const QString dba = QStringLiteral("DBA Acme Hardware Company");
  const QString recipient = QStringLiteral("Maximilian Alexander Featherstonehaugh-Worthington");
  const QHash<QString, QString> names{{QStringLiteral("RptPayer"), payer},
                                      {QStringLiteral("RptPayer2"), dba},
                                      {QStringLiteral("NAME"), payer},
                                      {QStringLiteral("Name"), payer},
                                      {QStringLiteral("NAME2"), dba},
                                      {QStringLiteral("RptRecipient"), recipient},
                                      {QStringLiteral("FullName"), recipient},
                                      {QStringLiteral("P_NAME2"), dba},
                                      {QStringLiteral("P_ADDRESS1"), kStreet},
                                      {QStringLiteral("P_ADDRESS2"), kStreet2},
                                      {QStringLiteral("P_CITY"), kCity},
                                      {QStringLiteral("P_STATE"), kState},
                                      {QStringLiteral("P_ZIP"), kZip},
                                      {QStringLiteral("Address1"), kStreet},
                                      {QStringLiteral("Address2"), kStreet2},
                                      {QStringLiteral("City"), kCity},
                                      {QStringLiteral("State"), kState},
                                      {QStringLiteral("Zip"), kZip}};
  // The made lists, and the lists of payers and of e-filed returns.
  QStringList files{QStringLiteral("payerlist.json"), QStringLiteral("efilelist.json")};
  for (const reports::ListLayout &l : reports::ListLayouts()) files << l.file;
  for (const QString &file : files) {
    SCOPED_TRACE(file.toStdString());
    QFile kept(kReports + QLatin1Char('/') + file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const auto layout = report::parseLayout(kept.readAll());
    ASSERT_TRUE(layout);
    report::Job job;
    job.layout = *layout;
    job.paper = report::Paper::Blank;
    QStringList row;
    bool payerColumn = false;
    for (const report::Field &f : layout->fields)
      for (const QString &column : f.column.split(QLatin1Char(' '))) {
        if (job.rows.columns.contains(column)) continue;
        job.rows.columns << column;
        row << names.value(column, QStringLiteral("1"));
        payerColumn = payerColumn || column.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0 ||
                                    column == QLatin1String("RptPayer");
      }
    EXPECT_TRUE(payerColumn) << "the list shows the payer";
    job.rows.values << row;
    for (const report::CutText &cut : report::cutTexts(job))
      ADD_FAILURE() << cut.column.toStdString() << " is cut: \"" << cut.prints.toStdString() << "\"";
  }
}

// On the page of the Payer/Recipient Report, the recipient's two street
// lines and the ZIP+4 city line read back whole, each line after the other
// inside its column, none of them cut.
TEST(ListLayouts, ThePayerRecipientReportPrintsBothStreetsAndTheCityLineWhole) {
  const reports::ListLayout &made = Made(QStringLiteral("payerinfo.rpt"));
  const auto layout = report::parseLayout(made.text);
  ASSERT_TRUE(layout);
  report::Job job;
  job.layout = *layout;
  job.paper = report::Paper::Blank;
  const QHash<QString, QString> values{{QStringLiteral("P_ADDRESS1"), kStreet}, {QStringLiteral("P_ADDRESS2"), kStreet2},
                                       {QStringLiteral("P_CITY"), kCity},       {QStringLiteral("P_STATE"), kState},
                                       {QStringLiteral("P_ZIP"), kZip},         {QStringLiteral("FullName"), "Amy Reed"}};
  QStringList row;
  for (const report::Field &f : layout->fields)
    for (const QString &column : f.column.split(QLatin1Char(' '))) {
      job.rows.columns << column;
      row << values.value(column, QStringLiteral("1"));
    }
  job.rows.values << row << row;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("payerinfo.pdf"));
  ASSERT_TRUE(report::renderPdf(job, pdf));
  const PdfWords words(pdf);
  for (const auto &[word, at] : words.all()) EXPECT_FALSE(word.contains(QChar(0x2026))) << word.toStdString();
  // The words of the first record (its lines take 22 points of the 26 a
  // record takes) that stand in a column, in reading order.
  const auto column = [&](const QString &first) -> QString {
    const report::Field *f = nullptr;
    for (const report::Field &field : layout->fields)
      if (field.column.startsWith(first)) f = &field;
    if (!f) return {};
    QString inside;
    const double top = words.find(QStringLiteral("Reed")).value(0).yMin;
    for (const auto &[word, at] : words.all())
      if (at.page == 1 && at.xMin * 20 >= f->x - 10 && at.xMax * 20 <= f->x + f->width + 10 && at.yMin >= top - 3 &&
          at.yMin < top + 22)
        inside += word + QLatin1Char(' ');
    return inside.trimmed();
  };
  EXPECT_EQ(column(QStringLiteral("P_ADDRESS1")).toStdString(), (kStreet + QLatin1Char(' ') + kStreet2).toStdString());
  // The ZIP+4 is not broken at its hyphen.
  EXPECT_EQ(column(QStringLiteral("P_CITY")).toStdString(),
            QStringList({kCity, kState, kZip}).join(QLatin1Char(' ')).toStdString());
}

class ListColumns : public PayerFixture {};

// Each amount column of a type with box rows is an amount box of its return
// table, spelled as the table spells it, headed by the box's list caption;
// every box with a list caption is shown, in its list place.
TEST_F(ListColumns, TypesWithBoxRowsHeadEachColumnWithItsBox) {
  int checked = 0;
  for (const reports::ReportForm &r : reports::ReportForms()) {
    const formtable::Entry &type = r.type();
    if (type.boxes.empty()) continue;
    ++checked;
    const std::string code = r.code.toStdString();
    QSet<QString> tableColumns;
    for (const sql::ColumnDef &c : Db().columns(r.code)) tableColumns.insert(c.name);
    std::vector<const formtable::Box *> listed;
    for (const formtable::Box &b : type.boxes)
      if (!b.listCaption.isEmpty()) listed.push_back(&b);
    std::sort(listed.begin(), listed.end(), [](auto *a, auto *b) { return a->listPlace < b->listPlace; });
    ASSERT_FALSE(listed.empty()) << code;
    for (const QString &report : {r.summaryReport, r.totalsReport}) {
      const auto layout = report::parseLayout(Made(report).text);
      ASSERT_TRUE(layout) << report.toStdString();
      QStringList columns, headings;
      std::vector<bool> asAmount;
      for (const report::Field &f : layout->fields) {
        if (f.column.startsWith(QLatin1String("Rpt"))) continue;
        columns << f.column;
        asAmount.push_back(f.format == report::Format::Amount);
        // Its heading: the one above its column in the heading row of its
        // line (heading rows take the lines their headings wrap to).
        std::vector<const report::Figure *> above;
        for (const report::Figure &h : layout->pageFigures)
          if (h.kind == report::Figure::Kind::Label && h.x == f.x && h.y >= 1080) above.push_back(&h);
        std::sort(above.begin(), above.end(), [](auto *a, auto *b) { return a->y < b->y; });
        const size_t line = size_t(f.y / 220);
        headings << (line < above.size() ? above[line]->text : QString());
      }
      ASSERT_EQ(columns.size(), qsizetype(listed.size())) << report.toStdString();
      for (int i = 0; i < columns.size(); ++i) {
        const formtable::Box *box = type.BoxOf(columns[i]);
        ASSERT_NE(box, nullptr) << code << " " << columns[i].toStdString();
        EXPECT_EQ(box, listed[i]) << code << " place " << i + 1;
        // An amount box, or a count of shares (digits, with a point where
        // the form counts fractions of shares), which the summary shows as
        // stored rather than as an amount.
        const bool amount = box->kind == formtable::Kind::Amount;
        const bool count = box->kind == formtable::Kind::Text &&
                           (box->keys == formtable::Keys::Digits || box->keys == formtable::Keys::Decimal);
        EXPECT_TRUE(amount || count)
            << code << " " << columns[i].toStdString();
        if (report == r.summaryReport) {
          EXPECT_EQ(asAmount[size_t(i)], amount) << code << " " << columns[i].toStdString();
        }
        EXPECT_TRUE(tableColumns.contains(columns[i])) << code << " " << columns[i].toStdString();
        EXPECT_EQ(headings[i], box->listCaption) << code << " " << columns[i].toStdString();
      }
    }
  }
  EXPECT_GE(checked, 3);
}

}  // namespace
