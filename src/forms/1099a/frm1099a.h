#pragma once
// The Form 1099-A entry screen: its boxes are the form table's. What is its
// own: the date of box 1 typed as mm/dd/yyyy, the lender and borrower lists
// of its check, that a return needs its date, an amount in box 2 or 4 and a
// description unless it is void, the hidden "No" beside box 5 that any
// entry in box 5 empties, and the lender's second name line, which shows
// "Name 2" while empty.
#include "forms/entryscreen/returnscreen.h"

class frm1099A : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099A(QWidget *parent = nullptr);

 protected:
  formdata::SaveRules Rules() const override;
};
