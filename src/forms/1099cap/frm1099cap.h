#pragma once
// The Form 1099-CAP entry screen: its boxes are the form table's, its
// parties the corporation and the shareholder. What is its own: a return
// that is not void needs a valid date in box 1 and an amount in box 2.
#include "forms/entryscreen/returnscreen.h"

class frm1099CAP : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099CAP(QWidget *parent = nullptr);

 protected:
};
