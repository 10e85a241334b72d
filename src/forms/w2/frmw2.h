#pragma once
// The Form W-2 entry screen: the user enters, checks, saves, reloads and
// voids the 2014 W-2s of one employee of one payer, beside the selection
// window that drives it. Boxes 4 and 6 are filled from boxes 3, 5 and 7;
// the save keeps the employee's W-2 switch, the account numbers, the payer's
// state ID numbers, its e-file log row and its paper W-3 in step.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "forms/entryscreen/entryscreen.h"
#include "forms/formdata/returnsave.h"

class frmW2 : public EntryScreen {
  Q_OBJECT
 public:
  explicit frmW2(QWidget *parent = nullptr);
  ~frmW2() override;

  // The figures of tax year 2014.
  static constexpr double kWageBase = 117000.00;
  static constexpr double kSocSecCap = 7254.00;
  static constexpr double kHouseholdMinimum = 1900.00;
  // The 28 entries of a box 12 code list.
  static const QStringList &Box12Codes();

  // FormScreen.
  QWidget *Box(ScreenBox which) override;
  bool Update() override;
  void Clear() override;        // ClearW2
  void ClearReturn() override;  // Clear2
  void ClearEmp() override;     // ClearW2Emp
  void SetSSN(const QString &tin) override { strSSN = tin; }
  void SetLineObj() override;   // SetLineObjW2 with its load
  void SetCompInfo() override;
  void SetInfo() override;
  bool Insert() override;
  bool SaveNewEmp() override;
  bool Verify() override;
  void TaxCount() override;
  void DisplayCount() override;
  void SetStateID() override;
  void W3Task() override;

  // Payer boxes (b, c) and their hidden parts.
  QLineEdit *txtComp_ID, *txtAddress1, *txtComp2, *txtAddress2, *txtAddress3, *txtState_Zip;
  QLineEdit *txtCity, *txtState, *txtZip, *txtType, *txtCompanyID;
  // Employee boxes (a, d, e, f) and their hidden parts.
  QLineEdit *txtSSN, *txtFName, *txtMI, *txtLName, *txtSuffix, *txtEmp_Address1, *txtEmp_Address2, *txtEmp_City;
  QLineEdit *txtControl;
  QLineEdit *txtPersID, *txtEE_City, *txtEE_State, *txtEE_Zip, *txtFull, *lblIDClient, *txtTransIndex, *txtIndex;
  // Boxes 1 to 11 (txt9 hidden).
  entryscreen::AmountBox *txt1, *txt2, *txt3, *txt4, *txt5, *txt6, *txt7, *txt8, *txt9, *txt10, *txt11;
  // Box 12: code, year and amount of lines a to d.
  QComboBox *cbo13[4];
  entryscreen::TextBox *txtYear[4];
  entryscreen::AmountBox *txt13Line[4];
  // Box 13 marks, box 14 lines, the void mark.
  entryscreen::MarkBox *txtStat_E, *txtRetire, *txtSickPay, *txtVoid;
  entryscreen::TextBox *Text14[4];
  // Boxes 15 to 20 of the two state lines (index 0: line 1).
  entryscreen::TextBox *txtStateBox[2], *txtStateID[2], *txt20[2];
  entryscreen::AmountBox *txt16[2], *txt17[2], *txt18[2], *txt19[2];
  // Form selector, count line and notices.
  QComboBox *cboForm;
  QLabel *Label69, *lblTaxCount, *lblSSNMessage, *lblFormYear;
  QRadioButton *optYes, *optNo;
  QPushButton *cmdClose, *cmdCompPrint, *cmdHelp, *lblInstruction;

 protected:
  QLineEdit *TinBox() const override { return txtSSN; }
  void Unloading() override;
  formdata::ReturnValues Values() const override;
  std::vector<entryscreen::AmountBox *> AmountBoxes() const override;
  void LoadStored(const formdata::ScreenValues &keys) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void BuildControls();
  void WireRules();
  std::vector<Bound> W2Line() const;
  void LoadW2(const QString &where, const sql::Params &params);
  void cboForm_Click(int index);
  void RestoreBoxQuotes();
  void ComposePayerLine(bool handOff);
  void ReadPayerKind();
  // Leaving a state ID box stores the payer's number for the state anew.
  bool RecordStateIDW2(const QString &state, const QString &stateId);

  // Rules of the boxes.
  bool Box3Leave();
  bool Box4Leave();
  bool Box5Leave();
  bool Box7Leave();
  void Box1Left();
  void Box16Enter();
  void StateLeave(int line);
  void StateIDLeave(int line);
  bool AutoCalc() const { return !optNo->isChecked(); }
  bool ShowMsg(const QString &text, int style);

  QString strCompState, strMsg;
  double dblPriorBox3 = 0, dblPriorBox5 = 0, dblPriorBox7 = 0;
  bool bAmountEntered = false;
};
