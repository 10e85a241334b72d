#pragma once
// The Form 1099-Q entry screen: its boxes are the form table's. What is its
// own: the distribution code chosen from a list, whose name the
// DistributionCode table gives and which needs a fair market value; the
// marks of boxes 4 and 6 that a click sets and clears; box 5's private and
// state programs that exclude each other.
#include <QComboBox>

#include "forms/entryscreen/returnscreen.h"

class frm1099Q : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099Q(QWidget *parent = nullptr);

  // The name of a 1099-Q distribution code; empty when the list has none.
  static QString CodeName(const QString &code);

 protected:
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  bool BesideMarkBefore(const formtable::Box &b) const override;

 private:
  QComboBox *Code() const;
  void CodeChosen();
  void AskForFmv();
};
