#pragma once
// The Form 1099-INT entry screen: its boxes are the form table's; what is
// its own is that federal tax withheld (box 4) may not exceed the interest
// income of box 1, and that the payer's routing number holds digits only.
#include "forms/entryscreen/returnscreen.h"

class frm1099INT : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099INT(QWidget *parent = nullptr);
};
