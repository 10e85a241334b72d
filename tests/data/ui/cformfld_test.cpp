/*
 * Checks CFormFld on its own, without a form or a database: PutData takes a value as text and
 * shows it in the bound control according to the field's type, display kind and optional true and
 * false texts.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/ui/cformfld.h"

namespace {

// The field works on the caller's control, which must therefore outlive it.
CFormFld field(int type, int display, QWidget *control, std::optional<QString> vTrue = std::nullopt,
               std::optional<QString> vFalse = std::nullopt) {
  CFormFld f;
  f.SetField("F", type, false, display, control, vTrue, vFalse);
  return f;
}

TEST(CFormFld, CheckBoxes) {
  QCheckBox box;
  CFormFld plain = field(6, CFormFld::CheckBox, &box);
  // Ticked first, so that the next check proves "-1" clears the box and does not merely leave it
  // alone.
  box.setChecked(true);
  plain.PutData("-1");
  EXPECT_FALSE(box.isChecked());
  plain.PutData("True");
  EXPECT_TRUE(box.isChecked());
  plain.PutData("1");
  EXPECT_FALSE(box.isChecked());

  CFormFld texts = field(2, CFormFld::CheckBox, &box, QString("Y"), QString("N"));
  texts.PutData("Y");
  EXPECT_TRUE(box.isChecked());
  texts.PutData("N");
  EXPECT_FALSE(box.isChecked());
}

TEST(CFormFld, LabelsCombosAndPictures) {
  QLabel label;
  field(2, CFormFld::Label, &label).PutData("Acme");
  EXPECT_EQ(label.text(), "Acme");

  // A yes/no field shows its true or false text.
  QLineEdit box;
  CFormFld yesNo = field(6, CFormFld::TextBox, &box, QString("Yes"), QString("No"));
  yesNo.PutData("0");
  EXPECT_EQ(box.text(), "No");
  yesNo.PutData("-1");
  EXPECT_EQ(box.text(), "Yes");

  QComboBox combo;
  combo.addItems({"CA", "NY", "ny"});
  CFormFld state = field(2, CFormFld::ComboBox, &combo);
  // "NY" comes earlier in the list, so index 2 shows that the match respects case.
  state.PutData("ny");
  EXPECT_EQ(combo.currentIndex(), 2);
  // A value not in the list clears the selection; the earlier choice does not stay.
  state.PutData("ZZ");
  EXPECT_EQ(combo.currentIndex(), -1);

  QLabel picture;
  CFormFld pic = field(2, CFormFld::Picture, &picture);
  pic.PutData("/no/such/file.png");
  EXPECT_EQ(pic.ImageName(), "");
}

}  // namespace
