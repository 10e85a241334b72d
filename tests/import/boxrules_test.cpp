#include <gtest/gtest.h>

#include "forms/table/boxes.h"
#include "import/boxrules.h"

namespace {

// The bulk filter may let a value through only where TextFault takes it,
// for every kind of keys and length; the plain values do pass.
TEST(TextRules, APlainValueIsOneTheBoxTakes) {
  using formtable::Keys;
  const QStringList values = {"",      "12345",  " 123 ", "123456", "12 45",        "12.5",  "AbC",     "Ab1",
                              "xX",    "x y",    "X",     "a\tb",   "  ",           "12345 ", QString::fromUtf8("\u00e9"),
                              QStringLiteral("A\u200eB"), QString(QChar(0)) + "1",   "~!@#",  "      123456"};
  int passed = 0;
  for (const Keys keys : {Keys::Any, Keys::Digits, Keys::Decimal, Keys::Letters, Keys::Marks})
    for (const int most : {0, 5}) {
      formtable::Box box;
      box.keys = keys;
      box.maxLength = most;
      for (const QString &v : values) {
        if (!imports::PlainlyKeepsToBox(box, v.toUtf8())) continue;
        ++passed;
        EXPECT_EQ(imports::TextFault(box, v, QStringLiteral("C")), QString())
            << v.toStdString() << " keys " << int(keys) << " most " << most;
      }
    }
  EXPECT_GT(passed, 30);
}

}  // namespace
