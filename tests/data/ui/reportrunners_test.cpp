/*
 * Exercises the calls that preview and print reports, from the database rows to the finished job,
 * PDF file or message. Previews mostly go to a presenter that collects the jobs, so rows, margins
 * and the truncation choice can be checked without a window; the last test opens the real one.
 * Printing is steered by a replaced list of installed printers and by scripted answers to the
 * prompts. That list, the report folder, the presenter and the remembered PDF answer are shared by
 * the whole program, so tests set them up and put them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "data/statements.h"
#include "data/ui/reportrunners.h"
#include "pdftext.h"
#include "platform/printers.h"
#include "platform/prompt.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "programfolder_fixture.h"

namespace {

using richconst::ReportChoices;

class ReportRunnersTest : public ProgramFolderTest {
 protected:
  // The base opens the way for the database, and the tables must be there before rows are added.
  // The reports read TempPrint99MISC, a view over Print99MISC, so later changes to the table show
  // up in the next report.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openDatabase();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    report::setPreviewPresenter([this](const report::Job &job) { shown_.push_back(job); });
    // Deliberately not in alphabetical order, so that a report that sorted its rows would be
    // noticed.
    for (const char *name : {"Zed", "Able", "Mid"})
      run(QStringLiteral("INSERT INTO Print99MISC (R_LNAME, R_SSN, R_FULLNAME, RENTS) "
                         "VALUES ('%1', '123-45-6789', 'XXX-XX-6789', '10')")
              .arg(name));
    run("CREATE VIEW TempPrint99MISC AS SELECT * FROM Print99MISC");
  }
  // The presenter holds a pointer to this fixture, so it has to go before the fixture does. The
  // base is torn down last, mirroring SetUp.
  void TearDown() override {
    report::setPreviewPresenter(nullptr);
    richconst::SetReportFolder({});
    ProgramFolderTest::TearDown();
  }
  void run(const QString &sql) { db().GetDBHandle()->exec(sql); }
  // The offsets are texts, as typed: the first moves the forms down, the second moves the next
  // form down, the third moves them right. Negative values go up and left.
  static ReportChoices prePrinted(const QString &d1, const QString &d2, const QString &lr) {
    ReportChoices c;
    c.offsetDown1 = d1;
    c.offsetDown2 = d2;
    c.offsetLeftRight = lr;
    return c;
  }
  std::vector<report::Job> shown_;
};

TEST_F(ReportRunnersTest, APreviewShowsTheLayoutsRowsInTheOrderWritten) {
  ReportChoices c;
  c.paper = ReportChoices::Paper::Blank;
  // Written in upper case here and in lower case elsewhere: report names are found either way.
  ASSERT_TRUE(richconst::PreviewTaxForms("RPT99MISC_B_LAZER.rpt", c));
  ASSERT_EQ(shown_.size(), 1u);
  const report::Job &job = shown_[0];
  EXPECT_EQ(job.paper, report::Paper::Blank);
  EXPECT_TRUE(job.caption.startsWith("Copy B"));
  ASSERT_EQ(job.rows.values.size(), 3);
  const int name = job.rows.indexOf("R_LNAME");
  EXPECT_EQ(job.rows.values[0][name], "Zed");
  EXPECT_EQ(job.rows.values[1][name], "Able");
  EXPECT_EQ(job.rows.values[2][name], "Mid");
  // The shown job renders as the form with the truncated number.
  QTemporaryDir dir;
  // The job carries what it needs, so it can be rendered after the preview call has returned.
  ASSERT_TRUE(report::renderPdf(job, dir.filePath("b.pdf")));
}

// Whether a job truncates the TIN is its caller's choice (the copy's
// reader), not the report's: the same report either way; a list shows
// what its table holds.
TEST_F(ReportRunnersTest, TheTruncatedTinChoiceTravelsWithTheJob) {
  ReportChoices c;
  c.truncateTin = true;
  ASSERT_TRUE(richconst::PreviewTaxForms("rpt99misc_b_pre.rpt", c));
  // Changing the choice now must not affect the job already shown; the first one still gives the
  // truncated number below.
  c.truncateTin = false;
  ASSERT_TRUE(richconst::PreviewTaxForms("rpt99misc_b_pre.rpt", c));
  ASSERT_TRUE(richconst::PreviewListReport("rpt99misc_b_pre.rpt"));
  ASSERT_EQ(shown_.size(), 3u);
  // Built by hand to ask one question of each job: does it take the text from R_SSN or from the
  // masked column? The fixture stores different texts in the two, so the answer shows which was
  // read.
  report::Field tin;
  tin.column = "R_SSN";
  tin.maskedColumn = "R_FULLNAME";
  tin.format = report::Format::Tin;
  const auto shownTin = [&](const report::Job &job) { return report::fieldText(job, tin, job.rows.values[0]); };
  EXPECT_EQ(shownTin(shown_[0]), "XXX-XX-6789");
  EXPECT_EQ(shownTin(shown_[1]), "123-45-6789");
  EXPECT_EQ(shownTin(shown_[2]), "123-45-6789");
}

// Every offset moves the forms by its own amount, up and left too.
TEST_F(ReportRunnersTest, PreviewAlignmentOnPrePrintedPaper) {
  // The expected numbers stand in another order than the offsets: prePrinted("300", "150", "200")
  // gives top 300, left 200 and next form 150. Fractions are rounded, so "12.6" becomes 13.
  const struct Case {
    const char *what;
    ReportChoices choices;
    int top, left, next;
  } cases[] = {
      {"down, next form, right", prePrinted("300", "150", "200"), 300, 200, 150},
      {"up and left", prePrinted("-300", "-50", "-9"), -300, -9, -50},
      {"one twip counts", prePrinted("1", "0", "1.0"), 1, 1, 0},
      {"rounded", prePrinted("12.6", "0", "0"), 13, 0, 0},
  };
  for (const Case &c : cases) {
    // Jobs collect over the whole test; without clearing, the size check and shown_[0] would refer
    // to an earlier case.
    shown_.clear();
    ASSERT_TRUE(richconst::PreviewTaxForms("rpt99misc_b_pre.rpt", c.choices)) << c.what;
    ASSERT_EQ(shown_.size(), 1u);
    const report::Job &job = shown_[0];
    EXPECT_EQ(job.marginTop, c.top) << c.what;
    EXPECT_EQ(job.marginLeft, c.left) << c.what;
    EXPECT_EQ(job.nextFormDown, c.next) << c.what;
  }
}

TEST_F(ReportRunnersTest, BlankPaperPreviewsTakeNoAlignment) {
  // Valid offsets on purpose: the zeros below come from the choice of blank paper, not from empty
  // input.
  ReportChoices c = prePrinted("300", "150", "400");
  c.paper = ReportChoices::Paper::Blank;
  ASSERT_TRUE(richconst::PreviewTaxForms("rpt99misc_b_lazer.rpt", c));
  // Nor does a list, nor an offset text that is no number.
  c.offsetDown1 = "";
  ASSERT_TRUE(richconst::PreviewTaxForms("rpt99misc_b_lazer.rpt", c));
  ASSERT_TRUE(richconst::PreviewListReport("rpt99misc_b_lazer.rpt"));
  ASSERT_EQ(shown_.size(), 3u);
  for (const report::Job &job : shown_) {
    EXPECT_EQ(job.marginTop, 0);
    EXPECT_EQ(job.marginLeft, 0);
    EXPECT_EQ(job.nextFormDown, 0);
  }
}

// The preview returns false without a job or a message, whereas printing with such an offset
// reports a type mismatch.
TEST_F(ReportRunnersTest, AnOffsetThatIsNoNumberEndsThePreviewSilently) {
  ReportChoices c = prePrinted("", "0", "0");
  EXPECT_FALSE(richconst::PreviewTaxForms("rpt99misc_b_pre.rpt", c));
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(prompts_->seen().empty());
}

TEST_F(ReportRunnersTest, PreviewFailuresAreReportedWithTheEngineError) {
  const QString prefix = QStringLiteral("Reports returned the following error: \r");
  // The order of the cases matters, because each statement's effect stays for the cases after it:
  // first the rows are still there, then they are deleted, and last the view itself is dropped.
  struct Case {
    const char *what;
    QString report;
    QString sql;
    QString message;
  } cases[] = {
      {"unknown report", "rptnothing.rpt", "", prefix + "5001   The report rptnothing.rpt is not known."},
      {"no rows", "rpt99misc_b_pre.rpt", "DELETE FROM Print99MISC",
       prefix + "5004   The table TempPrint99MISC has no rows to print."},
      {"no row source", "rpt99misc_b_pre.rpt", "DROP VIEW TempPrint99MISC",
       prefix + "5003   The table TempPrint99MISC does not exist."},
  };
  for (const Case &c : cases) {
    if (!c.sql.isEmpty()) run(c.sql);
    // Two entries, since the tax form preview and the list preview each show the message once.
    prompts_->message(c.message).message(c.message);  // the list preview says the same
    EXPECT_FALSE(richconst::PreviewTaxForms(c.report, ReportChoices{})) << c.what;
    EXPECT_FALSE(richconst::PreviewListReport(c.report)) << c.what;
  }
  EXPECT_TRUE(shown_.empty());
  for (const prompt::Request &r : prompts_->seen()) {
    EXPECT_EQ(r.title, "Vantrel for 2014");
    EXPECT_EQ(r.style, prompt::OKOnly);
  }
}

TEST_F(ReportRunnersTest, AMissingLayoutFileIsAFailure) {
  QTemporaryDir dir;
  QFile catalog(dir.filePath("catalog.json"));
  ASSERT_TRUE(catalog.open(QIODevice::WriteOnly));
  // The report is listed in this catalog, so it is known, but its layout file does not exist. That
  // is why the error is 5002 and not the 5001 of an unknown report.
  catalog.write(R"({"reports": {"payerlist.rpt": {"layout": "gone.json", "paper": "blank"}}})");
  // Closing writes out what is still buffered, so the catalog is complete when the report is
  // looked up.
  catalog.close();
  richconst::SetReportFolder(dir.path());
  prompts_->message("Reports returned the following error: \r5002   The layout of the report payerlist.rpt");
  EXPECT_FALSE(richconst::PreviewListReport("payerlist.rpt"));
  prompts_->message("Error # 5002 - The layout of the report payerlist.rpt");
  ReportChoices c;
  // No printer is chosen either, yet the message is about the layout: that is loaded before the
  // printer is checked.
  c.printer = QString();
  EXPECT_FALSE(richconst::PrintTaxFormsPlain("payerlist.rpt", c));
}

TEST_F(ReportRunnersTest, PrintFailuresSayWhatWentWrong) {
  // One known printer makes the outcome the same on every computer. An empty list would lead to
  // the offer of a PDF file instead of these messages.
  platform::setInstalledPrinterNames([] { return QStringList{"Laser 1"}; });
  ReportChoices noPrinter;
  ReportChoices unknownPrinter;
  unknownPrinter.printer = "No Such Printer 7";
  // Combined with a printer that is not installed to show the order of the checks: the offset is
  // read first, so its error is the one reported. The unknown report is likewise reported ahead of
  // the printer.
  ReportChoices badOffset = prePrinted("abc", "0", "0");
  badOffset.printer = "No Such Printer 7";
  // This is a number, but too large for an offset, so it gives an overflow and not a type
  // mismatch.
  ReportChoices hugeOffset = prePrinted("0", "40000", "0");
  const QString check = "Please check your printer setup for Vantrel.";
  const struct Case {
    const char *what;
    bool plain;
    QString report;
    ReportChoices choices;
    QString message;
  } cases[] = {
      {"no printer", false, "rpt99misc_a_pre.rpt", noPrinter, check},
      {"printer not installed", false, "rpt99misc_a_pre.rpt", unknownPrinter, check},
      {"no printer, blank paper", true, "rpt99misc_b_lazer.rpt", noPrinter, check},
      {"offset no number", false, "rpt99misc_a_pre.rpt", badOffset, "Error # 13 - Type mismatch"},
      {"offset too large", false, "rpt99misc_a_pre.rpt", hugeOffset, "Error # 6 - Overflow"},
      {"unknown report", false, "rptnothing.rpt", unknownPrinter,
       "Error # 5001 - The report rptnothing.rpt is not known."},
      {"unknown report, blank paper", true, "rptnothing.rpt", unknownPrinter,
       "Error # 5001 - The report rptnothing.rpt is not known."},
  };
  for (const Case &c : cases) {
    prompts_->message(c.message);
    const bool ok = c.plain ? richconst::PrintTaxFormsPlain(c.report, c.choices)
                            : richconst::PrintTaxForms(c.report, c.choices);
    EXPECT_FALSE(ok) << c.what;
    // Guards back() below, which must not be called on an empty list. The last entry belongs to
    // the current case, as the list grows from case to case.
    ASSERT_FALSE(prompts_->seen().empty());
    EXPECT_EQ(prompts_->seen().back().text, c.message) << c.what;
  }
  platform::setInstalledPrinterNames(nullptr);
}

// No printer on the computer: Print offers the job as a PDF file, named
// after the form, its copy and the payer, in the documents folder.
TEST_F(ReportRunnersTest, WithoutAnyPrinterPrintSavesThePdfInstead) {
  // An empty list means no printer on the computer at all, which is different from a printer that
  // was not chosen: it brings up the question instead of the printer setup message.
  platform::setInstalledPrinterNames([] { return QStringList{}; });
  // Reaches the report through the view and supplies the payer for the suggested file name.
  run("UPDATE Print99MISC SET P_NAME = 'Acme Co'");
  QTemporaryDir dir;
  const QString path = dir.filePath("forms.pdf");
  ReportChoices c;
  c.paper = ReportChoices::Paper::Blank;
  prompts_->message("No printer is installed on this computer.", prompt::Yes);
  prompts_->file(prompt::Kind::SaveFile, path);
  EXPECT_TRUE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  // The suggested name is made of the form, the copy and the payer; the scripted answer then saves
  // under another name.
  EXPECT_EQ(prompts_->seen().back().defaultText, "1099-MISC Copy B - Acme Co.pdf");
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(pdfText(path).contains("Acme Co"));

  // Forgets the yes given above. Otherwise the next print would go straight to the file prompt and
  // the scripted no would not be asked for.
  platform::setPdfInsteadOfPrinter(std::nullopt);  // another run of the program
  prompts_->message("No printer is installed on this computer.", prompt::No);
  prompts_->message("Nothing was printed: no printer is installed on this computer");
  EXPECT_FALSE(richconst::PrintTaxForms("rpt99misc_a_pre.rpt", c)) << "declined: nothing printed, and said so";
  platform::setInstalledPrinterNames(nullptr);
}

// The no-printer question: after a yes each later print of the run of the
// program asks only for its file; a no stands for that print only (once a
// document), and the next print asks again.
TEST_F(ReportRunnersTest, WithoutAnyPrinterAYesIsKeptAndANoAskedAgain) {
  platform::setInstalledPrinterNames([] { return QStringList{}; });
  QTemporaryDir dir;
  ReportChoices c;
  c.paper = ReportChoices::Paper::Blank;
  prompts_->message("No printer is installed on this computer.", prompt::Yes);
  prompts_->file(prompt::Kind::SaveFile, dir.filePath("first.pdf"));
  EXPECT_TRUE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  // No question is scripted this time, just the file: the yes from the first print still holds.
  prompts_->file(prompt::Kind::SaveFile, dir.filePath("second.pdf"));
  EXPECT_TRUE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  {
    // While this scope lives, its prints count as one document. The second print inside it
    // therefore needs no file prompt of its own.
    richconst::PrintDocumentScope document;
    prompts_->file(prompt::Kind::SaveFile, dir.filePath("third.pdf"));
    EXPECT_TRUE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
    EXPECT_TRUE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  }
  for (const char *name : {"first.pdf", "second.pdf", "third.pdf"}) EXPECT_TRUE(QFile::exists(dir.filePath(name)));
  EXPECT_EQ(prompts_->seen().size(), 4u) << "one question and three files";

  // The kept yes has to be cleared before a no can be given.
  platform::setPdfInsteadOfPrinter(std::nullopt);
  prompts_->message("No printer is installed on this computer.", prompt::No);
  prompts_->message("Nothing was printed: no printer is installed on this computer");
  EXPECT_FALSE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  // Each pass ends its scope, and the no with it, so the second pass is asked again. Within a
  // pass, the second print fails without a further prompt.
  for (int run = 0; run < 2; ++run) {
    richconst::PrintDocumentScope document;
    prompts_->message("No printer is installed on this computer.", prompt::No);
    prompts_->message("Nothing was printed: no printer is installed on this computer");
    EXPECT_FALSE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
    EXPECT_FALSE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c)) << "asked and told once a document";
  }
  // Four from the yes part, two from the single declined print, and two for each of the two
  // documents: 4 + 2 + 4 = 10.
  EXPECT_EQ(prompts_->seen().size(), 10u);
  prompts_->verifyDone();
  platform::setInstalledPrinterNames(nullptr);
}

TEST_F(ReportRunnersTest, BlankPaperPrintsIgnoreTheOffsets) {
  // With a printer installed but none chosen, a print that gets past the offsets ends at the
  // printer setup message. That message is the proof that the offsets were not read.
  platform::setInstalledPrinterNames([] { return QStringList{"Laser 1"}; });
  // The plain print reads no offset, so a text that is no number does not
  // stop it; it goes on to the printer check.
  ReportChoices c = prePrinted("abc", "abc", "abc");
  prompts_->message("Please check your printer setup for Vantrel.");
  EXPECT_FALSE(richconst::PrintTaxFormsPlain("rpt99misc_b_lazer.rpt", c));
  // Nor does the pre-printed print while blank paper is chosen.
  c.paper = ReportChoices::Paper::Blank;
  prompts_->message("Please check your printer setup for Vantrel.");
  EXPECT_FALSE(richconst::PrintTaxForms("rpt99misc_a_pre.rpt", c));
  platform::setInstalledPrinterNames(nullptr);
}

TEST_F(ReportRunnersTest, AListRunsOverPagesUnderItsTitle) {
  // Sixty rows are more than one page holds. The numbers rise with i, so the view's order by SSN
  // puts Row0 first and Row59 last.
  for (int i = 0; i < 60; ++i)
    run(QStringLiteral("INSERT INTO TempPayeeErr (CompanyID, SSN, FirstName, LastName, City, FILETYPE, NOTES) "
                       "VALUES (1, '%1', 'Ann', 'Row%2', 'Dover', 'W2', 'SSN is missing')")
            .arg(100000000 + i)
            .arg(i));
  // The report reads its rows from this view, which also joins the two name parts into one column.
  run("CREATE VIEW Error_Info AS SELECT SSN, FirstName || ' ' || LastName AS FullName, CITY, NOTES "
      "FROM TempPayeeErr ORDER BY SSN");
  ASSERT_TRUE(richconst::PreviewListReport("ExportError.rpt"));
  ASSERT_EQ(shown_.size(), 1u);
  QTemporaryDir dir;
  ASSERT_TRUE(report::renderPdf(shown_[0], dir.filePath("list.pdf")));
  // The extracted text has a form feed between pages; skipping empty parts keeps a trailing one
  // from counting as a page.
  const QStringList pages = pdfText(dir.filePath("list.pdf")).split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2);
  // The title and the column heading must be repeated on each page, not just printed on the first.
  for (const QString &page : pages) {
    EXPECT_TRUE(page.contains("Import Data Error List"));
    EXPECT_TRUE(page.contains("Reason"));
  }
  EXPECT_TRUE(pages[0].contains("Ann Row0"));
  EXPECT_TRUE(pages[1].contains("Ann Row59"));
  // Counted over both pages, so a row lost or printed twice at the page break would change the
  // total.
  EXPECT_EQ(pages[0].count("SSN is missing") + pages[1].count("SSN is missing"), 60);
}


// A long list in the window a person sees: its first page shows while the
// rest of its rows are still being read, and the title names the payer once
// every row is in and they all name the same one.
TEST_F(ReportRunnersTest, AListsFirstPageShowsBeforeItsLastRowsAreRead) {
  // Takes away the collecting presenter, so the preview opens its real window.
  report::setPreviewPresenter(nullptr);
  // Counts from 1 to 2000 and adds one row for each number, enough for the window to appear while
  // rows are still being read.
  run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      "INSERT INTO Print99MISC (P_NAME, R_LNAME, R_SSN, R_FULLNAME, RENTS) "
      "SELECT 'Acme', 'Row' || i, '123-45-6789', 'XXX-XX-6789', '10' FROM n");
  int pagesAtFirst = 0, pagesAtEnd = 0;
  bool loadingAtFirst = false;
  QString titleAtFirst, titleAtEnd;
  QTimer poll;
  // The preview call does not return until its window is closed, so the window has to be watched
  // from inside its event loop. The handler refers to local variables, which stay alive because
  // the call is made in this same function.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *window = dynamic_cast<report::PreviewWindow *>(QApplication::activeModalWidget());
    // The timer may fire before the window is up.
    if (!window) return;
    // Zero marks the first time the window is seen, so the early state is noted once.
    if (pagesAtFirst == 0) {
      // Grabbing forces a paint, so that there is a page last painted to ask about.
      window->grab();
      EXPECT_EQ(window->pagesLastPainted().first, 1);
      pagesAtFirst = window->pageCount();
      loadingAtFirst = window->isLoading();
      titleAtFirst = window->windowTitle();
    }
    // Later ticks come back here until all rows are in; then the final state is noted.
    if (window->isLoading()) return;
    pagesAtEnd = window->pageCount();
    titleAtEnd = window->windowTitle();
    // Closes the window, which lets PreviewListReport below return.
    window->reject();
  });
  // An interval of zero fires whenever the event loop has nothing else to do, which catches the
  // window early.
  poll.start(0);
  ASSERT_TRUE(richconst::PreviewListReport("rpt99misc_b_lazer.rpt"));
  poll.stop();
  EXPECT_TRUE(loadingAtFirst);
  EXPECT_LT(pagesAtFirst, pagesAtEnd);
  // 2000 rows plus the fixture's three make 2003; at two forms a page, rounded up, that is 1002
  // pages.
  EXPECT_EQ(pagesAtEnd, (2003 + 1) / 2);  // two forms a page, the fixture's three rows too
  EXPECT_FALSE(titleAtFirst.contains("Acme"));
  // The fixture's three rows were inserted without a payer name, and they do not keep the title
  // from naming Acme.
  EXPECT_TRUE(titleAtEnd.endsWith(" - Acme")) << titleAtEnd.toStdString();
}

}  // namespace
