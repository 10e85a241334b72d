#pragma once
// The Form 1099-S entry screen: its boxes are the form table's. What is its
// own: its check asks for the date of closing in box 1 unless the return is
// void (every required-data list ends with that line).
#include "forms/entryscreen/returnscreen.h"

class frm1099S : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099S(QWidget *parent = nullptr);
};
