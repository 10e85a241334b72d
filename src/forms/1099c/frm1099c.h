#pragma once
// The Form 1099-C entry screen: its boxes are the form table's. What is its
// own: box 6's event code chosen from the list of codes, its event's name
// shown under it; the hidden "No" beside box 5 that an entry in box 5
// empties; box 3 never above box 2 (a warning on leaving box 3, a refusal
// on saving); and its check asks for the date of box 1 unless the return is
// void (every required-data list ends with that line).
#include <QComboBox>
#include <QLabel>

#include "forms/entryscreen/returnscreen.h"

class frm1099C : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099C(QWidget *parent = nullptr);
  // A stored event code shows as its entry of the list, whatever its case;
  // one the list lacks, in capitals.
  static void CodeAsListed(work::ReturnDocument &doc);
  formdata::LoadRule LoadRule() const override { return &frm1099C::CodeAsListed; }

  QComboBox *cboCode() const;
  QLabel *txtCodeName() const { return codeName_; }

 protected:
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  QWidget *BelowBox(const formtable::Box &b) override;
  formdata::SaveRules Rules() const override;
  void Shown() override;
  formdata::ReturnValues Values() const override;

 private:
  void ShowEventCodeName();
  void InterestLeft();
  bool InterestAboveDebt() const;

  QLabel *codeName_ = nullptr;
};
