#pragma once
// Older roads stored some recipients' TINs with the digits alone or with
// blanks for the hyphens. Every road of today writes a TIN as the screens
// do (ddd-dd-dddd, dd-ddddddd) and finds a recipient by his TIN in that
// form, so the file's upkeep at open brings a TIN held in another form to
// it: in PERSON, in the copy of it each of his returns keeps, and in the
// pool of last year's recipients. Two recipients of a payer that end with
// one TIN so stay two: nothing is merged.
#include <QHash>
#include <QString>
#include <functional>

namespace sql {
class Database;
}

namespace Globals {

// The TIN as the screens write it of one stored as `tin` by a recipient
// whose TIN-form flag (CHKSSN) is `kindFlag` (-1 an SSN, 0 an EIN): blanks
// for hyphens become hyphens, nine digits alone take the form their flag
// names. Empty for a TIN already so written, or of no form the flag can
// tell (nine digits with a flag of neither kind, any other text).
QString TinAsScreensWriteIt(const QString &tin, qint64 kindFlag);

// Brings every TIN of PERSON held in another form to the screens' form,
// with the TIN-form flag that form gives, and with it the TIN copies of
// his returns (recipientTins: each return table's column of the
// recipient's TIN) that hold his TIN in any of its forms, and the pool's
// (Recipient) blanks forms. One transaction; nothing is changed where a
// step fails, and the open goes on.
void UpgradeTinForms(const QHash<QString, QString> &recipientTins);

// Tells `told` of each TIN a statement on the connection writes, from now
// on, into PERSON or a return's copy of it (recipientTins) in one of the
// other forms the upkeep mends (where: "PERSON.SSN", "W2.EE_SSN"), so a
// road that would store one again is caught as it writes. The test
// programs hold every open of the program's file to it (DBObj::
// SetTinFormCheck).
using TinFormTold = std::function<void(const QString &where, const QString &tin)>;
void WatchTinForms(sql::Database &c, const QHash<QString, QString> &recipientTins, const TinFormTold &told);

}  // namespace Globals
