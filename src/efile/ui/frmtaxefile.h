#pragma once
// The e-file screen "E-file My Forms": the form list, one payer with chosen
// recipients or several payers with all their unfiled returns (at most 75
// recipients a run), the E-File run (build, upload, marks), Reset, Select
// All, Help and Close.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "data/keys.h"
#include "efile/service/efilebuilds.h"

class QCheckBox;
class QComboBox;
class QLabel;
class RowListView;
class QPushButton;
class QRadioButton;

namespace efile_ui {

class frmTaxEfile : public QWidget {
  Q_OBJECT

 public:
  // Opens the screen (once) inside the main window, or brings it up.
  static frmTaxEfile *Load();
  static frmTaxEfile *Loaded();
  ~frmTaxEfile() override;

  // The account's user id (the wizard hands it over).
  void SetUserID(const QString &userId);
  void ShowAccountNeeded();
  QString UserID() const { return txtUserID_; }

  // The controls, as the user sees them.
  QComboBox *cboTaxForms = nullptr, *cboPayer = nullptr, *cboSort = nullptr;
  QRadioButton *optSingle = nullptr, *optMultiple = nullptr;
  QWidget *picSingle = nullptr, *picMultiple = nullptr;
  RowListView *lstPayees = nullptr, *lstEfiled = nullptr, *lstPayers = nullptr, *lstPayersEfiled = nullptr;
  QLabel *lblMessage = nullptr, *lblAnalysis = nullptr, *lblCount = nullptr, *lblEfileMsg = nullptr,
         *lblMaximumEfile = nullptr;
  QPushButton *cmdHelp = nullptr, *cmdReset = nullptr, *cmdSelectAll = nullptr, *cmdEfile = nullptr,
              *cmdExit = nullptr;

  // The state other windows read.
  QString CurrentLink() const { return txtLink_; }

 protected:
  void closeEvent(QCloseEvent *event) override;
  bool event(QEvent *event) override;

 private:
  frmTaxEfile();
  void BuildControls();
  void Form_Load();
  // The return type and payer in work, when they can be e-filed, are chosen
  // as the screen opens.
  void OpenOnWorkInHand();
  void Form_Activate();
  void ClearScreen();
  void EnablePayerControls(bool on);
  void EnableRecipientControls(bool on);
  void RefreshLists();
  void RefreshButtons();
  void ShowEfileCounts();

  void cboTaxForms_Click();
  // The form box shows the form the screen stands on again (its prompt
  // while none is chosen).
  void ShowFormInWork();
  void LoadPayers();
  void cboPayer_Click();
  void cboSort_Click();
  void optSingle_Click();
  void optMultiple_Click();

  void DisplayAvailPayers();
  void DisplayPayersEfiled();
  void lstPayees_Click();
  void lstEfiled_Click();
  void lstPayers_Click();
  void lstPayersEfiled_Click();
  void cmdSelectAll_Click();
  bool LimitExceeded(int total);

  bool SettlePendingUploads();
  void cmdEfile_Click();
  void cmdReset_Click();
  void cmdHelp_Click();
  void cmdExit_Click();

  int SelectedCount(RowListView *list) const;
  // The payees the chosen entries of a payee list are returns of: a payee
  // with two returns is one payee however many of them are chosen.
  int SelectedPayees(RowListView *list) const;
  QList<PayerId> SelectedPayers(RowListView *list) const;
  QList<efileservice::ReturnKey> SelectedReturns(RowListView *list) const;
  PayerId PayerKey() const;
  void SetButtonsForLists();

  QString txtUserID_, txtLink_, txtAgency_;
  // The payer last chosen, by his key, chosen again when the payer list is
  // refilled (another form chosen, a run or reset done) and he is listed.
  PayerId chosenPayer_ = 0;
  bool PayeesListActive = false, EfiledListActive = false, PayersListActive = false, PayersEfiledListActive = false;
  bool loading_ = false;
  // A record was written since the lists were read; they follow it once
  // its unit is announced.
  bool followDue_ = false;
  void FollowRecords();
};

}  // namespace efile_ui
