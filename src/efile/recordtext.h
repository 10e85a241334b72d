#pragma once
// Text as an e-file record may carry it: printable ASCII only, and fields
// made of several lines of a return joined without empty lines.
#include <QString>
#include <QStringList>
#include <optional>

namespace efile {

// The text in printable ASCII: a letter with an accent becomes its base
// letter (É→E, ñ→n), a few letters without one their usual spelling
// (Æ→AE, ß→ss, Ø→O). Nothing when another character (a control character,
// a curly quote, a symbol, a letter of another script) remains.
std::optional<QString> PrintableAscii(const QString &text);

// The first character of a text that PrintableAscii cannot turn into
// printable ASCII, as a message shows it ("€", or "U+0009").
QString FirstUnprintable(const QString &text);

// A name as a field carries it, its words apart by single blanks: a run of
// blanks typed or left by joined lines is one blank.
QString SingleBlanks(const QString &text);

// The lines that hold text, each trimmed, joined by one blank.
QString JoinLines(const QStringList &lines);

}  // namespace efile
