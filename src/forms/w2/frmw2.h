#pragma once
// The Form W-2 entry screen: the user enters, checks, saves, reloads and
// voids the 2014 W-2s of one employee of one payer, beside the selection
// window that drives it. Its boxes, their binding, the employer and employee
// blocks, the clears, the loads and the saves are the shared return screen's,
// driven by the W-2's box rows and laid on its form-image grid. What is the
// W-2's own comes through the hooks: the box 12 code lists, boxes 4 and 6
// filled from boxes 3, 5 and 7 at the 2014 rates and wage base, the box 12
// years, the state ID numbers kept for the payer, its checks, and the
// payer's paper W-3 kept in step after a save.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "forms/entryscreen/returnscreen.h"
#include "forms/w2/figures.h"

class frmW2 : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frmW2(QWidget *parent = nullptr);
  ~frmW2() override;

  // The figures of tax year 2014.
  static constexpr double kWageBase = w2figures::kWageBase;
  static constexpr double kSocSecCap = w2figures::kSocSecCap;
  static constexpr double kHouseholdMinimum = w2figures::kHouseholdMinimum;
  // The 28 entries of a box 12 code list.
  static const QStringList &Box12Codes();

  // FormScreen.
  // A further W-2 starts at box 1; an opened W-2 leaves the focus alone.
  void Focus(FocusPoint point) override;
  // The payer chosen (anew or again) rebuilds his paper W-3 totals.
  void follow(work::WorkInHand *work) override;
  void W3Task();
  void ClearReturn() override;  // Clear2
  // An e-filed W-2 is the SSA's as it was filed: before an update writes a
  // change to one, the user is told that it goes on a W-2c and asked
  // whether the W-2 keeps it; what it kept is said once it is kept.
  SaveResult Write(Writing what) override;
  static const QString kEfiledChange, kEfiledChangeKept;

  // The boxes by their W-2 names (the shared screen's, found by name).
  // Payer boxes (b, c) and their hidden parts.
  QLineEdit *txtComp_ID, *txtAddress1, *txtComp2, *txtAddress2, *txtAddress3, *txtState_Zip;
  QLineEdit *txtCity, *txtState, *txtZip;
  // Employee boxes (a, d, e, f) and their hidden parts.
  QLineEdit *txtSSN, *txtFName, *txtMI, *txtLName, *txtSuffix, *txtEmp_Address1, *txtEmp_Address2, *txtEmp_City;
  QLineEdit *txtControl;
  QLineEdit *txtEE_City, *txtEE_State, *txtEE_Zip, *txtIndex;
  // Boxes 1 to 11 (txt9 hidden).
  entryscreen::AmountBox *txt1, *txt2, *txt3, *txt4, *txt5, *txt6, *txt7, *txt8, *txt9, *txt10, *txt11;
  // Box 12: code, year and amount of lines a to d.
  QComboBox *cbo12Code[4];
  entryscreen::TextBox *txtYear[4];
  entryscreen::AmountBox *txt12Amount[4];
  // Box 13 marks, box 14 lines, the void mark.
  entryscreen::MarkBox *txtStat_E, *txtRetire, *txtSickPay, *txtVoid;
  entryscreen::TextBox *txt14Other[4];
  // Boxes 15 to 20 of the two state lines (index 0: line 1).
  entryscreen::TextBox *txtStateBox[2], *txtStateID[2], *txt20[2];
  entryscreen::AmountBox *txt16[2], *txt17[2], *txt18[2], *txt19[2];
  // Form selector, count line and notices.
  QComboBox *cboForm;
  QLabel *lblTaxCount, *lblSSNMessage, *lblFormYear;
  QRadioButton *optYes = nullptr, *optNo = nullptr;
  QPushButton *cmdClose, *cmdCompPrint, *cmdHelp, *lblInstruction;

 protected:
  // Hooks of the shared screen.
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  // The W-2's rules of its save (w2save.h).
  formdata::SaveRules Rules() const override;
  void BeforeSave() override;
  void Unloading() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The choice whether boxes 4 and 6 are calculated.
  void LayAutoCalc();
  void FindBoxes();
  void WireRules();
  // Leaving a state ID box stores the payer's number for the state anew.
  bool RecordStateIDW2(const QString &state, const QString &stateId);

  // Rules of the boxes.
  bool Box3Leave();
  bool Box4Leave();
  bool Box5Leave();
  bool Box7Leave();
  bool TellSocialSecurity(QWidget *box, std::initializer_list<w2figures::SocialSecurityFault> faults);
  void Box1Left();
  void Box16Enter();
  // After the shared leave of a state line's code and of its number.
  void StateLeft(size_t line);
  void StateIDLeft(size_t line);
  bool AutoCalc() const { return !optNo->isChecked(); }
  bool ShowMsg(const QString &text, int style);

  double dblPriorBox3 = 0, dblPriorBox5 = 0, dblPriorBox7 = 0;
};
