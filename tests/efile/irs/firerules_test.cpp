// The field rules of the IRS file, as tables of cases.
#include <gtest/gtest.h>

#include "efile/cents.h"
#include "efile/irs/firerules.h"

namespace {

// Beyond the character set, the rows pin that the result is in upper case and has no blank at
// either end. In "HOFFMANN/BAUER (KG)" the slash stands between two letters and becomes one blank,
// while the opening bracket already follows a blank and the closing one ends the text, so neither
// adds another.
TEST(FireRules, PayeeNameLines) {
  const struct {
    const char *stored, *line;
  } cases[] = {
      // Only letters, digits, blanks, hyphens and ampersands: the typed
      // apostrophe (stored as a double quote), points and commas go.
      {"John Q. O\"Neil", "JOHN Q ONEIL"},
      {"O'Neil", "ONEIL"},
      {"Acme-Roberts, Inc.", "ACME-ROBERTS INC"},
      {"Ann  Lee", "ANN  LEE"},  // inner blanks stay (the record makes them one)
      {"  _ Acme ", "ACME"},
      {"Acme (USA) Inc.", "ACME USA INC"},
      {"Smith & Sons, #2", "SMITH & SONS 2"},
      // A removed character between two words leaves one blank; one
      // inside a word (the apostrophe) or beside a blank leaves none.
      {"HOFFMANN/BAUER (KG)", "HOFFMANN BAUER KG"},
      {"C/O R. JONES (AGENT)", "C O R JONES AGENT"},
      {"R.JONES", "R JONES"},
      {"Smith/ Jones", "SMITH JONES"},
      {"a/b\\c:d*e?f<g>h|i@j!k$l%m^n=o+p~q`r[s]t{u}v;w_x", "A B C D E F G H I J K L M N O P Q R S T U V W X"},
      {"A//B", "A B"},
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(irs::NameLine(QString::fromLatin1(c.stored)), QString::fromLatin1(c.line)) << c.stored;
}

// The hyphens decide the type: two digits before the first one give type 1, a 3-2-4 grouping gives
// type 2, and nine digits with no hyphen are refused. A first group of zeros counts as no TIN,
// which is still ok. No TIN comes back as one blank and nine blanks, the full width of the fields,
// while a refused one leaves both texts empty.
TEST(FireRules, PayeeTins) {
  const struct {
    const char *stored, *type, *digits;
    bool ok;
  } cases[] = {
      {"52-1834670", "1", "521834670", true},  {"401-22-7788", "2", "401227788", true},
      {"00-1834670", " ", "         ", true},  {"000-22-7788", " ", "         ", true},
      {"APPLIED FOR", " ", "         ", true}, {"applied for", " ", "         ", true},
      {"", " ", "         ", true},            {"401227788", "", "", false},
      {"401-22-778", "", "", false},           {"4O1-22-7788", "", "", false},
  };
  for (const auto &c : cases) {
    const irs::Tin t = irs::PayeeTin(QString::fromLatin1(c.stored));
    EXPECT_EQ(t.ok, c.ok) << c.stored;
    EXPECT_EQ(t.type, QString::fromLatin1(c.type)) << c.stored;
    EXPECT_EQ(t.digits, QString::fromLatin1(c.digits)) << c.stored;
  }
}

// The order of a payer's block reads most TINs straight from the row's
// bytes: where it answers, it must agree with PayeeTin (none, -1, first).
TEST(FireRules, PlainTinNumbersAgreeWithPayeeTins) {
  // Here plain says whether PlainTinNumber answers at all, not whether there is a TIN:
  // "00-1834670" is answered, with -1, while "APPLIED FOR" is not, though PayeeTin takes it.
  const struct {
    const char *stored;
    bool plain;
  } cases[] = {
      {"52-1834670", true},   {"401-22-7788", true},  {"00-1834670", true},    {"000-22-7788", true},
      {"001-22-7788", true},  {"01-1834670", true},   {"000-00-0000", true},   {" 401-22-7788", false},
      {"401-22-778", false},  {"4O1-22-7788", false}, {"401227788 ", false},   {"401-22-77880", false},
      {"40-12-27788", false}, {"", false},            {"APPLIED FOR", false},
  };
  for (const auto &c : cases) {
    const std::optional<qint64> plain = irs::PlainTinNumber(QByteArrayView(c.stored));
    ASSERT_EQ(plain.has_value(), c.plain) << c.stored;
    if (!plain) continue;
    const irs::Tin t = irs::PayeeTin(QString::fromLatin1(c.stored));
    ASSERT_TRUE(t.ok) << c.stored;
    // Nine blanks trim to nothing and stand for -1, which sorts before any real number. Leading
    // zeros drop out of the number, so "001-22-7788" must give 1227788.
    EXPECT_EQ(*plain, t.digits.trimmed().isEmpty() ? -1 : t.digits.toLongLong()) << c.stored;
  }
}

// The SSN wins when both numbers are there. A short EIN is filled with zeros on the left,
// "1-234567" giving "001234567", but ten digits or a letter among them are refused. With neither
// number, or one applied for, the result is ok with nine blanks.
TEST(FireRules, PayerTins) {
  const struct {
    const char *ssn, *ein, *digits;
    bool ok;
  } cases[] = {
      {"222-33-4444", "", "222334444", true}, {"222-33-4444", "31-1234567", "222334444", true},
      {"", "31-1234567", "311234567", true},  {"", "1-234567", "001234567", true},
      {"", "APPLIED FOR", "         ", true}, {"", "", "         ", true},
      {"", "31-12345678", "", false},         {"", "3l-1234567", "", false},
  };
  for (const auto &c : cases) {
    const irs::Tin t = irs::PayerTin(QString::fromLatin1(c.ssn), QString::fromLatin1(c.ein));
    EXPECT_EQ(t.ok, c.ok) << c.ssn << c.ein;
    EXPECT_EQ(t.digits, QString::fromLatin1(c.digits)) << c.ssn << c.ein;
  }
}

TEST(FireRules, ZipCodesPhonesMarksAndAmounts) {
  // An extension of four zeros means none and turns into four blanks, yet a bare five-digit code
  // comes back unpadded, so the width of the result varies.
  EXPECT_EQ(irs::ZipCode(QStringLiteral("20815-0000")), QStringLiteral("20815    "));
  EXPECT_EQ(irs::ZipCode(QStringLiteral("20815 3321")), QStringLiteral("208153321"));
  EXPECT_EQ(irs::ZipCode(QStringLiteral("20815")), QStringLiteral("20815"));
  EXPECT_EQ(irs::ZipCode(QString()), QString());
  EXPECT_EQ(irs::Phone(QStringLiteral("(937) 555-0100")), QStringLiteral("9375550100"));
  EXPECT_EQ(irs::Indicator(QStringLiteral("X")), QStringLiteral("1"));
  EXPECT_EQ(irs::Indicator(QStringLiteral("x")), QStringLiteral("1"));
  EXPECT_EQ(irs::Indicator(QString()), QStringLiteral(" "));
  // The last two digits are the cents, and one zero stays before the point: "000000000005" reads
  // 0.05. A sign in the first place is kept, and a blank field reads as zero.
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("000000123456")), QStringLiteral("1234.56"));
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("000000000000")), QStringLiteral("0.00"));
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("-00000001250")), QStringLiteral("-12.50"));
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("000000000005")), QStringLiteral("0.05"));
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("-00000000070")), QStringLiteral("-0.70"));
  EXPECT_EQ(irs::DecimalOf(QStringLiteral("  ")), QStringLiteral("0.00"));
}

// The sign takes one of the twelve places, leaving eleven digits: -999999999.99 just fits and
// -9999999999.99 is too wide. A negative zero loses its sign, and digits stay empty whenever there
// is an issue.
TEST(FireRules, ASignedFieldWritesTheSignLeftMost) {
  const struct {
    const char *stored, *digits;
    efile::Cents::Issue issue;
  } cases[] = {
      {"-12.5", "-00000001250", efile::Cents::None},       {"12.5", "000000001250", efile::Cents::None},
      {"-0", "000000000000", efile::Cents::None},          {"-9999999999.99", "", efile::Cents::TooWide},
      {"-999999999.99", "-99999999999", efile::Cents::None}, {"-", "", efile::Cents::NotNumber},
  };
  for (const auto &c : cases) {
    const efile::Cents r = efile::AmountToCents(QString::fromLatin1(c.stored), 12, true);
    EXPECT_EQ(r.issue, c.issue) << c.stored;
    EXPECT_EQ(r.digits, QString::fromLatin1(c.digits)) << c.stored;
  }
  // Without the third argument a negative amount is an issue of its own.
  EXPECT_EQ(efile::AmountToCents(QStringLiteral("-12.5"), 12).issue, efile::Cents::Negative);
}

// An amount field's cents are read as toLongLong reads them, for the
// fields a record holds and for any other text alike.
TEST(FireRules, CentsOfAFieldReadsAsToLongLong) {
  EXPECT_EQ(efile::CentsOf(u"0000001250"), 1250);
  EXPECT_EQ(efile::CentsOf(u"-0000001250"), -1250);
  EXPECT_EQ(efile::CentsOf(u"999999999999999999"), 999999999999999999LL);
  // The expected values come from Qt itself, which gives 0 for a text it can't read or a number
  // out of range. The rows sit on both sides of the 64-bit limit, and the last has 22 digits but a
  // small value, so length alone must not decide.
  for (const char *text : {"", "-", "00000000000", "-0", "12a", "+5", " 12", "12 ", "--5", "1.5",
                           "9223372036854775807", "9223372036854775808", "-9223372036854775808", "0000000000000000001250"}) {
    const QString t = QString::fromLatin1(text);
    EXPECT_EQ(efile::CentsOf(t), QStringView(t).toLongLong()) << text;
  }
}

}  // namespace
