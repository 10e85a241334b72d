// The field rules of the wage file, as tables of cases.
#include <gtest/gtest.h>

#include <QMap>

#include "efile/ssa/efw2rules.h"

namespace {

using efw2::Cents;

TEST(Efw2Rules, AmountsBecomeWholeCents) {
  // The digits are the amount in cents with zeros in front up to the width: "1234.5" is 123450
  // cents, so "00000123450" at 11. A half cent goes up ("$5.005" gives 501), less is dropped
  // ("1.2349" gives 123), and an empty text counts as zero. 12345678901234567 makes 19 digits of
  // cents and would fit 20 places, yet is TooWide, so the width is not the one bound.
  const struct {
    const char *stored;
    int width;
    // Empty in each refused case, so a refused amount cannot pass for a written zero.
    const char *digits;
    Cents::Issue issue;
  } cases[] = {
      {"1234.5", 11, "00000123450", Cents::None},   {"1,234.56", 11, "00000123456", Cents::None},
      {"12", 11, "00000001200", Cents::None},       {"0.00", 11, "00000000000", Cents::None},
      {"", 11, "00000000000", Cents::None},         {"$5.005", 11, "00000000501", Cents::None},
      {"999999999.99", 11, "99999999999", Cents::None}, {"1000000000.00", 11, "", Cents::TooWide},
      {"-12.50", 11, "", Cents::Negative},          {"-0", 11, "00000000000", Cents::None},
      {"12a", 11, "", Cents::NotNumber},            {".", 11, "", Cents::NotNumber},
      {"12345", 15, "000000001234500", Cents::None},
      {"000000000000000000012.5", 11, "00000001250", Cents::None}, {" 1.2349 ", 11, "00000000123", Cents::None},
      {"12345678901234567", 20, "", Cents::TooWide},
      // Texts that are no amount are refused, never read as zero.
      {"$", 11, "", Cents::NotNumber},              {",", 11, "", Cents::NotNumber},
      {"-", 11, "", Cents::NotNumber},              {"1e308", 11, "", Cents::NotNumber},
      {"inf", 11, "", Cents::NotNumber},            {"nan", 11, "", Cents::NotNumber},
      {"=SUM(A1:A2)", 11, "", Cents::NotNumber},    {"1.2.3", 11, "", Cents::NotNumber},
      // Blanks around it of any kind are no part of it; other digits are none.
      {"12.50\u00a0", 11, "00000001250", Cents::None}, {"\u2003 7", 11, "00000000700", Cents::None},
      {"\uff11\uff12", 11, "", Cents::NotNumber},       {" ", 11, "00000000000", Cents::None},
  };
  for (const auto &c : cases) {
    // The no-break space and the full-width digits are several bytes each here; read as Latin-1
    // they would turn into other characters.
    const Cents r = efw2::AmountToCents(QString::fromUtf8(c.stored), c.width);
    EXPECT_EQ(r.issue, c.issue) << c.stored;
    EXPECT_EQ(r.digits, QString::fromLatin1(c.digits)) << c.stored;
    // Read once from the row's bytes, then written at the width: the same.
    const Cents once = efile::CentsAtWidth(efile::ReadCents(QByteArrayView(c.stored)), c.width);
    EXPECT_EQ(once.issue, c.issue) << c.stored;
    EXPECT_EQ(once.digits, QString::fromLatin1(c.digits)) << c.stored;
  }
}

TEST(Efw2Rules, PlaceholderSsnsAreWrittenAsZeros) {
  // Equal digits alone do not make a placeholder: 222-22-2222 is kept, and so is 123-45-6780, one
  // digit off the listed 123-45-6789. A text without digits becomes nine blanks, not zeros.
  const struct {
    const char *stored, *written;
  } cases[] = {
      {"123-45-6789", "000000000"}, {"111-11-1111", "000000000"}, {"333-33-3333", "000000000"},
      {"000-12-3456", "000000000"}, {"222-22-2222", "222222222"}, {"123-45-6780", "123456780"},
      {"APPLIED FOR", "         "},
  };
  for (const auto &c : cases) EXPECT_EQ(efw2::RecordSsn(QString::fromLatin1(c.stored)), c.written) << c.stored;
}

TEST(Efw2Rules, ZipCodesSplitIntoZipAndExtension) {
  // An extension of 0000 is written as blanks, and "123456789" without its dash gives no extension
  // either. The two functions part on a short code: for "123" the employee's field is blank, while
  // the employer's keeps "123" and pads it to five.
  const struct {
    const char *stored, *zip, *ext, *employerZip, *employerExt;
  } cases[] = {
      {"12345-6789", "12345", "6789", "12345", "6789"}, {"12345-0000", "12345", "    ", "12345", "    "},
      {"12345", "12345", "    ", "12345", "    "},      {"123456789", "12345", "    ", "12345", "    "},
      {"123", "     ", "    ", "123  ", "    "},
  };
  for (const auto &c : cases) {
    const auto e = efw2::EmployeeZip(QString::fromLatin1(c.stored));
    EXPECT_EQ(e.zip, c.zip) << c.stored;
    EXPECT_EQ(e.ext, c.ext) << c.stored;
    const auto r = efw2::EmployerZip(QString::fromLatin1(c.stored));
    EXPECT_EQ(r.zip, c.employerZip) << c.stored;
    EXPECT_EQ(r.ext, c.employerExt) << c.stored;
  }
}

TEST(Efw2Rules, NamesKeepTheUsersApostrophe) {
  EXPECT_EQ(efw2::CleanName(QStringLiteral("O\"Brien"), true), "O'Brien");
  EXPECT_EQ(efw2::CleanName(QStringLiteral(" Smith, Jr. "), true), "Smith Jr.");
  // With false as the second argument the comma stays; with true commas, underscores and
  // parentheses go.
  EXPECT_EQ(efw2::CleanName(QStringLiteral("Ann, B"), false), "Ann, B");
  EXPECT_EQ(efw2::CleanName(QStringLiteral("Lee_(Kim)"), true), "LeeKim");
}

TEST(Efw2Rules, KindAndEmploymentCodeTakeTheLastCheckedBox) {
  // A box missing from the map reads as an empty text, so it counts as unchecked. The map is
  // captured by value and stays valid inside the returned function.
  auto boxes = [](QMap<QString, QString> m) { return [m](const QString &c) { return m.value(c); }; };
  EXPECT_EQ(efw2::EmployerKind(boxes({})), "N");
  EXPECT_EQ(efw2::EmployerKind(boxes({{"State501c", "X"}, {"FederalGovt", "X"}})), "F");
  EXPECT_EQ(efw2::EmploymentCode(boxes({})), "R");
  EXPECT_EQ(efw2::EmploymentCode(boxes({{"941_CHKBX", "X"}, {"944_CHKBX", "X"}})), "F");
  EXPECT_EQ(efw2::EmploymentCode(boxes({{"943_CHKBX", "X"}, {"MIL_CHKBX", "X"}})), "M");
  // The mark must be a capital X: a small one leaves the code at R, as with no box checked.
  EXPECT_EQ(efw2::EmploymentCode(boxes({{"MIL_CHKBX", "x"}})), "R");
}

TEST(Efw2Rules, WeeksWorked) {
  // Zero weeks in any spelling are written as two blanks, and one digit gets a zero in front.
  const struct {
    const char *stored, *written;
  } cases[] = {{"", "  "}, {"0", "  "}, {"00", "  "}, {"7", "07"}, {"52", "52"}};
  for (const auto &c : cases) EXPECT_EQ(efw2::WeeksWorked(QString::fromLatin1(c.stored)), c.written) << c.stored;
}

}  // namespace
