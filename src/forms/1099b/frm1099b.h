#pragma once
// The Form 1099-B entry screen: its boxes are the form table's. What is its
// own: the Form 8949 letter with the three lines of its caption (across
// both columns, as they are wider than one) and the box
// 1f code with its words, each chosen from a list; the two marks of box 2
// and of box 6 that exclude each other; box 1c told when it is not after
// box 1b; box 11 the total of boxes 8 to 10; and the checks before a save
// (the dates, their years and order, the contract boxes 8 to 11 apart from
// boxes 1b to 3 and 5 to 7, an amount, a known state).
#include "forms/entryscreen/returnscreen.h"

class frm1099B : public ReturnScreen {
  Q_OBJECT
 public:
  explicit frm1099B(QWidget *parent = nullptr);

  // The three caption lines of a Form 8949 letter; empty lines for "X",
  // none or any other text.
  static QStringList Form8949Caption(const QString &letter);
  // The words of a box 1f code; empty for none or any other text.
  static QString Box1FCaption(const QString &code);
  // A stored return's caption lines are its letter's, whatever lines it kept.
  static void CaptionLinesOf(work::ReturnDocument &doc);
  formdata::LoadRule LoadRule() const override { return &frm1099B::CaptionLinesOf; }

  QComboBox *cbo8949() const;
  QComboBox *cbo1F() const;
  QLabel *lbl1F() const { return lbl1F_; }

 protected:
  QWidget *MakeOwnBox(const formtable::Box &b) override;
  void Shown() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void PlaceBox1FCaption();
  void PlaceBox1FWords();
  void ShowForm8949Category();
  void ShowBox1FCaption();
  void Box1CLeft();
  void Box11Left();
  // The other mark of box 2 or box 6; null for any other box.
  QLineEdit *PartnerOf(const QObject *mark) const;

  QLabel *lbl1F_ = nullptr;
};
