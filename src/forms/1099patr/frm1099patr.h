#pragma once
// The Form 1099-PATR entry screen: its boxes are the form table's. What is
// its own are the words of its face and of its checks: boxes 1, 2, 3 and 5
// are the amounts it asks for, and it is not e-filed.
#include "forms/entryscreen/returnscreen.h"

class frm1099PATR : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099PATR(QWidget *parent = nullptr);
};
