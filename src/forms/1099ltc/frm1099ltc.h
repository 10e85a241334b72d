#pragma once
// The Form 1099-LTC entry screen: its boxes are the form table's. What is
// its own: the policyholder's words in its checks; the marks of box 3 and
// of box 5, each a pair of which one may be set; the insured's TIN typed in
// its 3-2-4 groups and checked on leaving; the date certified checked on
// leaving; a check that asks for the insured and the date; and a return
// that is complete only with a date and an amount in box 1 or 2 (or
// corrected).
#include "forms/entryscreen/returnscreen.h"

class frm1099LTC : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099LTC(QWidget *parent = nullptr);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // One mark of a pair set by a click or a key: its partner is emptied.
  void Pair(const char *mark, const char *partner);
  void DateLeft();
  void InsuredTinLeft();

  QHash<QObject *, QLineEdit *> partners_;
};
