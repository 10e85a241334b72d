/*
 * Checks the text formatters and validators for phone, zip, date, SSN and EIN values, largely
 * through tables of input and expected result. The formatters are exercised both key by key, where
 * the text just formatted becomes part of the next input, and on whole pasted strings. That
 * feedback means a formatter has to accept its own output, separators included. The EIN prefix and
 * message tests run on the program folder fixture instead of calling plain functions alone, since
 * they need its database and its scripted prompts.
 */
#include <gtest/gtest.h>

#include "data/statements.h"
#include "data/globals.h"
#include "data/richconst_format.h"
#include "programfolder_fixture.h"

namespace {

using Formatter = QString (*)(const QString &);

// What a box's key-press handler does: the typed character goes in at the
// caret, the whole text is formatted and put back with the caret at its end.
// Returns the box's text after every key.
QStringList typeInto(Formatter format, const QString &keys) {
  QString text;
  int caret = 0;
  QStringList shown;
  for (const QChar key : keys) {
    text.insert(caret, key);
    text = format(text);
    // The formatter may add characters, so the caret is taken from the new length rather than
    // moved by one. The third key of 8005551234 turns the text into "(800) ", and the caret lands
    // at 6, behind the added bracket and space.
    caret = int(text.size());
    shown << text;
  }
  return shown;
}

TEST(RichconstFormat, FormattersAsTyped) {
  // Keys are counted from 1 and include those the formatter drops: the third key of "98x7654321"
  // is the x, and the box still shows "98". The count has to lie between 1 and the length of the
  // keys, because it is used, less one, as an index into the recorded texts.
  const struct {
    Formatter f;
    const char *name;
    const char *keys;
    const char *finalText;
    int afterKeys;        // a partial state worth checking ...
    const char *partial;  // ... and what the box shows then
  } cases[] = {
      {richconst::FormatPhone, "phone", "8005551234", "(800) 555-1234", 3, "(800) "},
      {richconst::FormatPhone, "phone, separators typed", "(800) 555-1234", "(800) 555-1234", 1, "("},
      {richconst::FormatPhone, "phone, too many digits", "800555123456", "(800) 555-1234", 11, "(800) 555-1234"},
      {richconst::FormatPhone, "phone, letters", "8a00b5551234", "(800) 555-1234", 2, "(8"},
      {richconst::FormatZip, "zip 5", "98765", "98765-", 4, "9876"},
      {richconst::FormatZip, "zip 9", "987654321", "98765-4321", 6, "98765-4"},
      {richconst::FormatZip, "zip, extra digits kept", "9876543210", "98765-43210", 10, "98765-43210"},
      {richconst::FormatDate, "date", "01152014", "01/15/2014", 4, "01/15/"},
      {richconst::FormatDate, "date, slashes typed", "01/15/2014", "01/15/2014", 3, "01/"},
      {richconst::FormatDate, "date, day not checked", "1232014", "12/32/014", 2, "12/"},
      {richconst::FormatDate, "date, no date kept", "13452014", "13/45/2014", 8, "13/45/2014"},
      {richconst::FormatDate, "date, too many digits", "0115201499", "01/15/2014", 9, "01/15/2014"},
      {richconst::FormatSSN, "ssn", "987654321", "987-65-4321", 3, "987-"},
      {richconst::FormatSSN, "ssn, dashes typed", "987-65-4321", "987-65-4321", 4, "987-"},
      {richconst::FormatSSN, "ssn, tenth digit", "9876543210", "987-65-4321", 10, "987-65-4321"},
      {richconst::FormatSSN, "ssn, letters", "98x7654321", "987-65-4321", 3, "98"},
      {richconst::FormatEIN, "ein", "987654321", "98-7654321", 2, "98-"},
      {richconst::FormatEIN, "ein, too many", "98765432111", "98-7654321", 10, "98-7654321"},
  };
  for (const auto &c : cases) {
    const QStringList shown = typeInto(c.f, QString::fromLatin1(c.keys));
    EXPECT_EQ(shown.last(), QString::fromLatin1(c.finalText)) << c.name;
    EXPECT_EQ(shown.at(c.afterKeys - 1), QString::fromLatin1(c.partial)) << c.name;
  }
}

// Empty input is not treated alike: a phone number still gets its opening bracket, while a date
// stays empty.
TEST(RichconstFormat, FormattersOnPastedText) {
  EXPECT_EQ(richconst::FormatPhone("800.555.1234"), "(800) 555-1234");
  EXPECT_EQ(richconst::FormatPhone(""), "(");
  EXPECT_EQ(richconst::FormatPhone("abc"), "(");
  EXPECT_EQ(richconst::FormatPhone("800"), "(800) ");
  EXPECT_EQ(richconst::FormatSSN("987 65 4321"), "987-65-4321");
  EXPECT_EQ(richconst::FormatSSN("SSN: 987-65-4321 (home)"), "987-65-4321");
  EXPECT_EQ(richconst::FormatEIN("98 7654321"), "98-7654321");
  EXPECT_EQ(richconst::FormatZip("98765 4321"), "98765-4321");
  // Dropping the slashes leaves 1152014, which is cut after two and four digits into 11, 52 and
  // 014.
  EXPECT_EQ(richconst::FormatDate("1/15/2014"), "11/52/014");  // digits only: no guessing of short forms
  EXPECT_EQ(richconst::FormatDate(""), "");
}

TEST(RichconstFormat, FiltersAndBlank) {
  EXPECT_EQ(richconst::DigitsOnly("(800) 555-1234 x9"), "80055512349");
  EXPECT_EQ(richconst::SlashToDash("01/15/2014"), "01-15-2014");
  // The result is a length, not a flag: 0 means blank, otherwise it is the number of characters
  // without the outer spaces, so "  ab " gives 2. The word NULL counts as blank only in capitals
  // and with nothing around it; " NULL" gives 4.
  const struct {
    const char *text;
    int blank;
  } cases[] = {{"NULL", 0}, {"null", 4}, {"''", 0}, {"##", 0}, {"", 0}, {"   ", 0},
               {"  ab ", 2}, {" NULL", 4}, {"'", 1}, {"x", 1}};
  for (const auto &c : cases) EXPECT_EQ(richconst::IsBlank(QString::fromLatin1(c.text)), c.blank) << c.text;
}

TEST(RichconstFormat, SsnRulesOfTheInvalidSsnMessage) {
  // The dashes are part of the rule: nine bare digits or a leading space are refused. A first
  // group starting with 9 passes, yet 999-99-9999 fails because one digit repeated throughout is
  // refused whatever it is.
  const struct {
    const char *ssn;
    bool valid;
  } cases[] = {
      {"212-34-5678", true},  {"001-01-0001", true},  {"665-99-9998", true},
      {"900-12-3456", true},  {"987-65-4321", true},  // taxpayer numbers beginning with 9
      {"000-12-3456", false}, {"666-12-3456", false}, {"212-00-5678", false}, {"212-34-0000", false},
      {"123-45-6789", false}, {"219-09-9999", false}, {"078-05-1120", false},
      {"111-11-1111", false}, {"555-55-5555", false}, {"999-99-9999", false},
      {"", false},            {"abc", false},         {"212345678", false},   {"212-34-56789", false},
      {"212-345-678", false}, {" 212-34-5678", false}, {"21a-34-5678", false},
  };
  for (const auto &c : cases) EXPECT_EQ(richconst::IsValidSSN(QString::fromLatin1(c.ssn)), c.valid) << c.ssn;
}

class EinPrefixTest : public ProgramFolderTest {};

TEST_F(EinPrefixTest, PrefixesOfTheShippedTable) {
  // Without an open database the answer is False and nothing is shown.
  EXPECT_FALSE(richconst::IsValidEINPrefix("46-1234567"));

  openDatabase();
  Recordset s;
  ASSERT_TRUE(db().OpenSnap(s, sql::Hold::Compared, "SELECT count(*) FROM EIN_Validation"));
  EXPECT_EQ(s->value(0).toInt(), 88);
  db().CloseSnap(s);

  // Thirteen refused prefixes leave 87 accepted out of 100, while the table has 88 rows, so the
  // row count and this loop are separate checks.
  const QStringList refused = {"00", "07", "08", "09", "17", "18", "19", "28", "29", "49", "78", "79", "89"};
  for (int p = 0; p < 100; ++p) {
    // Padding to two digits matters below 10: 7 has to be asked as "07-1234567".
    const QString prefix = QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(richconst::IsValidEINPrefix(prefix + "-1234567"), !refused.contains(prefix)) << prefix.toStdString();
  }
  // Two digits are enough without the rest of the number; anything whose first two characters are
  // not both digits gets a plain false.
  EXPECT_TRUE(richconst::IsValidEINPrefix("46"));
  EXPECT_FALSE(richconst::IsValidEINPrefix(""));
  EXPECT_FALSE(richconst::IsValidEINPrefix(" 4-6"));
  EXPECT_FALSE(richconst::IsValidEINPrefix("4"));
  EXPECT_FALSE(richconst::IsValidEINPrefix("'1"));
}

TEST_F(EinPrefixTest, InvalidTinMessages) {
  const QString base =
      "Please enter a valid SSN.\r\n\r\n- SSN could not be: \r\n  * First 3-digit: 666.\r\n"
      "  * 000-XX-XXXX,  XXX-00-XXXX,  XXX-XX-0000.\r\n  * 123-45-6789,  219-09-9999,  078-05-1120.\r\n"
      "  * 111-11-1111,  222-22-2222,  333-33-3333, etc.\r\n";
  const QString ssa =
      "\r\nSSA does not accept Social Security Numbers that begin with the number 9.\r\n"
      "Please enter a valid employee Social Security Number.\r\n";
  // Prompts are queued in the order they will appear, and a fragment of the text is enough to
  // match; the full wording is compared further down.
  prompts_->message("Please enter a valid SSN.").message("Please enter a valid SSN.").message("valid EIN");
  // The flag adds the SSA paragraph to one message only. Showing that message clears it, so the
  // second call, made without setting it again, gives the base text alone.
  Globals::W2SsnCheck = true;
  richconst::ShowInvalidSSN();
  EXPECT_FALSE(Globals::W2SsnCheck);
  richconst::ShowInvalidSSN();
  richconst::ShowInvalidEIN();

  const auto &seen = prompts_->seen();
  // Stops the test here if a message is absent, before the indexing below could read past the end.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, base + ssa);
  EXPECT_EQ(seen[1].text, base);
  for (int i : {0, 1}) {
    EXPECT_EQ(seen[size_t(i)].title, "Invalid SSN");
    EXPECT_EQ(seen[size_t(i)].style, prompt::OKOnly | prompt::Critical);
  }
  EXPECT_EQ(seen[2].text, "Please enter a valid EIN.");
  EXPECT_EQ(seen[2].title, "Invalid EIN");
  EXPECT_EQ(seen[2].style, prompt::Critical);
}

}  // namespace
