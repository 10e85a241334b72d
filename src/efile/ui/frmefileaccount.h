#pragma once
// The e-file account wizard "Create E-File Account": step 1 asks for an
// e-mail address and a password and asks the service for an existing
// account; step 2 takes the contact data; step 3 shows them for
// confirmation and has the service create the account. The password is
// held only while the window is open.
#include <QDialog>

#include "efile/service/storedaccount.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace efile_ui {

class frmEfileAccount : public QDialog {
 public:
  frmEfileAccount(QWidget *parent = nullptr);
  // Opens the wizard modally.
  static void Run();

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
  void Retrieve();
  void Create();
  void MarkCreated();
  void passwordLeft();
  void stateLeft();
  bool stateRefused_ = false;  // the state box's refusal is under way
  bool checkStep1();
};

}  // namespace efile_ui
