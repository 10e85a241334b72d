#pragma once
// The Form 1099-R entry screen: its boxes are the form table's; what is its
// own are the checks of boxes 1, 2a, 2b and 7 before a save, the two box 2b
// marks that exclude each other, the percentage of box 9a and the year of
// box 11 checked on leaving, the notice that the local boxes and the state
// distribution of the first line are not carried by the e-file, the
// recipient's TIN checked on leaving its box, and the payer's state ID
// numbers that a save records.
#include "forms/entryscreen/returnscreen.h"

class frm1099R : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099R(QWidget *parent = nullptr);
  // The save's own step: each state line that holds a state and a number
  // gives the payer a StateID row for the state when it has none.
  static formdata::SaveRules RRules();

 protected:
  formdata::SaveRules Rules() const override;

 private:
  // Box 9a's leading zeros dropped as it is left, then its rule.
  void PercentLeft();
  void YearLeft();
  // Leaving box 14, 15 or 17 of the first line with an amount: which of
  // them the e-file leaves out.
  void EfileAlert(const char *left);
};
