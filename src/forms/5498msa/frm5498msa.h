#pragma once
// The Form 5498-SA entry screen: its boxes are the form table's, one return
// per participant. What is its own: the three account kinds of box 6 are
// one choice, so marking one (by a click or by typing) empties the others.
#include "forms/entryscreen/returnscreen.h"

class frm5498MSA : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm5498MSA(QWidget *parent = nullptr);
};
