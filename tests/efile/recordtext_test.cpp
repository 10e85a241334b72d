// Text as the e-file records carry it, as tables of cases.
#include <gtest/gtest.h>

#include "efile/recordline.h"
#include "efile/recordtext.h"
#include "efile/requiredcontent.h"
#include "fieldposition.h"

namespace {

TEST(RecordText, OnlyPrintableAsciiIsCarried) {
  const struct {
    const char *text, *carried;  // carried: nullptr when refused
  } cases[] = {
      {"JOSÉ LUIS PEÑA", "JOSE LUIS PENA"},
      {"Montre\u0301al", "Montreal"},  // the accent typed as its own character
      {"Ærø Øst Łódź Straße", "AEro Ost Lodz Strasse"},
      {"O'Brien-Smith, #4 (c/o) ~", "O'Brien-Smith, #4 (c/o) ~"},
      {"", ""},
      {"Caf\u00e9\u00a0Bar", nullptr},   // a no-break space
      {"5 Elm\tRd", nullptr},             // a control character
      {"O\u2019Brien", nullptr},          // a curly apostrophe
      {"Price \u20ac", nullptr},
      {"\u5317\u4eac", nullptr},          // another script
  };
  for (const auto &c : cases) {
    const std::optional<QString> out = efile::PrintableAscii(QString::fromUtf8(c.text));
    if (c.carried) {
      ASSERT_TRUE(out.has_value()) << c.text;
      EXPECT_EQ(*out, QString::fromUtf8(c.carried)) << c.text;
    } else {
      EXPECT_FALSE(out.has_value()) << c.text;
    }
  }
}

TEST(RecordText, TheFirstCharacterThatCannotBeCarriedIsShown) {
  EXPECT_EQ(efile::FirstUnprintable(QString::fromUtf8("Peña €5 \u2019")), QString::fromUtf8("€"));
  EXPECT_EQ(efile::FirstUnprintable(QStringLiteral("a\tb")), QStringLiteral("U+0009"));
  EXPECT_EQ(efile::FirstUnprintable(QString::fromUtf8("a\u00a0b")), QStringLiteral("U+00A0"));
  EXPECT_EQ(efile::FirstUnprintable(QString::fromUtf8("x \U0001F600")), QString::fromUtf8("\U0001F600"));
  EXPECT_TRUE(efile::FirstUnprintable(QString::fromUtf8("Peña")).isEmpty());
}

TEST(RecordText, JoinedLinesLeaveTheEmptyOnesOut) {
  const struct {
    QStringList lines;
    const char *joined;
  } cases[] = {
      {{"Lot 4", "", "", ""}, "Lot 4"},
      {{"", "Block 2"}, "Block 2"},
      {{" Lot 4 ", "  ", "Block 2", ""}, "Lot 4 Block 2"},
      {{"", ""}, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(efile::JoinLines(c.lines), QString::fromUtf8(c.joined)) << c.joined;
}

}  // namespace

namespace {

// Name fields carry their words apart by single blanks, whatever runs of
// blanks the stored name holds; other fields keep their text as it is.
TEST(RecordLine, NamesCarrySingleBlanks) {
  const efile::RecordPair *re = efile::FindPair(QStringLiteral("SSA_RE"));
  ASSERT_NE(re, nullptr);
  efile::Record record = efile::RecordOf(*re, {{QStringLiteral("Employer_Name"), QStringLiteral("ACME  TOOLS   WEST PLANT")},
                                               {QStringLiteral("ContactName"), QStringLiteral("JO   RAY")},
                                               {QStringLiteral("Employer_Loc_Addr"), QStringLiteral("SUITE  4")}});
  const efile::LineResult r = efile::RecordLine(record);
  ASSERT_FALSE(r.line.isEmpty());
  const auto field = [&](const char *name, int width) {
    return r.line.mid(FieldPosition(*re, QLatin1String(name)) - 1, width).trimmed();
  };
  EXPECT_EQ(field("Employer_Name", 57), "ACME TOOLS WEST PLANT");
  EXPECT_EQ(field("ContactName", 27), "JO RAY");
  EXPECT_EQ(field("Employer_Loc_Addr", 22), "SUITE  4") << "an address keeps its blanks";
  // A name that fits only once its runs are single blanks is carried.
  const QString wide = QStringLiteral("A") + QString(40, u' ') + QString(50, u'B');
  record = efile::RecordOf(*re, {{QStringLiteral("Employer_Name"), wide}});
  EXPECT_FALSE(efile::RecordLine(record).line.isEmpty());
}


// Every character of a value is checked wherever it stands in it, the
// line's copy taking several at a time: one that is not printable ASCII
// refuses the line at any place, and the edges of printable ASCII are
// carried as they are.
TEST(RecordLine, EveryCharacterOfAValueIsChecked) {
  const efile::RecordPair *re = efile::FindPair(QStringLiteral("SSA_RE"));
  ASSERT_NE(re, nullptr);
  const QString plain = QStringLiteral(" !09AZaz~ Suite 4 #~!");  // 21 of the field's 22
  for (const char16_t bad : {u'\x1f', u'\x7f', u'\x80', u'\xa0', u'\u0138', u'\u2019', u'\u8000', u'\uffff'})
    for (int at = 0; at < plain.size(); ++at) {
      QString text = plain;
      text[at] = QChar(bad);
      efile::Record record = efile::RecordOf(*re, {{QStringLiteral("Employer_Loc_Addr"), text}});
      const efile::LineResult r = efile::RecordLine(record);
      EXPECT_TRUE(r.line.isEmpty()) << "U+" << std::hex << int(bad) << " at " << std::dec << at;
      EXPECT_EQ(r.unprintable, QStringLiteral("Employer_Loc_Addr")) << int(bad) << " at " << at;
    }
  for (int size = 0; size <= plain.size(); ++size) {
    efile::Record record = efile::RecordOf(*re, {{QStringLiteral("Employer_Loc_Addr"), plain.left(size)}});
    const efile::LineResult r = efile::RecordLine(record);
    ASSERT_FALSE(r.line.isEmpty()) << size;
    EXPECT_EQ(r.line.mid(FieldPosition(*re, QLatin1String("Employer_Loc_Addr")) - 1, 22),
              plain.left(size).leftJustified(22))
        << size;
  }
}

TEST(RecordText, RunsOfBlanksBecomeOne) {
  const struct {
    const char *text, *single;
  } cases[] = {
      {"PAT  DOE", "PAT DOE"},   {"PAT DOE", "PAT DOE"}, {"  PAT", " PAT"},        {"PAT   ", "PAT "},
      {"A  B   C    D", "A B C D"}, {"", ""},             {"    ", " "},           {"A B  C", "A B C"},
  };
  for (const auto &c : cases) EXPECT_EQ(efile::SingleBlanks(QString::fromLatin1(c.text)), QString::fromLatin1(c.single)) << c.text;
}

}  // namespace

namespace {

// The ZIP code a US address's record takes: five digits, or nine with a
// hyphen, a blank or nothing after the fifth; blanks around it aside.
TEST(RecordText, AZipCodeIsFiveOrNineDigits) {
  const struct {
    const char *zip;
    bool held;
  } cases[] = {
      {"62701", true},       {"627011234", true},   {"62701-1234", true},  {"62701 1234", true},
      {" 62701-1234 ", true}, {"6270", false},      {"627012", false},     {"62701-123", false},
      {"62701--1234", false}, {"62701_1234", false}, {"6270A", false},     {"62701-12345", false},
      {"-62701234", false},  {"\u0666\u0662\u0667\u0660\u0661", false},  // digits of another script
  };
  for (const auto &c : cases)
    EXPECT_EQ(efile::ZipFault(QString::fromUtf8(c.zip)).isEmpty(), c.held) << c.zip;
  EXPECT_EQ(efile::ZipFault(QStringLiteral("  ")), efile::MissingFault(QString()));
}

}  // namespace
