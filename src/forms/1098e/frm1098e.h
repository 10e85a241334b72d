#pragma once
// The Form 1098-E entry screen: its boxes are the form table's. What is its
// own: the borrower's check (an SSN of whole length while the TIN is in
// SSN form, both names, the street and city line; the save does not check
// the TIN's digits), a borrower's TIN in EIN form refused by the save and
// told when a return is loaded or the TIN box is left, the count of the
// borrower's statements in the student's words, and the lender's second
// name line, which shows "Name 2" while empty.
#include "forms/entryscreen/returnscreen.h"

class frm1098E : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1098E(QWidget *parent = nullptr);

 protected:
};
