#pragma once
// The Form 1099-MISC entry screen: the user enters, checks, saves, reloads
// and voids the 2014 1099-MISC returns of one recipient of one payer, beside
// the selection window that drives it. The save itself is the data module's
// (formdata::Save1099MISC and its neighbours); the screen reads its boxes
// into Misc1099Values and shows what came of it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "forms/entryscreen/entryscreen.h"
#include "forms/formdata/save1099misc.h"

class frm1099MISC : public EntryScreen {
  Q_OBJECT
 public:
  explicit frm1099MISC(QWidget *parent = nullptr);
  ~frm1099MISC() override;

  // FormScreen.
  QWidget *Box(ScreenBox which) override;
  bool Update() override;       // Update1099MISC
  void Clear() override;        // Clear1099MISC
  void ClearReturn() override;  // Clear99MISC
  void ClearEmp() override;     // Clear1099MISCEmp
  void SetSSN(const QString &tin) override { strSSN = tin; }
  void SetLineObj() override;   // SetLineObj1099MISC with its load
  void SetCompInfo() override;
  void SetInfo() override;
  bool Insert() override;
  bool SaveNewEmp() override;
  bool Verify() override;
  void TaxCount() override;
  void DisplayCount() override;
  void SetStateID() override;

  // Payer boxes and their hidden parts.
  QLineEdit *txtPayer, *txtPayer2, *txtAddress1, *txtAddress2, *txt_E_CSZ, *txt_E_Phone, *txtFedID;
  QLineEdit *txtCity, *txtSt, *txtZip, *txtCompanyID;
  // Recipient boxes and their hidden parts.
  QLineEdit *txt_EE_SSN, *txt_EE_FName, *txtMI, *txt_EE_LName, *txtSuffix, *txtName2, *txt_EE_Address, *txt_EE_CSZ;
  QLineEdit *txt_EE_Address2, *txtEE_City, *txtEE_State, *txtEE_Zip, *txtPersID, *lblIDClient, *txtTransIndex,
      *txtIndex;
  QCheckBox *chkSSN;
  entry::TextBox *txtAcct;
  // Marks.
  entry::MarkBox *txtVoid, *txtCorrected, *txtTIN, *txtSales;
  // Boxes 1 to 8, 10, 13, 14, 15a and 15b.
  entry::AmountBox *txtRent, *txtRoyal, *txtOther, *txtFedTax, *txtBoat, *txtMedPay, *txtCompen, *txtSubt, *txtCrop,
      *txtParachute, *txtAttorney, *txt409Deferrals, *txt409Income;
  // Boxes 16 to 18 of the two state lines (index 0: line 1).
  entry::TextBox *txtState[2], *txtStateID[2];
  entry::AmountBox *txtStateTx[2], *txtStateInc[2];
  // Form selector, count line and notices.
  QComboBox *cboAmount;
  QLabel *lblSelect, *lblTaxCount, *lblSSNMessage, *lblFormYear;
  QPushButton *cmdClose, *cmdCompPrint, *cmdHelp, *lblInstruction;

 protected:
  QLineEdit *TinBox() const override { return txt_EE_SSN; }
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void BuildControls();
  std::vector<Bound> MiscLine() const;
  std::vector<entry::AmountBox *> AmountBoxes() const;
  void Load1099MISC(const QString &where, const sql::Params &params);
  void cboAmount_Click(int index);
  void RestoreBoxQuotes();
  QString ForeignParts(const QString &table, const QString &keyColumn, int key, const QString &tin) const;
  formdata::Misc1099Values Values() const;
  void AfterSave();
  int CompanyKey() const;
  int SelectedPayer() const;
  void StateLeave(int line);
  void StateIDLeave(int line);
  void SecondStateMsg();

  QString strSSN;
  bool unloaded_ = false;
};
