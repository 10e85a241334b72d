#pragma once
// The Form 1099-G entry screen: its boxes are the form table's, one return
// per recipient. What is its own: box 3, the tax year box 2's amount is
// for, typed as a year of the last hundred and needed, four digits, on
// every return (and on one with an amount in box 2 first of all).
#include "forms/entryscreen/returnscreen.h"

class frm1099G : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099G(QWidget *parent = nullptr);
  // A stored year shows without leading zeros; a year 0 shows empty.
  static void YearShown(work::ReturnDocument &doc);
  formdata::LoadRule LoadRule() const override { return &frm1099G::YearShown; }

 private:
  void YearLeft();
};
