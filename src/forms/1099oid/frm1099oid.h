#pragma once
// The Form 1099-OID entry screen: its boxes are the form table's. What is
// its own are the words of its face and of its state-line check; it is not
// e-filed.
#include "forms/entryscreen/returnscreen.h"

class frm1099OID : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099OID(QWidget *parent = nullptr);
};
