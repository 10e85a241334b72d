#pragma once
// The Form 1099-MISC entry screen: its boxes are the form table's; what is
// its own is the box-18 notice before a save and the tidying of its empty
// state lines.
#include "forms/entryscreen/returnscreen.h"

class frm1099MISC : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099MISC(QWidget *parent = nullptr);
  // The save's own step: a state line left with nothing in it is tidied.
  static formdata::SaveRules MiscRules();

 protected:
  formdata::SaveRules Rules() const override;
  void BeforeSave() override;
};
