#pragma once
// The import window of last year's database: all payers into an empty
// database, or one payer at a time.
#include <QDialog>
#include <QSet>
#include <vector>

#include "rollover/priordb.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace rollover::ui {

class frmImport : public QDialog {
  Q_OBJECT
 public:
  explicit frmImport(QWidget *parent = nullptr);
  ~frmImport() override;
  // Presets the path box (`browse`: no file found to open by itself) and
  // reads the file remembered; shows the window modally unless all that
  // file holds is here already, which is said instead.
  static void ShowModal(const QString &path, bool browse);

  QWidget *picImport0 = nullptr;
  QWidget *picImport1 = nullptr;
  QLabel *lblDatabase = nullptr;
  QLineEdit *txtPath = nullptr;
  QPushButton *cmdBrowse = nullptr;
  QRadioButton *optAllCompanies = nullptr;
  QRadioButton *optSingleCompany = nullptr;
  QListWidget *lstCompanies = nullptr;
  QListWidget *lstCompany = nullptr;
  // The data files the search found, to choose one of.
  QListWidget *lstFound = nullptr;
  QLabel *lblMessage = nullptr;
  QPushButton *cmdImport = nullptr;
  QPushButton *cmdClose = nullptr;
  QLabel *lblHeader = nullptr;
  QLabel *lblTotalPayers = nullptr;
  QLabel *lblTotalPayees = nullptr;
  QLabel *lblPayersCaption = nullptr, *lblPayeesCaption = nullptr;
  QPushButton *cmdDone = nullptr;
  // Last year's payers and payees left out, with the reason.
  QLabel *lblRefused = nullptr;
  QListWidget *lstRefused = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  // Runs once: before the window opens (ShowModal), or as it is shown.
  void activate();
  void Form_Activate();
  void cmdBrowse_Click();
  void cmdOpen_Click();
  void lstFound_Click();
  void optAllCompanies_Click();
  void optSingleCompany_Click();
  void lstCompanies_Click();
  void lstCompany_Click();
  void cmdImport_Click();
  void cmdClose_Click();
  void cmdDone_Click();

  void showBrowseState(bool clearPath);
  void showDonePane();
  // False with the cause in *why when the file could not be read.
  bool linkPreviousData(QString *why);
  // Fills the shown list with last year's payers not yet here; false when
  // the step that called it must end (the window closed or the file gave
  // no payer).
  bool listPayersToImport();
  void showTotals();
  // The payers of the single-payer list that can be chosen (those the
  // roll-over would refuse are listed, marked, but not counted).
  int offeredPayers() const;
  // Asks what becomes of the chosen payer when this year's data has a payer
  // of its TIN: its recipients join that payer (and those already there
  // are kept or replaced), it is added as another payer, or it is skipped
  // (false).
  bool askAboutSameTin(ImportRequest &request, QString &joined);
  // Lists what was left out (hidden when nothing was) below the payer
  // list, or on the done panel.
  // The lines, the first ofPayer of them of the run of `payer`.
  void showRefused(const std::vector<Refusal> &refused, const QString &payer = {}, std::size_t ofPayer = 0);
  void placeRefused();
  // The words above the path, and the rows below them placed to their lines.
  void sayDatabase(const QString &text);
  void placeBrowseRows();
  void leave(bool runOffer);
  void say(const QString &text);

  bool bImported_ = false;
  bool bPayersExist_ = false;
  bool activated_ = false;
  bool leaving_ = false;
  bool beforeOpen_ = false;  // the file is read before the window opens
  // No file read, or one chosen by Browse: a Close forgets the path.
  bool browsing_ = true;
  QString chosenTaxId_;
  QString chosenPriorId_;
  QString chosenName_;
  QString chosenOffice_;
  QSet<QString> joined_;  // last year's payers (TIN and office code) that joined a payer of this year
  std::vector<Refusal> refused_;  // as listed
  std::size_t lastLines_ = 0;     // the lines of the run just ended, while the list is read again
  QSet<QString> rolledOver_;      // TINs of the payers this window rolled over
};

}  // namespace rollover::ui
