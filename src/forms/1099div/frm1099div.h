#pragma once
// The Form 1099-DIV entry screen: its boxes are the form table's; what is
// its own are the rules between its boxes: federal tax withheld (box 4) not
// above the ordinary dividends of box 1a, qualified dividends (1b) only with
// 1a, the gains of boxes 2b to 2d only with and within box 2a.
#include "forms/entryscreen/returnscreen.h"

class frm1099DIV : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099DIV(QWidget *parent = nullptr);

 protected:

 private:
  // Leaving box 1b with qualified dividends and no ordinary dividends:
  // told, and the focus goes to box 1a.
  void QualifiedLeft();
};
