#pragma once
// The Form 3922 entry screen: its boxes are the form table's; what is its
// own is that the dates of boxes 1 and 2 are needed unless the return is
// void, box 7's whenever shares are entered, and the number of shares in
// box 6 unless the return is void. Its TIN box starts as an SSN.
#include "forms/entryscreen/returnscreen.h"

class frm3922 : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm3922(QWidget *parent = nullptr);

 protected:
};
