#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "../shell/shell_fixture.h"
#include "csvreader.h"
#include "data/statements.h"
#include "data/ui/reportrunners.h"
#include "payers/payerrecord.h"
#include "pdftext.h"
#include "platform/report/previewwindow.h"
#include "platform/report/render.h"
#include "reports/modpayerinfo.h"
#include "reports/ui/frmprintcriteria.h"
#include "shell/formwindows.h"
#include "shell/frmmain.h"
#include "testpayers.h"
#include "testrows.h"
#include "registeredforms.h"
#include "work/records.h"

using reports_ui::frmPrintCriteria;

namespace {

// The main window with its Reports menu, two payers and their payees and
// returns; previews are caught and rendered to PDF.
class ReportsScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::InstallFormWindows();
    richconst::SetReportFolder(VANTREL_REPORTS_DIR);
    report::setPreviewPresenter([this](const report::Job &job) { shown_.push_back(job); });
    main_ = std::make_unique<frmMain>();
    ASSERT_TRUE(main_->MDIForm_Load());
    main_->show();
    QApplication::processEvents();
    AddPayer(1, "O\"Brien Co", "12-3456789");
    AddPayer(2, "Acme", "98-7654321");
    AddPayee(1, 1, "111-11-1111", "Amy", "O\"Hara", "Smith, Jones & Co");
    AddPayee(1, 2, "222-22-2222", "Bo", "Zed", "The \"Best\" Shop");
    AddPayee(2, 1, "333-33-3333", "Cy", "Moe", "");
    const QString payer1 = QStringLiteral("O\"Brien Co");
    testrows::AddReturn("1099MISC", 1, 1, "1",
                        {{"VOID", ""}, {"P_NAME", payer1}, {"R_SSN", "111-11-1111"}, {"R_FNAME", "Amy"},
                         {"R_LNAME", "O\"Hara"}, {"RENTS", "1250.5"}});
    testrows::AddReturn("1099MISC", 1, 2, "1",
                        {{"VOID", "X"}, {"P_NAME", payer1}, {"R_SSN", "222-22-2222"}, {"R_FNAME", "Bo"},
                         {"R_LNAME", "Voidman"}, {"RENTS", "999"}});
    const auto w2 = [](int payer, int persId, const char *idClient, const char *isVoid, const QString &name,
                       const char *ssn, const char *wages, const char *withheld) {
      testrows::AddReturn("W2", payer, persId, idClient,
                          {{"VOID", isVoid}, {"E_NAME", name}, {"EE_SSN", ssn}, {"WAGES", wages}, {"FEDTX_WH", withheld}});
    };
    w2(1, 1, "1", "", payer1, "111-11-1111", "40000", "4000.25");
    w2(1, 2, "1", "", payer1, "222-22-2222", "2000.5", "100");
    w2(1, 2, "2", "X", payer1, "222-22-2222", "777777", "7");
    w2(2, 1, "1", "", "Acme", "333-33-3333", "123.45", "0");
  }
  void TearDown() override {
    if (frmPrintCriteria *w = frmPrintCriteria::Loaded()) w->close();
    main_.reset();
    report::setPreviewPresenter(nullptr);
    richconst::SetReportFolder({});
    ShellTest::TearDown();
  }
  static void Exec(const QString &text) {
    const work::Records::Arranging arranging;
    db().GetDBHandle()->exec(text);
  }
  static QString Text(const QString &text) { return db().GetDBHandle()->scalar(text).toString(); }
  static void AddPayer(int id, const char *name, const char *ein) {
    testrows::SavePayer(testrows::PayerOf(id, QString::fromLatin1(name), QString::fromLatin1(ein)));
  }
  static void AddPayee(int payer, int persId, const char *ssn, const char *first, const char *last, const char *name2) {
    testrows::AddNamedPayee(payer, persId, ssn, first, last, {{"NAME2", name2}, {"STATE", "IL"}});
  }
  frmPrintCriteria &Open() {
    main_->MenuItem("mnuPayerInfo")->trigger();
    QApplication::processEvents();
    frmPrintCriteria *w = frmPrintCriteria::Loaded();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Picks an entry (the one of that text, else the first that begins with
  // it) the way a click in the open list does.
  static void Pick(QComboBox *box, const QString &text) {
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    int index = box->findText(text);
    if (index < 0) index = box->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  QString ShownPdf(int i) {
    const QString path = pdfDir_.filePath(QStringLiteral("shown%1.pdf").arg(i));
    EXPECT_TRUE(report::renderPdf(shown_.at(i), path));
    return pdfText(path);
  }

  std::unique_ptr<frmMain> main_;
  std::vector<report::Job> shown_;
  QTemporaryDir pdfDir_;
};

TEST_F(ReportsScreenTest, ChoicesOpenTheWayToViewPrintStepByStep) {
  frmPrintCriteria &w = Open();
  EXPECT_TRUE(w.cboReports->isEnabled());
  for (QWidget *box : {static_cast<QWidget *>(w.cboPayer), static_cast<QWidget *>(w.cboRecipient),
                       static_cast<QWidget *>(w.cboTaxForms), static_cast<QWidget *>(w.cboSort),
                       static_cast<QWidget *>(w.cmdPreview)})
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  EXPECT_EQ(w.cboPayer->itemText(0), "All Payers");
  EXPECT_EQ(w.cboPayer->itemText(1), "98-7654321   Acme ");
  EXPECT_EQ(w.cboPayer->itemText(2), "12-3456789   O'Brien Co ");
  EXPECT_EQ(w.cboTaxForms->count(), registeredforms::kReturnTypes - 2) << "every return type but the W-2c and the 1099-H";

  Pick(w.cboReports, "Master Database Report");
  EXPECT_TRUE(w.cmdPreview->isEnabled());
  EXPECT_FALSE(w.cboPayer->isEnabled());

  Pick(w.cboReports, "Summary Report");
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  Pick(w.cboPayer, "12-3456789");
  EXPECT_EQ(w.cboRecipient->itemText(0), "All Recipients");
  EXPECT_EQ(w.cboRecipient->itemText(1), "111-11-1111 :  O'Hara, Amy");
  EXPECT_FALSE(w.cboTaxForms->isEnabled());
  Pick(w.cboRecipient, "111-11-1111");
  EXPECT_TRUE(w.cboTaxForms->isEnabled());
  EXPECT_FALSE(w.cboSort->isEnabled());  // one recipient: no sort
  EXPECT_FALSE(w.cmdPreview->isEnabled());
  Pick(w.cboTaxForms, "1099-MISC");
  EXPECT_TRUE(w.cmdPreview->isEnabled());
}

// A summary: a payer and a form chosen, previewed, read back from the PDF;
// the void return is not listed, the apostrophe is, and the stored rows
// keep their stored form.
TEST_F(ReportsScreenTest, SummaryReportOfOnePayerPreviewsItsCompleteReturns) {
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Summary Report");
  Pick(w.cboPayer, "12-3456789");
  Pick(w.cboRecipient, "All Recipients");
  Pick(w.cboTaxForms, "1099-MISC");
  w.cmdPreview->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].title.toStdString(), "1099-MISC Summary Report - O'Brien Co");
  EXPECT_EQ(w.cboSort->currentText(), "TIN");
  const QString page = ShownPdf(0);
  EXPECT_TRUE(page.contains("Form 1099-MISC Summary Report"));
  EXPECT_TRUE(page.contains("O'Hara, Amy"));
  EXPECT_TRUE(page.contains("O'Brien Co"));
  EXPECT_TRUE(page.contains("1250.50"));
  EXPECT_FALSE(page.contains("Voidman"));
  EXPECT_EQ(Text("SELECT R_LNAME FROM [1099MISC] WHERE PERSID = 1"), "O\"Hara");
  EXPECT_FALSE(db().GetDBHandle()->viewNames().contains("99MISC_Info", Qt::CaseInsensitive));
}

// A summary longer than the window's first part, of returns stored out of
// their payees' order under names that repeat: the preview lists the rows
// of its saved query read whole, in the same order, equal names included,
// for one payer and for all.
TEST_F(ReportsScreenTest, ALongSummaryListsItsQuerysRowsInTheirOrder) {
  const char *last[] = {"Zed", "Able", "O\"Hara", "Moe"};
  for (int i = 0; i < 660; ++i) {
    const int payer = i % 3 == 0 ? 2 : 1;
    testrows::AddReturn("1099MISC", payer, (i * 211) % 660 + 10, "1",
                        {{"VOID", ""}, {"P_NAME", payer == 2 ? "Acme" : "O\"Brien Co"},
                         {"R_SSN", QStringLiteral("100-00-%1").arg(i % 7, 4, 10, QLatin1Char('0'))},
                         {"R_FNAME", i % 5 ? "Ann" : "Bo"}, {"R_LNAME", last[i % 4]},
                         {"RENTS", QString::number(i + 1)}});
  }
  const reports::ReportForm &misc = *reports::ReportFormByText("1099-MISC");
  const QStringList columns{"RptPayer", "RptTIN", "RptRecipient", "RENTS"};
  const auto rowsOf = [&](const report::Job &job) {
    QList<QStringList> out;
    for (const QStringList &row : job.rows.values) {
      QStringList printed;
      for (const QString &c : columns) printed << row.value(job.rows.indexOf(c));
      out << printed;
    }
    return out;
  };
  const struct {
    const char *payer, *sort;
    std::optional<PayerId> id;
  } cases[] = {{"12-3456789", "Last Name", 1}, {"All Payers", "Last Name", std::nullopt},
               {"All Payers", "TIN", std::nullopt}, {"98-7654321", "First Name", 2}};
  frmPrintCriteria &w = Open();
  for (const auto &c : cases) {
    ASSERT_EQ(modPayerInfo::CreateInfoQuery(misc, {c.id, c.sort}), reports::Built::Ready);
    QList<QStringList> whole;
    for (auto q = db().GetDBHandle()->forwardQuery("SELECT " + columns.join(", ") + " FROM \"99MISC_Info\"");
         !q->eof(); q->moveNext())
      whole << QStringList{q->text(0), q->text(1), q->text(2), q->text(3)};
    modPayerInfo::ClearInfoQuery(misc);
    ASSERT_GT(whole.size(), 200) << c.payer;

    shown_.clear();
    Pick(w.cboReports, "Summary Report");
    Pick(w.cboPayer, c.payer);
    if (w.cboRecipient->isEnabled()) Pick(w.cboRecipient, "All Recipients");
    Pick(w.cboTaxForms, "1099-MISC");
    Pick(w.cboSort, c.sort);
    w.cmdPreview->click();
    ASSERT_EQ(shown_.size(), 1u) << c.payer << " " << c.sort;
    EXPECT_TRUE(rowsOf(shown_[0]) == whole) << c.payer << " " << c.sort;
  }
}

TEST_F(ReportsScreenTest, W2TotalsForAllPayersShowHandSumsWithoutVoidForms) {
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Totals Report");
  Pick(w.cboPayer, "All Payers");
  Pick(w.cboTaxForms, "W-2");
  w.cmdPreview->click();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].title.toStdString(), "W-2 Totals Report");
  const QString page = ShownPdf(0);
  EXPECT_TRUE(page.contains("42000.50"));  // 40000 + 2000.5; the void W-2 left out
  EXPECT_TRUE(page.contains("4100.25"));
  EXPECT_TRUE(page.contains("123.45"));
  EXPECT_FALSE(page.contains("777777"));
  EXPECT_TRUE(page.contains("O'Brien Co"));
  EXPECT_EQ(Text("SELECT COUNT(*) FROM PrintW2"), "0");
}

// A payer of many payees: the box lists them all by last name, each entry's
// text read from the file when the entry is first shown (a payee renamed
// after the pick shows his new name, one deleted shows none), across the
// blocks the box reads them in; a payer without payees shows "NONE".
TEST_F(ReportsScreenTest, TheRecipientBoxReadsAPayersPayeesAsTheyAreShown) {
  AddPayer(3, "Many Co", "55-5555555");
  AddPayer(4, "Empty Co", "66-6666666");
  constexpr int kPayees = 150;  // more than two blocks of entries
  for (int i = 1; i <= kPayees; ++i) {
    // Stored out of their order; two share a last name and differ by first name.
    const int name = (i * 7) % kPayees;
    testrows::AddNamedPayee(3, i, QStringLiteral("900-00-%1").arg(i, 4, 10, QLatin1Char('0')),
                            name == 0 ? QStringLiteral("Zoe") : QStringLiteral("Al"),
                            QStringLiteral("Name%1").arg(name == 0 ? 1 : name, 3, 10, QLatin1Char('0')), {});
  }
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Summary Report");
  Pick(w.cboPayer, "55-5555555");
  ASSERT_EQ(w.cboRecipient->count(), kPayees + 1);
  EXPECT_EQ(w.cboRecipient->itemText(0), "All Recipients");
  // The payee numbered i has the name (7 i) mod 150; Name001 is shared by
  // payee 43 (Al) and payee 150 (Zoe).
  const auto persIdOf = [](int name) {
    for (int i = 1; i <= kPayees; ++i)
      if ((i * 7) % kPayees == name) return i;
    return 0;
  };
  struct Entry {
    int row;
    int persId;
    const char *text;
  };
  for (const Entry &e : {Entry{1, 43, "900-00-0043 :  Name001, Al"}, Entry{2, 150, "900-00-0150 :  Name001, Zoe"},
                         Entry{3, persIdOf(2), nullptr}, Entry{64, persIdOf(63), nullptr},
                         Entry{65, persIdOf(64), nullptr}, Entry{129, persIdOf(128), nullptr},
                         Entry{150, persIdOf(149), nullptr}}) {
    const QString text = e.text ? QString::fromLatin1(e.text)
                                : QStringLiteral("900-00-%1 :  Name%2, Al")
                                      .arg(e.persId, 4, 10, QLatin1Char('0'))
                                      .arg(e.row - 1, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(w.cboRecipient->itemData(e.row).toInt(), e.persId) << e.row;
    if (e.row < 129) {
      EXPECT_EQ(w.cboRecipient->itemText(e.row), text) << e.row;
    }
  }
  // Entries not shown yet are read as they stand when they are.
  Exec(QStringLiteral("UPDATE PERSON SET LNAME = 'Renamed' WHERE CompanyID = 3 AND PersID = %1").arg(persIdOf(128)));
  Exec(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = 3 AND PersID = %1").arg(persIdOf(149)));
  EXPECT_EQ(w.cboRecipient->itemText(129),
            QStringLiteral("900-00-%1 :  Renamed, Al").arg(persIdOf(128), 4, 10, QLatin1Char('0')));
  EXPECT_EQ(w.cboRecipient->itemText(150), "");
  Pick(w.cboRecipient, QStringLiteral("900-00-%1").arg(persIdOf(100), 4, 10, QLatin1Char('0')));
  EXPECT_TRUE(w.cboTaxForms->isEnabled());

  Pick(w.cboPayer, "66-6666666");
  ASSERT_EQ(w.cboRecipient->count(), 1);
  EXPECT_EQ(w.cboRecipient->itemText(0), "NONE");
}

// Shares held in fractions read back from the previewed pages as stored:
// the 1099-CAP's totals and the 3921's and 3922's summaries and totals.
TEST_F(ReportsScreenTest, SharesShowTheirFractionsOnSummaryAndTotalsPages) {
  const QString payer1 = QStringLiteral("O\"Brien Co");
  const auto add = [&](const char *code, const char *column, const char *shares) {
    testrows::AddReturn(code, 1, 1, "1",
                        {{"VOID", ""}, {"FINISHED", -1}, {"P_NAME", payer1}, {"R_SSN", "111-11-1111"},
                         {"R_FNAME", "Amy"}, {"R_LNAME", "O\"Hara"}, {column, shares}});
  };
  add("1099CAP", "BOX3", "1200.5");
  add("3921", "BOX5", "250.75");
  add("3922", "BOX6", "88.125");
  struct Case {
    const char *report, *form, *shown;
  };
  const Case cases[] = {{"Totals Report", "1099-CAP", "1200.5"},  {"Summary Report", "1099-CAP", "1200.5"},
                        {"Totals Report", "3921", "250.75"},       {"Summary Report", "3921", "250.75"},
                        {"Totals Report", "3922", "88.125"},       {"Summary Report", "3922", "88.125"}};
  frmPrintCriteria &w = Open();
  for (const Case &c : cases) {
    shown_.clear();
    Pick(w.cboReports, c.report);
    Pick(w.cboPayer, "12-3456789");
    if (w.cboRecipient->isEnabled()) Pick(w.cboRecipient, "All Recipients");
    Pick(w.cboTaxForms, c.form);
    w.cmdPreview->click();
    ASSERT_EQ(shown_.size(), 1u) << c.report << " " << c.form;
    const QString page = ShownPdf(0);
    EXPECT_TRUE(page.contains(QLatin1String(c.shown))) << c.report << " " << c.form << "\n" << page.toStdString();
  }
}

TEST_F(ReportsScreenTest, AReportWithoutRowsIsNotRunAndTheUserIsTold) {
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Summary Report");
  Pick(w.cboPayer, "All Payers");
  Pick(w.cboTaxForms, "1099-R");
  prompts_->message("There is no data for this report.");
  w.cmdPreview->click();
  EXPECT_TRUE(shown_.empty());
  prompts_->verifyDone();
}

TEST_F(ReportsScreenTest, MasterAndPayerRecipientReportsPreviewTheirLists) {
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Master Database Report");
  Pick(w.cboSort, "Last Name");
  w.cmdPreview->click();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].title.toStdString(), "Master Database Report - Payers");
  EXPECT_EQ(shown_[1].title.toStdString(), "Master Database Report - Recipients");
  EXPECT_TRUE(ShownPdf(0).contains("O'Brien Co"));
  EXPECT_TRUE(ShownPdf(1).contains("O'Hara"));

  Pick(w.cboReports, "Payer/Recipient Report");
  Pick(w.cboPayer, "98-7654321");
  w.cmdPreview->click();
  ASSERT_EQ(shown_.size(), 3u);
  const QString page = ShownPdf(2);
  EXPECT_TRUE(page.contains("Moe, Cy"));  // the sort kept from the master lists: last name first
  EXPECT_FALSE(page.contains("O'Hara"));
}

// The export as comma-separated text: names with commas, quotes and
// apostrophes come back whole through a CSV reader; Cancel writes nothing.
TEST_F(ReportsScreenTest, CsvExportReadsBackAndCancelWritesNothing) {
  QTemporaryDir out;
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Payer/Recipient Report");
  Pick(w.cboPayer, "12-3456789");
  ASSERT_TRUE(w.chkFormat->isChecked());
  prompts_->file(prompt::Kind::SaveFile, out.filePath("payers"))
      .file(prompt::Kind::SaveFile, out.filePath("payees.txt"))
      .message("Payer/Payee Information have been exported.");
  w.cmdExport->click();
  prompts_->verifyDone();
  QFile payees(out.filePath("payees.txt"));
  ASSERT_TRUE(payees.open(QIODevice::ReadOnly));
  const QList<QStringList> records = ReadCsv(QString::fromUtf8(payees.readAll()));
  ASSERT_EQ(records.size(), 6);
  EXPECT_TRUE(records[0][0].startsWith("This Payees File is created at: "));
  EXPECT_EQ(records[3].size(), 11 + registeredforms::kReturnTypes - 3)
      << "the payee's columns and a switch a return type, but the W-2c's and the 3921's and 3922's";
  EXPECT_EQ(records[4][2], "Amy  O'Hara ");
  EXPECT_EQ(records[4][3], "Smith, Jones & Co");
  EXPECT_EQ(records[5][3], "The 'Best' Shop");  // stored quotes are the user's apostrophes
  EXPECT_TRUE(QFile::exists(out.filePath("payers.txt")));
  EXPECT_EQ(Text("SELECT COUNT(*) FROM ExportPayee"), "0");

  // Cancel on the first file: nothing is written and nothing more is asked.
  QTemporaryDir second;
  prompts_->cancelFile(prompt::Kind::SaveFile);
  w.cmdExport->click();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().back().directory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      << "the dialog opens in the user's documents";
  EXPECT_TRUE(QDir(second.path()).isEmpty());
  EXPECT_EQ(Text("SELECT COUNT(*) FROM ExportPayer"), "0");
}

// The Master Database Report picks no payer: its export is the whole file,
// every payer and payee, also after a payer was picked for another report.
TEST_F(ReportsScreenTest, TheMasterDatabaseReportExportsEveryPayer) {
  frmPrintCriteria &w = Open();
  for (const bool pickedBefore : {false, true}) {
    SCOPED_TRACE(pickedBefore ? "a payer picked before" : "no payer picked");
    if (pickedBefore) {
      Pick(w.cboReports, "Payer/Recipient Report");
      Pick(w.cboPayer, "98-7654321");
    }
    Pick(w.cboReports, "Master Database Report");
    QTemporaryDir out;
    prompts_->file(prompt::Kind::SaveFile, out.filePath("payers.txt"))
        .file(prompt::Kind::SaveFile, out.filePath("payees.txt"))
        .message("Payer/Payee Information have been exported.");
    w.cmdExport->click();
    prompts_->verifyDone();
    for (const auto &[name, rows] : {std::pair{"payers.txt", 2}, {"payees.txt", 3}}) {
      QFile f(out.filePath(QLatin1String(name)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
      EXPECT_EQ(ReadCsv(QString::fromUtf8(f.readAll())).size(), 4 + rows) << name;
    }
  }
}

TEST_F(ReportsScreenTest, WorkbookExportWritesBothFilesAndAFailedWriteSaysSo) {
  QTemporaryDir out;
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Payer/Recipient Report");
  Pick(w.cboPayer, "All Payers");
  w.chkFormat->click();
  // The label says what a check does, checked or not.
  EXPECT_EQ(w.chkFormat->text(), "Save in CSV format (if checked)");
  prompts_->file(prompt::Kind::SaveFile, out.filePath("payers.xlsx"))
      .file(prompt::Kind::SaveFile, out.filePath("Payees"))
      .message("Payer/Payee Information have been exported.");
  w.cmdExport->click();
  prompts_->verifyDone();
  for (const char *name : {"payers.xlsx", "Payees.xlsx"}) {
    QFile f(out.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(f.read(2) == "PK") << name;
  }
  prompts_->file(prompt::Kind::SaveFile, out.filePath("no/such/folder/payers.xlsx"))
      .message("could not be written");
  w.cmdExport->click();
  prompts_->verifyDone();
  // Every box of the export goes by one title, whichever format: the
  // workbook's refusal as the text file's.
  EXPECT_EQ(prompts_->seen().back().title, "Export Data");
  w.chkFormat->click();
  prompts_->file(prompt::Kind::SaveFile, out.filePath("no/such/folder/payers.txt")).message("could not be written");
  w.cmdExport->click();
  prompts_->verifyDone();
  EXPECT_EQ(prompts_->seen().back().title, "Export Data");
}

// The export typed over the database in use (and Qt's "replace?" answered
// Yes) is refused by name, in either format; the database stays whole and
// open, its rows all there.
TEST_F(ReportsScreenTest, AnExportOverTheDatabaseInUseIsRefusedAndTheDatabaseKept) {
  frmPrintCriteria &w = Open();
  Pick(w.cboReports, "Payer/Recipient Report");
  Pick(w.cboPayer, "All Payers");
  const QString payees = Text("SELECT COUNT(*) FROM PERSON");
  const QString database = db().GetDBHandle()->path();
  for (const bool csv : {true, false}) {
    SCOPED_TRACE(csv ? "CSV" : "workbook");
    if (w.chkFormat->isChecked() != csv) w.chkFormat->click();
    prompts_->file(prompt::Kind::SaveFile, database)
        .message(QStringLiteral("The file %1 is the database %1.").arg(database));
    w.cmdExport->click();
    prompts_->verifyDone();
    EXPECT_TRUE(db().IsOpen());
    EXPECT_EQ(db().GetDBHandle()->integrityCheck(), "ok");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM PERSON"), payees);
  }
}

}  // namespace
