#pragma once
// What the print screen looks up before Copy A of a type the program
// e-files is printed: whether a chosen return is marked for e-filing (then
// printing Copy A could file it twice), and whether the user still wants
// the notice that offers e-filing instead.
#include <QString>

#include "data/keys.h"

namespace print {

enum class EfileMark { Failed, NoReturn, Marked, Other, Corrected };

// The EFILE mark of the payer's return (payee number, return number) of
// the form code: Marked for "Y", Other for any other value, NoReturn when
// there is no such return, Failed when it could not be read. A return
// marked CORRECTED is Corrected, whatever its EFILE mark: the e-file text
// carries first filings only, so its Copy A on paper is where the
// correction goes, never a second filing of it.
EfileMark ReturnEfileMark(const QString &formCode, PayerId payer, qint64 payee, const QString &idClient);

// Where Copy A of the form code goes when the program can e-file it in
// its stead ("SSA" for the W-2 and its W-3, "IRS" for the 1099 family and
// its 1096); empty for a type it does not e-file (W-2c, W-3c, 1099-A ...),
// for which no e-file notice is shown.
QString EfileAgency(const QString &formCode);

// Whether the e-file notice is to be shown (LogFile.EfileMsg "-1").
// Nothing when the preference could not be read.
enum class Preference { Show, DoNotShow, Failed };
Preference EfileNoticePreference();

}  // namespace print
