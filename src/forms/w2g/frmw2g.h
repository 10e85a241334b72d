#pragma once
// The Form W-2G entry screen: its boxes are the form table's. What is its
// own: the type of wager chosen from a list (box 3 keeps its code, the
// description goes beside it), the date won typed as mm/dd/yyyy (box 2),
// the winner and payer lists of its check, and that a W-2G is complete
// only with both a date and winnings in box 1 (or when corrected); the
// winner's street shows "Address" while empty. It has no void mark: Delete
// removes the return.
#include <QComboBox>

#include "forms/entryscreen/returnscreen.h"

class frmW2G : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frmW2G(QWidget *parent = nullptr);

  // The entries of the wager list, the empty one first.
  static const QStringList &WagerTypes();
  // A stored wager code ("7") is read as its entry of the list; a code the
  // list lacks as none.
  static void WagerShown(work::ReturnDocument &doc);
  formdata::LoadRule LoadRule() const override { return &frmW2G::WagerShown; }
  // Winnings need their date; a date must be one.

 protected:
  bool DeleteReturn() override;
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  formdata::SaveRules Rules() const override;
  formdata::ReturnValues Values() const override;

 private:
  QComboBox *Wager() const;
  void DateLeft();
};
