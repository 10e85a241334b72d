// Every report a print run names is in the catalog with a readable layout,
// and the drawn layouts kept in resources/reports are those the box tables
// give today. With VANTREL_WRITE_LAYOUTS set the test writes them (and the
// missing catalog entries) instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "catalogentries.h"
#include "data/statements.h"
#include "filewriteguard.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "print/boxlayout.h"
#include "print/formlayout.h"
#include "print/runplan.h"
#include "printfixture.h"

namespace {

const QString kReports = QStringLiteral(VANTREL_REPORTS_DIR);

// The types drawn from their box tables: every run but those whose form
// layouts are drawn from their box places.
bool Drawn(const QString &code) { return !print::PlacedForms().contains(code); }

// Writes a drawn layout, or checks the kept one is the same.
void Keep(const QString &file, const QByteArray &drawn, bool write) {
  QFile kept(kReports + QLatin1Char('/') + file);
  if (write) {
    const filewriteguard::WritingKeptFiles keeping(kReports.toStdString());
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kept.write(drawn);
  } else {
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(kept.readAll(), drawn) << file.toStdString() << ": run with VANTREL_WRITE_LAYOUTS=1";
  }
}

QStringList Columns(const QString &table) {
  auto cursor =
      db().GetDBHandle()->query(sql::Hold::Compared, QStringLiteral("SELECT * FROM \"%1\" WHERE 0").arg(table));
  return cursor->fieldNames();
}

class BoxLayouts : public PrintFixture {};

TEST_F(BoxLayouts, EveryRunReportIsCatalogedAndDrawnFromItsBoxTable) {
  const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_LAYOUTS");
  std::vector<testsupport::CatalogEntry> entries;
  for (const print::RunForm &run : print::RunForms()) {
    if (!Drawn(run.code)) continue;
    const print::PrintForm *form = print::FindPrintForm(run.code);
    ASSERT_NE(form, nullptr);
    Keep(print::BoxTableLayoutFile(*form), print::BoxTableLayout(*form, Columns(form->printTable)), write);
    for (const auto &e : print::RunReportEntries(run.code))
      entries.push_back({e.report, print::BoxTableLayoutFile(*form), e.paper, e.copy,
                         e.copy.isEmpty() ? QString() : print::CopyCaption(e.copy)});
  }
  if (write) testsupport::AddCatalogEntries(kReports + QStringLiteral("/catalog.json"), entries);

  const report::Catalog catalog = report::Catalog::load(kReports);
  for (const print::RunForm &run : print::RunForms()) {
    if (!Drawn(run.code)) continue;
    for (const auto &e : print::RunReportEntries(run.code)) {
      const auto entry = catalog.find(e.report);
      ASSERT_TRUE(entry) << e.report.toStdString();
      QString error;
      const auto layout = report::loadLayout(catalog.layoutPath(*entry), &error);
      ASSERT_TRUE(layout) << e.report.toStdString() << error.toStdString();
      EXPECT_EQ(layout->source, print::FindPrintForm(run.code)->query());
    }
  }
}

TEST_F(BoxLayouts, ABoxTableGivesEachBoxItsCaption) {
  const print::PrintForm *form = print::FindPrintForm(QStringLiteral("1099INT"));
  const auto layout = report::parseLayout(print::BoxTableLayout(*form, Columns(form->printTable)));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->places.size(), 2);
  QStringList labels, columns;
  for (const auto &f : layout->figures) labels << f.text;
  for (const auto &f : layout->fields) columns << f.column;
  EXPECT_TRUE(labels.contains("1 Interest income"));
  EXPECT_TRUE(columns.contains("INTEREST"));
  EXPECT_TRUE(columns.contains("R_SSN"));
  EXPECT_FALSE(columns.contains("PRINTED"));
}

// A box table's payer and recipient lines at their full length print
// whole: the name with its initial, last name and suffix on one line, the
// street and the city line, each run on or set smaller in its box rather
// than cut.
TEST_F(BoxLayouts, ABoxTablesNameAndAddressLinesAtTheirFullLengthAreNotCut) {
  const print::PrintForm *form = print::FindPrintForm(QStringLiteral("1099INT"));
  const auto layout = report::parseLayout(print::BoxTableLayout(*form, Columns(form->printTable)));
  ASSERT_TRUE(layout);
  ASSERT_FALSE(layout->blocks.isEmpty());
  report::Job job;
  job.layout = *layout;
  QStringList row;
  int lines = 0;
  for (const report::Field &f : layout->fields)
    for (const QString &column : f.column.split(QLatin1Char(' '))) {
      job.rows.columns << column;
      row << (f.block >= 0 ? QStringLiteral("VANDERWOUDE-FITZGERALD-MONTGOMERY-SMYTHE") : QStringLiteral("1"));
      lines += f.block >= 0;
    }
  EXPECT_GE(lines, 6) << "the payer's and the recipient's lines";
  job.rows.values << row;
  for (const report::CutText &cut : report::cutTexts(job))
    ADD_FAILURE() << cut.column.toStdString() << " is cut: \"" << cut.prints.toStdString() << "\"";
}

}  // namespace
