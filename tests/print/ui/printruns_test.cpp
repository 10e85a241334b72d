// The print and preview runs as a person starts them from the print
// screen: the jobs that reach the report runners and the rows each job
// holds, the printed marks after successful jobs only, nothing marked by a
// preview or after a failed job, print tables left empty, the transmittal
// questions, and one PDF per family read back.
#include <QFile>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "data/ui/reportrunners.h"
#include "pdftext.h"
#include "platform/printers.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "print/ui/printruns.h"
#include "printscreen_fixture.h"

using print_ui::frmTaxPrint;

namespace {

struct Ran {
  QString report;
  print::Runner runner;
  QString rows;  // the job's forms (Forms), or a transmittal's table as rowsQuery_ reads it
  QString down2;
  richconst::ReportChoices::Paper paper = richconst::ReportChoices::Paper::PrePrinted;
  bool laserShown = false;  // the screen's Laser radio while the job ran
};

// A state number longer than box 17 holds beside its state even set at
// 5 points and narrowest.
const QString kTooLong = QStringLiteral("WXWXWXWXWXWXWXWXWXWXWXWXWXWXWXWX");

class PrintRuns : public PrintScreenTest {
 protected:
  void SetUp() override {
    PrintScreenTest::SetUp();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    print_ui::hooks().run = print_ui::RunRequested;
    print_ui::SetReportRunner([this](const QString &report, print::Runner runner, const richconst::ReportChoices &c,
                                     const report::Rows *rows) {
      ran_.push_back({report, runner, rows ? Forms(*rows) : Rows(), c.offsetDown2, c.paper,
                      shown_ && shown_->optLaser->isChecked()});
      return int(ran_.size()) != failAt_;
    });
    for (int p = 1; p <= 3; ++p) {
      const QString tin = QStringLiteral("%1%1%1-11-1111").arg(p);
      AddPayee(1, p, qPrintable(tin), "Amy", "Hale", "1099MISC");
      AddReturn("1099MISC", 1, p, "1", {{"RENTS", "100"}, {"R_SSN", tin}});
    }
  }
  void TearDown() override {
    print_ui::SetReportRunner(nullptr);
    richconst::SetReportFolder({});
    PrintScreenTest::TearDown();
  }
  // What the forms of a job show, in their order: each payee by the digit
  // its TIN repeats ("222-11-1111" is 2), a void form (its mark alone) as
  // VOID, a blank one (a blank for each name) as BLANK; a copy without the
  // void square shows neither mark.
  static QString Forms(const report::Rows &rows) {
    const int tin = std::max(rows.indexOf(QStringLiteral("R_SSN")), rows.indexOf(QStringLiteral("EE_SSN")));
    const int first = std::max(rows.indexOf(QStringLiteral("R_FNAME")), rows.indexOf(QStringLiteral("EE_FNAME")));
    const int isVoid = rows.indexOf(QStringLiteral("VOID"));
    QStringList out;
    for (const QStringList &row : rows.values) {
      const QString t = tin < 0 ? QString() : row.value(tin).trimmed();
      const bool marked = t.isEmpty() && (isVoid < 0 || row.value(isVoid) == "X");
      out << (marked && row.value(first).isEmpty() ? QStringLiteral("VOID")
              : marked                             ? QStringLiteral("BLANK")
                                                   : t.left(1));
    }
    return out.join(QLatin1Char(','));
  }
  // A transmittal's rows as its table holds them when it runs.
  QString rowsQuery_;
  QString Rows() const { return Text(rowsQuery_); }
  QString PrintTable() const {
    return Text("SELECT count(*) FROM Print99MISC") + QLatin1Char('/') + Text("SELECT count(*) FROM PrintW2");
  }
  static QString Printed(const char *table) {
    return Text(QStringLiteral("SELECT group_concat(PERSID, ',') FROM (SELECT PERSID FROM [%1] WHERE PRINTED = -1 "
                               "ORDER BY PERSID)")
                    .arg(QLatin1String(table)));
  }
  frmTaxPrint &OpenOn(const char *form) {
    frmTaxPrint &w = Open();
    Pick(w.cboPayer, "Acme");
    Pick(w.cboTaxForm, form);
    return w;
  }
  QString Jobs() const {
    QStringList out;
    for (const Ran &r : ran_) out << r.report + QLatin1Char('(') + r.rows + QLatin1Char(')');
    return out.join(QLatin1Char(' '));
  }
  std::vector<Ran> ran_;
  int failAt_ = 0;
  frmTaxPrint *shown_ = nullptr;
};

TEST_F(PrintRuns, PrintBuildsEachJobAndMarksTheReturnsItPrinted) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.chkB->setChecked(true);
  ASSERT_EQ(w.lstPayees->count(), 3);
  Highlight(w.lstPayees, {0, 1, 2});
  w.cmdPrint->click();
  ASSERT_EQ(Jobs(), "rpt99misc_a_pre.rpt(1,2) rpt99misc_a_pre.rpt(3) rpt99misc_b_pre.rpt(1,2) rpt99misc_b_pre.rpt(3)");
  EXPECT_EQ(ran_[0].runner, print::Runner::PrePrinted);
  EXPECT_EQ(Printed("1099MISC"), "1,2,3");
  EXPECT_EQ(PrintTable(), "0/0");
  EXPECT_EQ(w.lstPrinted->count(), 3);

  // The void box closes the last sheet with a void form, or the totals.
  Exec("UPDATE [1099MISC] SET PRINTED = 0");
  w.RefreshPayeeLists();
  ran_.clear();
  w.chkA->setChecked(false);
  w.chkVoid->setChecked(true);
  Highlight(w.lstPayees, {0, 1, 2});
  w.cmdPrint->click();
  EXPECT_EQ(Jobs().toStdString(), "rpt99misc_b_pre.rpt(1,2) rpt99misc_b_pre.rpt(3,VOID)");
}

TEST_F(PrintRuns, AFailedJobEndsTheRunAndMarksNothingAfterIt) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.chkB->setChecked(true);
  failAt_ = 2;
  Highlight(w.lstPayees, {0, 1, 2});
  w.cmdPrint->click();
  EXPECT_EQ(Jobs(), "rpt99misc_a_pre.rpt(1,2) rpt99misc_a_pre.rpt(3)");
  EXPECT_EQ(Printed("1099MISC"), "1,2");
  EXPECT_EQ(PrintTable(), "0/0");
}

TEST_F(PrintRuns, APrintTableThatCannotBeEmptiedIsToldAndNothingIsPrinted) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.chkB->setChecked(true);
  Highlight(w.lstPayees, {0, 1, 2});
  // The empty table empties; once the run's rows are in, they stay.
  Exec("CREATE TRIGGER keep BEFORE DELETE ON Print99MISC BEGIN SELECT RAISE(ABORT, 'kept'); END");
  prompts_->message("The print table could not be emptied. Nothing was printed.");
  w.cmdPrint->click();
  prompts_->verifyDone();
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(Printed("1099MISC"), "");
  Exec("DROP TRIGGER keep");
}

TEST_F(PrintRuns, APreviewShowsEveryKeyOnceAndMarksNothing) {
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.chkB->setChecked(true);
  w.chkSecondForm->setChecked(true);  // one key only: the first form stays blank
  Highlight(w.lstPayees, {1});
  w.cmdPreview->click();
  ASSERT_EQ(Jobs(), "rpt99misc_a_pre.rpt(BLANK,2) rpt99misc_b_pre.rpt(BLANK,2)");
  EXPECT_EQ(ran_[0].runner, print::Runner::Preview);
  // The preview places the second form where the print does.
  EXPECT_EQ(ran_[0].down2.toInt(), w.Twips().nextForm);
  EXPECT_EQ(Printed("1099MISC"), "");
  EXPECT_EQ(PrintTable(), "0/0");
}

TEST_F(PrintRuns, FourUpW2sPrintOneJobPerW2AndMarkEachAfterItsJob) {
  for (int p = 4; p <= 5; ++p) {
    const QString tin = QStringLiteral("%1%1%1-22-2222").arg(p);
    AddPayee(1, p, qPrintable(tin), "Bo", "Zed", "W2");
    AddReturn("W2", 1, p, "1", {{"WAGES", "1000"}, {"EE_SSN", tin}});
  }
  frmTaxPrint &w = OpenOn("W-2");
  w.opt4Vert->click();
  w.chkA->setChecked(false);
  w.chkB->setChecked(true);
  w.chkC->setChecked(true);
  failAt_ = 2;
  Highlight(w.lstPayees, {0, 1});
  w.cmdPrint->click();
  // The B, C and 2 sheet once per W-2; the second W-2's job fails.
  EXPECT_EQ(Jobs(), "rptw24vertpre.rpt(4) rptw24vertpre.rpt(5)");
  EXPECT_EQ(Printed("W2"), "4");
  EXPECT_EQ(PrintTable(), "0/0");
}

TEST_F(PrintRuns, TheW3AsksAboutChosenPayeesFromThePrintedList) {
  rowsQuery_ = QStringLiteral("SELECT group_concat(WAGES, ',') FROM TempPrintW3");
  for (int p = 4; p <= 5; ++p) {
    AddPayee(1, p, qPrintable(QStringLiteral("%1%1%1-22-2222").arg(p)), "Bo", "Zed", "W2");
    AddReturn("W2", 1, p, "1", {{"WAGES", "1000"}, {"PRINTED", -1}});
  }
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '5000')");
  frmTaxPrint &w = OpenOn("W-3");
  ASSERT_EQ(w.lstPrinted->count(), 2);
  Highlight(w.lstPrinted, {0});
  w.lstPrinted_Click();
  prompts_->message("Would you like to print W-3 form for 1 payee(s) only?", prompt::Cancel);
  w.cmdPrint->click();
  EXPECT_TRUE(ran_.empty());

  Highlight(w.lstPrinted, {0, 1});
  w.lstPrinted_Click();
  prompts_->message("Click YES to print W-3 form for those payees.", prompt::Yes);
  w.cmdPrint->click();
  ASSERT_EQ(ran_.size(), 1u);
  EXPECT_EQ(ran_[0].report, "rptw3pre.rpt");
  EXPECT_EQ(ran_[0].rows.toDouble(), 2000.0);  // the two chosen W-2s, not the stored W-3
  EXPECT_EQ(Text("SELECT count(*) FROM PrintW2"), "0");
  EXPECT_TRUE(w.chkA->isChecked());
  EXPECT_FALSE(w.chkSSA->isChecked());
}

// The paper radio is the user's: a W-3 run reads it and leaves it as it
// was chosen; the W-3 of e-filed W-2s prints on blank paper whatever it says.
TEST_F(PrintRuns, AW3RunLeavesThePaperChosen) {
  rowsQuery_ = QStringLiteral("SELECT group_concat(WAGES, ',') FROM TempPrintW3");
  Exec("INSERT INTO W3 (COMPFEDID, FILING, WAGES) VALUES (1, 'P', '5000'), (1, 'E', '7000')");
  frmTaxPrint &w = OpenOn("W-3");
  shown_ = &w;
  using Paper = richconst::ReportChoices::Paper;
  const struct {
    const char *method;
    bool laser;
    const char *report;
    Paper paper;
  } runs[] = {{"Paper", false, "rptw3pre.rpt", Paper::PrePrinted},
              {"E-File", false, "rptw3_ssa.rpt", Paper::Blank},
              {"E-File", true, "rptw3_ssa.rpt", Paper::Blank},
              {"E-File", false, "rptw3_ssa.rpt", Paper::Blank}};
  for (const auto &run : runs) {
    SCOPED_TRACE(std::string(run.method) + (run.laser ? " laser" : " pre-printed"));
    Pick(w.cboMethod, run.method);
    (run.laser ? w.optLaser : w.optPreprinted)->click();
    ASSERT_EQ(w.optLaser->isChecked(), run.laser);
    ran_.clear();
    w.cmdPrint->click();
    ASSERT_EQ(ran_.size(), 1u);
    EXPECT_EQ(ran_[0].report, run.report);
    EXPECT_EQ(ran_[0].paper, run.paper);
    EXPECT_EQ(ran_[0].laserShown, run.laser) << "the paper chosen stays while it prints";
    EXPECT_EQ(w.optLaser->isChecked(), run.laser) << "and after";
    EXPECT_EQ(w.optPreprinted->isChecked(), !run.laser);
  }
}

// No 1096 stored though the returns call for one: the print and the
// preview take the one the 1096 screen's view shows, and store nothing.
TEST_F(PrintRuns, The1096OfReturnsWithoutAStoredRowPrintsTheirView) {
  rowsQuery_ = QStringLiteral("SELECT group_concat(totCount || '/' || TotalAmt, ',') FROM TempPrint1096");
  Exec("UPDATE [1099MISC] SET PRINTED = -1");
  ASSERT_EQ(Text("SELECT COUNT(*) FROM [1096]"), "0");
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.opt1096->click();
  w.cmdPreview->click();
  w.cmdPrint->click();
  ASSERT_EQ(ran_.size(), 2u);
  for (const Ran &r : ran_) EXPECT_EQ(r.rows, "3/300.00") << r.report.toStdString();
  EXPECT_EQ(Text("SELECT COUNT(*) FROM [1096]"), "0") << "printing stores no 1096 row";
}

TEST_F(PrintRuns, The1096OfThePayerOrOfItsCorrectedReturns) {
  rowsQuery_ = QStringLiteral("SELECT group_concat(totCount, ',') FROM TempPrint1096");
  Exec("INSERT INTO [1096] (COMPFEDID, totCount, TotalAmt, FEDTAX, [1099MISC], FILING) VALUES "
       "(1, 3, '300', '', 'X', 'P')");
  Exec("UPDATE [1099MISC] SET PRINTED = -1");
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.opt1096->click();
  w.cmdPrint->click();
  ASSERT_EQ(ran_.size(), 1u);
  EXPECT_EQ(ran_[0].report, "rpt1096pre.rpt");
  EXPECT_EQ(ran_[0].rows, "3");
  EXPECT_EQ(ran_[0].runner, print::Runner::PrePrinted);

  // Two payees chosen in the printed list: their own 1096, on request.
  ran_.clear();
  Highlight(w.lstPrinted, {0, 2});
  w.lstPrinted_Click();
  prompts_->message("Would you like to preview 1096 form for 2 payee(s) only?", prompt::Yes);
  w.cmdPreview->click();
  ASSERT_EQ(ran_.size(), 1u);
  EXPECT_EQ(ran_[0].rows, "2");
  EXPECT_EQ(Text("SELECT count(*) FROM Print99MISC"), "0");

  // A correction needs chosen payees.
  ran_.clear();
  Exec("UPDATE [1099MISC] SET CORRECTED = 'X' WHERE PERSID = 1");
  w.chkCorrected->setChecked(true);
  prompts_->message("Please select payee(s) to preview their 1096 correction.");
  w.cmdPreview->click();
  EXPECT_TRUE(ran_.empty());
  // The corrected returns of the chosen payees only.
  ASSERT_EQ(w.lstPrinted->count(), 1);
  Highlight(w.lstPrinted, {0});
  w.lstPrinted_Click();
  prompts_->message("You are about to preview 1096 tax form correction.");
  w.cmdPreview->click();
  ASSERT_EQ(ran_.size(), 1u);
  EXPECT_EQ(ran_[0].rows, "1");
  EXPECT_EQ(Printed("1099MISC"), "1,2,3");
}

// A preview of many returns in the window a person sees: its first page
// shows while the rest of the returns are still being added and read; the
// texts the paper cuts are asked about once they are all in, over the
// window, and Cancel closes it. OK reads on to the last page.
TEST_F(PrintRuns, APreviewOfManyReturnsShowsItsFirstPageBeforeTheRestAreRead) {
  print_ui::SetReportRunner(nullptr);
  constexpr int kReturns = 900;
  for (int p = 4; p <= kReturns; ++p) {
    const QByteArray tin = QStringLiteral("%1-11-%2").arg(100 + p % 800).arg(p, 4, 10, QLatin1Char('0')).toLatin1();
    AddPayee(1, p, tin.constData(), "Amy", "Hale", "1099MISC");
    AddReturn("1099MISC", 1, p, "1", {{"RENTS", "100"}, {"R_SSN", QString::fromLatin1(tin)}});
  }
  // The last return's state number is longer than its box on the form
  // holds even set small and narrow (a file written elsewhere).
  Exec(QStringLiteral("UPDATE [1099MISC] SET P_STATE1 = 'WI', P_STATEID1 = '%1', STATETX1 = '5' WHERE PERSID = %2")
           .arg(kTooLong)
           .arg(kReturns));
  QString error;
  const auto layout = report::loadLayout(QDir(VANTREL_REPORTS_DIR).filePath("99misc_b.json"), &error);
  ASSERT_TRUE(layout) << error.toStdString();
  const int pages = (kReturns + int(layout->places.size()) - 1) / int(layout->places.size());

  struct Seen {
    int windows = 0, pagesAtFirstPaint = 0, pagesAtEnd = 0;
    bool loadingAtFirstPaint = false, stopped = false;
  };
  const auto preview = [&](int cut) {
    frmTaxPrint &w = OpenOn("1099-MISC");
    w.chkA->setChecked(false);
    w.chkB->setChecked(true);
    for (int r = 0; r < w.lstPayees->count(); ++r) w.lstPayees->setRowSelected(r, true);
    prompts_->message("These texts are longer than their boxes on the form and will be cut:", cut);
    Seen seen;
    report::PreviewWindow *current = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto *window = dynamic_cast<report::PreviewWindow *>(QApplication::activeModalWidget());
      if (!window) return;
      if (window != current) {
        current = window;
        ++seen.windows;
        window->grab();
        EXPECT_EQ(window->pagesLastPainted().first, 1);
        seen.pagesAtFirstPaint = window->pageCount();
        seen.loadingAtFirstPaint = window->isLoading();
      }
      if (window->isLoading()) return;
      seen.pagesAtEnd = window->pageCount();
      window->reject();
    });
    poll.start(0);
    w.cmdPreview->click();
    poll.stop();
    prompts_->verifyDone();
    if (current == nullptr) seen.stopped = true;
    return seen;
  };

  const Seen cancelled = preview(prompt::Cancel);
  EXPECT_EQ(cancelled.windows, 1);
  EXPECT_TRUE(cancelled.loadingAtFirstPaint);
  EXPECT_LT(cancelled.pagesAtFirstPaint, pages) << "the first page before the last returns are in";
  EXPECT_EQ(cancelled.pagesAtEnd, 0) << "Cancel at the cut texts closes the window";
  EXPECT_EQ(PrintTable(), "0/0");

  const Seen accepted = preview(prompt::OK);
  EXPECT_EQ(accepted.windows, 1);
  EXPECT_TRUE(accepted.loadingAtFirstPaint);
  EXPECT_EQ(accepted.pagesAtEnd, pages);
  EXPECT_EQ(Printed("1099MISC"), "");
  EXPECT_EQ(PrintTable(), "0/0");
}

// The runs through the real runners, the preview window replaced by a PDF.
class PrintRunsPdf : public PrintRuns {
 protected:
  void SetUp() override {
    PrintRuns::SetUp();
    print_ui::SetReportRunner(nullptr);
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    report::setPreviewPresenter([this](const report::Job &job) {
      const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(pdfs_.size()));
      ASSERT_TRUE(report::renderPdf(job, path));
      pdfs_ << path;
    });
  }
  void TearDown() override {
    report::setPreviewPresenter(nullptr);
    richconst::SetReportFolder({});
    PrintRuns::TearDown();
  }
  QTemporaryDir dir_;
  QStringList pdfs_;
  // A W-2c of 2013 of payer 1, which the W-3c of that year totals.
  static void AddW2cOf2013() {
    // The state columns the W-2c table may not have yet.
    const QStringList have = db().GetDBHandle()->query(sql::Hold::Compared, "SELECT * FROM W2C WHERE 0")->fieldNames();
    for (const char *n : {"1", "2"})
      for (const char *c : {"STATE", "STATE_LN", "STWG", "STTX", "LCWG", "LCTX", "CORR_STWG", "CORR_STTX", "CORR_LCWG",
                            "CORR_LCTX"}) {
        const QString column = QLatin1String(c) + QLatin1String(n);
        if (!have.contains(column, Qt::CaseInsensitive))
          Exec(QStringLiteral("ALTER TABLE W2C ADD COLUMN %1 TEXT").arg(column));
      }
    AddPayee(1, 10, "101-11-1111", "Cal", "Dunn", "W2C");
    AddReturn("W2C", 1, 10, "1", {{"YR_CORR", "2013"}, {"STATE1", "DE"}, {"STWG1", "10"}, {"PRINTED", -1}});
  }
};

TEST_F(PrintRunsPdf, OnePdfPerFamilyReadsBack) {
  Exec("UPDATE PERSON SET FNAME = 'Quinn' WHERE PersID = 2");
  Exec("UPDATE [1099MISC] SET R_FNAME = 'Quinn', R_LNAME = 'Hale', R_SSN = '222-11-1111' WHERE PERSID = 2");
  frmTaxPrint &w = OpenOn("1099-MISC");
  Highlight(w.lstPayees, {1});
  w.cmdPreview->click();
  ASSERT_EQ(pdfs_.size(), 1);
  const QString misc = pdfText(pdfs_[0]);
  EXPECT_TRUE(misc.contains("Quinn")) << misc.toStdString();
  EXPECT_EQ(Printed("1099MISC"), "");

  AddPayee(1, 7, "777-11-1111", "Wren", "Stone", "W2");
  AddReturn("W2", 1, 7, "1", {{"WAGES", "1234.50"}, {"EE_FNAME", "Wren"}, {"EE_LNAME", "Stone"}});
  Pick(w.cboTaxForm, "W-2");
  Highlight(w.lstPayees, {0});
  w.cmdPreview->click();
  ASSERT_EQ(pdfs_.size(), 2);
  const QString w2 = pdfText(pdfs_[1]);
  EXPECT_TRUE(w2.contains("Wren")) << w2.toStdString();
  EXPECT_TRUE(w2.contains("1234.50") || w2.contains("1,234.50")) << w2.toStdString();

  // A type drawn from its box table, two to a sheet, and one three to a sheet.
  AddPayee(1, 8, "888-11-1111", "Ivy", "Lark", "1099INT");
  AddReturn("1099INT", 1, 8, "1",
            {{"INTEREST", "250.75"}, {"R_FNAME", "Ivy"}, {"R_LNAME", "Lark"}, {"R_SSN", "888-11-1111"}});
  Pick(w.cboTaxForm, "1099-INT");
  w.optLaser->click();  // blank paper: the form is drawn around the values
  w.chkA->setChecked(false);
  w.chkB->setChecked(true);
  Highlight(w.lstPayees, {0});
  w.cmdPreview->click();
  ASSERT_EQ(pdfs_.size(), 3);
  const QString interest = pdfText(pdfs_[2]);
  EXPECT_TRUE(interest.contains("Interest income")) << interest.toStdString();
  EXPECT_TRUE(interest.contains("250.75")) << interest.toStdString();
  EXPECT_TRUE(interest.contains("Copy B")) << interest.toStdString();
  EXPECT_FALSE(interest.contains("888-11-1111"));  // the recipient's copy shows the masked TIN
  EXPECT_TRUE(interest.contains("1111"));

  AddPayee(1, 9, "999-11-1111", "Moss", "Reed", "1098");
  AddReturn("1098", 1, 9, "1", {{"INTEREST", "4321.00"}, {"R_FNAME", "Moss"}, {"R_LNAME", "Reed"}});
  Pick(w.cboTaxForm, "1098");
  Highlight(w.lstPayees, {0});
  const qsizetype before = pdfs_.size();
  w.cmdPreview->click();
  ASSERT_GT(pdfs_.size(), before);
  const QString mortgage = pdfText(pdfs_[before]);
  EXPECT_TRUE(mortgage.contains("Moss")) << mortgage.toStdString();
  EXPECT_TRUE(mortgage.contains("4321.00") || mortgage.contains("4,321.00")) << mortgage.toStdString();
  EXPECT_EQ(Printed("1098"), "");
}

// Without any printer, a print run of several jobs asks once whether to
// save a PDF and writes every page of the run into that one file.
TEST_F(PrintRunsPdf, APrintRunWithoutAPrinterAsksOnceForOnePdfOfEveryPage) {
  platform::setInstalledPrinterNames([] { return QStringList{}; });
  for (const auto &[p, name] : {std::pair{1, "Ada"}, {2, "Bea"}, {3, "Cy"}})
    Exec(QStringLiteral("UPDATE [1099MISC] SET R_FNAME = '%1' WHERE PERSID = %2").arg(QLatin1String(name)).arg(p));
  frmTaxPrint &w = OpenOn("1099-MISC");
  w.optLaser->click();
  w.chkA->setChecked(false);
  w.chkB->setChecked(true);
  Highlight(w.lstPayees, {0, 1, 2});
  const QString path = dir_.filePath(QStringLiteral("run.pdf"));
  prompts_->message("No printer is installed on this computer.", prompt::Yes);
  prompts_->file(prompt::Kind::SaveFile, path);
  w.cmdPrint->click();  // two sheets of two forms
  prompts_->verifyDone();
  const QString text = pdfText(path);
  for (const char *name : {"Ada", "Bea", "Cy"}) EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
  EXPECT_EQ(Printed("1099MISC"), "1,2,3");

  // Declined in another run of the program: nothing more is asked for the
  // run's later jobs, nothing is marked.
  platform::setPdfInsteadOfPrinter(std::nullopt);
  Exec("UPDATE [1099MISC] SET PRINTED = 0");
  w.RefreshPayeeLists();
  Highlight(w.lstPayees, {0, 1, 2});
  prompts_->message("No printer is installed on this computer.", prompt::No);
  prompts_->message("Nothing was printed: no printer is installed on this computer");
  w.cmdPrint->click();
  prompts_->verifyDone();
  EXPECT_EQ(Printed("1099MISC"), "");
  platform::setInstalledPrinterNames(nullptr);
}

// Before a run, the texts the paper would cut are listed with their
// recipient by every name line, box and what prints: Cancel runs nothing,
// OK runs them so. A text that fits its box is not listed, nor a street too
// long for its line that runs on to the next, nor a state number of the
// 15 characters its box takes, which the line holds set narrower. A second
// state line goes by box 17's caption above it.
TEST_F(PrintRunsPdf, TextsLongerThanTheirBoxesAreListedBeforeTheRun) {
  // The street takes 40 characters on the screen; fewer capitals fit its
  // line on the form. The payer's state numbers are longer than box 17
  // holds beside the state even set small and narrow (a file written
  // elsewhere); the third recipient is a business named on line 2 alone.
  const QString street = QStringLiteral("1800 WADSWORTH-MCMURDO MEMORIAL HWY WEST");
  Exec(QStringLiteral("UPDATE [1099MISC] SET R_FNAME = 'Amy', R_LNAME = 'Hale', R_ADDR = '%1', P_STATE1 = 'WI', "
                      "P_STATEID1 = '%2', STATETX1 = '5' WHERE PERSID = 2")
           .arg(street, kTooLong));
  Exec(QStringLiteral("UPDATE [1099MISC] SET R_FNAME = '', R_LNAME = '', R_NAME2 = 'WIDGET HOLDINGS LLC', "
                      "R_ADDR = '7 ELM ST', P_STATE1 = 'WI', P_STATEID1 = 'WXWXWXWXWXWXWXW', STATETX1 = '5', "
                      "P_STATE2 = 'IL', P_STATEID2 = '%1', STATETX2 = '6' WHERE PERSID = 3")
           .arg(kTooLong));
  frmTaxPrint &w = OpenOn("1099-MISC");
  const QString heading = QStringLiteral("These texts are longer than their boxes on the form and will be cut:");
  Highlight(w.lstPayees, {1, 2});
  prompts_->message(heading, prompt::Cancel);
  w.cmdPreview->click();
  prompts_->verifyDone();
  EXPECT_TRUE(pdfs_.isEmpty()) << "Cancel runs nothing";
  ASSERT_FALSE(prompts_->seen().empty());
  const QString shown = prompts_->seen().back().text;
  EXPECT_TRUE(shown.contains(QStringLiteral("Hale, Amy - 17 State: prints \"WI WXWX"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("of \"WI %1\"").arg(kTooLong))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("prints \"WI %1\"").arg(kTooLong))) << "what prints is the part that fits";
  EXPECT_TRUE(shown.contains(QStringLiteral("WIDGET HOLDINGS LLC - 17 State: prints \"IL WXWX")))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("\"WI WXWXWXWXWXWXWXW\""))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Fed. income tax"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("WADSWORTH"))) << shown.toStdString();
  for (const QString &line : shown.split(QLatin1Char('\n')))
    EXPECT_FALSE(line.startsWith(QStringLiteral("17 State"))) << "every line names its recipient: " << line.toStdString();

  Highlight(w.lstPayees, {1, 2});
  prompts_->message(heading, prompt::OK);
  w.cmdPreview->click();
  prompts_->verifyDone();
  ASSERT_FALSE(pdfs_.isEmpty());
  const QString text = pdfText(pdfs_[0]).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("1800 WADSWORTH-MCMURDO MEMORIAL"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("HWY WEST"))) << text.toStdString();
}

TEST_F(PrintRunsPdf, TheW3cOfTheChosenYearReadsBack) {
  Exec("INSERT INTO W3C (COMPFEDID, YR_CORR, E_FEDIDNO, E_NAME, PHONE) VALUES "
       "(1, '2013', '12-3456701', 'Acme Corrections', '(555) 123-4567')");
  AddW2cOf2013();
  frmTaxPrint &w = OpenOn("W-3C");
  ASSERT_GE(w.cboYear->findText("2013"), 0);
  Pick(w.cboYear, "2013");
  ASSERT_TRUE(w.cmdPreview->isEnabled());
  w.optLaser->click();
  w.cmdPreview->click();
  ASSERT_EQ(pdfs_.size(), 1);
  const QString text = pdfText(pdfs_[0]);
  EXPECT_TRUE(text.contains("Acme Corrections")) << text.toStdString();
  EXPECT_TRUE(text.contains("2013")) << text.toStdString();
}

// A transmittal's texts the paper would cut are listed before it prints,
// each box by its caption: Cancel runs nothing, OK runs it so.
TEST_F(PrintRunsPdf, ATransmittalsTextsLongerThanTheirBoxesAreListedBeforeItPrints) {
  // Longer than the box holds even set at 5 points and narrowest.
  const QString id = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  Exec(QStringLiteral("INSERT INTO W3C (COMPFEDID, YR_CORR, E_FEDIDNO, E_NAME, INCOR_E_STATE, INCOR_STATE_ID) VALUES "
                      "(1, '2013', '12-3456701', 'Acme Corrections', 'WI', '%1')")
           .arg(id));
  AddW2cOf2013();
  frmTaxPrint &w = OpenOn("W-3C");
  Pick(w.cboYear, "2013");
  w.optLaser->click();
  const QString heading = QStringLiteral("These texts are longer than their boxes on the form and will be cut:");
  prompts_->message(heading, prompt::Cancel);
  w.cmdPreview->click();
  prompts_->verifyDone();
  EXPECT_TRUE(pdfs_.isEmpty()) << "Cancel runs nothing";
  const QString shown = prompts_->seen().back().text;
  EXPECT_TRUE(shown.contains(QStringLiteral("j Employer's incorrect state ID number: prints \"WWW")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("of \"%1\"").arg(id))) << "box j holds the ID alone: " << shown.toStdString();
  prompts_->message(heading, prompt::OK);
  w.cmdPreview->click();
  prompts_->verifyDone();
  EXPECT_EQ(pdfs_.size(), 1);
}

}  // namespace

namespace {

// A run that stops says so and why, and the recipients chosen stay chosen:
// pre-printed Copy A of two e-filed recipients, the duplicate-filing
// warning read, then the PDF offered in place of the missing printer.
TEST_F(PrintRunsPdf, ARunThatStopsSaysWhyAndKeepsTheChoice) {
  platform::setInstalledPrinterNames([] { return QStringList{}; });
  for (int p : {4, 5}) {
    const QString tin = QStringLiteral("5%1%1-11-1111").arg(p);
    AddPayee(1, p, qPrintable(tin), "Ivy", "Lark", "1099INT");
    AddReturn("1099INT", 1, p, "1",
              {{"INTEREST", "250.75"}, {"R_FNAME", "Ivy"}, {"R_LNAME", "Lark"}, {"R_SSN", tin}, {"EFILE", "Y"}});
  }
  frmTaxPrint &w = OpenOn("1099-INT");
  ASSERT_TRUE(w.optPreprinted->isChecked());
  ASSERT_TRUE(w.chkA->isChecked());
  const QString path = dir_.filePath(QStringLiteral("copya.pdf"));
  const struct {
    const char *name;
    int pdf;             // the answer to the PDF question
    bool fileChosen;
    const char *said;    // why the run stopped; empty: it ran
  } cases[] = {
      {"no PDF", prompt::No, false, "Nothing was printed: no printer is installed on this computer"},
      {"no file chosen", prompt::Yes, false, "Nothing was printed: no PDF file was chosen."},
      {"a file chosen", prompt::Yes, true, ""},
  };
  Highlight(w.lstPayees, {0, 1});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    platform::setPdfInsteadOfPrinter(std::nullopt);
    prompts_->message("was previously selected for e-file.");
    prompts_->message("No printer is installed on this computer.", c.pdf);
    if (c.fileChosen)
      prompts_->file(prompt::Kind::SaveFile, path);
    else if (c.pdf == prompt::Yes)
      prompts_->cancelFile(prompt::Kind::SaveFile);
    if (*c.said) prompts_->message(QLatin1String(c.said));
    w.cmdPrint->click();
    prompts_->verifyDone();
    if (*c.said) {
      EXPECT_EQ(w.lstPayees->selectedRows(), (QList<int>{0, 1})) << "the choice stays";
      EXPECT_EQ(Printed("1099INT"), "");
    } else {
      EXPECT_TRUE(QFile::exists(path));
      EXPECT_EQ(Printed("1099INT"), "4,5");
    }
  }
  // A no stands for that print only: the next Print asks again, and a yes
  // then prints.
  platform::setPdfInsteadOfPrinter(std::nullopt);
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_EQ(w.lstPrinted->count(), 2);
  for (const int answer : {prompt::No, prompt::Yes}) {
    Highlight(w.lstPrinted, {0, 1});
    prompts_->message("was previously selected for e-file.");
    prompts_->message("No printer is installed on this computer.", answer);
    if (answer == prompt::No)
      prompts_->message("Nothing was printed: no printer is installed on this computer");
    else
      prompts_->file(prompt::Kind::SaveFile, path);
    w.cmdPrint->click();
    prompts_->verifyDone();
  }
  EXPECT_TRUE(QFile::exists(path));
  platform::setInstalledPrinterNames(nullptr);
}

}  // namespace
