#pragma once
// The scratch 1099-XS entry screen: its boxes are the form table's; its
// own are the words of its face. It is not e-filed.
#include "forms/entryscreen/returnscreen.h"

class frm1099XS : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099XS(QWidget *parent = nullptr);
};
