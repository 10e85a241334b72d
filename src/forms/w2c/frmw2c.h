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

  // FormScreen. The W-2c composes the operations whose steps are its own
  // from the shared screen's steps.
  // The focus goes to the correction's year (the TIN for a new employee).
  void Focus(FocusPoint point) override;
  // SetObjW2C: the correction shown with the employee's count of them.
  void Show(const work::ReturnDocument &doc) override;
  // LoadEmployerInfo: the employer's boxes from the payer's record.
  bool ShowPayer(const QString &payerText) override;
  // ClearW2C and ClearW2CEmp: the shared clears, and the correction's
  // hidden boxes and its year.
  void Clear(Clearing what = Clearing::Every) override;
  void ClearReturn() override;  // Clear2C: the correction's boxes; the year stays
  // The checks of a correction before its save: the boxes' own and the
  // rules between them; a new correction's besides (w2cchecks.h) on the
  // document: the SSN (not one of another payee of the payer unless the
  // correction is a further one of the employee shown), the names.
  bool Verify(Checking what = Checking::Listed) override;
  // InsertW2C, UpdateW2C, SaveNewEmpW2C and the shared Delete.
  SaveResult Write(Writing what) override;

 protected:
  void SetInfo(const payees::PayeeRecord &payee) override;  // SetInfoW2C
  bool DeleteReturn() override;
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  formdata::ReturnValues Values() const override;

 private:
  bool InsertW2C();
  SaveResult UpdateW2C();
  SaveResult SaveNewEmpW2C();
  // The correction's boxes that go with the employee: its hidden form and
  // void boxes emptied, its year the tax year.
  void ClearCorrection();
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
