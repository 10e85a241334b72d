#pragma once
// The import screen "Import Data": the payer, the file format, what to
// import (the recipients list or a return type), the number of records;
// Import reads the workbook (or, through the Text Import Wizard, a
// delimited text file) and runs the import; Get Template saves an empty
// workbook; Reset Database deletes the payer's recipients or returns of
// the chosen type. A modal window over the main window.
#include <QDialog>

#include "platform/sheet/sheetreader.h"
#include <QList>
#include <QStringList>

#include "import/importpayer.h"
#include "import/outcome.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace imports {
struct ImportType;
struct ImportRequest;
}

namespace imports_ui {

// The payer the screen opens on: the one the payers and recipients screen
// hands over, or the payer in work; with the return type in work, when one
// is, the template of that type is chosen.
struct PresetPayer {
  QString payerText;
  PayerId companyId = 0;
  QString tin, name1, name2, address1, address2, cityLine;
  QString formCode;
};

class frmDataImportPrep : public QDialog {
  Q_OBJECT
 public:
  explicit frmDataImportPrep(QWidget *parent = nullptr, const PresetPayer *preset = nullptr);

  QComboBox *cboCompany = nullptr;
  QRadioButton *optSpreadsheet = nullptr, *optASCII = nullptr;
  QComboBox *cboTaxForm = nullptr;
  QLineEdit *txtExcelRecord = nullptr;
  QLineEdit *txtYear = nullptr;
  QTableWidget *gridExcel = nullptr;
  QLabel *lblCSV = nullptr;
  QLabel *SSPanel = nullptr;
  QPushButton *cmdImportHelp = nullptr, *cmdTemplate = nullptr, *cmdImport = nullptr, *cmdDBReset = nullptr,
              *cmdClose = nullptr;
  // The payer chosen (0: none).
  PayerId PayerKey() const { return payer_; }
  // Kept between the steps, never shown.
  QLineEdit *txtPayerName1 = nullptr, *txtPayerName2 = nullptr, *txtPayerAddress = nullptr,
            *txtPayerAddress2 = nullptr, *txtPayerCity = nullptr, *txtPayerPhone = nullptr, *txtPayerTIN = nullptr;
  QCheckBox *chkAppend = nullptr;
  // Whether every recipient TIN of the import is declared an SSN ("All
  // SSN"), an EIN ("All EIN") or either ("Mix", chosen). Only "All SSN"
  // changes an import: the types that allow it write each TIN as an SSN.
  QRadioButton *optEIN = nullptr, *optSSN = nullptr, *optNone = nullptr;
  QLabel *lblDirectory = nullptr;
  QLineEdit *txtOriginal = nullptr, *txtErrors = nullptr, *txtTotal = nullptr;

  void PayerList();
  void cboCompany_Click();
  void cboTaxForm_Click();
  void cmdImport_Click();
  void cmdDBReset_Click();
  void cmdTemplate_Click();
  void cmdImportHelp_Click();
  void lblCSV_Click();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  PayerId payer_ = 0;
  void Form_Load();
  bool PayerChosen() const;
  // Once the file is chosen: Overwrite or Add, asked where the payer holds
  // records of the type (or they cannot be counted), saying what Overwrite
  // replaces. False when cancelled.
  bool OverwriteOrAdd(const imports::ImportType &type);
  void RunImport(const imports::ImportType &type);
  void EnableCommands(bool on);
  void Status(const QString &text);
  const imports::ImportType *ChosenType() const;
  imports::ImportPayer Payer() const;
  // The import of the type as the screen's choices ask it.
  imports::ImportRequest Request(const imports::ImportType &type) const;
  bool YearRefused();
  int RecordCount() const;
  // Judges the chosen file's sheet and first row before anything is asked
  // or read (a missing sheet, a file that cannot be read, a first row that
  // refuses it): false where it is refused, the user told; else `reading`
  // holds the type's reading with the first row as judged.
  bool SheetJudged(const QString &path, const imports::ImportType &type, int columns, sheet::ColumnReading &reading);
  // The chosen sheet's record rows for the import, read as the import
  // stages them (by `reading`, judged by SheetJudged): the first rows shown
  // in the grid, the count read in the status line. `failure` tells, after
  // the import, why the sheet could not be read (empty when it was).
  // `readAs`, where the file is text read as a sheet, is told how it was
  // read ("Tab-separated text").
  imports::RowSource SheetRows(const QString &path, const imports::ImportType &type, int columns,
                               const sheet::ColumnReading &reading, QString &failure, QString &readAs);
  // The message of a sheet that could not be read, grid and status emptied.
  void SheetUnread(const QString &failure);
  void ResetGrid();
  void ImportRecipients();
  void ImportWorkbook(const imports::ImportType &type);
  void ImportText(const imports::ImportType &type);
  // `reading`: how a text file read as a sheet was read, said beside the counts.
  void ShowOutcome(const imports::ImportType &type, const imports::ImportOutcome &outcome, const QString &reading = {});
  void Cancelled();

  PresetPayer preset_;
  bool hasPreset_ = false;
};

}  // namespace imports_ui
