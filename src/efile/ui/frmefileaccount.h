#pragma once
// The e-file account wizard "Create E-File Account": step 1 asks for an
// e-mail address and a password and asks the service for an existing
// account; step 2 takes the contact data; step 3 shows them for
// confirmation and has the service create the account. The password is
// held only while the window is open. What the chosen payer's record holds
// (his contact, name, address, telephone and e-mail) stands in every box the
// stored account leaves empty, for the user to keep or change.
#include <QDialog>

#include "data/keys.h"
#include "data/savefailure.h"
#include "efile/service/storedaccount.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace efile_ui {

class frmEfileAccount : public QDialog {
 public:
  // payer: whose record fills the boxes the stored account leaves empty
  // (0: none).
  explicit frmEfileAccount(PayerId payer = 0, QWidget *parent = nullptr);
  // Opens the wizard modally, on the payer given, or else on the payer in
  // work, or else on the file's payer when it holds one only.
  static void Run(PayerId payer = 0);
  inline static const SaveFailure kMsgAccountSaveFailed{QStringLiteral("The e-file account could not be saved")};

  int iStep = -1;  // -1 step 1, 0 step 2, 1 step 3
  bool created = false;

  QWidget *picUserAccount = nullptr, *picUserInfo0 = nullptr, *picUserInfo1 = nullptr;
  QLineEdit *txtEmail = nullptr, *txtPassword = nullptr, *txtConfirmPassword = nullptr;
  QCheckBox *chkPass = nullptr;
  QLabel *lblUserEmail = nullptr, *lblHeader = nullptr, *Label33 = nullptr, *lblAccountMsg = nullptr;
  QLineEdit *txtFName = nullptr, *txtLName = nullptr, *txtCompany = nullptr, *txtAddress1 = nullptr,
            *txtAddress2 = nullptr, *txtCity = nullptr, *txtZip = nullptr, *txtPhone = nullptr,
            *txtPhoneExt = nullptr, *txtFax = nullptr;
  QComboBox *cboState = nullptr;
  QLabel *lblFirstName = nullptr, *lblLastName = nullptr, *lblCompany = nullptr, *lblAddress1 = nullptr,
         *lblAddress2 = nullptr, *lblCity = nullptr, *lblState = nullptr, *lblZipcode = nullptr, *lblPhone = nullptr,
         *lblPhoneExt = nullptr, *lblFax = nullptr, *lblEmail = nullptr;
  QPushButton *cmdPrevious = nullptr, *cmdNext = nullptr;
  QString txtUserID;

  void cmdNext_Click();
  void cmdPrevious_Click();
  bool ValidateAccountFields();

 private:
  void BuildControls();
  void Form_Load();
  void ShowStep(int step);
  efileservice::AccountData Entered() const;
  void LoadEfileAccount();
  void FillFromPayer(PayerId payer);
  void Retrieve();
  void Create();
  // The typed account stored, or the failure said (false).
  bool StoreAccount();
  // The stored account marked created with its user id, or the failure
  // said (false).
  bool MarkCreated();
  void passwordLeft();
  void stateLeft();
  bool stateRefused_ = false;  // the state box's refusal is under way
  bool checkStep1();
  // False, said with the box's name and limit, where the box holds more than
  // it takes when typed.
  bool Fits(QLineEdit *box, const QString &name, const QString &title);
};

}  // namespace efile_ui
