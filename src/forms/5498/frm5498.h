#pragma once
// The Form 5498 entry screen: its boxes are the form table's. What is its
// own: the year of box 13b (four digits, not after the tax year), the codes
// of box 14b ("QR" or "DD") and box 15b (A to H, H only alone), each with
// its hint while the box is worked in; and its check: a date in box 12a
// that reads as one, and box 6 (life insurance cost included in box 1) only
// with an amount in box 1. The plan marks of box 7 stand on one row.
#include "forms/entryscreen/returnscreen.h"

class QLabel;

class frm5498 : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm5498(QWidget *parent = nullptr);

  QLabel *lblBox14b() const { return lblBox14b_; }
  QLabel *lblBox15b() const { return lblBox15b_; }

 protected:
  bool BesideMarkBefore(const formtable::Box &b) const override;

 private:
  QLabel *MakeHint(const QString &text, const char *name, const char *box);
  void ShowHint(QLabel *hint, const char *box);
  // Boxes 13b, 14b and 15b told as each is left (their rules are the
  // type's own, rules.cpp).
  void YearLeft();
  void Code14bLeft();
  void Code15bLeft();

  QLabel *lblBox14b_ = nullptr;
  QLabel *lblBox15b_ = nullptr;
};
