#include <gtest/gtest.h>

#include <QStringList>

#include "data/richconst_amount.h"
#include "data/richconst_text.h"

namespace {

using Filter = QString (*)(const QString &);

// Every printable ASCII character that is neither letter nor digit.
QString punctuation() {
  QString s;
  for (char c = 0x20; c < 0x7f; ++c) {
    if (!QChar(c).isLetterOrNumber()) s += QLatin1Char(c);
  }
  return s;
}

TEST(RichconstText, FiltersDeleteExactlyTheirSets) {
  const struct {
    Filter f;
    const char *name;
    const char *deleted;
  } cases[] = {
      {richconst::StripFileNameChars2, "StripFileNameChars2", "!\"$%&()*+/:;<=>?@[\\]^_`{|}~"},
      {richconst::StripNameChars, "StripNameChars", "!#$%()*+:;<=>?@[]^_`{|}~"},
      {richconst::StripAddressChars, "StripAddressChars", " !$%'()*+,-:;<=>?@[]^`{|}~"},
      {richconst::RemoveCommas, "RemoveCommas", ","},
      {richconst::RemoveDashes, "RemoveDashes", "-"},
  };
  const size_t sizes[] = {27, 24, 26, 1, 1};
  const QString all = punctuation() + "AZaz09\u00e9\u00a7";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    const QString deleted = QString::fromLatin1(c.deleted);
    EXPECT_EQ(size_t(deleted.size()), sizes[i]) << c.name;
    QString expected;
    for (const QChar ch : all) {
      if (!deleted.contains(ch)) expected += ch;
    }
    EXPECT_EQ(c.f(all), expected) << c.name;
    EXPECT_EQ(c.f(""), "") << c.name;
  }
}

TEST(RichconstText, FiltersOnTypicalValues) {
  EXPECT_EQ(richconst::StripAddressChars("(555) 123-4567"), "5551234567");
  EXPECT_EQ(richconst::StripAddressChars("12345-6789"), "123456789");
  EXPECT_EQ(richconst::StripAddressChars("a.b_c"), "a.b_c");
  EXPECT_EQ(richconst::RemoveCommas("$1,234.56"), "$1234.56");
  EXPECT_EQ(richconst::StripNameChars("O\"Brien"), "O\"Brien");
  EXPECT_EQ(richconst::StripFileNameChars2("A&B"), "AB");
}

TEST(RichconstText, QuotesRoundTrip) {
  EXPECT_EQ(richconst::EscapeQuotes("O'Brien's"), "O\"Brien\"s");
  EXPECT_EQ(richconst::RestoreQuotes("O\"Brien\"s"), "O'Brien's");
  EXPECT_EQ(richconst::RestoreQuotes(richconst::EscapeQuotes("say \"hi\"")), "say 'hi'")
      << "a double quote comes back as an apostrophe";
  EXPECT_EQ(richconst::EscapeQuotes(""), "");
}

// The bulk filter may let a text through only where the name clean-up
// leaves it as it is; every printable ASCII character and the usual
// troublemakers are tried, alone and inside a name.
TEST(RichconstText, APlainlyCleanNameIsOneTheCleanUpLeavesAsItIs) {
  QStringList values = {"", "Smith", "Mary Ann", " Smith", "Smith ", "O'Brien", "Ann\tLee", QString::fromUtf8("Jos\u00e9"),
                        QString::fromUtf8("\u00a0Lee"), QStringLiteral("Lee\u2028"), QString(QChar(0)) + "A", "A-B.C"};
  for (char c = 0x20; c < 0x7f; ++c) values << QStringLiteral("Ab%1cd").arg(QLatin1Char(c));
  int passed = 0;
  for (const bool strip : {false, true})
    for (const QString &v : values) {
      const QString escaped = richconst::EscapeQuotes(v);
      const QString cleaned = (strip ? richconst::StripNameChars(escaped) : escaped).trimmed();
      // A text's characters are judged as its bytes are.
      EXPECT_EQ(richconst::PlainlyCleanName(QStringView(v), strip), richconst::PlainlyCleanName(v.toUtf8(), strip))
          << v.toStdString();
      if (!richconst::PlainlyCleanName(v.toUtf8(), strip)) continue;
      ++passed;
      EXPECT_EQ(cleaned, v) << v.toStdString() << (strip ? " stripped" : "");
    }
  EXPECT_GT(passed, 100);  // the plain ones do pass
  EXPECT_FALSE(richconst::PlainlyCleanName("Ab#cd", true));
  EXPECT_TRUE(richconst::PlainlyCleanName("Ab#cd", false));
}

// A recipient's line in the lists: the TIN, then his names as an SSN's or
// an EIN's line lays them out, the names trimmed and the line too.
TEST(RichconstText, AListLineLaysOutTheNamesByTheFormOfTheTin) {
  const struct {
    const char *tin, *last, *first, *middle, *name2, *line;
  } cases[] = {
      {"123-45-6789", "Doe", "Jane", "Q", "", "123-45-6789   Doe, Jane Q"},
      {"123-45-6789", " Doe ", "Jane ", "", "Trust", "123-45-6789   Doe, Jane  Trust"},
      {"123-45-6789", "", "Jane", "Q", "", "123-45-6789   Jane Q"},
      {"123-45-6789", "Doe", "", "", "Heirs", "123-45-6789   Doe Heirs"},
      {"123-45-6789", "", "", "Q", " Estate", "123-45-6789   Estate"},
      {"123-45-6789", "", "", "", "", "123-45-6789"},
      {"12-3456789", "Acme", "", "", "", "12-3456789     Acme"},
      {"12-3456789", "Acme", "Jo", "B", "Acme Co", "12-3456789     Acme Co"},
      {"12345", "Doe", "Jane", "", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.tin) + " " + c.last + "," + c.first);
    EXPECT_EQ(richconst::ComposedListLine(QLatin1String(c.tin), QLatin1String(c.last), QLatin1String(c.first),
                                          QLatin1String(c.middle), QLatin1String(c.name2))
                  .toStdString(),
              c.line);
  }
}

TEST(RichconstText, PaddingNeverCuts) {
  const struct {
    QString (*f)(const QString &, int);
    const char *in;
    int width;
    const char *out;
  } cases[] = {
      {richconst::PadLeftZeros, "123", 8, "00000123"},
      {richconst::PadLeftZeros, "123456789", 8, "123456789"},
      {richconst::PadLeftZeros, "12", 0, "12"},
      {richconst::PadLeftZeros, "12", -3, "12"},
      {richconst::PadLeftZeros, "", 3, "000"},
      {richconst::PadRightSpaces, "AB", 5, "AB   "},
      {richconst::PadRightSpaces, "ABCDEF", 5, "ABCDEF"},
      {richconst::PadRightSpaces, "", 0, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(c.f(c.in, c.width), c.out) << c.in << " " << c.width;
}

TEST(RichconstText, CentsAndColumnLetters) {
  const std::pair<const char *, const char *> cents[] = {
      {"", "0.00"}, {"000", "0.00"}, {"100", "1.00"}, {"05", ".05"}, {"123456", "1234.56"}, {"-12345", "-123.45"}};
  for (const auto &[in, out] : cents) EXPECT_EQ(richconst::CentsToAmount(in), out) << in;

  const std::pair<int, const char *> cols[] = {{1, "A"},   {26, "Z"},  {27, "AA"}, {52, "AZ"}, {53, "BA"},
                                               {78, "BZ"}, {79, "CA"}, {90, "CL"}, {0, ""},    {-1, ""}, {91, ""}};
  for (const auto &[n, out] : cols) EXPECT_EQ(richconst::ColumnLetters(n), out) << n;
}

// The quick test of a stored amount agrees with the full check and the
// stored form on every kind of text: only a text both pass unchanged is one.
TEST(StoredAmountTest, QuickTestAgreesWithTheCheckAndTheStoredForm) {
  using richconst::AmountLimit;
  const char *texts[] = {"0.00",  "0.50",         "1.00",         "52000.50",      "-5.25",       "-0.00",
                         "-0.50", "05.00",        "00.00",        "5.5",           "5.500",       "5",
                         ".50",   "1,000.00",     " 1.00",        "1.00 ",         "+1.00",       "1e3.00",
                         "",      "-",            "999999999.99", "1000000000.00", "9999999999.99", "10000000000.00",
                         "1.0a",  "١.٠٠"};
  for (const char *t : texts)
    for (const AmountLimit limit : {AmountLimit::W2, AmountLimit::Form1099})
      for (const bool minus : {false, true}) {
        const QString text = QString::fromUtf8(t);
        const bool stored = richconst::AmountFault(text, limit, QStringLiteral("BOX"), minus).isEmpty() &&
                            !text.isEmpty() && richconst::StoredAmount(text) == text;
        EXPECT_EQ(richconst::IsStoredAmount(text, limit, minus), stored)
            << t << " limit " << int(limit) << " minus " << minus;
      }
}

// An amount's fault and its stored form come from one reading: a plain
// amount is refused for its size alone, any other text as the full check
// finds, and what passes takes StoredAmount's form.
TEST(StoredAmountTest, FaultGivesTheStoredFormOfWhatItPasses) {
  const struct {
    const char *text;
    bool minus;
    const char *result;  // the stored form, or the fault
  } cases[] = {
      {"52,000.50", false, "52000.50"},
      {"0001.50", false, "1.50"},
      {" 12 ", false, "12.00"},
      {"1.500", false, "1.50"},
      {"5.", false, "5.00"},
      {".5", false, "0.50"},
      {"-5", false, "Invalid amount in BOX: the box takes no minus sign"},
      {"-5", true, "-5.00"},
      {",-5", false, "Invalid amount in BOX"},
      {",-5", true, "Invalid amount in BOX"},
      {"-0", false, "Invalid amount in BOX: the box takes no minus sign"},
      {"-0", true, "0.00"},
      {"1 000", false, "Invalid amount in BOX"},
      {"1.501", false, "More than two decimals in BOX"},
      // A comma after the point separates no thousands: no amount.
      {"1.234,50", false, "Invalid amount in BOX"},
      {"1.20,00", false, "Invalid amount in BOX"},
      // Nor does one anywhere but before each three digits of the dollars.
      {"12,50", false, "Invalid amount in BOX"},
      {"1,23.00", false, "Invalid amount in BOX"},
      {"1000,", false, "Invalid amount in BOX"},
      {",100", false, "Invalid amount in BOX"},
      {"1,0000", false, "Invalid amount in BOX"},
      {"1,,000", false, "Invalid amount in BOX"},
      {"1,234,56", false, "Invalid amount in BOX"},
      {"1,23,456", false, "Invalid amount in BOX"},
      {"1,234.5,0", false, "Invalid amount in BOX"},
      {"12,345", false, "12345.00"},
      // Digits, commas and a point alone, as a sheet's cells nearly always
      // are, at the edges of what passes as it is written.
      {"0", false, "0.00"},
      {"000", false, "0.00"},
      {"0,999.10", false, "999.10"},
      {"00,000", false, "0.00"},
      {"5.5", false, "5.50"},
      {"1.5000", false, "1.50"},
      {"1.00001", false, "More than two decimals in BOX"},
      {"1.2.3", false, "Invalid amount in BOX"},
      {"1,000.", false, "1000.00"},
      {"1,000.5,", false, "Invalid amount in BOX"},
      {"1,0,00", false, "Invalid amount in BOX"},
      {"1,00,,000", false, "Invalid amount in BOX"},
      {"1,000 ", false, "1000.00"},
      {"999999999.99", false, "999999999.99"},
      {"1000000000", false, "Amount too large in BOX"},
      {"0001000000000.00", false, "Amount too large in BOX"},
      {"1234567890123.00", false, "Amount too large in BOX"},
      {"12345678901234", false, "Amount too large in BOX"},
      {"1,234,567.89", false, "1234567.89"},
      {"-1,234.56", true, "-1234.56"},
      {"$-1,234.56", true, "-1234.56"},
      {"999,999,999.99", false, "999999999.99"},
      {"1,000,000,000", false, "Amount too large in BOX"},
      {"-1,000,000,000", true, "Amount too large in BOX"},
      {"-999,999,999.99", true, "Amount too large in BOX"},  // the sign takes one of the nine places
      {"-99,999,999.99", true, "-99999999.99"},
      {"0000000001000000000.00", false, "Amount too large in BOX"},
      // A text as a sheet shows an amount formatted as currency.
      {"$12", false, "12.00"},
      {"$1,200.00", false, "1200.00"},
      {" $ 1,200.00 ", false, "1200.00"},
      {"-$5", true, "-5.00"},
      {"$-5", true, "-5.00"},
      {"-$5", false, "Invalid amount in BOX: the box takes no minus sign"},
      {"$", false, "Invalid amount in BOX"},
      {"$$5", false, "Invalid amount in BOX"},
      {"5$", false, "Invalid amount in BOX"},
      {"USD 5", false, "Invalid amount in BOX"},
      {"\u20ac5", false, "Invalid amount in BOX"},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromUtf8(c.text);
    QString stored;
    const QString fault = richconst::AmountFault(text, richconst::AmountLimit::W2, QStringLiteral("BOX"), c.minus, &stored);
    EXPECT_EQ(fault.isEmpty() ? stored : fault, QString::fromLatin1(c.result)) << c.text << " minus " << c.minus;
    if (fault.isEmpty()) {
      EXPECT_EQ(stored, richconst::StoredAmount(text)) << c.text;
    }
  }
}

}  // namespace

// The stored form written from the digits is the text the number gives.
TEST(StoredAmountTest, SameAsTheNumberGives) {
  const char *texts[] = {"0",        "5",          "5.5",        "5.50",        "5.500",     "5.501",     "1.005",
                         "-1.5",     "-0",         "-0.00",      "-0.001",      "-.5",       ".5",        "5.",
                         "007.10",   "1,234.5",    "1,2,3",      "12,000,000",  " 42.10 ",   "-1,000.00", "+3",
                         "1e3",      "--1",        "1.2.3",      "",            "-",         ".",         "12a",
                         "999999999.99", "1234567890123.45", "12345678901234.5", "0000000000000000001.25", "1.0,5"};
  for (const char *t : texts) {
    const QString text = QString::fromUtf8(t);
    const double value = richconst::RemoveCommas(text).trimmed().toDouble();
    EXPECT_EQ(richconst::StoredAmount(text), QString::number(value == 0 ? 0.0 : value, 'f', 2)) << t;
  }
}
