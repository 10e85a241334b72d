#include <QFileInfo>
#include <QDir>
// The import screen as a person uses it: a payer picked, a count typed,
// Import clicked, the prompts answered, the rows read back.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include "platform/programfolder.h"
#include "data/appinfo.h"
#include "platform/settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <xlsxwriter.h>

#include "../importfixture.h"
#include "faultvfs.h"
#include "data/dbobj.h"
#include "import/importmodule.h"
#include "import/importtypes.h"
#include "import/templates.h"
#include "import/ui/frmdataimportprep.h"
#include "import/ui/frmimporttextfile.h"
#include "platform/sheet/formulabook.h"
#include "platform/sheet/sheetreader.h"
#include "totals/mod1096.h"
#include "twinbooks.h"

#include <sqlite3.h>

namespace {

using imports_ui::frmDataImportPrep;
using prompt::Kind;

class ImportScreen : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    screen_ = std::make_unique<frmDataImportPrep>();
    screen_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    screen_.reset();
    ImportFixture::TearDown();
  }
  // Picks the payer in the list with the keyboard, chooses the list text
  // and types the count.
  void Choose(const QString &listText, const QString &count) {
    QComboBox *payer = screen_->cboCompany;
    payer->setFocus();
    QTest::keyClick(payer, Qt::Key_Down);
    if (payer->currentIndex() != 0 || screen_->PayerKey() == 0) {
      payer->setCurrentIndex(0);
      screen_->cboCompany_Click();
    }
    QComboBox *form = screen_->cboTaxForm;
    form->setCurrentIndex(form->findText(listText));
    screen_->cboTaxForm_Click();
    screen_->txtExcelRecord->clear();
    QTest::keyClicks(screen_->txtExcelRecord, count);
  }
  void ClickImport() { QTest::mouseClick(screen_->cmdImport, Qt::LeftButton); }
  static QStringList Recipient(const QString &tin, const QString &first, const QString &last) {
    QStringList r(16);
    r[0] = tin;
    r[1] = first;
    r[3] = last;
    r[6] = QStringLiteral("5 Elm St");  // the address a recipient is imported with
    r[8] = QStringLiteral("Peoria");
    r[9] = QStringLiteral("IL");
    r[10] = QStringLiteral("61602");
    return r;
  }

  // A sheet row of the module: the cells named by staging column, the rest empty.
  static QStringList SheetRow(const imports::ModuleDef &m,
                              std::initializer_list<std::pair<const char *, const char *>> cells) {
    QStringList row(m.sheetColumns);
    for (const auto &[column, value] : cells)
      for (const imports::StageColumn &c : m.columns)
        if (c.name == QLatin1String(column) && c.sheet > 0) row[c.sheet - 1] = QString::fromLatin1(value);
    return row;
  }

  // A sheet row of a recipient Lee at 5 Elm St, Austin: his TIN, his
  // first name and his boxes.
  static QStringList LeeRow(const imports::ModuleDef &m, const char *tin, const char *first,
                            std::initializer_list<std::pair<const char *, const char *>> boxes) {
    QStringList row = SheetRow(m, {{"FIRSTNAME", first}, {"LASTNAME", "Lee"}, {"TIN", tin}, {"ADDR_LN1", "5 Elm St"},
                                   {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"}});
    const QStringList boxed = SheetRow(m, boxes);
    for (qsizetype i = 0; i < row.size(); ++i)
      if (!boxed[i].isEmpty()) row[i] = boxed[i];
    return row;
  }

  // The text wizard, once it is up, answered as the file is written: the
  // first line holds the titles, the fields are comma separated.
  static void FinishTheWizardWithTitlesAndCommas() {
    QTimer::singleShot(0, [] {
      auto *w = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      w->chkFirstRow->click();
      w->optDelimiter[2]->click();
      QTest::mouseClick(w->cmdFinish, Qt::LeftButton);
    });
  }

  std::unique_ptr<frmDataImportPrep> screen_;
};

TEST_F(ImportScreen, OpensWithThePayerListAndCommandsOff) {
  EXPECT_EQ(screen_->windowTitle(), QStringLiteral("Import Data"));
  EXPECT_EQ(screen_->cboCompany->currentText(), QStringLiteral("Select Payer"));
  ASSERT_EQ(screen_->cboCompany->count(), 1);
  EXPECT_EQ(screen_->cboCompany->itemText(0), QStringLiteral("Payer 1")) << "the name only, never the key";
  EXPECT_EQ(screen_->cboCompany->itemData(0).toInt(), 1);
  EXPECT_EQ(screen_->cboTaxForm->count(), int(imports::ImportTypes().size()));
  EXPECT_EQ(screen_->cboTaxForm->itemText(0), QStringLiteral("Recipients List"));
  EXPECT_FALSE(screen_->cmdImport->isEnabled());
  EXPECT_FALSE(screen_->cmdDBReset->isEnabled());
  EXPECT_FALSE(screen_->SSPanel->isVisible());

  prompts_->message(QStringLiteral("Please select a payer first."));
  QTest::keyClicks(screen_->txtExcelRecord, QStringLiteral("5"));
  EXPECT_TRUE(screen_->txtExcelRecord->text().isEmpty());
  prompts_->verifyDone();
}

// The payer list opens on a click on its text, as every payer list does;
// a payer picked there is chosen.
TEST_F(ImportScreen, AClickOnThePayersTextOpensTheList) {
  QComboBox *payers = screen_->cboCompany;
  QTest::mouseClick(payers->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(payers->view()->isVisible());
  if (payers->view()->currentIndex().row() != 0) QTest::keyClick(payers->view(), Qt::Key_Down);
  QTest::keyClick(payers->view(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(payers->view()->isVisible());
  EXPECT_EQ(screen_->PayerKey(), 1) << "the payer picked is chosen";
}

TEST_F(ImportScreen, PayerChoiceLoadsThePayerAndTheCountTakesDigitsOnly) {
  Choose(QStringLiteral("W2C"), QStringLiteral("1a2b"));
  EXPECT_EQ(screen_->PayerKey(), 1);
  EXPECT_EQ(screen_->txtPayerTIN->text(), QStringLiteral("12-3456781"));
  EXPECT_EQ(screen_->txtPayerCity->text(), QStringLiteral("Springfield, IL 62701"));
  EXPECT_EQ(screen_->txtExcelRecord->text(), QStringLiteral("12"));
  EXPECT_TRUE(screen_->cmdImport->isEnabled());
  // The count is replaced as any box's text is: a click, Ctrl+A, the new
  // number; a paste of letters changes nothing.
  QTest::mouseClick(screen_->txtExcelRecord, Qt::LeftButton);
  QTest::keyClick(screen_->txtExcelRecord, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(screen_->txtExcelRecord, QStringLiteral("2"));
  EXPECT_EQ(screen_->txtExcelRecord->text(), QStringLiteral("2"));
  QApplication::clipboard()->setText(QStringLiteral("x9"));
  QTest::keyClick(screen_->txtExcelRecord, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(screen_->txtExcelRecord->text(), QStringLiteral("2"));
  EXPECT_TRUE(screen_->txtYear->isVisible());
  screen_->cboTaxForm->setCurrentIndex(screen_->cboTaxForm->findText(QStringLiteral("W2")));
  screen_->cboTaxForm_Click();
  EXPECT_FALSE(screen_->txtYear->isVisible());
}

TEST_F(ImportScreen, RecipientsListImportsWithTheErrorNotice) {
  AddPerson(1, 1, QStringLiteral("999-88-7777"), QStringLiteral("Gone"), QStringLiteral("Soon"));
  const QString book =
      Workbook(QStringLiteral("list.xlsx"), QStringLiteral("RecipientList"),
               {imports::RecipientTemplateTitles(), Recipient(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee")),
                Recipient(QStringLiteral("12345"), QStringLiteral("Bad"), QStringLiteral("Tin")),
                Recipient(QStringLiteral("22-3456789"), QStringLiteral("Not"), QStringLiteral("Read"))});
  Choose(QStringLiteral("Recipients List"), QStringLiteral("2"));
  prompts_->file(Kind::OpenFile, book)
      .choice(QStringLiteral("You are about to import a list of recipients"), 0)
      .message(QStringLiteral("There were errors found during the import process."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1")), QStringList{"212-34-5678"});
  EXPECT_FALSE(screen_->chkAppend->isChecked());
  EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("1"));
  EXPECT_TRUE(screen_->SSPanel->text().startsWith(QStringLiteral("Recipient List Imported.")));
  EXPECT_EQ(screen_->gridExcel->rowCount(), 2);
}

// An import whose listed rows were all posted tells of notices, never of
// errors; one with rows not posted tells how many, and of the notices
// beside them. A business of an EIN gets no notice of the W-2 record.
TEST_F(ImportScreen, NoticesAreToldApartFromErrors) {
  const QString longLast = QStringLiteral("Vandenberghe-Oosterhuis-Smit");
  const QString noticesOnly =
      Workbook(QStringLiteral("notices.xlsx"), QStringLiteral("RecipientList"),
               {imports::RecipientTemplateTitles(), Recipient(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), longLast),
                Recipient(QStringLiteral("22-3456789"), QStringLiteral("Acme"), longLast)});
  Choose(QStringLiteral("Recipients List"), QStringLiteral("2"));
  prompts_->file(Kind::OpenFile, noticesOnly)
      .message(QStringLiteral("Every row was imported; 1 row was imported with a notice to check."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("0"));
  EXPECT_TRUE(screen_->SSPanel->text().endsWith(QStringLiteral("Errors: 0   //   Imported: 2   //   Notices: 1")))
      << screen_->SSPanel->text().toStdString();

  const QString both =
      Workbook(QStringLiteral("both.xlsx"), QStringLiteral("RecipientList"),
               {imports::RecipientTemplateTitles(), Recipient(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), longLast),
                Recipient(QStringLiteral("12345"), QStringLiteral("Bad"), QStringLiteral("Tin"))});
  prompts_->file(Kind::OpenFile, both)
      .choice(QStringLiteral("You are about to import a list of recipients"), 0)
      .message(QStringLiteral("There were errors found during the import process.  1 row was not imported.  1 row was "
                              "imported with a notice to check."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("1"));
}

TEST_F(ImportScreen, ACountFarAboveTheSheetReadsOnlyTheSheetsRows) {
  const QString book =
      Workbook(QStringLiteral("two.xlsx"), QStringLiteral("RecipientList"),
               {imports::RecipientTemplateTitles(), Recipient(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee")),
                Recipient(QStringLiteral("22-3456789"), QStringLiteral("Co"), QStringLiteral("Op"))});
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1000000000"));
  // The payer has no recipients yet: nothing to overwrite, so nothing is asked.
  prompts_->file(Kind::OpenFile, book);
  ClickImport();
  prompts_->verifyDone();
  EXPECT_TRUE(screen_->chkAppend->isChecked());
  // Reading never sized the grid to the count typed; after the import it is emptied as always.
  EXPECT_EQ(screen_->gridExcel->rowCount(), 2);
  EXPECT_EQ(screen_->txtOriginal->text(), QStringLiteral("2"));
  EXPECT_EQ(Column(QStringLiteral("SELECT SSN FROM PERSON WHERE CompanyID = 1 ORDER BY SSN")),
            (QStringList{"212-34-5678", "22-3456789"}));
}

// The worksheet and the file's first row are judged before Overwrite or
// Add is asked: a wrong one is refused with nothing asked. Cancel in the
// question leaves the screen as it was, the count typed and Import there
// for the next try.
TEST_F(ImportScreen, WrongSheetAndCancelChangeNothing) {
  AddPerson(1, 1, QStringLiteral("999-88-7777"), QStringLiteral("Kept"), QStringLiteral("Here"));
  const QStringList row = Recipient(QStringLiteral("212-34-5678"), QStringLiteral("A"), QStringLiteral("B"));
  const QString book = Workbook(QStringLiteral("w.xlsx"), QStringLiteral("Sheet1"), {QStringList{"TIN"}, row});
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1"));
  prompts_->file(Kind::OpenFile, book).message(QStringLiteral("Wrong worksheet for Recipients List is selected."));
  ClickImport();
  prompts_->verifyDone();
  // A first row that names a column twice and misses one.
  QStringList twice = imports::RecipientTemplateTitles();
  twice[1] = QStringLiteral("tin");
  const QString named = Workbook(QStringLiteral("n.xlsx"), QStringLiteral("RecipientList"), {twice, row});
  prompts_->file(Kind::OpenFile, named)
      .message(QStringLiteral("it names TIN more than once; it does not name First Name"));
  ClickImport();
  prompts_->verifyDone();
  for (const prompt::Request &seen : prompts_->seen()) EXPECT_NE(seen.kind, Kind::Choice) << "nothing was asked";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);

  // The question's default is Add, which keeps what is stored.
  const QString right = Workbook(QStringLiteral("r.xlsx"), QStringLiteral("RecipientList"),
                                 {imports::RecipientTemplateTitles(), row});
  screen_->SSPanel->setText(QStringLiteral(" as it was"));
  prompts_->file(Kind::OpenFile, right).choice(QStringLiteral("list of recipients"), 2);
  ClickImport();
  prompts_->verifyDone();
  const prompt::Request &asked = prompts_->seen().back();
  EXPECT_EQ(asked.buttons.value(1), "Add");
  EXPECT_EQ(asked.style & (prompt::DefaultButton2 | prompt::DefaultButton3), prompt::DefaultButton2) << "Add";
  EXPECT_EQ(screen_->SSPanel->text(), QStringLiteral(" as it was"));
  EXPECT_EQ(screen_->txtExcelRecord->text(), QStringLiteral("1"));
  EXPECT_TRUE(screen_->cmdImport->isEnabled());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
}

// A workbook whose content would inflate far past what it packs (a zip
// bomb: a small file made to take gigabytes) is refused with the reader's
// reason in the message a refused workbook gives, and nothing is stored.
TEST_F(ImportScreen, AWorkbookThatInflatesTooFarIsRefusedWithItsReason) {
  QFile fixture(QStringLiteral(VANTREL_SHEET_FIXTURES "/calc-covered.ods"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  QByteArray bomb = fixture.readAll();
  // The size its directory declares for the content: 3.75 GB.
  const qsizetype name = bomb.lastIndexOf("content.xml");
  ASSERT_GT(name, 46);
  qToLittleEndian(quint32(0xF0000000u), bomb.data() + name - 46 + 24);
  const QString path = folder() + QStringLiteral("bomb.ods");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bomb);
  out.close();
  Choose(QStringLiteral("W2"), QStringLiteral("5"));
  prompts_->file(Kind::OpenFile, path)
      .message(QStringLiteral("The workbook %1 could not be read (the part content.xml is larger than 256 MB and 400 "
                              "times its packed size).")
                   .arg(path));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 0);
}

TEST_F(ImportScreen, ChecksRefuseWithTheirMessages) {
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1"));
  screen_->optASCII->setChecked(true);
  prompts_->message(QStringLiteral("You should save recipients list"));
  ClickImport();
  prompts_->verifyDone();

  Choose(QStringLiteral("W2C"), QStringLiteral("1"));
  screen_->txtYear->setText(QStringLiteral("2015"));
  prompts_->message(QStringLiteral("Invalid year. Please select other year."));
  ClickImport();
  prompts_->verifyDone();
  screen_->txtYear->setText(QStringLiteral("Year"));
  prompts_->message(QStringLiteral("Please enter the year"));
  ClickImport();
  prompts_->verifyDone();
}

// A W-2 sheet row: first and last name, SSN (column E), an address the
// wage file takes, wages (L).
QStringList W2Row(const QString &ssn, const QString &first, const QString &last, const QString &wages) {
  QStringList r(54);
  r[0] = first;
  r[2] = last;
  r[4] = ssn;
  r[5] = QStringLiteral("1 Main St");
  r[7] = QStringLiteral("Peoria");
  r[8] = QStringLiteral("IL");
  r[9] = QStringLiteral("61602");
  r[11] = wages;
  return r;
}

TEST_F(ImportScreen, W2WorkbookImportShowsTheCountsAndPosts) {
  QList<QStringList> rows{QStringList{"First"}};
  for (int i = 0; i < 1200; ++i)
    rows << W2Row(QStringLiteral("100-10-%1").arg(1000 + i), QStringLiteral("F%1").arg(i), QStringLiteral("L"),
                  QStringLiteral("1,000"));
  rows << W2Row(QStringLiteral("12"), QStringLiteral("Bad"), QStringLiteral("Ssn"), QStringLiteral("1"));
  const QString book = Workbook(QStringLiteral("w2.xlsx"), QStringLiteral("y14W2"), rows);
  Choose(QStringLiteral("W2"), QStringLiteral("1201"));
  prompts_->file(Kind::OpenFile, book)
      .message(QStringLiteral("There were errors found during the import process."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND WAGES = '1000.00'")), 1200);
  EXPECT_EQ(screen_->SSPanel->text(),
            QStringLiteral(" W2 tax file is imported. Original: 1,201   //   Errors: 1   //   Imported: 1,200"));
  EXPECT_EQ(Text(QStringLiteral("SELECT TOT_FORMS FROM W3 WHERE COMPFEDID = 1")), QStringLiteral("1200"));
}

// A workbook written row by row keeps each text in its cell (an inline
// string), never in a shared-string part.
QString InlineWorkbook(const QString &path, const QList<QStringList> &rows) {
  const QByteArray name = path.toUtf8();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook *book = workbook_new_opt(name.constData(), &options);
  lxw_worksheet *ws = workbook_add_worksheet(book, "y14W2");
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].isEmpty())
        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
  EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
  return path;
}

TEST_F(ImportScreen, InlineStringWorkbookImportsAndEveryRowIsCounted) {
  QStringList noSsn = W2Row(QString(), QStringLiteral("No"), QStringLiteral("Number"), QStringLiteral("700"));
  const QString book = InlineWorkbook(
      folder() + QStringLiteral("inline.xlsx"),
      {QStringList{"FIRSTNAME"}, W2Row(QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                       QStringLiteral("1,000.50")),
       QStringList(), noSsn,
       W2Row(QStringLiteral("987-65-4321"), QStringLiteral("Cy"), QStringLiteral("Ng"), QStringLiteral("20"))});
  Choose(QStringLiteral("W2"), QStringLiteral("10"));
  prompts_->file(Kind::OpenFile, book)
      .message(QStringLiteral("There were errors found during the import process."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || '|' || EE_SSN || '|' || WAGES FROM W2 ORDER BY EE_SSN")),
            (QStringList{"Ann|212-34-5678|1000.50", "Cy|987-65-4321|20.00"}));
  EXPECT_EQ(screen_->SSPanel->text(),
            QStringLiteral(" W2 tax file is imported. Original: 3   //   Errors: 1   //   Imported: 2"))
      << "the empty row is no row; the row without an SSN is counted and listed";
  EXPECT_EQ(Column(QStringLiteral("SELECT FirstName || '|' || LastName || '|' || NOTES FROM TempPayeeErr WHERE "
                                  "CompanyID = 1 AND FILETYPE = 'W2'")),
            QStringList{"No|Number|No SSN in SSN"});
}

// A text file chosen on the workbook road is read by its first line: a
// tab-delimited .txt imports every row and the outcome says how it was
// read; a .csv whose first line holds no column name is refused so before
// any row is read, never with its first record taken for titles.
TEST_F(ImportScreen, ATextFileOpenedAsAWorkbookIsReadByItsFirstLine) {
  const QStringList columns = imports::TemplateColumns(*imports::FindImportType(QStringLiteral("W2"))->module());
  QList<QStringList> rows;
  for (int i = 0; i < 3; ++i)
    rows << W2Row(QStringLiteral("212-34-%1").arg(5670 + i), QStringLiteral("F%1").arg(i), QStringLiteral("Lee"),
                  QStringLiteral("1,000"));
  const auto write = [&](const QString &name, QChar delimiter, bool titles) {
    QByteArray text = titles ? columns.join(delimiter).toUtf8() + "\r\n" : QByteArray();
    for (QStringList r : rows) {
      r.resize(columns.size());
      for (QString &f : r)
        if (f.contains(delimiter)) f = u'"' + f + u'"';
      text += r.join(delimiter).toUtf8() + "\r\n";
    }
    QFile f(folder() + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return folder() + name;
  };
  Choose(QStringLiteral("W2"), QStringLiteral("10"));
  prompts_->file(Kind::OpenFile, write(QStringLiteral("w2.txt"), u'\t', true));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND WAGES = '1000.00'")), 3);
  EXPECT_EQ(screen_->SSPanel->text().toStdString(),
            " W2 tax file is imported. Original: 3   //   Errors: 0   //   Imported: 3   //   Tab-separated text");

  // A text whose first line is a record, as a workbook's first row may be,
  // is read from it, each record kept; one whose first line is neither
  // names nor a record is judged before Overwrite or Add is asked: nothing
  // is asked of it.
  const QString headless = write(QStringLiteral("w2.csv"), u',', false);
  Choose(QStringLiteral("W2"), QStringLiteral("3"));
  prompts_->file(Kind::OpenFile, headless).choice(QStringLiteral("You are about to import"), 0);
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2 WHERE COMPFEDID = 1 AND WAGES = '1000.00'")), 3);
  EXPECT_EQ(screen_->SSPanel->text().toStdString(),
            " W2 tax file is imported. Original: 3   //   Errors: 0   //   Imported: 3   //   Comma-separated text   "
            "//   No title row: the columns read in the template's order, row 1 a record");
  prompts_->file(Kind::OpenFile, TextFile(QStringLiteral("caption.csv"), "Printed 01/15/2015\r\n\r\n"))
      .message(QStringLiteral("none of its first 10 lines holds a column name of the template, split at a comma, a "
                              "tab or a semicolon"));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 3) << "nothing changed";
}

TEST_F(ImportScreen, ASheetWithoutRowsSaysSo) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"));
  const QString book = InlineWorkbook(folder() + QStringLiteral("heading.xlsx"),
                                      {imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")))});
  Choose(QStringLiteral("W2"), QStringLiteral("5"));
  prompts_->file(Kind::OpenFile, book)
      .choice(QStringLiteral("tax data of W2"), 0)
      .message(QStringLiteral("The worksheet y14W2 has no rows to import below its heading row."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 1) << "nothing changed";
}

TEST_F(ImportScreen, CancelledFileChoiceSaysSoAndDeletesNothing) {
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"));
  Choose(QStringLiteral("W2"), QStringLiteral("3"));
  // Nothing is asked of a file not chosen.
  prompts_->cancelFile(Kind::OpenFile);
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(screen_->SSPanel->text(), QStringLiteral(" Tax file import is canceled."));
  EXPECT_TRUE(screen_->txtExcelRecord->text().isEmpty());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 1);
}

// Overwrite or Add is asked of the file chosen, on each road (a path typed
// into the file dialog and Enter is not taken as the question's answer),
// and says how many of the payer's stored records Overwrite replaces.
TEST_F(ImportScreen, OverwriteOrAddIsAskedOnceTheFileIsChosenSayingWhatItReplaces) {
  AddPerson(1, 1, QStringLiteral("999-88-7777"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  AddPerson(1, 2, QStringLiteral("999-88-7778"), QStringLiteral("Bo"), QStringLiteral("Ray"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1'), (1, 2, '1')"));
  Exec(QStringLiteral("INSERT INTO [1099MISC] (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"));
  const QString list = Workbook(QStringLiteral("list.xlsx"), QStringLiteral("RecipientList"),
                                {imports::RecipientTemplateTitles(), Recipient(QStringLiteral("212-34-5678"), QStringLiteral("A"),
                                                               QStringLiteral("B"))});
  const QString w2 = Workbook(QStringLiteral("w2.xlsx"), QStringLiteral("y14W2"),
                              {QStringList{"First"}, W2Row(QStringLiteral("100-10-1000"), QStringLiteral("Bo"),
                                                           QStringLiteral("Ray"), QStringLiteral("1,000"))});
  const QString text = TextFile(
      QStringLiteral("w2.csv"),
      (imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2"))).join(u',') + QStringLiteral("\r\nAnn\r\n"))
          .toUtf8());
  struct Road {
    const char *form;
    bool text;
    QString file;
    const char *said;
  };
  const Road roads[] = {
      {"Recipients List", false, list, "Overwrite replaces the payer's 2 stored recipients and deletes the payer's 3 stored returns."},
      {"W2", false, w2, "Overwrite replaces the payer's 2 stored W2 returns."},
      {"W2", true, text, "Overwrite replaces the payer's 2 stored W2 returns."},
  };
  for (const Road &road : roads) {
    SCOPED_TRACE(road.form + std::string(road.text ? " text" : ""));
    Choose(QLatin1String(road.form), QStringLiteral("1"));
    (road.text ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    const size_t before = prompts_->seen().size();
    prompts_->file(Kind::OpenFile, road.file).choice(QStringLiteral("You are about to import"), 2);
    // The text road's choices are made in its wizard before the question.
    if (road.text)
      FinishTheWizardWithTitlesAndCommas();
    screen_->SSPanel->setText(QStringLiteral(" as it was"));
    ClickImport();
    prompts_->verifyDone();
    ASSERT_EQ(prompts_->seen().size(), before + 2);
    EXPECT_EQ(prompts_->seen()[before].kind, Kind::OpenFile) << "the file first";
    EXPECT_TRUE(prompts_->seen().back().text.contains(QLatin1String(road.said)))
        << prompts_->seen().back().text.toStdString();
    EXPECT_EQ(screen_->SSPanel->text(), QStringLiteral(" as it was"));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 2) << "nothing changed";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 2);
}

// Each road's file chooser offers, in the filter it opens with, every kind
// of file the road reads, in small letters or capitals (matched as spelt,
// as a dialog may match them): the workbook roads read workbooks and a
// .txt or .csv by its first line, the text road its .txt and .csv.
TEST_F(ImportScreen, EachFileChooserOffersEveryFileItsRoadReads) {
  // The patterns of a filter's first entry ("Name (*.a *.b);;...").
  const auto offered = [](const QString &filter) {
    const QString first = filter.section(QStringLiteral(";;"), 0, 0);
    const QString inside = first.section(u'(', 1).section(u')', 0, 0);
    QList<QRegularExpression> patterns;
    for (const QString &p : inside.split(u' ', Qt::SkipEmptyParts))
      patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p));
    return patterns;
  };
  const QStringList workbooks{"book.xlsx", "BOOK.XLSX", "old.xls", "OLD.XLS", "sheet.ods", "SHEET.ODS",
                              "rows.txt",  "ROWS.TXT",  "rows.csv", "ROWS.CSV"};
  const QStringList texts{"rows.txt", "ROWS.TXT", "rows.csv", "ROWS.CSV"};
  const struct {
    const char *form;
    bool text;
    const QStringList &names;
  } roads[] = {{"Recipients List", false, workbooks}, {"W2", false, workbooks}, {"W2", true, texts}};
  for (const auto &road : roads) {
    SCOPED_TRACE(road.form + std::string(road.text ? " text" : ""));
    Choose(QLatin1String(road.form), QStringLiteral("1"));
    (road.text ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    const size_t before = prompts_->seen().size();
    prompts_->cancelFile(Kind::OpenFile);
    ClickImport();
    prompts_->verifyDone();
    ASSERT_GT(prompts_->seen().size(), before);
    const prompt::Request &chooser = prompts_->seen()[before];
    ASSERT_EQ(chooser.kind, Kind::OpenFile);
    const auto patterns = offered(chooser.filter);
    for (const QString &name : road.names)
      EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression &p) { return p.match(name).hasMatch(); }))
          << name.toStdString() << " is not offered by \"" << chooser.filter.toStdString() << '"';
  }
}

TEST_F(ImportScreen, TextImportThroughTheWizard) {
  // The template's columns, each record's values under their names.
  const QStringList columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  const auto record = [&](std::map<QString, QString> values) {
    QStringList fields;
    for (const QString &c : columns) fields << values[c];
    return fields.join(u',') + QStringLiteral("\r\n");
  };
  const QString path = TextFile(
      QStringLiteral("w2.csv"),
      (columns.join(u',') + QStringLiteral("\r\n") +
       record({{"FIRSTNAME", "\"Ann, Jr.\""}, {"MIDNAME", "B"}, {"LASTNAME", "Lee"}, {"SSN", "212-34-5678"},
               {"ADDR_LN1", "5 Elm St"}, {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"}, {"BOX1", "100"}}) +
       record({{"FIRSTNAME", "Cy"}, {"LASTNAME", "Ng"}, {"SSN", "987-65-4321"}, {"ADDR_LN1", "9 Oak Ave"},
               {"CITY", "Peoria"}, {"STATE", "IL"}, {"ZIP", "61602"}, {"BOX1", "200"}}))
          .toUtf8());
  Choose(QStringLiteral("W2"), QStringLiteral("2"));
  screen_->optASCII->setChecked(true);
  prompts_->file(Kind::OpenFile, path);
  bool previewed = false;
  QTimer::singleShot(0, [&] {
    auto *wizard = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Text Import Wizard"));
    EXPECT_FALSE(wizard->cmdFinish->isEnabled());
    wizard->chkFirstRow->click();
    wizard->optDelimiter[2]->click();
    // Without a qualifier the quoted name is split at its comma; the
    // qualifier chosen after the delimiter splits the preview again.
    EXPECT_EQ(wizard->flxPreview->item(0, 0) ? wizard->flxPreview->item(0, 0)->text() : QString(), "\"Ann");
    wizard->cboQualifier->setCurrentIndex(0);
    previewed = wizard->flxPreview->rowCount() == 2 && wizard->flxPreview->item(0, 0) &&
                wizard->flxPreview->item(0, 0)->text() == QLatin1String("Ann, Jr.");

    QTest::mouseClick(wizard->cmdFinish, Qt::LeftButton);
  });
  ClickImport();
  prompts_->verifyDone();
  EXPECT_TRUE(previewed);

  EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || '|' || EE_SSN FROM W2 ORDER BY EE_SSN")),
            (QStringList{"Ann, Jr.|212-34-5678", "Cy|987-65-4321"}));
  EXPECT_TRUE(screen_->SSPanel->text().startsWith(QStringLiteral(" W2 tax file is imported.")));
}

TEST_F(ImportScreen, ResetDatabaseAsksFirst) {
  AddPerson(1, 1, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"));
  Choose(QStringLiteral("W2"), QStringLiteral("1"));
  prompts_->message(QStringLiteral("Are you sure you want to delete all W2s for this payer?"), prompt::No);
  QTest::mouseClick(screen_->cmdDBReset, Qt::LeftButton);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 1);
  prompts_->message(QStringLiteral("Are you sure you want to delete all W2s for this payer?"), prompt::Yes);
  QTest::mouseClick(screen_->cmdDBReset, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
}

// An import and a reset the full disk stops are each told once, naming
// the disk and what was kept; nothing of them is in the file.
TEST_F(ImportScreen, AnImportAndAResetOnAFullDiskAreToldOnce) {
  screen_.reset();
  FailingWrites::installFileSystem();
  DBObj::Instance().CloseDB();
  openDatabase();
  screen_ = std::make_unique<frmDataImportPrep>();
  screen_->show();
  QApplication::processEvents();
  AddPerson(1, 1, QStringLiteral("212-34-5678"), QStringLiteral("Ann"), QStringLiteral("Lee"));
  Exec(QStringLiteral("INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT) VALUES (1, 1, '1')"));
  const QString book = Workbook(QStringLiteral("w2.xlsx"), QStringLiteral("y14W2"),
                                {QStringList{"First"}, W2Row(QStringLiteral("100-10-1000"), QStringLiteral("Bo"),
                                                             QStringLiteral("Ray"), QStringLiteral("1,000"))});
  Choose(QStringLiteral("W2"), QStringLiteral("1"));
  const QString kept = QStringLiteral(": the disk is full. Nothing was changed; what was saved before is kept.");
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    prompts_->file(Kind::OpenFile, book)
        .choice(QStringLiteral("You are about to import"), 1)
        .message(QStringLiteral("The import stopped while "));
    ClickImport();
    prompts_->verifyDone();
    const QString said = prompts_->seen().back().text;
    EXPECT_TRUE(said.startsWith(QLatin1String("The import stopped while ")) && said.endsWith(kept))
        << said.toStdString();
    prompts_->message(QStringLiteral("Are you sure you want to delete all W2s for this payer?"), prompt::Yes)
        .message(QStringLiteral("The payer's data could not be deleted") + kept);
    QTest::mouseClick(screen_->cmdDBReset, Qt::LeftButton);
    prompts_->verifyDone();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 1);
}

TEST_F(ImportScreen, GetTemplateWritesTheSheetTheImportReads) {
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1"));
  const QString path = folder() + QStringLiteral("RecipientList.xlsx");
  prompts_->file(Kind::SaveFile, path);
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  prompts_->verifyDone();
  ASSERT_TRUE(prompts_->seen().back().confirmOverwrite);
  QStringList titles;
  ASSERT_TRUE(sheet::ReadSheet(path, QStringLiteral("RecipientList"), 1, 16,
                               [&](int, const QStringList &cells) { titles = cells; })
                  .ok());
  EXPECT_EQ(titles.first(), QStringLiteral("TIN"));
  EXPECT_EQ(titles.last(), QStringLiteral("ID Number"));

  // Over the database in use: refused by name, the database kept whole.
  const QString database = db().GetDBHandle()->path();
  prompts_->file(Kind::SaveFile, database).message(QStringLiteral("The file %1 is the database %1.").arg(database));
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(db().GetDBHandle()->integrityCheck(), "ok");
}

// The folder a template was saved in is the one the file dialogs open on
// in a later run too (it is kept in the settings, where a new run reads it).
TEST_F(ImportScreen, TheFolderOfTheLastTemplateIsProposedInALaterRun) {
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1"));
  const QString saved = folder() + QStringLiteral("Templates");
  ASSERT_TRUE(QDir().mkpath(saved));
  prompts_->file(Kind::SaveFile, saved + QStringLiteral("/RecipientList.xlsx"));
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(QDir(platform::getSetting(appinfo::kAppTitle, QStringLiteral("Import"), QStringLiteral("LastFolder"))),
            QDir(saved));
  screen_ = std::make_unique<frmDataImportPrep>();
  screen_->show();
  QApplication::processEvents();
  Choose(QStringLiteral("W2"), QStringLiteral("1"));
  prompts_->cancelFile(Kind::SaveFile);
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  prompts_->verifyDone();
  EXPECT_EQ(QDir(prompts_->seen().back().directory), QDir(saved));
  EXPECT_NE(QDir(prompts_->seen().back().directory), QDir(platform::programFolder())) << "never the program's folder";
}

// Another payer chosen keeps the template chosen; the template list opens
// from a click on its text, as the payer list does.
TEST_F(ImportScreen, AnotherPayerKeepsTheTemplateAndTheTemplateListOpensOnAClick) {
  payers::PayerRecord second = SamplePayer(2);
  second.Name = QStringLiteral("Payer 2");
  AddPayer(second);
  screen_ = std::make_unique<frmDataImportPrep>();
  screen_->show();
  QApplication::processEvents();
  Choose(QStringLiteral("W2"), QStringLiteral("1"));
  QComboBox *payer = screen_->cboCompany;
  payer->setCurrentIndex(payer->findData(2));
  screen_->cboCompany_Click();
  EXPECT_EQ(screen_->PayerKey(), 2);
  EXPECT_EQ(screen_->cboTaxForm->currentText(), QStringLiteral("W2"));

  QComboBox *templates = screen_->cboTaxForm;
  QTest::mouseClick(templates->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(templates->view()->isVisible());
  QTest::keyClick(templates->view(), Qt::Key_Escape);
}

// Get Template proposes the template's own name, made free where a file of
// that name (the user's own filled-in list) stands in the folder.
TEST_F(ImportScreen, GetTemplateNeverProposesTheUsersOwnListForOverwriting) {
  Choose(QStringLiteral("Recipients List"), QStringLiteral("1"));
  const QString path = folder() + QStringLiteral("RecipientList.xlsx");
  prompts_->file(Kind::SaveFile, path);
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(path));
  prompts_->cancelFile(Kind::SaveFile);
  QTest::mouseClick(screen_->cmdTemplate, Qt::LeftButton);
  prompts_->verifyDone();
  const prompt::Request &asked = prompts_->seen().back();
  EXPECT_EQ(QDir(asked.directory), QDir(folder()));
  EXPECT_EQ(asked.defaultText, QStringLiteral("RecipientList (2).xlsx"));
}

// The TIN choice is kept out of sight with "Mix" chosen, and then a 1098's
// TIN of nine bare digits is refused; with "All SSN" chosen (through the
// control, as the steps that state it do) the same sheet posts the TIN as
// an SSN.
TEST_F(ImportScreen, AllSsnWritesBareDigitsAsAnSsn) {
  EXPECT_TRUE(screen_->optNone->isChecked());
  EXPECT_EQ(screen_->optSSN->text(), QStringLiteral("All SSN"));
  EXPECT_FALSE(screen_->optSSN->isVisibleTo(screen_.get()));
  EXPECT_TRUE(screen_->optSpreadsheet->isChecked()) << "the TIN choice is a group apart from the format's";

  const imports::ModuleDef &m = *imports::FindImportType(QStringLiteral("1098"))->module();
  const QStringList row = SheetRow(m, {{"FIRSTNAME", "Ann"}, {"LASTNAME", "Lee"}, {"TIN", "234567890"},
                                       {"ADDR_LN1", "5 Elm St"}, {"CITY", "Austin"}, {"STATE", "TX"},
                                       {"ZIP", "78701"}, {"BOX1", "1200"}});
  const QString book = Workbook(QStringLiteral("1098.xlsx"), QStringLiteral("y141098"), {QStringList{"First"}, row});

  for (const bool allSsn : {false, true}) {
    SCOPED_TRACE(allSsn ? "All SSN" : "Mix");
    (allSsn ? screen_->optSSN : screen_->optNone)->setChecked(true);
    Choose(QStringLiteral("1098"), QStringLiteral("1"));
    prompts_->file(Kind::OpenFile, book);
    if (!allSsn) prompts_->message(QStringLiteral("There were errors found during the import process."));
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || INTEREST FROM \"1098\" WHERE COMPFEDID = 1")),
              allSsn ? QStringList{"234-56-7890 1200.00"} : QStringList{});
    EXPECT_EQ(screen_->txtErrors->text(), allSsn ? QStringLiteral("0") : QStringLiteral("1"));
  }
}

// A 1099-MISC workbook under the template's titles: the good row posts with
// its box 7, the bad TIN is listed, and the payer's e-file log row is new.
TEST_F(ImportScreen, MiscWorkbookImportsUnderItsTemplateTitles) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX7", "1,500"}});
  };
  const QString book = Workbook(QStringLiteral("misc.xlsx"), type.sheet,
                                {imports::TemplateTitles(type), row("234-56-7890", "Ann"), row("12", "Bo")});
  Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
  prompts_->file(Kind::OpenFile, book)
      .message(QStringLiteral("There were errors found during the import process."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || R_FNAME || ' ' || NONEE_COM FROM [1099MISC] WHERE "
                                  "COMPFEDID = 1")),
            QStringList{"234-56-7890 Ann 1500.00"});
  EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("1"));
  EXPECT_EQ(Column(QStringLiteral("SELECT TaxForm || ' ' || Filed FROM EfileLog WHERE CompanyID = 1")),
            QStringList{"1099MISC 0"});
}

// A caption above the title row, whose titles put BOX1 and BOX7 in each
// other's places: the title row is found where it stands, each amount goes
// to the box its title names, "# of Records" counts the records below it,
// and a row naming the columns again is listed, never read as a record.
TEST_F(ImportScreen, ATitleRowUnderACaptionIsFoundWhereItStands) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX1", "1500.00"}, {"BOX7", "700.00"}});
  };
  QStringList titles = imports::TemplateTitles(type);
  const qsizetype box1 = titles.indexOf("BOX1"), box7 = titles.indexOf("BOX7");
  ASSERT_GE(box1, 0);
  ASSERT_GE(box7, 0);
  QList<QStringList> rows{{"Payer 2014 returns, printed 01/15/2015"}, titles, row("234-56-7890", "Ann"),
                          row("345-67-8901", "Bo"), titles, row("456-78-9012", "Cy")};
  for (qsizetype r = 1; r < rows.size(); ++r) rows[r].swapItemsAt(box1, box7);
  QByteArray csv;
  for (const QStringList &r : rows) csv += r.join(u',').toUtf8() + "\r\n";
  // The workbook kinds, and a text file read through the wizard.
  const QString text = TextFile(QStringLiteral("caption.txt"), csv);
  for (const QString &book : {Workbook(QStringLiteral("caption.xlsx"), type.sheet, rows),
                              TextFile(QStringLiteral("caption.csv"), csv), text}) {
    SCOPED_TRACE(book.toStdString());
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Choose(QStringLiteral("1099MISC"), QStringLiteral("4"));
    (book == text ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    prompts_->file(Kind::OpenFile, book)
        .message(QStringLiteral("There were errors found during the import process."));
    if (book == text)
      FinishTheWizardWithTitlesAndCommas();
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME || ' ' || RENTS || ' ' || NONEE_COM FROM [1099MISC] WHERE "
                                    "COMPFEDID = 1 ORDER BY R_FNAME")),
              (QStringList{"Ann 1500.00 700.00", "Bo 1500.00 700.00", "Cy 1500.00 700.00"}));
    EXPECT_TRUE(screen_->SSPanel->text().contains(
        QStringLiteral("Original: 4   //   Errors: 1   //   Imported: 3")))
        << screen_->SSPanel->text().toStdString();
    EXPECT_TRUE(screen_->SSPanel->text().contains(QStringLiteral("Title row 2 (row 1, a caption, skipped)")))
        << screen_->SSPanel->text().toStdString();
  }
}

// A workbook whose first row is a record, with no title row: that record
// is read, and the outcome says the file had no title row.
TEST_F(ImportScreen, AFirstRowThatIsARecordIsRead) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX7", "700.00"}});
  };
  const QString book = Workbook(QStringLiteral("headless.xlsx"), type.sheet,
                                {row("234-56-7890", "Ann"), row("345-67-8901", "Bo")});
  Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
  QApplication::processEvents();
  const int width = screen_->width();
  prompts_->file(Kind::OpenFile, book);
  ClickImport();
  prompts_->verifyDone();
  // The long outcome wraps in its panel: the window keeps its width, so it
  // stays on a small screen with its buttons.
  QApplication::processEvents();
  EXPECT_EQ(screen_->width(), width);
  EXPECT_LE(screen_->minimumSizeHint().width(), width);
  EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099MISC] WHERE COMPFEDID = 1 ORDER BY R_FNAME")),
            (QStringList{"Ann", "Bo"}));
  EXPECT_TRUE(screen_->SSPanel->text().contains(QStringLiteral("Imported: 2   //   No title row")))
      << screen_->SSPanel->text().toStdString();
}

// The payer's 1096 of the type is rebuilt inside the import, with the
// returns it totals; the announcement of the returns that follows, heard
// by the program's follower of the returns written, leaves the row as it
// stands rather than build it again.
TEST_F(ImportScreen, AMiscImportWritesThePayersPaper1096Once) {
  MOD1096::Follow1096();
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first, const char *amount) {
    return LeeRow(m, tin, first, {{"BOX7", amount}});
  };
  const QString book = Workbook(QStringLiteral("misc.xlsx"), type.sheet,
                                {imports::TemplateTitles(type), row("234-56-7890", "Ann", "1,500"),
                                 row("345-67-8901", "Bo", "250.25")});
  Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
  prompts_->file(Kind::OpenFile, book);
  struct Writes {
    int of1096 = 0;
  } writes;
  Db().watchRows(&writes, {[](const char *table) { return QLatin1String(table) == QLatin1String("1096"); },
                           [&](int, const char *, qint64) { ++writes.of1096; }});
  ClickImport();
  Db().unwatchRows(&writes);
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT FILING || ' ' || totCount || ' ' || TotalAmt FROM [1096] WHERE "
                                  "COMPFEDID = 1 AND [1099MISC] = 'X'")),
            QStringList{"P 2 1750.25"});
  EXPECT_EQ(writes.of1096, 1) << "the row is written once";
}

// An import that brings a new street for recipients the payer held says
// which took it, on their records and all their returns; a
// recipient whose address the sheet repeats, and one new to the payer, are
// not named.
TEST_F(ImportScreen, MiscImportTellsWhichHeldRecipientsTookANewAddress) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  struct Held {
    int persId;
    const char *tin, *first;
  };
  for (const Held &h : {Held{1, "234-56-7890", "Ann"}, Held{2, "345-67-8901", "Bo"}, Held{3, "456-78-9012", "Cy"}}) {
    AddPerson(1, h.persId, QString::fromLatin1(h.tin), QString::fromLatin1(h.first), QStringLiteral("Lee"));
    Exec(QStringLiteral("UPDATE PERSON SET ADDRESS1 = '1 Old St', CITY = 'Austin', STATE = 'TX', ZIP = '78701' "
                        "WHERE PersID = ?"),
         {h.persId});
  }
  const auto row = [&](const char *tin, const char *first, const char *street, const char *city) {
    return SheetRow(m, {{"FIRSTNAME", first}, {"LASTNAME", "Lee"}, {"TIN", tin}, {"ADDR_LN1", street},
                        {"CITY", city}, {"STATE", "TX"}, {"ZIP", "78701"}, {"BOX7", "100"}});
  };
  const QString book = Workbook(QStringLiteral("moved.xlsx"), type.sheet,
                                {imports::TemplateTitles(type), row("234-56-7890", "Ann", "9 New St", "Austin"),
                                 row("345-67-8901", "Bo", "1 Old St", "Dallas"),
                                 row("456-78-9012", "Cy", "1 Old St", "Austin"),
                                 row("567-89-0123", "Di", "4 Di St", "Austin")});
  Choose(QStringLiteral("1099MISC"), QStringLiteral("4"));
  prompts_->file(Kind::OpenFile, book)
      .message(QStringLiteral("2 recipients already on file took a new address from this import: Ann Lee, Bo Lee. "
                              "Their records and all their returns have it."));
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT FNAME || ' ' || ADDRESS1 || ' ' || CITY FROM PERSON WHERE CompanyID = 1 "
                                  "ORDER BY PersID")),
            (QStringList{"Ann 9 New St Austin", "Bo 1 Old St Dallas", "Cy 1 Old St Austin", "Di 4 Di St Austin"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME || ' ' || R_ADDR FROM [1099MISC] WHERE COMPFEDID = 1 AND PERSID = 1 "
                                  "ORDER BY ID_CLIENT")),
            (QStringList{"Ann 9 New St"}));
  EXPECT_EQ(screen_->txtTotal->text(), QStringLiteral("4"));
}

// Workbooks as their writers save them (the writers' scripts beside them)
// imported through the screen: each row stored as its writer shows it. A
// 1099-DIV row of each: a text formula LibreOffice left unworked, worked
// out; Gnumeric's rich texts; xlwt's joined texts with no stored result,
// and Gnumeric's .ods of both;
// a last name merged over the suffix cell, which still holds JR, in each
// format; a formula that joins a cell and was left unworked, worked out; a
// formula too long to read, refused in one message, with nothing stored.
TEST_F(ImportScreen, WritersWorkbooksImportAsTheirWritersShowThem) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  struct Case {
    const char *file;
    const char *recipient;  // LNAME|SUFFIX|ADDRESS1|ADDRESS2|CITY|STATE|ZIP
    const char *ret;        // R_LNAME|R_SUFFIX|R_ADDR|R_CSZ|ACCT_NO|box 1a|box 2a
    const char *refused = nullptr;
  } cases[] = {
      {"calc-unworked-textformulas.xls", "McCoy||1 Elm St|Apt 7|BOSTON|MA|02134",
       "McCoy||1 Elm St Apt 7|BOSTON, MA 02134|A-100|100.00|"},
      {"gnumeric-richtext.xls", "McDonald||1 Elm St||Boston|MA|02134", "McDonald||1 Elm St|Boston, MA 02134||100.00|250.00"},
      {"xlwt-concatenation.xls", "Smith||1 Elm St|Apt 7|Boston|MA|02134",
       "Smith||1 Elm St Apt 7|Boston, MA 02134||100.00|"},
      {"gnumeric-unworked-concatenation.ods", "Smith||1 Elm St|Apt 7|Boston|MA|02134",
       "Smith||1 Elm St Apt 7|Boston, MA 02134||100.00|"},
      {"gnumeric-unworked-textformulas.ods", "McCoy||1 Elm St|Apt 7|BOSTON|MA|02134",
       "McCoy||1 Elm St Apt 7|BOSTON, MA 02134|A-100|100.00|"},
      {"calc-covered.ods", "Smith||1 Elm St||Boston|MA|02134", "Smith||1 Elm St|Boston, MA 02134||100.00|"},
      {"calc-merged.xlsx", "Smith||1 Elm St||Boston|MA|02134", "Smith||1 Elm St|Boston, MA 02134||100.00|"},
      {"calc-merged.xls", "Smith||1 Elm St||Boston|MA|02134", "Smith||1 Elm St|Boston, MA 02134||100.00|"},
      {"calc-unworked-joinofcells.xls", "Smith||1 Elm St|Apt Ann|Boston|MA|02134",
       "Smith||1 Elm St Apt Ann|Boston, MA 02134||100.00|"},
      // A street line of joined texts 10^6 characters long, which Gnumeric
      // writes in a tag longer than a part's tags may be: one message.
      {"gnumeric-longformula.ods", nullptr, nullptr, "a tag is too long"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    Exec(QStringLiteral("DELETE FROM [1099DIV]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    Choose(QStringLiteral("1099DIV"), QStringLiteral("1"));
    const QString path = dir + u'/' + QString::fromLatin1(c.file);
    prompts_->file(Kind::OpenFile, path);
    if (c.refused) prompts_->message(QString::fromLatin1(c.refused));
    ClickImport();
    prompts_->verifyDone();
    if (c.refused) {
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099DIV]")), 0);
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PERSON")), 0);
      continue;
    }
    EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("0"));
    EXPECT_EQ(Column(QStringLiteral("SELECT LNAME || '|' || SUFFIX || '|' || ADDRESS1 || '|' || ADDRESS2 || '|' || "
                                    "CITY || '|' || STATE || '|' || ZIP FROM PERSON WHERE CompanyID = 1 AND SSN = "
                                    "'234-56-7890'"))
                  .join(u'/')
                  .toStdString(),
              c.recipient);
    EXPECT_EQ(Column(QStringLiteral("SELECT R_LNAME || '|' || R_SUFFIX || '|' || R_ADDR || '|' || R_CSZ || '|' || "
                                    "ACCT_NO || '|' || ORD_DIV || '|' || CAP_GAIN FROM [1099DIV] WHERE COMPFEDID = 1"))
                  .join(u'/')
                  .toStdString(),
              c.ret);
  }
}

// A formula cell its sheet shows as an error, or that cannot be worked out
// where its writer left the result to the spreadsheet program, refuses its
// own row, listed naming the cell and its column; the workbook's other rows
// import, and the counts take every row. Saved by XlsxWriter (results left
// at 0) and by LibreOffice (the errors worked out) as .xlsx, .ods and .xls.
TEST_F(ImportScreen, AFormulaCellThatErrsRefusesItsRowNamingTheCell) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  const QString division = QStringLiteral("234-56-7891 Cell R3 (BOX1A) holds a formula that gives the error #DIV/0!");
  const struct {
    const char *file, *city;
    const char *workedOut = "";  // why, where the error is worked out here
  } cases[] = {
      {"xlsxwriter-refused.xlsx",
       "234-56-7892 Cell I4 (CITY) holds a formula whose result the file does not vouch for and that this program "
       "cannot work out: it uses NOSUCHCITY, a function this program does not know",
       ": it divides by 0"},
      {"calc-refused.xlsx", "234-56-7892 Cell I4 (CITY) holds a formula that gives the error #NAME?"},
      {"calc-refused.ods", "234-56-7892 Cell I4 (CITY) holds a formula that gives the error #NAME?"},
      {"calc-refused.xls", "234-56-7892 Cell I4 (CITY) holds a formula that gives the error #NAME?"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    Exec(QStringLiteral("DELETE FROM [1099DIV]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    Choose(QStringLiteral("1099DIV"), QStringLiteral("3"));
    prompts_->file(Kind::OpenFile, dir + u'/' + QString::fromLatin1(c.file))
        .message(QStringLiteral("There were errors found during the import process."));
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME || ' ' || R_CSZ || ' ' || ORD_DIV FROM [1099DIV] WHERE "
                                    "COMPFEDID = 1")),
              QStringList{"Ann Boston, MA 02134 100.00"});
    EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("2"));
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = '1099DIV' ORDER "
                                    "BY SSN"))
                  .join(u'\n')
                  .toStdString(),
              (QStringList{division + QLatin1String(c.workedOut), QString::fromLatin1(c.city)}).join(u'\n').toStdString());
  }
}

// A date cell whose formula gives its date is read as the day it gives,
// worked out or stored; one whose result this program cannot vouch for
// nor work out, or that shows a number under no date format, refuses its
// own row naming the cell, and the other rows import. In every kind of
// workbook.
TEST_F(ImportScreen, AFormulaInADateCellGivesItsDateOrRefusesItsRowNamingTheCell) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099A"));
  const imports::ModuleDef &m = *type.module();
  const auto place = [&](const char *column) {
    for (const imports::StageColumn &c : m.columns)
      if (c.name == QLatin1String(column)) return c.sheet - 1;
    ADD_FAILURE() << column;
    return 0;
  };
  const QString day = QStringLiteral("mm/dd/yyyy");
  twinbooks::Rows rows = {{}};
  for (const QString &title : imports::TemplateTitles(type)) rows[0] << twinbooks::Text(title);
  const auto row = [&](const char *tin, const twinbooks::Cell &date) {
    QList<twinbooks::Cell> r(m.sheetColumns);
    r[place("TIN")] = twinbooks::Text(QString::fromLatin1(tin));
    r[place("FIRSTNAME")] = twinbooks::Text(QStringLiteral("Ann"));
    r[place("LASTNAME")] = twinbooks::Text(QStringLiteral("Doe"));
    r[place("ADDR_LN1")] = twinbooks::Text(QStringLiteral("5 Elm St"));
    r[place("CITY")] = twinbooks::Text(QStringLiteral("Boston"));
    r[place("STATE")] = twinbooks::Text(QStringLiteral("MA"));
    r[place("ZIP")] = twinbooks::Text(QStringLiteral("02134"));
    r[place("BOX2")] = twinbooks::Number(100);
    r[place("BOX6_1")] = twinbooks::Text(QStringLiteral("Lot 5"));
    r[place("BOX1")] = date;
    rows << r;
  };
  row("234-56-7801", twinbooks::Formula(QStringLiteral("=DATEVALUE(\"2014-06-15\")"), 41805, day));
  row("234-56-7802", twinbooks::FormulaWithoutResult(QStringLiteral("=DATEVALUE(\"6/16/2014\")"), day));
  row("234-56-7803", twinbooks::FormulaWithoutResult(QStringLiteral("=DATEVALUE(\"mid June\")"), day));
  row("234-56-7804", twinbooks::Formula(QStringLiteral("=DATE(2014,6,15)"), 41805));
  row("234-56-7805", twinbooks::FormulaWithoutResult(QStringLiteral("=DATE(2014,6,17)"), day));
  row("234-56-7806", twinbooks::Number(41805));
  const QString base = folder() + QStringLiteral("dated");
  ASSERT_TRUE(twinbooks::Write(base, type.sheet, rows));
  for (const char *ext : {".xlsx", ".ods", ".xls"}) {
    SCOPED_TRACE(ext);
    Exec(QStringLiteral("DELETE FROM [1099A]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    Choose(type.listText, QStringLiteral("6"));
    prompts_->file(Kind::OpenFile, base + QLatin1String(ext))
        .message(QStringLiteral("There were errors found during the import process."));
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QStringLiteral("SELECT R_SSN || ' ' || DATE_ACQUISITION FROM [1099A] WHERE COMPFEDID = 1 "
                                    "ORDER BY R_SSN"))
                  .join(u'\n')
                  .toStdString(),
              "234-56-7801 06/15/2014\n234-56-7802 06/16/2014\n234-56-7805 06/17/2014");
    EXPECT_EQ(Column(QStringLiteral("SELECT SSN || ' ' || NOTES FROM TempPayeeErr WHERE FILETYPE = '1099A' ORDER "
                                    "BY SSN"))
                  .join(u'\n')
                  .toStdString(),
              "234-56-7803 Cell Q4 (BOX1) holds a formula whose result the file does not vouch for and that this "
              "program cannot work out: it gives DATEVALUE a text it does not read as a date\n"
              "234-56-7804 Cell Q5 (BOX1) holds a formula that gives the number 41805 under a format that shows no "
              "date\n"
              "234-56-7806 Cell Q7 (BOX1) holds the number 41805 under a format that shows no date");
  }
}

// Gnumeric's W-2c workbook, laid out as the template of the import: found
// by its sheet y14W2C and stored to its last column. The same workbook with
// an empty text in a cell, which freexl refuses to open, is read from the
// workbook's own records and stored alike; chosen for the W-2 import, each
// is refused for want of the W-2 sheet, never as damaged.
TEST_F(ImportScreen, GnumericW2cWorkbooksImportAsGnumericShowsThem) {
  const QString dir = QStringLiteral(VANTREL_SHEET_FIXTURES);
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("W2C"));
  for (const char *file : {"gnumeric-w2c.xls", "gnumeric-w2c-emptytext.xls"}) {
    SCOPED_TRACE(file);
    const QString path = dir + u'/' + QString::fromLatin1(file);
    QStringList titles;
    ASSERT_TRUE(sheet::ReadSheet(path, type.sheet, 1, type.module()->sheetColumns,
                                 [&](int, const QStringList &cells) { titles = cells; })
                    .ok());
    EXPECT_EQ(titles, imports::TemplateTitles(type)) << "the workbook is the import's template, filled in";
    Exec(QStringLiteral("DELETE FROM W2C"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
    Choose(QStringLiteral("W2C"), QStringLiteral("1"));
    screen_->txtYear->setText(QStringLiteral("2013"));
    prompts_->file(Kind::OpenFile, path);
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(screen_->SSPanel->text(),
              QStringLiteral(" W2C tax file is imported. Original: 1   //   Errors: 0   //   Imported: 1"));
    EXPECT_EQ(Column(QStringLiteral("SELECT EE_SSN || '|' || YR_CORR || '|' || EE_FNAME || '|' || EE_LNAME || '|' || "
                                    "EE_ADDR1 || '|' || EE_ADDR2 || '|' || EE_CSZ || '|' || WAGES || '|' || CORR_WAGE "
                                    "|| '|' || FEDTX_WH || '|' || CORR_TXWH FROM W2C WHERE COMPFEDID = 1"))
                  .join(u'/')
                  .toStdString(),
              "234-56-7890|2013|Ann|Smith|1 Elm St||Boston, MA 02134|1000.00|1200.00|100.00|120.00");

    Choose(QStringLiteral("W2"), QStringLiteral("1"));
    prompts_->file(Kind::OpenFile, path)
        .message(QStringLiteral("Wrong worksheet for W2 is selected.\r\nAnd worksheet should be named: y14W2"));
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM W2")), 0);
  }
}

}  // namespace

namespace {

class FullDiskImportScreen : public ImportScreen {
 protected:
  void SetUp() override {
    ImportScreen::SetUp();
    FailingWrites::installFileSystem();
    DBObj::Instance().CloseDB();
    openDatabase();
  }
};

// The import screen's template choice reads and writes nothing of the file:
// on a full disk another template is chosen as on any other, without a
// word, and the payer chosen stays.
TEST_F(FullDiskImportScreen, AnotherTemplateOnAFullDiskIsChosenAndThePayerStays) {
  Choose(screen_->cboTaxForm->itemText(1), QStringLiteral("3"));
  const QString payer = screen_->cboCompany->currentText();
  const QString other = screen_->cboTaxForm->itemText(2);
  {
    FailingWrites full(databasePath(), SQLITE_FULL);
    const int refused = FailingWrites::refused();
    QComboBox *form = screen_->cboTaxForm;
    form->setCurrentIndex(2);
    emit form->activated(2);
    EXPECT_EQ(FailingWrites::refused(), refused) << "nothing is written";
  }
  EXPECT_TRUE(prompts_->seen().empty());
  EXPECT_EQ(screen_->cboTaxForm->currentText(), other);
  EXPECT_EQ(screen_->cboCompany->currentText(), payer);
  EXPECT_EQ(screen_->PayerKey(), 1);
  EXPECT_TRUE(screen_->cmdTemplate->isEnabled());
  EXPECT_EQ(screen_->txtExcelRecord->text(), QStringLiteral("3"));
}

}  // namespace

// A Mac Roman text (its "é" Windows-1252's "Ž"): the wizard shows the
// encoding it found and reads the file in the one chosen, its preview
// following the choice; the workbook road asks the same of a text it reads
// as Windows-1252.
TEST_F(ImportScreen, AnEncodingIsChosenOnBothTextRoads) {
  const QStringList columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  std::map<QString, QByteArray> values{{"FIRSTNAME", "Jos\x8E"}, {"LASTNAME", "N\x9C\x96" "ez"}, {"SSN", "212-34-5678"},
                                       {"ADDR_LN1", "5 Elm St"},  {"CITY", "Peoria"},           {"STATE", "IL"},
                                       {"ZIP", "61602"},          {"BOX1", "100"}};
  QByteArray text = columns.join(u',').toUtf8() + "\r\n";
  QList<QByteArray> fields;
  for (const QString &c : columns) fields << values[c];
  text += QByteArrayList(fields).join(',') + "\r\n";
  const QStringList stored{QString::fromUtf8("Jos\u00e9|N\u00fa\u00f1ez")};
  for (const bool wizard : {true, false}) {
    SCOPED_TRACE(wizard ? "through the wizard" : "as a workbook");
    const QString path = TextFile(wizard ? QStringLiteral("mac.txt") : QStringLiteral("mac.csv"), text);
    Choose(QStringLiteral("W2"), QStringLiteral("5"));
    (wizard ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    prompts_->file(Kind::OpenFile, path);
    if (!wizard) prompts_->choice("it is read as Windows-1252", 3);  // Mac Roman
    QStringList previewed;
    if (wizard)
      QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cboEncoding->currentText(), "Windows-1252 (found)");
        w->chkFirstRow->click();
        w->optDelimiter[2]->click();
        const int first = int(columns.indexOf(QStringLiteral("FIRSTNAME")));
        previewed << w->flxPreview->item(0, first)->text();
        w->cboEncoding->setCurrentIndex(w->cboEncoding->findText("Mac Roman"));
        previewed << w->flxPreview->item(0, first)->text();
        QTest::mouseClick(w->cmdFinish, Qt::LeftButton);
      });
    ClickImport();
    prompts_->verifyDone();
    if (wizard) {
      EXPECT_EQ(previewed, (QStringList{QString::fromUtf8("Jos\u017d"), QString::fromUtf8("Jos\u00e9")}));
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || '|' || EE_LNAME FROM W2")), stored);
    Exec(QStringLiteral("DELETE FROM W2"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// A W-2 text in each encoding a writer saves, its first line naming the
// columns in small letters and another order, read on the workbook road
// and through the wizard: the names and the street stored as typed, to the
// character, in the employee's record and on his W-2; a text whose
// characters cannot be known is refused saying why, nothing stored.
TEST_F(ImportScreen, ATextsNamesAreStoredAsTypedInEachEncodingOnBothRoads) {
  const QStringList columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  QStringList titles = columns;
  titles.swapItemsAt(titles.indexOf(QStringLiteral("FIRSTNAME")), titles.indexOf(QStringLiteral("LASTNAME")));
  std::map<QString, QString> values{{"FIRSTNAME", QStringLiteral("Zo\u00eb")},     {"LASTNAME", QStringLiteral("Mu\u00f1oz")},
                                    {"SSN", "212-34-5678"},                       {"ADDR_LN1", QStringLiteral("\"12\u00bd Elm St, Rear\"")},
                                    {"CITY", "Peoria"},                           {"STATE", "IL"},
                                    {"ZIP", "61602"},                             {"BOX1", "100"}};
  QStringList shown, fields;
  for (const QString &t : titles) {
    shown << u' ' + t.toLower() + u' ';
    fields << values[t];
  }
  const QString text = shown.join(u',') + QStringLiteral("\r\n") + fields.join(u',') + QStringLiteral("\r\n");
  const auto utf16 = [&](const char *mark, bool little) {
    QByteArray out(mark);
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      out += little ? char(u & 0xFF) : char(u >> 8);
      out += little ? char(u >> 8) : char(u & 0xFF);
    }
    return out;
  };
  QByteArray cp1252;
  for (const QChar c : text) cp1252 += char(c.unicode());  // each character below 0x100 is its own byte there
  const struct {
    const char *name;
    QByteArray bytes;
    bool known;
  } files[] = {
      {"UTF-8", text.toUtf8(), true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), true},
      {"UTF-16 LE with its mark", utf16("\xFF\xFE", true), true},
      {"UTF-16 BE with its mark", utf16("\xFE\xFF", false), true},
      {"Windows-1252", cp1252, true},
      {"UTF-16 LE without its mark", utf16("", true), false},
  };
  const QString unknown = QStringLiteral("cannot be read as text: it holds NUL bytes and no byte-order mark");
  int n = 0;
  for (const auto &f : files)
    for (const bool wizard : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (wizard ? ", through the wizard" : ", as a workbook"));
      const QString path = TextFile(QStringLiteral("w2-%1.csv").arg(++n), f.bytes);
      Choose(QStringLiteral("W2"), QStringLiteral("5"));
      (wizard ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
      prompts_->file(Kind::OpenFile, path);
      // A text of no mark that is not UTF-8 is read as Windows-1252, a guess
      // the workbook road shows; the wizard shows it in its encoding box.
      if (!wizard && std::string(f.name) == "Windows-1252") prompts_->choice("it is read as Windows-1252", 0);
      // The street's "½" is one no e-file text carries: a notice, not a refusal.
      if (f.known) prompts_->message(QStringLiteral("Every row was imported; 1 row was imported with a notice"));
      // Said again at each choice in the wizard, never "Bad file name!".
      if (!f.known)
        for (int said = 0; said < (wizard ? 2 : 1); ++said) prompts_->message(unknown);
      if (wizard)
        QTimer::singleShot(0, [known = f.known] {
          auto *w = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
          ASSERT_NE(w, nullptr);
          w->chkFirstRow->click();
          w->optDelimiter[2]->click();
          if (known) w->cboQualifier->setCurrentIndex(0);
          // The preview of a text that cannot be read offers nothing to process.
          EXPECT_EQ(w->cmdFinish->isEnabled(), known);
          if (known) QTest::mouseClick(w->cmdFinish, Qt::LeftButton);
          else w->reject();
        });
      ClickImport();
      prompts_->verifyDone();
      const QStringList stored{QStringLiteral("Zo\u00eb|Mu\u00f1oz|12\u00bd Elm St, Rear")};
      EXPECT_EQ(Column(QStringLiteral("SELECT EE_FNAME || '|' || EE_LNAME || '|' || EE_ADDR1 FROM W2")),
                f.known ? stored : QStringList());
      EXPECT_EQ(Column(QStringLiteral("SELECT FNAME || '|' || LNAME || '|' || ADDRESS1 FROM PERSON")),
                f.known ? stored : QStringList());
      Exec(QStringLiteral("DELETE FROM W2"));
      Exec(QStringLiteral("DELETE FROM PERSON"));
    }
}

// A text's title that a writer left a line break in, inside its quotes
// ("BOX1" and a break), is read as its title on the workbook road; and a
// text whose first line names no column and reads as a record has it
// read as a record through the wizard, as a workbook's first row is, the
// outcome saying the file had no title row.
TEST_F(ImportScreen, ATextsTitleOverALineBreakAndAFirstLineThatIsARecord) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX1", "1500.00"}, {"BOX7", "700.00"}});
  };
  QStringList titles = imports::TemplateTitles(type);
  const qsizetype box1 = titles.indexOf("BOX1");
  ASSERT_GE(box1, 0);
  titles[box1] = QStringLiteral("\"BOX1\r\n\"");
  QByteArray records;
  for (const QStringList &r : {row("234-56-7890", "Ann"), row("345-67-8901", "Bo")})
    records += r.join(u',').toUtf8() + "\r\n";
  const QString broken = TextFile(QStringLiteral("broken.csv"), titles.join(u',').toUtf8() + "\r\n" + records);
  Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
  prompts_->file(Kind::OpenFile, broken);
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME || ' ' || RENTS FROM [1099MISC] ORDER BY R_FNAME")),
            (QStringList{"Ann 1500.00", "Bo 1500.00"}));
  EXPECT_TRUE(screen_->SSPanel->text().contains(QStringLiteral("Original: 2   //   Errors: 0   //   Imported: 2")))
      << screen_->SSPanel->text().toStdString();

  Exec(QStringLiteral("DELETE FROM [1099MISC]"));
  const QString headless = TextFile(QStringLiteral("headless.txt"), records);
  Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
  screen_->optASCII->setChecked(true);
  prompts_->file(Kind::OpenFile, headless);
  FinishTheWizardWithTitlesAndCommas();
  ClickImport();
  prompts_->verifyDone();
  EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099MISC] ORDER BY R_FNAME")), (QStringList{"Ann", "Bo"}));
  EXPECT_TRUE(screen_->SSPanel->text().contains(QStringLiteral("Imported: 2   //   No title row")))
      << screen_->SSPanel->text().toStdString();
}

// A UTF-8 text with a line saved in Windows-1252, on the workbook road and
// through the wizard: the other rows stored as typed, that line's row
// listed naming its line, the column and the bytes where they stand, and
// nothing stored of the value they spoil.
TEST_F(ImportScreen, ALineOfAnotherEncodingIsListedNamingItsBytes) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const QStringList titles = imports::TemplateTitles(type);
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX7", "700.00"}});
  };
  QByteArray text = titles.join(u',').toLatin1() + "\r\n";
  text += row("234-56-7890", "Jos\xC3\xA9").join(u',').toLatin1() + "\r\n";
  text += row("345-67-8901", "Ren\xE9").join(u',').toLatin1() + "\r\n";
  const int first = int(titles.indexOf(QStringLiteral("FIRSTNAME")));
  ASSERT_GE(first, 0);
  int at = 1;  // the byte of \xE9 in its line, counted from 1
  for (int k = 0; k < first; ++k) at += int(row("345-67-8901", "").at(k).size()) + 1;
  at += 3;
  for (const bool wizard : {false, true}) {
    SCOPED_TRACE(wizard ? "through the wizard" : "as a workbook");
    const QString path = TextFile(wizard ? QStringLiteral("mixed.txt") : QStringLiteral("mixed.csv"), text);
    Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
    (wizard ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    prompts_->file(Kind::OpenFile, path).message(QStringLiteral("There were errors found during the import process."));
    if (wizard)
      FinishTheWizardWithTitlesAndCommas();
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099MISC]")), QStringList{QString::fromUtf8("Jos\u00e9")});
    const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = '1099MISC'"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains(QStringLiteral("Line 3 of the file holds bytes in column %1 (FIRSTNAME) that are no "
                                                 "UTF-8 text, as the file is read: E9 at byte %2 of the line (in "
                                                 "Windows-1252, \"\u00e9\")")
                                      .arg(first + 1)
                                      .arg(at)))
        << notes[0].toStdString();
    EXPECT_FALSE(notes[0].contains(QStringLiteral("Unreadable character"))) << notes[0].toStdString();
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));
  }
}

// One rule for the titles on every road, each workbook kind, a text read
// as a workbook and a text through the wizard: a value right of the last
// title refuses its row naming where it stands; a title row that misses
// most of the template's columns is refused naming the first of them and
// counting the rest; a first row that is a record is kept.
TEST_F(ImportScreen, EveryRoadKeepsOneRuleForTheTitles) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const QStringList titles = imports::TemplateTitles(type);
  ASSERT_GT(titles.size(), 20);
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX7", "700.00"}});
  };
  QStringList beyond = row("345-67-8901", "Bo");
  beyond << QStringLiteral("stray");
  // The last ten titles, in the other order: the others are missing.
  QStringList few = titles.mid(titles.size() - 10);
  std::reverse(few.begin(), few.end());
  const auto files = [&](const QString &name, const QList<QStringList> &rows) {
    twinbooks::Rows cells;
    QByteArray text;
    for (const QStringList &r : rows) {
      QList<twinbooks::Cell> cellRow;
      for (const QString &cell : r) cellRow << twinbooks::Text(cell);
      cells << cellRow;
      text += r.join(u',').toUtf8() + "\r\n";
    }
    const QString base = folder() + name;
    EXPECT_TRUE(twinbooks::Write(base, type.sheet, cells));
    return QStringList{base + ".xlsx", base + ".ods", base + ".xls", TextFile(name + ".csv", text),
                       TextFile(name + ".txt", text)};
  };
  const QStringList past = files(QStringLiteral("past"), {titles, row("234-56-7890", "Ann"), beyond});
  const QStringList missing = files(QStringLiteral("missing"), {few, row("234-56-7890", "Ann")});
  const QStringList headless = files(QStringLiteral("headless"), {row("234-56-7890", "Ann"), row("345-67-8901", "Bo")});
  const auto import = [&](const QString &path, bool wizard) {
    Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
    (wizard ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    if (wizard)
      FinishTheWizardWithTitlesAndCommas();
    ClickImport();
    prompts_->verifyDone();
  };
  const int stray = int(titles.size());  // the column right of the last title, from 0
  for (int road = 0; road < 5; ++road) {
    const bool wizard = road == 4, text = road >= 3;
    SCOPED_TRACE(past[road].toStdString() + (wizard ? " through the wizard" : ""));
    prompts_->file(Kind::OpenFile, past[road]).message(QStringLiteral("There were errors found"));
    import(past[road], wizard);
    EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099MISC]")), QStringList{"Ann"});
    const QString where =
        text ? QStringLiteral("Line 3 of the file has %1 fields where its first line has %2: column %1 holds a value "
                              "past them")
                   .arg(stray + 1)
                   .arg(stray)
             : QStringLiteral("Cell %1 holds a value in a column its first row does not name")
                   .arg(sheet::CellName(2, stray));
    const QStringList notes = Column(QStringLiteral("SELECT NOTES FROM TempPayeeErr WHERE FILETYPE = '1099MISC'"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains(where)) << notes[0].toStdString();
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM TempPayeeErr"));

    prompts_->file(Kind::OpenFile, missing[road])
        .message(QStringLiteral("it does not name %1, %2").arg(titles[0], titles[1]));
    import(missing[road], wizard);
    const qsizetype named = std::count_if(titles.cbegin(), titles.cend(), [](const QString &t) { return !t.isEmpty(); });
    EXPECT_TRUE(prompts_->seen().back().text.contains(QStringLiteral("(and %1 more)").arg(named - 20)))
        << prompts_->seen().back().text.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC]")), 0);

    prompts_->file(Kind::OpenFile, headless[road]);
    import(headless[road], wizard);
    EXPECT_EQ(Column(QStringLiteral("SELECT R_FNAME FROM [1099MISC] ORDER BY R_FNAME")), (QStringList{"Ann", "Bo"}));
    EXPECT_TRUE(screen_->SSPanel->text().contains(QStringLiteral("Imported: 2")) &&
                screen_->SSPanel->text().contains(QStringLiteral("No title row")))
        << screen_->SSPanel->text().toStdString();
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// "# of Records" counts records on a text read as a workbook, however many
// lines one takes: a record whose quoted value runs over a line break is
// listed as one, and the records after it are read up to the count typed.
TEST_F(ImportScreen, ARecordOverALineBreakIsOneOfTheRecordsCounted) {
  const imports::ImportType &misc = *imports::FindImportType(QStringLiteral("1099MISC"));
  const auto row = [&](const char *tin, const char *first, const char *addr2) {
    return SheetRow(*misc.module(), {{"FIRSTNAME", first}, {"LASTNAME", "Lee"}, {"TIN", tin}, {"ADDR_LN1", "5 Elm St"},
                                     {"ADDR_LN2", addr2}, {"CITY", "Austin"}, {"STATE", "TX"}, {"ZIP", "78701"},
                                     {"BOX7", "700.00"}});
  };
  const auto listed = [](const char *tin, const char *first, const char *addr2) {
    QStringList r = Recipient(QString::fromLatin1(tin), QString::fromLatin1(first), QStringLiteral("Lee"));
    r[7] = QString::fromLatin1(addr2);
    return r;
  };
  const struct {
    const char *road;
    QStringList titles;
    QList<QStringList> records;
    const char *stored;
  } roads[] = {
      {"1099MISC",
       imports::TemplateTitles(misc),
       {row("234-56-7890", "Ann", ""), row("345-67-8901", "Bo", "\"Apt\r\n4\""), row("456-78-9012", "Cy", "")},
       "SELECT R_FNAME FROM [1099MISC] WHERE COMPFEDID = 1 ORDER BY R_FNAME"},
      {"Recipients List",
       imports::RecipientTemplateTitles(),
       {listed("234-56-7890", "Ann", ""), listed("345-67-8901", "Bo", "\"Apt\r\n4\""),
        listed("456-78-9012", "Cy", "")},
       "SELECT FNAME FROM PERSON WHERE CompanyID = 1 ORDER BY FNAME"},
  };
  for (const auto &r : roads) {
    SCOPED_TRACE(r.road);
    // A caption above the titles too: the count starts below them.
    QByteArray csv = "Payer 2014 returns\r\n" + r.titles.join(u',').toUtf8() + "\r\n";
    for (const QStringList &record : r.records) csv += record.join(u',').toUtf8() + "\r\n";
    Choose(QString::fromLatin1(r.road), QStringLiteral("3"));
    prompts_->file(Kind::OpenFile, TextFile(QStringLiteral("lines.csv"), csv))
        .message(QStringLiteral("There were errors found during the import process.  1 row was not imported."));
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(Column(QString::fromLatin1(r.stored)), (QStringList{"Ann", "Cy"}));
    EXPECT_EQ(screen_->txtOriginal->text(), QStringLiteral("3"));
    EXPECT_EQ(screen_->txtErrors->text(), QStringLiteral("1"));
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Exec(QStringLiteral("DELETE FROM PERSON"));
  }
}

// The wizard's preview with "First Row Contains Field Names" shows the file
// as Process reads it: the line of names below a caption heads the columns,
// every field of the records shown however few the first line has, and a
// first line that is a record shown as one.
TEST_F(ImportScreen, TheWizardsPreviewHeadsTheColumnsByTheLineProcessReadsThemBy) {
  const QStringList columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  const int first = int(columns.indexOf(QStringLiteral("FIRSTNAME"))), ssn = int(columns.indexOf(QStringLiteral("SSN")));
  ASSERT_GE(first, 0);
  ASSERT_GE(ssn, 0);
  const auto record = [&](const char *name, const char *number) {
    QStringList fields(columns.size());
    fields[first] = QString::fromLatin1(name);
    fields[ssn] = QString::fromLatin1(number);
    return fields.join(u',').toUtf8() + "\r\n";
  };
  const struct {
    const char *name;
    QByteArray text;
    const char *header;  // the preview's title over the first names' column
    QStringList shown;   // the first names in the preview's rows
  } files[] = {
      {"a caption above the names", "Payer 2014 returns\r\n" + columns.join(u',').toUtf8() + "\r\n" +
                                        record("Ann", "212-34-5678") + record("Cy", "987-65-4321"),
       "FIRSTNAME", {"Ann", "Cy"}},
      {"no line of names", record("Ann", "212-34-5678") + record("Cy", "987-65-4321"),
       "", {"Ann", "Cy"}},
  };
  for (const auto &f : files) {
    SCOPED_TRACE(f.name);
    const QString path = TextFile(QStringLiteral("preview.csv"), f.text);
    Choose(QStringLiteral("W2"), QStringLiteral("2"));
    screen_->optASCII->setChecked(true);
    prompts_->file(Kind::OpenFile, path);
    int width = 0;
    QString header;
    QStringList shown;
    QTimer::singleShot(0, [&] {
      auto *w = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      w->chkFirstRow->click();
      w->optDelimiter[2]->click();
      width = w->flxPreview->columnCount();
      if (const QTableWidgetItem *h = w->flxPreview->horizontalHeaderItem(first)) header = h->text();
      for (int r = 0; r < w->flxPreview->rowCount(); ++r)
        shown << (w->flxPreview->item(r, first) ? w->flxPreview->item(r, first)->text() : QString());
      w->reject();
    });
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(width, columns.size());
    EXPECT_EQ(header, *f.header ? QString::fromLatin1(f.header) : QStringLiteral("Field%1").arg(first + 1));
    EXPECT_EQ(shown, f.shown);
  }
}

// A UTF-16 text with its byte-order mark, read in the wizard as another
// encoding the user chose: its NUL bytes are told with the mark it
// begins with, never as a file that has none.
TEST_F(ImportScreen, AnEncodingChosenAgainstTheFilesMarkIsToldSo) {
  const QStringList columns = imports::TemplateColumns(*imports::FindModule(QStringLiteral("W2")));
  QByteArray text("\xFF\xFE");
  for (const QChar c : columns.join(u',') + QStringLiteral("\r\n")) text += QByteArray(1, char(c.unicode())) + '\0';
  const QString path = TextFile(QStringLiteral("marked.csv"), text);
  Choose(QStringLiteral("W2"), QStringLiteral("1"));
  screen_->optASCII->setChecked(true);
  prompts_->file(Kind::OpenFile, path)
      .message(QStringLiteral("it begins with the byte-order mark of UTF-16 (little-endian), and read as UTF-8 its "
                              "NUL bytes are no text: choose UTF-16 (little-endian)"));
  QTimer::singleShot(0, [] {
    auto *w = qobject_cast<imports_ui::FrmImportTextFile *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cboEncoding->currentText(), "UTF-16 (little-endian) (found)");
    w->optDelimiter[2]->click();
    w->cboEncoding->setCurrentIndex(w->cboEncoding->findText("UTF-8"));
    EXPECT_FALSE(w->cmdFinish->isEnabled() && w->flxPreview->columnCount() > 1);
    w->reject();
  });
  ClickImport();
  prompts_->verifyDone();
}

// Every row of an Overwrite refused: the payer's returns stay as they
// were, alike on every road a sheet or text reaches the import by.
TEST_F(ImportScreen, AnOverwriteOfRowsAllRefusedLeavesTheReturnsOnEveryRoad) {
  const imports::ImportType &type = *imports::FindImportType(QStringLiteral("1099MISC"));
  const imports::ModuleDef &m = *type.module();
  const auto row = [&](const char *tin, const char *first) {
    return LeeRow(m, tin, first, {{"BOX7", "1500"}});
  };
  const QList<QStringList> good{imports::TemplateTitles(type), row("234-56-7890", "Ann"), row("234-56-7891", "Bo")};
  const QList<QStringList> bad{imports::TemplateTitles(type), row("12", "Cy"), row("34", "Di")};
  enum class Road { Workbook, CsvAsWorkbook, Wizard };
  for (const Road road : {Road::Workbook, Road::CsvAsWorkbook, Road::Wizard}) {
    SCOPED_TRACE(int(road));
    const auto file = [&](const QString &name, const QList<QStringList> &rows) {
      if (road == Road::Workbook) return Workbook(name + QStringLiteral(".xlsx"), type.sheet, rows);
      QByteArray text;
      for (const QStringList &r : rows) text += r.join(u',').toUtf8() + "\r\n";
      return TextFile(name + QStringLiteral(".csv"), text);
    };
    const auto wizard = [&] {
      if (road != Road::Wizard) return;
      FinishTheWizardWithTitlesAndCommas();
    };
    Exec(QStringLiteral("DELETE FROM [1099MISC]"));
    Choose(QStringLiteral("1099MISC"), QStringLiteral("2"));
    (road == Road::Wizard ? screen_->optASCII : screen_->optSpreadsheet)->setChecked(true);
    prompts_->file(Kind::OpenFile, file(QStringLiteral("good"), good));
    wizard();
    ClickImport();
    prompts_->verifyDone();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 2);
    prompts_->file(Kind::OpenFile, file(QStringLiteral("bad"), bad))
        .choice(QStringLiteral("You are about to import a list of tax data"), 0)
        .message(QStringLiteral("There were errors found during the import process.  2 rows were not imported."));
    wizard();
    ClickImport();
    prompts_->verifyDone();
    EXPECT_EQ(screen_->txtTotal->text(), QStringLiteral("0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM [1099MISC] WHERE COMPFEDID = 1")), 2);
  }
}
