#pragma once
// The Form 1099-SA entry screen: its boxes are the form table's. What is its
// own: the distribution code of box 3 chosen from a list, and the three
// kinds of account of box 5, of which one is marked, clicked or typed.
#include "forms/entryscreen/returnscreen.h"

class frm1099MSA : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099MSA(QWidget *parent = nullptr);

 protected:
  QWidget *MakeOwnBox(const formtable::Box &b) override;
};
