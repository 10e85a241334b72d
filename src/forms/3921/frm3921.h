#pragma once
// The Form 3921 entry screen: its boxes are the form table's; what is its
// own is that a return needs both per-share amounts (boxes 3 and 4), dates
// in boxes 1 and 2 unless it is void and holds no shares, the number of
// shares in box 5, and that box 6's lines drop the characters a name may
// not hold.
#include "forms/entryscreen/returnscreen.h"

class frm3921 : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm3921(QWidget *parent = nullptr);

 protected:
};
