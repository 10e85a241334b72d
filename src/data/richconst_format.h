#pragma once
// Filters, as-you-type formatters and TIN checks. A box that holds a
// telephone number, ZIP code, date, SSN or EIN reformats its whole text on
// every key press through one of the formatters, so the user never types a
// separator; the imports format what they read the same way.
#include <QString>
#include <optional>

namespace richconst {

// The characters "0" to "9" of the text, in order.
QString DigitsOnly(const QString &text);
// 0 for exactly "NULL", "''" or "##"; otherwise the length of the text
// without leading and trailing blanks (so 0 for an empty or blank text).
int IsBlank(const QString &text);
QString SlashToDash(const QString &text);

// Each formatter keeps the digits of the text only and lays them out again:
// "(800) 555-1234", "98765-4321", "01/15/2014", "987-65-4321", "98-7654321".
// Digits beyond the last position are dropped; a partial text stays partial.
QString FormatPhone(const QString &text);
QString FormatZip(const QString &text);
QString FormatDate(const QString &text);
QString FormatSSN(const QString &text);
QString FormatEIN(const QString &text);
// True for a text written ddd-dd-dddd exactly, which FormatSSN gives back
// as it is.
bool HasSsnForm(QStringView text);
// True for a text written dd-ddddddd exactly, as an EIN is.
bool HasEinForm(QStringView text);

// True for an SSN written ddd-dd-dddd that the "Invalid SSN" message does
// not name: area not 000 or 666, group not 00, serial not 0000, none of
// 123-45-6789, 219-09-9999, 078-05-1120 and no digit repeated nine times.
// Numbers beginning with 9 pass: taxpayer numbers of that form appear on
// information returns.
bool IsValidSSN(const QString &ssn);
// True when the first two characters of the EIN are a prefix listed in
// EIN_Validation. False on any failure, without a message.
bool IsValidEINPrefix(const QString &ein);

// "Invalid SSN" box; with Globals::W2SsnCheck set it adds the SSA lines and
// clears the flag.
void ShowInvalidSSN();
// "Invalid EIN" box.
void ShowInvalidEIN();
// What a TIN box holds as it is left: nothing, the words "APPLIED FOR" (in
// any case, blanks around them aside), a number (digits, with hyphens and
// blanks between them, format characters anywhere dropped as
// TinInScreensForm drops them), or a text that is neither, which the box refuses:
// a typo such as a letter O for a zero never becomes another value.
enum class TinTyped { Empty, AppliedFor, Number, Refused };
TinTyped ReadTypedTin(const QString &text);
// The refusal of a text that is neither a TIN nor "APPLIED FOR".
extern const char *const kTinRefused;
void ShowTinRefused();
// A TIN as the screens write it, whatever form it came in: format
// characters (U+FEFF, U+200B and their kind) dropped wherever they stand,
// blanks around it trimmed, and nine digits with blanks or hyphens between
// any of their groups, or none, laid out as an SSN (three, two and four
// digits) or an EIN (two and seven), as their groups show or, where they
// show neither, as `kindFlag` says (-1 an SSN, 0 an EIN; any other: the
// digits as they came). Any other text comes back with only the format
// characters and the blanks around it gone, to be judged (and refused) as
// it stands.
QString TinInScreensForm(const QString &written, int kindFlag);
// A text pasted or dropped into a TIN box that reads by that rule as a
// whole TIN (nine digits, or the words APPLIED FOR): the TIN as the rule
// writes it, which takes the place of what the box held, so that what the
// rule drops (a format character, the blanks around it, a run of blanks
// between its groups) never takes the box's room and cuts its last digits.
// Nothing for any other text.
std::optional<QString> WholeTinPasted(const QString &pasted, int kindFlag);

// The TIN check of the screens: an 11-character TIN must pass IsValidSSN and
// a 10-character one IsValidEINPrefix, or its box is shown and the answer is
// false; other lengths pass.
bool CheckTin(const QString &tin);

}  // namespace richconst
