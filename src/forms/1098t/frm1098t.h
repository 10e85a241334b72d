#pragma once
// The Form 1098-T entry screen: one statement per student, its boxes the
// form table's. What is its own: the student's TIN is an SSN (leaving the
// box with a number in EIN form, or an SSN that cannot be one, warns), the student needs a first and a
// last name, boxes 1 and 2 are not both filled, and the words of its checks.
#include "forms/entryscreen/returnscreen.h"

class frm1098T : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1098T(QWidget *parent = nullptr);

 protected:
};
