#pragma once
// Small text routines used wherever a value crosses a boundary: quote
// escaping for stored text, character filters for e-file fields, padding,
// cents and spreadsheet column letters.
#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

namespace richconst {

// Stored text keeps an apostrophe as a double quote; RestoreQuotes turns it
// back for display, lists, exports and printing.
QString EscapeQuotes(const QString &text);
QString RestoreQuotes(const QString &text);

// The name a list line shows after an EIN: a business's name kept in the
// last name line (no first name beside it), never its second line ("Attn
// Accounts Payable"); else the second name line that holds the business's
// name (a person's trade name beside his own); else "Last, First MI".
QString EinListName(const QString &last, const QString &first, const QString &middle, const QString &name2);
// "Last, First" as a list shows a name: the comma only between two names
// (a business with no first name is listed by its name alone).
QString LastFirst(const QString &last, const QString &first);
// A payee's list line composed from his TIN and names: the TIN, then his
// name as an EIN's or an SSN's line shows it; empty for a TIN of neither
// form. The one composer of PERSON.NAMELIST, whichever road writes him
// (his screen, a return's screen, an import, the roll-over); the line is
// what his lists show and sort by, and tells no two recipients apart.
QString ComposedListLine(const QString &tin, const QString &last, const QString &first, const QString &middle,
                         const QString &name2);
// The line every list shows for a payee: his stored list name, or where he
// has none (an earlier version's row holds a null) the line composed from
// his TIN and names, so that no list shows him as an empty line.
QString ShownListLine(const QString &stored, const QString &tin, const QString &last, const QString &first,
                      const QString &middle, const QString &name2);

// The text with its ASCII capitals made small and nothing else changed, as
// the engine's NOCASE compares it.
QString AsciiLower(const QString &text);
// The text a name is matched by, whichever road compares two: blanks at
// its ends dropped, its characters composed (NFC) and every letter case
// folded by Unicode's rules, so "ZOË" and "Zoë", or "ÉVA" and "éva",
// are one name, however either was typed.
QString NameKey(QStringView text);

QString StripFileNameChars2(const QString &text);
QString StripNameChars(const QString &text);
QString StripAddressChars(const QString &text);
QString RemoveCommas(const QString &text);
QString RemoveDashes(const QString &text);

// Whether a text (its UTF-8 bytes) is plainly one that EscapeQuotes,
// StripNameChars where `strip` is set, and trimming leave as it is:
// printable ASCII without an apostrophe, without a character StripNameChars
// deletes, and without a blank at either end. A bulk pass reads only the
// texts that fail it.
bool PlainlyCleanName(QByteArrayView utf8, bool strip);
// The same of a text's characters: a text of printable ASCII alone is its
// own UTF-8, and any other fails both.
bool PlainlyCleanName(QStringView text, bool strip);

// Never cut: a text at or over the width comes back unchanged.
QString PadLeftZeros(const QString &text, int width);
QString PadRightSpaces(const QString &text, int width);

// "12345" -> "123.45"; an empty text reads as "000".
QString CentsToAmount(const QString &digits);

// True when the text holds a character no form can carry: a control
// character (NUL, TAB, CR, LF, ESC ...), a direction or other format mark,
// or a line or paragraph separator.
bool HasControlCharacter(const QString &text);

// True when the text holds a character that stands for bytes no text
// means: the replacement character a decoder puts for bytes its encoding
// does not give, or half of a UTF-16 surrogate pair.
bool HasUnreadableCharacter(const QString &text);

// A count with its noun, singular for one: "1 employee", "0 employees".
QString Counted(qint64 n, const QString &noun);

// Spreadsheet column name of columns 1 to 90 ("A" ... "CL"); empty otherwise.
QString ColumnLetters(int column);

template <typename T>
void DoNothing(T &) {}

// Why a country code from outside (an imported row, last year's payee) is
// refused: the program's list of countries does not hold it ("" when it is
// empty or listed). `listed` holds the list's codes in capitals; the code
// is compared trimmed, its ASCII letters in capitals. `column` names the
// column in the reason.
QString CountryCodeFault(const QSet<QByteArray> &listed, const QString &column, const QString &code);

}  // namespace richconst
