// Every report a print run names is in the catalog with a readable layout,
// and the drawn layouts kept in resources/reports are those the box tables
// give today. With VANTREL_WRITE_LAYOUTS set the test writes them (and the
// missing catalog entries) instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "data/statements.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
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
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kept.write(drawn);
  } else {
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(kept.readAll(), drawn) << file.toStdString() << ": run with VANTREL_WRITE_LAYOUTS=1";
  }
}

QStringList Columns(const QString &table) {
  auto cursor = db().GetDBHandle()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE 0").arg(table));
  return cursor->fieldNames();
}

// The catalog text with the entries it lacks added before its end, in the
// file's own layout.
void AddCatalogEntries(const QString &path, const std::vector<std::pair<print::RunReportEntry, QString>> &entries) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const QJsonObject known = QJsonDocument::fromJson(text.toUtf8()).object().value("reports").toObject();
  QString more;
  for (const auto &[e, layout] : entries) {
    if (known.contains(e.report)) continue;
    QString entry = QStringLiteral(",\n  \"%1\": {\n   \"layout\": \"%2\",\n   \"paper\": \"%3\"").arg(e.report, layout, e.paper);
    if (!e.copy.isEmpty()) {
      const QString caption = QString::fromUtf8(
          QJsonDocument(QJsonObject{{"c", print::CopyCaption(e.copy)}}).toJson(QJsonDocument::Compact));
      entry += QStringLiteral(",\n   \"copy\": \"%1\",\n   \"caption\": %2").arg(e.copy, caption.mid(5, caption.size() - 6));
      if (e.copy != QLatin1String("A")) entry += QStringLiteral(",\n   \"truncatesTin\": true");
    }
    more += entry + QStringLiteral("\n  }");
  }
  const int end = text.lastIndexOf(QStringLiteral("\n }"));
  ASSERT_GT(end, 0);
  text.insert(end, more);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

class BoxLayouts : public PrintFixture {};

TEST_F(BoxLayouts, EveryRunReportIsCatalogedAndDrawnFromItsBoxTable) {
  const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_LAYOUTS");
  std::vector<std::pair<print::RunReportEntry, QString>> entries;
  for (const print::RunForm &run : print::RunForms()) {
    if (!Drawn(run.code)) continue;
    const print::PrintForm *form = print::FindPrintForm(run.code);
    ASSERT_NE(form, nullptr);
    Keep(print::BoxTableLayoutFile(*form), print::BoxTableLayout(*form, Columns(form->printTable)), write);
    for (const auto &e : print::RunReportEntries(run.code)) entries.push_back({e, print::BoxTableLayoutFile(*form)});
  }
  if (write) AddCatalogEntries(kReports + QStringLiteral("/catalog.json"), entries);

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

}  // namespace
