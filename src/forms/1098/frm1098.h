#pragma once
// The Form 1098 entry screen: its boxes are the form table's. What is its
// own: the words of its checks (boxes 1 to 3 are the amounts it asks for)
// the lender's second name line, which shows "Name 2" while empty, and the
// import's third line of box 4, which is kept but not shown.
#include "forms/entryscreen/returnscreen.h"

class frm1098 : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1098(QWidget *parent = nullptr);
};
