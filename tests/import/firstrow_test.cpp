// The first row of an import's file decides where each column goes, by one
// rule on the workbook road (.xlsx, .ods, .xls, and a .csv opened as a
// workbook) and on the text road: the amounts a bookkeeper's swapped
// titles name go to their boxes, and a first row the template cannot be
// read by refuses the file naming the columns, before any row is read.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "import/importtypes.h"
#include "import/runimport.h"
#include "import/templates.h"
#include "importfixture.h"
#include "platform/sheet/sheetreader.h"
#include "twinbooks.h"

namespace {

// Writes one recipient's row under five variations of the template's titles, imports it by five
// roads, and checks either the stored amounts or the refusal. Each case edits a copy of the
// titles, the values are laid out to match, and the same two rows go to workbook files and a .csv.
// Workbook roads feed rows through a callback into ImportReturnRows, while the text road hands the
// path to ImportReturnText. Stored rows are deleted after each successful road, so the next one
// starts from empty tables.
class FirstRow : public ImportFixture {};

TEST_F(FirstRow, TheFirstRowPlacesTheColumnsOnEveryRoadOrRefusesTheFile) {
  const imports::ImportType *type = imports::FindImportType(QStringLiteral("1099MISC"));
  const QStringList columns = imports::TemplateColumns(*type->module());
  const std::map<QString, QString> given{{"FIRSTNAME", "Ann"},      {"LASTNAME", "Doe"},  {"TIN", "234-56-1002"},
                                         {"ADDR_LN1", "5 Elm St"},  {"CITY", "Austin"}, {"STATE", "TX"},
                                         {"ZIP", "78701"},          {"BOX1", "300.00"},   {"BOX7", "1500.00"}};
  // indexOf gives -1 for a name the template lacks, so both places are asserted before the cases
  // index with them.
  const int box1 = int(columns.indexOf(QStringLiteral("BOX1"))), box7 = int(columns.indexOf(QStringLiteral("BOX7")));
  ASSERT_GE(box1, 0);
  ASSERT_GE(box7, 0);
  const struct {
    const char *name;
    std::function<void(QStringList &)> titles;  // the template's names changed so
    const char *refusal;                         // empty: the row is stored
  } cases[] = {
      {"BOX1 and BOX7 in each other's places", [&](QStringList &t) { t.swapItemsAt(box1, box7); }, ""},
      {"in small letters, blanks around", [](QStringList &t) {
         for (QString &n : t) n = u' ' + n.toLower() + u' ';
       }, ""},
      {"one missing", [&](QStringList &t) { t.removeAt(box7); }, "it does not name BOX7"},
      {"one unknown", [&](QStringList &t) { t[box7] = QStringLiteral("BOX77"); },
       "it names \"BOX77\", which the template has no column of; it does not name BOX7"},
      {"one twice", [&](QStringList &t) { t[box7] = QStringLiteral("box1"); },
       "it names BOX1 more than once; it does not name BOX7"},
  };
  // The false asks for Overwrite rather than Add.
  const imports::ImportRequest request{type, Payer(), false, QString()};
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList titles = columns;
    c.titles(titles);
    // Each value under the title that names its column.
    QStringList row;
    for (const QString &title : titles) {
      // Trimming and upper-casing lets " box1 " find BOX1's 300.00. A title with no given value,
      // such as BOX77, gets an empty cell, and a title given twice puts 300.00 under both.
      const auto value = given.find(title.trimmed().toUpper());
      row << (value != given.end() ? value->second : QString());
    }
    // A new number for each case keeps its files apart from those of the case before; the .csv
    // below uses the same n, already raised.
    const QString base = folder() + QStringLiteral("misc%1").arg(++n);
    twinbooks::Rows cells(2);
    for (const QString &t : titles) cells[0] << twinbooks::Text(t);
    for (const QString &v : row) cells[1] << twinbooks::Text(v);
    ASSERT_TRUE(twinbooks::Write(base, type->sheet, cells));
    const QString csv = TextFile(QStringLiteral("misc%1.csv").arg(n), (titles.join(u',') + QStringLiteral("\r\n") +
                                                                       row.join(u',') + QStringLiteral("\r\n"))
                                                                          .toUtf8());
    const struct Road {
      const char *name;
      QString path;
      bool text;
    } roads[] = {{".xlsx", base + ".xlsx", false}, {".ods", base + ".ods", false}, {".xls", base + ".xls", false},
                 {".csv as a workbook", csv, false},  {"the text road", csv, true}};
    for (const Road &road : roads) {
      SCOPED_TRACE(road.name);
      QString error;
      // Reading is put off until the import calls this, so error is filled in only during
      // ImportReturnRows.
      const imports::RowSource sheetRows = [&](const imports::RowTake &take) {
        QList<sheet::RefusedCell> refused;
        const sheet::ReadResult r = sheet::ReadSheet(
            road.path, type->sheet, 3, int(columns.size()),
            [&](int index, const QStringList &cells) {
              // Index 0 is the title row and is not passed on as data. Refused cells gathered up
              // to this call go with this row, then are cleared so that they don't count against
              // the next.
              if (index > 0) take(cells, refused);
              refused.clear();
            },
            type->module()->SheetReading(), [&](const sheet::RefusedCell &cell) { refused << cell; });
        error = r.error;
        return r.ok();
      };
      const imports::ImportOutcome out =
          road.text ? imports::ImportReturnText(request, road.path, {u',', QStringLiteral("\""), true}, {})
                    : imports::ImportReturnRows(request, sheetRows, {});
      // An empty refusal begins with the terminating null, which reads as false, so such a case
      // goes on to the stored-row checks.
      if (*c.refusal) {
        EXPECT_FALSE(out.imported());
        // A workbook's refusal comes from the sheet reader's error, the text road's from the
        // import's outcome.
        const QString said = road.text ? out.FailureMessage() : error;
        EXPECT_TRUE(said.contains(QLatin1String(c.refusal))) << said.toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC]")), 0);
        continue;
      }
      ASSERT_TRUE(out.imported()) << out.FailureMessage().toStdString() << error.toStdString();
      EXPECT_EQ(out.counts.errors, 0);
      // RENTS must hold BOX1's amount and NONEE_COM BOX7's. In the swapped case 1500.00 stands
      // where the template has BOX1, so placing by position would give 1500.00|300.00 and fail
      // here.
      EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || '|' || R_FNAME || '|' || RENTS || '|' || NONEE_COM FROM "
                                      "[1099MISC]"))
                    .join(u'\n')
                    .toStdString(),
                "234-56-1002|Ann|300.00|1500.00");
      // The zero count in the refusing cases relies on no return being left from an earlier road.
      Exec(QStringLiteral("DELETE FROM [1099MISC]"));
      Exec(QStringLiteral("DELETE FROM PERSON"));
    }
  }
}

}  // namespace
