#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "data/csql.h"
#include "data/ui/cformfld.h"

namespace {

CFormFld field(int type, int display, QWidget *control, std::optional<QString> vTrue = std::nullopt,
               std::optional<QString> vFalse = std::nullopt) {
  CFormFld f;
  f.SetField("F", type, false, display, control, vTrue, vFalse);
  return f;
}

TEST(CFormFld, TextBoxValuesByType) {
  QLineEdit box;
  const struct {
    int type;
    const char *typed;
    const char *sql;
    QVariant bound;
  } cases[] = {
      {2, "O'Brien", "'O''Brien'", QString("O'Brien")},
      {2, "", "''", QString("")},
      {4, "", "0", qlonglong(0)},
      {4, "12", "12", qlonglong(12)},
      {4, "12a", "0", qlonglong(0)},
      {4, "-3.5", "-3.5", -3.5},
      {3, "", "NULL", QVariant()},
      {6, "", "NULL", QVariant()},
      {6, "x", "NULL", QVariant()},
      {5, "01/15/2014", "#01/15/2014#", QString("2014-01-15")},
      {5, "13/45/2014", "##", QVariant()},
      {7, "12.5", "12.50", QString("12.50")},
      {7, "", "", QVariant()},
      {8, "", "NULL", QVariant()},
  };
  for (const auto &c : cases) {
    box.setText(c.typed);
    const CFormFld f = field(c.type, CFormFld::TextBox, &box);
    EXPECT_EQ(f.GetDataSql(), QString::fromLatin1(c.sql)) << c.type << " " << c.typed;
    EXPECT_EQ(f.GetDataValue(), c.bound) << c.type << " " << c.typed;
    EXPECT_EQ(f.GetData(), QString::fromLatin1(c.typed));
  }
}

TEST(CFormFld, CheckBoxes) {
  QCheckBox box;
  CFormFld plain = field(6, CFormFld::CheckBox, &box);
  EXPECT_EQ(plain.GetDataSql(), "0");
  box.setChecked(true);
  EXPECT_EQ(plain.GetDataSql(), "-1");
  EXPECT_EQ(plain.GetDataValue(), QVariant(qlonglong(-1)));
  EXPECT_EQ(plain.GetData(), "");
  plain.PutData("-1");
  EXPECT_FALSE(box.isChecked());
  plain.PutData("True");
  EXPECT_TRUE(box.isChecked());
  plain.PutData("1");
  EXPECT_FALSE(box.isChecked());

  CFormFld texts = field(2, CFormFld::CheckBox, &box, QString("Y"), QString("N"));
  texts.PutData("Y");
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(texts.GetDataSql(), "'Y'");
  EXPECT_EQ(texts.GetData(), "Y");
  box.setChecked(false);
  EXPECT_EQ(texts.GetDataSql(), "'N'");
}

TEST(CFormFld, LabelsCombosAndPictures) {
  QLabel label;
  EXPECT_EQ(field(8, CFormFld::Label, &label).GetDataSql(), "0.00");
  EXPECT_EQ(field(2, CFormFld::AmountLabel, &label).GetDataSql(), "");
  label.setText("Acme");
  EXPECT_EQ(field(2, CFormFld::Label, &label).GetDataSql(), "'Acme'");
  EXPECT_EQ(field(2, CFormFld::Label, &label).GetData(), "");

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
  state.PutData("ny");
  EXPECT_EQ(combo.currentIndex(), 2);
  state.PutData("ZZ");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(state.GetDataSql(), "''");

  QLabel picture;
  CFormFld pic = field(2, CFormFld::Picture, &picture);
  pic.PutData("/no/such/file.png");
  EXPECT_EQ(pic.ImageName(), "");
}

}  // namespace
