#pragma once
// The request log "EfileLog.txt" in the program folder: one entry per
// request to the e-file service that got an answer. It is readable by its
// owner only, and holds no secret: the user id, the password and the
// record text (names, TINs, amounts) are masked before anything is
// written. Lines end with CR LF.
#include <QString>
#include <QStringList>

namespace efileservice {

QString RequestLogPath();
// Emptied before a build when the file has grown above 2,048,000 bytes, or
// when the selection caption starts with a number above 200.
void TrimRequestLog(const QString &countCaption);

// The text with every occurrence of each secret replaced by asterisks.
QString Masked(QString text, const QStringList &secrets);
// The text with the digits of every SSN- or EIN-shaped number (nine digits,
// written nnn-nn-nnnn, nn-nnnnnnn or together) replaced by asterisks.
QString MaskedNumbers(QString text);

// Appends lines (each ended with CR LF, a very long one cut with a note of
// what was left out) to the log at path; creates the file owner-only, and
// refuses a symbolic link in its place.
bool AppendToLog(const QString &path, const QStringList &lines);
bool AppendToRequestLog(const QStringList &lines);

}  // namespace efileservice
