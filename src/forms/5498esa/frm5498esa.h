#pragma once
// The Form 5498-ESA entry screen: its boxes are the form table's, one return
// per beneficiary. Nothing else is its own but its face: the beneficiary's
// first and last names, street and city line are required, and box 1 or 2
// (or the corrected mark) is asked for.
#include "forms/entryscreen/returnscreen.h"

class frm5498ESA : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm5498ESA(QWidget *parent = nullptr);
};
