#pragma once
// The Form W-2c entry screen: one correction of one employee at a time,
// each box twice, as previously reported and as correct. Its boxes, their
// binding, the clears, the loads and the form selector are the shared
// return screen's, driven by the W-2c's box rows. What is the W-2c's own
// comes through the hooks: the employer's and the employee's boxes typed on
// the screen (not on the payer and payee screens), the employee's second
// street line showing "Address 2" while empty, the pair rule of the
// amounts, the SSN look-up of a new
// employee, the check of the previously reported states, the question
// whether a correction is completed before its save, the payer's W-3c kept
// in step, and the delete, which removes the correction.
#include "forms/entryscreen/returnscreen.h"

class frmW2C : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frmW2C(QWidget *parent = nullptr);

  // The pair rule: leaving a correct amount, the empty side of a pair whose
  // other side holds an amount above zero takes "0.00". Gives the texts of
  // the previously reported and the correct box afterwards.
  static std::pair<QString, QString> PairRule(const QString &reported, const QString &correct);

  // FormScreen.
  // No void mark; the focus goes to the correction's year (the TIN for a
  // new employee).
  void SetVoid(bool) override {}
  void Focus(FocusPoint point) override;
  // SetObjW2C: the correction shown with the employee's count of them.
  void Show(const work::ReturnDocument &doc) override;
  void ClearReturn() override;  // Clear2C: the correction's boxes; the year stays
  void DisplayCount() override;

 protected:
  void ClearAll() override;     // ClearW2C
  void ClearEmp() override;     // ClearW2CEmp
  bool SetCompInfo() override;  // LoadEmployerInfo
  void SetInfo(const payees::PayeeRecord &payee) override;  // SetInfoW2C
  bool Insert() override;       // InsertW2C
  SaveResult Update() override;      // UpdateW2C
  SaveResult SaveNewEmp() override;  // SaveNewEmpW2C
  bool VerifyShown() override { return true; }
  // A new correction's checks before its save (w2cchecks.h) on the
  // document: the SSN (not one of another payee of the payer unless the
  // correction is a further one of the employee shown), the names.
  bool VerifyNew() override;
  void TaxCount() override;
  bool DeleteReturn() override;
  // The W-2c's payer block names the employer by its EIN alone.
  QString PayerTin(const payers::PayerRecord &payer) const override { return payer.Comp_ID; }
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  formdata::ReturnValues Values() const override;
  // The correction keeps the employer as it was when it was made.
  bool FollowsPayerEdits() const override { return false; }

 private:
  void CorrectSsnLeft();
  // The rule of each state box, told as it is left and applied again at Save.
  formdata::Refused StateRefused(const formdata::CheckedDocument &d, const QString &state) const;
  void StateLeft(QLineEdit *state, QLineEdit *id);
  // Asks whether the correction is completed; nothing when the screen shows
  // no employee (the user has been told).
  std::optional<bool> AskCompleted();
  // A value into the document and its box, quietly: what the screen fills
  // in itself is no edit and runs no rule.
  void Show(const QString &column, const QString &text);
  void ResetYear();
};
