/*
 * Builds the reports' queries, print tables, master lists and exports on a small database of
 * payers, people and returns, and compares what comes out with values worked out by hand. Most
 * tests plant rows, call a builder, check that it says Ready or Empty, read the table or view it
 * filled, and then clear it. Builders leave their result in shared tables and in views on the
 * connection, so a result has to be read before the clear that drops it. The test of leftover
 * queries also closes the database and reopens altered copies of its file. The last tests check
 * CSV, workbook and PDF output on disk or in memory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "app/earlierviews.h"
#include "csvreader.h"
#include "data/appinfo.h"
#include "data/basedatabase.h"
#include "data/dbobj.h"
#include "payees/importerrors.h"
#include "forms/table/table.h"
#include "forms/table/table.h"
#include "payerfixture.h"
#include "pdftext.h"
#include "platform/report/catalog.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/sqlcursor.h"
#include "platform/sqlschematext.h"
#include "platform/sqltable.h"
#include "reports/earlierqueries.h"
#include "reports/exportdata.h"
#include "reports/masterlists.h"
#include "reports/modpayerinfo.h"
#include "reports/workbook.h"
#include "testrows.h"
#include "registeredforms.h"

using reports::Built;
using reports::ReportForm;

namespace {

// The lookup's result is dereferenced at once, so the text has to be a display name the report
// forms know, such as "1099-MISC".
const ReportForm &FormOf(const char *text) { return *reports::ReportFormByText(QString::fromLatin1(text)); }

// Each test starts with the same two payers: 1, whose name is stored with a double quote in place
// of its apostrophe, and 2, Acme, with nothing to convert. A test that adds payers starts from
// number 3, or reads its counts with these two in mind.
class ReportDataTest : public PayerFixture {
 protected:
  void SetUp() override {
    PayerFixture::SetUp();
    payers::PayerRecord a = SamplePayer(1);
    a.Name = QStringLiteral("O\"Brien Co");  // stored form of O'Brien Co
    AddPayer(a);
    payers::PayerRecord b = SamplePayer(2);
    b.Name = QStringLiteral("Acme");
    AddPayer(b);
  }
  // One return of a type; done is FINISHED -1 (YEAR 'X' for the W-2).
  static void AddReturn(const ReportForm &f, int payer, int persId, bool done, bool isVoid,
                        const QList<QPair<QString, QString>> &values) {
    // Just the unfinished case writes a finish mark here. A finished return leaves that column out
    // and relies on what testrows::AddReturn fills in by itself.
    testrows::Columns more{{"VOID", isVoid ? "X" : ""}};
    if (!done) more.insert(f.type().finishedByYear ? "YEAR" : "FINISHED", f.type().finishedByYear ? QVariant("") : QVariant(0));
    for (const auto &v : values) more.insert(v.first, v.second);
    testrows::AddReturn(f.code, payer, persId, "1", more);
  }
  // Gathers the first column of the result as text, in the order the query gives, so a comparison
  // with a list checks the values, their number and their order together.
  static QStringList Column(const QString &select) {
    QStringList out;
    auto rows = Db().query(sql::Hold::Compared, select);
    for (; !rows->eof(); rows->moveNext()) out << rows->value(0).toString();
    return out;
  }
  // SQLite takes view names without regard to case, so the comparison does the same.
  static bool ViewExists(const QString &name) {
    return Db().viewNames().contains(name, Qt::CaseInsensitive);
  }
};

// Totals by payer against sums worked out by hand: void and unfinished
// returns left out, one row per payer whatever name its returns carry, the
// payer's name from its record with its apostrophe, each form's own print
// form of a total.
TEST_F(ReportDataTest, TotalsRowsMatchHandSums) {
  // column gets the amounts in payer1, and zero1 is what payer 1 shows in zeroColumn, which its
  // returns leave unset. For the 1098-E both are the same column, holding two stored zeros, so a
  // sum of zeros and a sum of nothing print alike.
  struct Case {
    const char *form, *column, *zeroColumn;
    QStringList payer1;  // finished, not void
    QString sum1, zero1, sum2;
  };
  // The first row adds 1000.25 and 234567.25 to 235567.50 and prints it with a thousands comma;
  // the 1099-OID's 1234567.50 has none. BOX3 of the 1099-CAP keeps the decimals it has, 15.7 and
  // 12.5, where the money columns are filled out to cents. Zero prints as 0.00 or -0- depending on
  // the form.
  const Case cases[] = {
      {"1099-MISC", "RENTS", "ROYALTY", {"1000.25", "234567.25"}, "235,567.50", "0.00", "12.50"},
      {"1099-OID", "ORIGINAL_ISSUE", "STATETAX2", {"1234567.5", "0"}, "1234567.50", "-0-", "12.50"},
      {"1099-CAP", "BOX3", "BOX2", {"10.4", "5.3"}, "15.7", "-0-", "12.5"},
      {"W-2", "WAGES", "SS_TIPS", {"50000", "-12.5"}, "49987.50", "0.00", "12.50"},
      {"W-2G", "Box15", "Box1", {"7.25", "12.50"}, "19.75", "0.00", "12.50"},
      {"1098-E", "INTEREST", "INTEREST", {"0", "0"}, "-0-", "-0-", "12.50"},
      {"3922", "BOX8", "BOX3", {"1.25", "2.5"}, "3.75", "-0-", "12.50"},
  };
  for (const Case &c : cases) {
    const ReportForm &f = FormOf(c.form);
    const formtable::TotalsDef &t = f.form().totals;
    const QString col = QString::fromLatin1(c.column);
    // The two returns carry different payer names of their own. Grouping by that name would give
    // payer 1 two rows of one form each, and neither name may show up in place of the one on the
    // payer's record.
    AddReturn(f, 1, 1, true, false, {{col, c.payer1[0]}, {f.type().payerPrefix() + "NAME", "Copy one"}});
    AddReturn(f, 1, 2, true, false, {{col, c.payer1[1]}, {f.type().payerPrefix() + "NAME", "Copy two"}});
    // The 99 here and the 77 below are large enough to show if a filter slips: with the 99 let in,
    // the 1099-MISC total would read 235,666.50 instead of 235,567.50, and the count 3 instead of
    // 2.
    AddReturn(f, 1, 3, false, false, {{col, "99"}});   // not complete
    AddReturn(f, 1, 4, true, true, {{col, "77"}});     // void
    AddReturn(f, 2, 1, true, false, {{col, "12.5"}});

    // No payer number means all payers, and the empty second value means no sort choice.
    ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {std::nullopt, {}}), Built::Ready) << c.form;
    const QString print = sql::quoteIdentifier(f.form().printTable);
    // Reads the print table itself, not the saved query. COMPFEDID holds the payer's number here,
    // so ordering by it puts payer 1 in the first row and payer 2 in the second.
    auto rows = Db().query(
        sql::Hold::Compared,
        QStringLiteral("SELECT %1, %2, %3, %4, %5, COMPFEDID FROM %6 ORDER BY COMPFEDID")
            .arg(sql::quoteIdentifier(t.name), sql::quoteIdentifier(t.labelColumn), sql::quoteIdentifier(t.countColumn),
                 sql::quoteIdentifier(col), sql::quoteIdentifier(QString::fromLatin1(c.zeroColumn)), print));
    ASSERT_EQ(rows->recordCount(), 2) << c.form;
    EXPECT_EQ(rows->value(0).toString(), "O'Brien Co") << c.form;
    EXPECT_EQ(rows->value(1).toString(), "Total number of forms: ") << c.form;
    EXPECT_EQ(rows->value(2).toString(), "2") << c.form;
    EXPECT_EQ(rows->value(3).toString(), c.sum1) << c.form;
    EXPECT_EQ(rows->value(4).toString(), c.zero1) << c.form;
    rows->moveNext();
    EXPECT_EQ(rows->value(0).toString(), "Acme") << c.form;
    EXPECT_EQ(rows->value(2).toString(), "1") << c.form;
    EXPECT_EQ(rows->value(3).toString(), c.sum2) << c.form;
    // The report reads the same rows through its saved query.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(sql::quoteIdentifier(f.totalsQuery))), 2);

    // One payer: its row alone.
    ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {2, {}}), Built::Ready) << c.form;
    // The two rows of the build for all payers were not cleared in between, so a single row also
    // shows that a build empties the print table before it fills it.
    EXPECT_EQ(Column(QStringLiteral("SELECT COMPFEDID FROM %1").arg(print)), QStringList{"2"}) << c.form;

    // Clearing undoes both halves of a build: the rows in the print table and the saved query over
    // them.
    modPayerInfo::ClearPayerTotals(f);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(print)), 0) << c.form;
    EXPECT_FALSE(ViewExists(f.totalsQuery)) << c.form;
  }
}

// Every listed column of every type, summed over two returns holding
// fractions: an amount shows its cents, a number of shares the decimals
// its returns hold, never a rounded figure.
TEST_F(ReportDataTest, TotalsShowEveryListedColumnWithTheDecimalsStored) {
  for (const ReportForm &f : reports::ReportForms()) {
    // The column names the return table really has. An amount may be listed whose column the table
    // lacks; there is nowhere to store a value for it, so the loop passes over it.
    const QStringList returnColumns = [&] {
      QStringList out;
      for (const sql::ColumnDef &c : Db().columns(f.code)) out << c.name;
      return out;
    }();
    for (const reports::TotalsAmount &a : f.amounts) {
      if (!returnColumns.contains(a.column, Qt::CaseInsensitive)) continue;
      const std::string what = f.code.toStdString() + " " + a.column.toStdString();
      // The same payer and person numbers are used again for the next column, so the returns of
      // the previous one have to go first.
      Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(f.code)));
      AddReturn(f, 1, 1, true, false, {{a.column, a.amount ? "1200.5" : "1200.5"}});
      // 1200.5 and 88.12 make 1288.62, while 1200.5 and 88.125 make 1288.625. The third decimal is
      // what a share count would lose if it were printed like an amount.
      AddReturn(f, 1, 2, true, false, {{a.column, a.amount ? "88.12" : "88.125"}});
      ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {1, {}}), Built::Ready) << what;
      const QString shown = Column(QStringLiteral("SELECT %1 FROM %2").arg(
          sql::quoteIdentifier(a.column), sql::quoteIdentifier(f.totalsQuery))).value(0);
      // Only an amount can be grouped: 1,288.62 for a grouped column, 1288.62 for other amounts,
      // and the plain 1288.625 for a number of shares.
      const QString expected = !a.amount ? QStringLiteral("1288.625")
                               : a.number == reports::Number::Grouped ? QStringLiteral("1,288.62")
                                                                      : QStringLiteral("1288.62");
      EXPECT_EQ(shown, expected) << what;
      modPayerInfo::ClearPayerTotals(f);
    }
    Exec(QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(f.code)));
  }
}

// One return is unfinished and the other void, so each is kept out by a different condition and
// nothing remains to sum.
TEST_F(ReportDataTest, TotalsOfAPayerWithoutCompleteReturnsAreEmpty) {
  const ReportForm &f = FormOf("1099-INT");
  AddReturn(f, 1, 1, false, false, {{"INTEREST", "10"}});
  AddReturn(f, 1, 2, true, true, {{"INTEREST", "10"}});
  // A row is planted in the print table beforehand. An Empty result must still remove it, or a
  // later reader would take another run's row for this payer's total.
  testrows::Insert("Print99INT", {{"ID_CLIENT", "1"}, {"P_NAME", "left by a print run"}});
  EXPECT_EQ(modPayerInfo::CreatePayerTotals(f, {1, {}}), Built::Empty);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Print99INT"), 0);
  EXPECT_FALSE(ViewExists(f.totalsQuery));
}

// The summary lists the payer's complete returns that are not void, in the
// chosen order, with apostrophes; the stored rows keep their stored form.
TEST_F(ReportDataTest, SummaryListsCompleteReturnsInOrderFromAPrintCopy) {
  // Each row below the first two is kept out of payer 1's summary for one reason of its own: void,
  // unfinished, another payer's, or of a payer number with no payer record.
  const ReportForm &f = FormOf("1099-MISC");
  AddReturn(f, 1, 1, true, false, {{"R_SSN", "111-11-1111"}, {"R_LNAME", "Zed"}, {"R_FNAME", "Amy"}, {"RENTS", "5"}});
  AddReturn(f, 1, 2, true, false, {{"R_SSN", "222-22-2222"}, {"R_LNAME", "O\"Hara"}, {"R_FNAME", "Bo"}});
  AddReturn(f, 1, 3, true, true, {{"R_LNAME", "Voided"}});
  AddReturn(f, 1, 4, false, false, {{"R_LNAME", "Unfinished"}});
  AddReturn(f, 2, 1, true, false, {{"R_LNAME", "OtherPayer"}});
  testrows::AddReturn("1099MISC", 9, 1, "1", {{"VOID", ""}, {"R_LNAME", "NoPayer"}});

  // The two orders are opposites on purpose. By last name O'Hara comes before Zed, but Zed has the
  // lower TIN, so the TIN order below starts with 111-11-1111. The info query is built three times
  // with no clear between, so each call has to replace the view of the one before.
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {1, "Last Name"}), Built::Ready);
  EXPECT_EQ(Column("SELECT RptRecipient FROM \"99MISC_Info\""), QStringList({"O'Hara, Bo", "Zed, Amy"}));
  EXPECT_EQ(Column("SELECT TELEPHONE FROM \"99MISC_Info\""), QStringList({"(555) 123-4567", "(555) 123-4567"}));
  // The view shows O'Hara while the return table still holds the double quote, so the conversion
  // happened in a copy and not in the stored return.
  EXPECT_EQ(Text("SELECT R_LNAME FROM [1099MISC] WHERE PERSID = 2"), "O\"Hara");
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {1, "TIN"}), Built::Ready);
  EXPECT_EQ(Column("SELECT R_SSN FROM \"99MISC_Info\""), QStringList({"111-11-1111", "222-22-2222"}));
  // All payers give three rows: two of payer 1 and one of payer 2. The return of payer 9 stays out
  // even here, since no payer record goes with it.
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {std::nullopt, "Select Sort Option"}), Built::Ready);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM \"99MISC_Info\""), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'view'"), 0)
      << "the query is the connection's own: the file holds no view";
  modPayerInfo::ClearInfoQuery(f);
  EXPECT_FALSE(ViewExists("99MISC_Info"));

  // No 1099-R return was added, so there is nothing to list and the result is Empty, not an error.
  EXPECT_EQ(modPayerInfo::CreateInfoQuery(FormOf("1099-R"), {1, "TIN"}), Built::Empty);
}

TEST_F(ReportDataTest, SummaryOrderFollowsEachFormsSortSet) {
  // The same choice means different columns from form to form. Company Name leads with the payer's
  // name on the 1098-T but sorts by recipient alone on the 1098-E. The text in lower case, "tin",
  // gives the W-2 its Company Name order and the 1099-MISC an empty order, so what an unmatched
  // text leads to also depends on the form.
  const struct {
    const char *form, *sort, *order;
  } cases[] = {
      {"1099-MISC", "Company Name", "P_NAME, R_NAME2"},
      {"1099-C", "First Name", "C_NAME, D_FNAME, D_LNAME"},
      {"1099-LTC", "TIN", "PO_SSN"},
      {"1099-SA", "Last Name", "R_LNAME, R_FNAME"},
      {"1098-E", "Company Name", "R_LNAME, R_FNAME"},
      {"1098-T", "Company Name", "P_NAME, R_LNAME, R_FNAME"},
      {"W-2G", "Company Name", "E_NAME, EE_LNAME"},
      {"W-2", "Company Name", "E_NAME, EE_LNAME, EE_FNAME"},
      {"W-2", "tin", "E_NAME, EE_LNAME, EE_FNAME"},
      {"1099-MISC", "tin", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(modPayerInfo::InfoOrder(FormOf(c.form), c.sort), c.order) << c.form << " " << c.sort;
}

// Every report the screen runs has a layout whose columns its data holds.
TEST_F(ReportDataTest, EveryReportLayoutReadsColumnsItsDataHolds) {
  // The catalog maps a report's name to its layout file, so the layouts checked here are the ones
  // in the reports folder the build names.
  const report::Catalog catalog = report::Catalog::load(VANTREL_REPORTS_DIR);
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  AddRowsEverywhere(1, 1);
  // Marks the planted returns as finished and not void. Without this the builders below could find
  // no complete return and answer Empty, leaving no view to compare with a layout.
  for (const ReportForm &f : reports::ReportForms())
    Exec(QStringLiteral("UPDATE %1 SET VOID = '', %2").arg(sql::quoteIdentifier(f.code),
                                                          f.type().finishedByYear ? "YEAR = 'X'" : "FINISHED = -1"));
  // A box column its return table does not have yet prints empty.
  const auto check = [&](const QString &reportName, const QString &source, const QString &table = {}) {
    // Holds the listed amount columns that the return table lacks, in lower case like the other
    // sets here, so that names compare without regard to case.
    QSet<QString> later;
    // The payer and payee lists pass no table. For them the set stays empty, and every column the
    // layout names has to be in the data.
    if (!table.isEmpty()) {
      QSet<QString> stored;
      for (const sql::ColumnDef &c : Db().columns(table)) stored.insert(c.name.toLower());
      for (const reports::TotalsAmount &a : reports::ReportFormByText(
               formtable::Find(table)->displayName)->amounts)
        if (!stored.contains(a.column.toLower())) later.insert(a.column.toLower());
    }
    // A failed ASSERT inside this lambda leaves the lambda only, so the loop that called it goes
    // on with the next report.
    const auto entry = catalog.find(reportName);
    ASSERT_TRUE(entry) << reportName.toStdString();
    const auto layout = report::loadLayout(catalog.layoutPath(*entry));
    ASSERT_TRUE(layout) << reportName.toStdString();
    EXPECT_EQ(layout->source.toLower(), source.toLower()) << reportName.toStdString();
    // The view has to exist at this moment, which is why check is called after the build and
    // before the clear.
    auto rows = Db().query(sql::Hold::Compared, QStringLiteral("SELECT * FROM %1").arg(sql::quoteIdentifier(source)));
    QSet<QString> have;
    for (const QString &n : rows->fieldNames()) have.insert(n.toLower());
    // One layout field may name several columns separated by blanks, and each of them is looked up
    // by itself.
    for (const report::Field &field : layout->fields)
      for (const QString &column : field.column.split(' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(have.contains(column.toLower()) || later.contains(column.toLower()))
            << reportName.toStdString() << ": " << column.toStdString();
  };
  for (const ReportForm &f : reports::ReportForms()) {
    ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {1, "TIN"}), Built::Ready) << f.code.toStdString();
    check(f.summaryReport, f.query, f.code);
    modPayerInfo::ClearInfoQuery(f);
    ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {1, "TIN"}), Built::Ready) << f.code.toStdString();
    check(f.totalsReport, f.totalsQuery, f.code);
    // The totals layout shows every amount the totals sum.
    const auto layout = report::loadLayout(catalog.layoutPath(*catalog.find(f.totalsReport)));
    // The sets are compared for equality, so both directions count: an amount that is summed but
    // not printed fails, and so does one that is printed but not summed. Fields starting with Rpt
    // are left out of the comparison.
    QSet<QString> shown, summed;
    for (const report::Field &field : layout->fields)
      if (!field.column.startsWith("Rpt")) shown.insert(field.column.toLower());
    for (const reports::TotalsAmount &a : f.amounts) summed.insert(a.column.toLower());
    EXPECT_EQ(shown, summed) << f.code.toStdString();
    modPayerInfo::ClearPayerTotals(f);
  }
  ASSERT_EQ(reports::BuildPayerInfo({std::nullopt, "TIN"}), Built::Ready);
  check("payerinfo.rpt", reports::kPayerInfo);
  ASSERT_EQ(reports::BuildMasterPayers("TIN"), Built::Ready);
  check("payerlist.rpt", reports::kMasterPayer);
  ASSERT_EQ(reports::BuildMasterPayees("TIN"), Built::Ready);
  check("payeelist.rpt", reports::kMasterPayee);
}

// A file an earlier release was stopped in the middle of a report in
// holds the report's saved queries in the file itself (that release made
// them there; the kill left them): the open takes each, in the text its
// run made it by with the run's payer and list written in, for the
// program's and drops it without a word before anything else; a view
// under one of those names with another body is the file's own, named,
// and the file refused as it was.
TEST_F(ReportDataTest, QueriesAReportRunLeftInTheFileGoAtTheOpenAndNoOtherView) {
  const ReportForm &misc = FormOf("1099-MISC"), &w2 = FormOf("W-2");
  AddPerson(1, 1, "111-11-1111", "Amy", "O\"Hara");
  AddPerson(2, 1, "111-11-1111", "Amy", "O\"Hara");
  AddReturn(misc, 2, 1, true, false, {{"R_SSN", "111-11-1111"}, {"R_LNAME", "O\"Hara"}, {"RENTS", "5"}});
  AddReturn(w2, 1, 1, true, false, {{"EE_SSN", "111-11-1111"}, {"EE_LNAME", "O\"Hara"}, {"WAGES", "7"}});
  // The apostrophe in the file type is deliberate: written into a view's text it has to be
  // doubled, which the check on 'W2''s list' further down relies on.
  testrows::Insert("TempPayeeErr", {{"COMPANYID", 1}, {"FILETYPE", "W2's list"}, {"SSN", "111-11-1111"}});
  // Each query as its run makes it, read before the run's end drops it,
  // and as the file held it: the engine's text of the run's statement.
  const auto made = [](const QString &name) {
    // SQLite keeps the views of a connection in sqlite_temp_master, and stores their text starting
    // with CREATE VIEW, without the word TEMP. The same text can therefore be planted in the file
    // as an ordinary view.
    return Text("SELECT sql FROM sqlite_temp_master WHERE type = 'view' AND name = ?", {name});
  };
  // The builds mix one payer with all payers and several sort choices, so the captured texts hold
  // both forms of the condition and different orders.
  ASSERT_EQ(reports::BuildMasterPayers("TIN"), Built::Ready);
  const QString masterPayer = made(reports::kMasterPayer);
  ASSERT_EQ(reports::BuildMasterPayees("Last Name"), Built::Ready);
  const QString masterPayee = made(reports::kMasterPayee);
  ASSERT_EQ(reports::BuildPayerInfo({2, "Last Name"}), Built::Ready);
  const QString payerInfo = made(reports::kPayerInfo);
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(misc, {2, "TIN"}), Built::Ready);
  const QString summary = made(misc.query);
  modPayerInfo::ClearInfoQuery(misc);
  ASSERT_EQ(modPayerInfo::CreatePayerTotals(misc, {std::nullopt, "TIN"}), Built::Ready);
  const QString totals = made(misc.totalsQuery);
  ASSERT_EQ(modPayerInfo::CreateInfoQuery(w2, {std::nullopt, "Select Sort Option"}), Built::Ready);
  const QString w2Summary = made(w2.query);
  ASSERT_EQ(modPayerInfo::CreatePayerTotals(w2, {1, {}}), Built::Ready);
  const QString w3Totals = made(w2.totalsQuery);
  ASSERT_TRUE(payees::CreateErrorInfoQuery(1, "W2's list"));
  const QString errorList = made(payees::kErrorInfoQuery);
  // A view that was not found would give an empty text, and planting it would test nothing; the
  // prefix check catches that here.
  for (const QString &v : {masterPayer, masterPayee, payerInfo, summary, totals, w2Summary, w3Totals, errorList})
    ASSERT_TRUE(v.startsWith("CREATE VIEW")) << v.toStdString();
  // The cases below edit this text by replacing " = 2 ", blanks included. If the payer were
  // written any other way the replacements would change nothing, and the cases would plant the
  // unaltered query.
  ASSERT_TRUE(payerInfo.contains("COMPANY.COMPANYID = 2 ")) << payerInfo.toStdString();
  ASSERT_TRUE(errorList.contains("TempPayeeErr.FILETYPE = 'W2''s list'")) << errorList.toStdString();
  // The release that made them in the file listed every column of a
  // return (those a rule reads alone too), and joined an error row's names
  // by a blank each.
  const auto info = modPayerInfo::InfoQuery(misc, {2, "TIN"}, Db().columns(misc.code), {});
  ASSERT_TRUE(info);
  // SQLite allows no bound parameters in a view, so the values are written into the statement as
  // literals before it is wrapped in CREATE VIEW.
  const QString everyColumn = "CREATE VIEW \"" + misc.query + "\" AS " + Db().inlineParams(info->text, info->params);
  ASSERT_NE(everyColumn, summary) << "no column is read alone here";
  QString oldErrorList = errorList;
  // The pattern runs from the SSN column to the FullName alias and swaps the whole name
  // expression. With this older one an empty middle name leaves two blanks between first and last
  // name.
  oldErrorList.replace(QRegularExpression("TempPayeeErr\\.SSN, .* AS FullName"),
                       "TempPayeeErr.SSN, IFNULL(TempPayeeErr.FirstName, '') || ' ' || IFNULL(TempPayeeErr.MidName, "
                       "'') || ' ' || IFNULL(TempPayeeErr.LastName, '') AS FullName");
  // If the pattern no longer matched, the text would come back unchanged and its case below would
  // repeat the current query.
  ASSERT_NE(oldErrorList, errorList);
  // The file as the runs found it.
  DBObj::Instance().CloseDB();
  // These three settings tell the open what belongs to the program: its schema, its list rows and
  // the views an earlier release may have left. They are in place before the first planted file is
  // opened.
  DBObj::SetProgramSchema(basedb::ProgramSchema());
  DBObj::SetProgramListRows(basedb::ProgramListRows());
  DBObj::SetLeftViews(app::EarlierViews);
  // Taken after the close, as the common starting point: every case plants its views in these same
  // bytes, so no case sees what another one left.
  const QByteArray whole = databaseBytes();
  // The accepted cases show what may differ: letter case and spacing of the statement, and the
  // value itself, so 41 passes where the run had 2. The refused ones show the limit: the value's
  // place takes a single value, not "2 OR 1 = 1" and not a column name. The summary and its
  // every-column form share one view name, so each needs a file of its own.
  const struct {
    const char *name;
    QStringList views;
    const char *said;  // empty: the program's, dropped
  } cases[] = {
      {"every report's query at once",
       {masterPayer, masterPayee, payerInfo, totals, w2Summary, w3Totals, errorList}, ""},
      {"a payer's summary in a chosen order", {summary}, ""},
      {"a summary with every column", {everyColumn}, ""},
      {"the error list with its names joined by a blank each", {oldErrorList}, ""},
      {"spelled otherwise", {QString(payerInfo).replace("CREATE VIEW", "create   view").replace(" = 2 ", " =2 ")}, ""},
      {"another payer's", {QString(payerInfo).replace(" = 2 ", " = 41 ")}, ""},
      {"more than a payer in the payer's place", {QString(payerInfo).replace(" = 2 ", " = 2 OR 1 = 1 ")},
       "the view Sys_Info is none of the program's"},
      {"a column in the list's place",
       {QString(errorList).replace("FILETYPE = 'W2''s list'", "FILETYPE = TempPayeeErr.NOTES")},
       "the view Error_Info is none of the program's"},
      {"another body under its name", {"CREATE VIEW MasterPayer AS SELECT * FROM COMPANY ORDER BY Comp_ID"},
       "the view MasterPayer is none of the program's"},
      {"a totals' name over another table", {"CREATE VIEW W3_Info AS SELECT * FROM PERSON"},
       "the view W3_Info is none of the program's"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray planted = plantedInto(whole, c.views);
    ASSERT_FALSE(planted.isEmpty());
    DBObj &d = DBObj::Instance();
    d.DatabaseName(databasePath());
    // An empty message marks a file that has to open with no prompt; the others go on to the
    // refusal below.
    if (!*c.said) {
      ASSERT_TRUE(d.OpenDB()) << "a file an earlier release ran a report on was refused";
      prompts_->verifyDone();
      EXPECT_EQ(Count("SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'view'"), 0) << "a query stayed in the file";
      // Builds one of the dropped queries again, to show that its name is free after the open and
      // that the run still makes the same text.
      EXPECT_EQ(reports::BuildPayerInfo({2, "Last Name"}), Built::Ready);
      EXPECT_EQ(made(reports::kPayerInfo), payerInfo);
      reports::DropQuery(reports::kPayerInfo);
      d.CloseDB();
      continue;
    }
    // The expected message and its answer are set before the open, because the prompt comes up
    // while OpenDB is running.
    prompts_->message(QString::fromLatin1(c.said), prompt::No);
    EXPECT_FALSE(d.OpenDB());
    prompts_->verifyDone();
    // Compared byte by byte with the planted file, so even a change that left the views alone
    // would be noticed.
    EXPECT_EQ(databaseBytes(), planted) << "the refused file was written";
  }
  // The settings are made on DBObj itself and would outlast this test, so they are emptied again.
  // Each case ends with the database closed, hence the reopening.
  DBObj::SetLeftViews({});
  DBObj::SetProgramListRows({});
  DBObj::SetProgramSchema({});
  openDatabase();
}

// Every query a report run makes, of every type in every choice of the
// screen, is one the open takes for a run's leftover, its values aside.
TEST_F(ReportDataTest, EveryQueryARunMakesIsOneTheOpenTakesForALeftover) {
  AddPerson(1, 1, "123-45-6789", "Ann", "Lee");
  AddRowsEverywhere(1, 1);
  testrows::Insert("TempPayeeErr", {{"COMPANYID", 1}, {"FILETYPE", "W2"}, {"SSN", "123-45-6789"}});
  // As in the layout test, every planted return is made finished and not void, so that each build
  // below comes out Ready.
  for (const ReportForm &f : reports::ReportForms())
    Exec(QStringLiteral("UPDATE %1 SET VOID = '', %2").arg(sql::quoteIdentifier(f.code),
                                                          f.type().finishedByYear ? "YEAR = 'X'" : "FINISHED = -1"));
  // The statements the open would recognise, gathered once before any query is built; each view
  // made below is matched against this list.
  const QList<sql::SchemaObject> left = reports::EarlierQueries(Db(), "main");
  // A view is taken if at least one entry has its exact name and a text it could have been made
  // with. Several entries may share a name, so the search goes on past one that does not match. On
  // failure the statement itself is reported, since the name alone would not show what differs.
  const auto taken = [&](const QString &name) {
    const QString made = Text("SELECT sql FROM sqlite_temp_master WHERE type = 'view' AND name = ?", {name});
    for (const sql::SchemaObject &v : left)
      if (v.name == name && sql::schematext::madeWith(made, v.sql)) return true;
    ADD_FAILURE() << made.toStdString();
    return false;
  };
  const QStringList sorts = {"Select Sort Option", "TIN", "First Name", "Last Name", "Company Name"};
  for (const QString &sort : sorts) {
    SCOPED_TRACE(sort.toStdString());
    ASSERT_EQ(reports::BuildMasterPayers(sort), Built::Ready);
    EXPECT_TRUE(taken(reports::kMasterPayer));
    ASSERT_EQ(reports::BuildMasterPayees(sort), Built::Ready);
    EXPECT_TRUE(taken(reports::kMasterPayee));
    // No payer and payer 1 are both tried, because the condition on the payer is there in one case
    // and not in the other. With five sort choices and two queries a type, that makes 20
    // statements for each return type.
    for (const std::optional<PayerId> payer : {std::optional<PayerId>(), std::optional<PayerId>(1)}) {
      ASSERT_EQ(reports::BuildPayerInfo({payer, sort}), Built::Ready);
      EXPECT_TRUE(taken(reports::kPayerInfo));
      for (const ReportForm &f : reports::ReportForms()) {
        SCOPED_TRACE(f.code.toStdString());
        ASSERT_EQ(modPayerInfo::CreateInfoQuery(f, {payer, sort}), Built::Ready);
        // Looked up before the clear, which drops the view and with it the text to compare.
        EXPECT_TRUE(taken(f.query));
        modPayerInfo::ClearInfoQuery(f);
        ASSERT_EQ(modPayerInfo::CreatePayerTotals(f, {payer, sort}), Built::Ready);
        EXPECT_TRUE(taken(f.totalsQuery));
        modPayerInfo::ClearPayerTotals(f);
      }
    }
  }
  ASSERT_TRUE(payees::CreateErrorInfoQuery(1, "W2"));
  EXPECT_TRUE(taken(payees::kErrorInfoQuery));
}

TEST_F(ReportDataTest, MasterListsCopyPayersPayeesAndTheRestOfThePool) {
  // A payer with no Comp_ID, just an E_SSN. The list is expected to show the E_SSN in the Comp_ID
  // column, where it sorts after the two numbers that start with 12.
  payers::PayerRecord noEin = SamplePayer(3);
  noEin.Name = QStringLiteral("Zoe\"s Diner");
  noEin.Comp_ID.clear();
  noEin.E_SSN = QStringLiteral("555-55-5555");
  AddPayer(noEin);
  AddPerson(1, 1, "111-11-1111", "Amy", "O\"Hara");
  Exec("UPDATE PERSON SET STATE = 'IL', ADDRESS1 = '1 Elm' WHERE SSN = '111-11-1111'");
  AddPerson(2, 1, "222-22-2222", "Bo", "Abel");
  // A foreign address: no state, but a province, postal code and country. The payee copy is
  // expected to carry them, joined by blanks, in its Email column as "ON K1A Canada".
  Exec("UPDATE PERSON SET STATE = NULL, PROVINCE = 'ON', POSTALCODE = 'K1A', COUNTRYNAME = 'Canada' "
       "WHERE SSN = '222-22-2222'");
  // The first pool row has the SSN of a person already on file and must not be listed again; the
  // second is new. That gives three payees: Abel, O'Hara and Pool, with no Copy among them.
  testrows::Insert("Recipient", {{"TempID", 1}, {"SSN", "111-11-1111"}, {"FirstName", "Pool"}, {"LastName", "Copy"}});
  testrows::Insert("Recipient", {{"TempID", 2}, {"SSN", "999-99-9999"}, {"FirstName", "Cy"}, {"LastName", "Pool"}});

  ASSERT_EQ(reports::BuildMasterPayers("TIN"), Built::Ready);
  EXPECT_EQ(Column("SELECT Comp_ID FROM MasterPayer"), QStringList({"12-3456781", "12-3456782", "555-55-5555"}));
  // Read from the copy behind the list, where the name already has its apostrophe; the COMPANY row
  // is checked at the end and still has the double quote.
  EXPECT_EQ(Text("SELECT Name FROM TempPayer WHERE E_SSN = '555-55-5555'"), "Zoe's Diner");

  ASSERT_EQ(reports::BuildMasterPayees("Last Name"), Built::Ready);
  EXPECT_EQ(Column("SELECT LastName FROM MasterPayee"), QStringList({"Abel", "O'Hara", "Pool"}));
  EXPECT_EQ(Text("SELECT Email FROM RecipientTemp WHERE SSN = '222-22-2222'"), "ON K1A Canada");
  // The stored rows keep their stored form.
  EXPECT_EQ(Text("SELECT LNAME FROM PERSON WHERE SSN = '111-11-1111'"), "O\"Hara");
  EXPECT_EQ(Text("SELECT Name FROM COMPANY WHERE CompanyID = 3"), "Zoe\"s Diner");
}

TEST_F(ReportDataTest, ExportTablesHoldTheChosenPayersRowsAsTyped) {
  AddPerson(1, 1, "111-11-1111", "Amy", "O\"Hara");
  // The empty middle name is kept as an empty part, so the full name is expected with two blanks,
  // "Amy  O'Hara Jr". The -1 in the 1099MISC switch comes out as the word True, an unset one as
  // False.
  Exec("UPDATE PERSON SET MNAME = '', SUFFIX = 'Jr', [1099MISC] = -1 WHERE SSN = '111-11-1111'");
  // This person belongs to payer 2 and has to stay out, since only payer 1 is chosen.
  AddPerson(2, 1, "222-22-2222", "Bo", "Abel");
  ASSERT_TRUE(reports::FillExportTables({1, "TIN"}));
  const auto payers = reports::ReadExportTable(reports::kExportPayer);
  const auto payees = reports::ReadExportTable(reports::kExportPayee);
  ASSERT_TRUE(payers && payees);
  ASSERT_EQ(payers->rows.size(), 1);
  EXPECT_EQ(payers->rows[0][2], "O'Brien Co");
  // The file's columns stay in the order the users' files have them: the
  // W-2G's switch after the 1098-T's.
  // The switches of the types known here; a type added later has its own
  // after the type registered before it.
  QStringList known = payees->columns;
  const QStringList kKnown({"Comp_ID", "E_SSN",    "FullName", "Name2",    "EE_SSN",  "Address1", "Address2", "City",
                         "State",   "Zip",      "Phone",    "W2",       "1098",    "1098E",    "1098T",    "W2G",
                         "1099A",   "1099B",    "1099C",    "1099CAP",  "1099DIV", "1099G",    "1099H",    "1099INT",
                         "1099LTC", "1099MISC", "1099MSA",  "1099OID",  "1099PATR", "1099Q",   "1099R",    "1099S",
                         "5498",    "5498ESA",  "5498MSA"});
  // Dropping the columns not in the list leaves the known ones in their own order, so one
  // comparison finds a missing column as well as a moved one.
  known.removeIf([&](const QString &c) { return !kKnown.contains(c); });
  EXPECT_EQ(known, kKnown);
  // The 11 are the columns from Comp_ID to Phone. A newly registered return type raises the
  // expected count by one, so forgetting its switch fails here.
  ASSERT_EQ(payees->columns.size(), 11 + registeredforms::kReturnTypes - 3)
      << "the payee's columns and a switch a return type, but the W-2c's and the 3921's and 3922's";
  ASSERT_EQ(payees->rows.size(), 1);
  EXPECT_EQ(payees->rows[0][2], "Amy  O'Hara Jr");
  EXPECT_EQ(payees->rows[0][payees->columns.indexOf("1099MISC")], "True");
  EXPECT_EQ(payees->rows[0][payees->columns.indexOf("W2")], "False");
  reports::ClearExportTables();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ExportPayee"), 0);
}

TEST(ReportExportFiles, CsvQuotesWhatNeedsItAndReadsBack) {
  reports::Sheet sheet;
  sheet.columns = {"Name", "City"};
  // Each row has its own difficulty: a comma inside a field, double quotes and a line break, and
  // an empty first field, which must not shift the second into its place.
  sheet.rows = {{"Smith, Jones & Co", "O'Fallon"}, {"The \"Best\" Shop", "Line\nbreak"}, {"", "Plain"}};
  const QByteArray text = reports::CsvText("This Payer File is created at: 1/2/15 9:30 AM", sheet);
  EXPECT_TRUE(text.startsWith("This Payer File is created at: 1/2/15 9:30 AM\r\n\r\n\r\nName,City\r\n"));
  const QList<QStringList> records = ReadCsv(QString::fromUtf8(text));
  // The seven records are the created-at line, two blank lines, the header and three rows. The
  // line break inside the quoted field must not make an eighth.
  ASSERT_EQ(records.size(), 7);
  EXPECT_EQ(records[3], QStringList({"Name", "City"}));
  EXPECT_EQ(records[4], QStringList({"Smith, Jones & Co", "O'Fallon"}));
  EXPECT_EQ(records[5], QStringList({"The \"Best\" Shop", "Line\nbreak"}));
  EXPECT_EQ(records[6], QStringList({"", "Plain"}));
}

TEST(ReportExportFiles, WorkbookHoldsTitlesAndRows) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Payees.xlsx");
  reports::Sheet sheet{{"Comp_ID", "FullName"}, {{"12-3456789", "Amy O'Hara"}}};
  QString error;
  // An earlier export of that name is replaced.
  ASSERT_TRUE(reports::WriteWorkbook(path, {{"Old"}, {{"older"}}}, &error)) << error.toStdString();
  ASSERT_TRUE(reports::WriteWorkbook(path, sheet, &error)) << error.toStdString();
  QProcess unzip;
  // A workbook is a zip archive; -p writes the named entry to standard output, so nothing is
  // unpacked to disk. The test needs the unzip program on the machine.
  unzip.start("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
  ASSERT_TRUE(unzip.waitForFinished());
  const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
  // The headings are expected in capitals, COMP_ID for Comp_ID, while the cell values keep their
  // case. XML allows an apostrophe in text either escaped or as it is, so both forms are accepted.
  for (const char *text : {"COMP_ID", "FULLNAME", "12-3456789", "Amy O&apos;Hara"})
    EXPECT_TRUE(xml.contains(QLatin1String(text)) || xml.contains(QString(text).replace("&apos;", "'"))) << text;
  // No file with the .part ending may remain beside the finished workbook.
  EXPECT_FALSE(QFile::exists(path + ".part"));
  // A folder that does not exist: the write fails and says why.
  EXPECT_FALSE(reports::WriteWorkbook(dir.filePath("missing/Payees.xlsx"), sheet, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

namespace {

// The master payer page as printed: a long name and its second line stand
// apart from the street lines, and a foreign city line is printed whole
// (province, postal code and country too).
TEST_F(ReportDataTest, MasterPayerPageKeepsNameAndAddressApartAndForeignLinesWhole) {
  // The name, its second line and the street are all long, so that any of them running past its
  // place on the page would touch a neighbour. State and Zip are emptied so that the city line has
  // to come from the foreign fields.
  payers::PayerRecord foreign = SamplePayer(7);
  foreign.Name = QStringLiteral("Wonderfully Longnamed Holdings Intl Ltd");
  foreign.Name2 = QStringLiteral("Doing Business As Somewhere");
  foreign.Address1 = QStringLiteral("221 Rue du Faubourg Saint-Honore");
  foreign.City = QStringLiteral("Paris");
  foreign.State.clear();
  foreign.Zip.clear();
  foreign.Province = QStringLiteral("Ile-de-France");
  foreign.PostalCode = QStringLiteral("75008");
  foreign.CountryCode = QStringLiteral("FR");
  foreign.CountryName = QStringLiteral("FRANCE");
  AddPayer(foreign);
  ASSERT_EQ(reports::BuildMasterPayers("TIN"), Built::Ready);
  const report::Catalog catalog = report::Catalog::load(QStringLiteral(VANTREL_REPORTS_DIR));
  const auto layout = report::loadLayout(catalog.layoutPath(*catalog.find(QStringLiteral("payerlist.rpt"))));
  ASSERT_TRUE(layout);
  report::Job job;
  job.layout = *layout;
  job.paper = report::Paper::Blank;
  auto rows = Db().query(sql::Hold::Compared, QStringLiteral("SELECT * FROM MasterPayer"));
  // The renderer gets column names and row values as separate lists, so each row is filled in the
  // order of the field names.
  job.rows.columns = rows->fieldNames();
  for (; !rows->eof(); rows->moveNext()) {
    QStringList row;
    for (int i = 0; i < job.rows.columns.size(); ++i) row << rows->value(i).toString();
    job.rows.values << row;
  }
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("payers.pdf"));
  ASSERT_TRUE(report::renderPdf(job, pdf));
  const PdfWords words(pdf);
  // One box for each word means it was printed once and not cut short or split, as a field too
  // narrow for the line might do.
  for (const char *word : {"Ile-de-France", "75008", "FRANCE", "Paris"})
    EXPECT_EQ(words.find(QLatin1String(word)).size(), 1) << word << " printed whole";
  const auto &all = words.all();
  for (int i = 0; i < all.size(); ++i)
    for (int j = i + 1; j < all.size(); ++j) {
      // Two boxes overlap only if they do so both across and down, so being clear on one side is
      // enough. Half a unit of contact is allowed: a word ending at 100.3 and one starting at 100
      // still count as apart.
      const WordBox &a = all[i].second, &b = all[j].second;
      const bool apart = a.xMax <= b.xMin + 0.5 || b.xMax <= a.xMin + 0.5 || a.yMax <= b.yMin + 0.5 ||
                         b.yMax <= a.yMin + 0.5;
      EXPECT_TRUE(apart) << all[i].first.toStdString() << " and " << all[j].first.toStdString();
    }
  // The name's second line is its own line, not run on after the name.
  const auto name2 = words.find(QStringLiteral("Somewhere"));
  const auto name = words.find(QStringLiteral("Wonderfully"));
  ASSERT_EQ(name2.size(), 1);
  ASSERT_EQ(name.size(), 1);
  // Positions grow down the page, so the second line's top has to lie below the name's bottom,
  // with the same half unit allowed: a name ending at 50 needs a second line starting beyond 49.5.
  EXPECT_GT(name2[0].yMin, name[0].yMax - 0.5);
}

// An export holds names and TINs: it is its owner's only, whatever the
// system would give a new file.
TEST(ExportFile, IsReadableByItsOwnerOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.csv"));
  QString error;
  ASSERT_TRUE(reports::WriteFile(path, "222-33-4444,Lee\r\n", &error)) << error.toStdString();
  // On Unix, Qt reports the current user's rights in the User flags as well as the owner's, so
  // those are masked out first. A right for the group or for others survives the mask and fails
  // the comparison, which expects read and write for the owner and nothing more.
  EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace
