#pragma once
// The W-3c of a payer and year corrected (table W3C, key COMPFEDID and
// YR_CORR): the boxes the W-3c screen binds, its year list, its save,
// its delete with the W-2c returns behind it, and its state line. The row
// itself is made and renewed from the payer's W-2c returns by the W-2c side.
//
// Every change is one unit of work: a failed statement keeps nothing.
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "people/payersave.h"
#include "forms/table/boxes.h"
#include "totals/statelines.h"

namespace modW3C {

inline const QString kTitle = QStringLiteral("W-3C");
// A save that finds no row of the payer and year to write into.
inline const QString kMsgNoW3C = QStringLiteral("No W-3C information for this company and year.");

// The boxes the W-3c screen binds, from the W-3c's rows: every box but
// the date filed, which the save writes only when one is typed.
const std::vector<const formtable::Box *> &Columns();
// The amount boxes in pairs: each box as previously reported, with its
// corrected box, in the order of the form (boxes 1 to 11, 12a, 12b, 14
// and 16 to 19).
struct AmountPair {
  const formtable::Box *reported, *corrected;
};
const std::vector<AmountPair> &AmountPairs();

// An empty entry, then the payer's years corrected in ascending order: the
// years of his W3C rows and of his counted W-2cs.
std::optional<QStringList> YearListW3C(PayerId companyId);
// Where the screen shows a year from: the payer's W3C row of the year
// (Stored), else TempW3C, filled from the year's counted W-2cs as a W-2c
// save builds the row (Built: a file of an earlier version); showing writes
// no W3C row, the save makes it. Nothing when it could not be read.
enum class Shown { Stored, Built };
std::optional<Shown> ShowYearW3C(PayerId companyId, const QString &year);
// The stored date filed of the payer's W-3c of a year; empty without one.
std::optional<QString> DateFiledW3C(PayerId companyId, const QString &year);

struct W3CValues {
  PayerId companyId = 0;
  QString year;                    // the row's year box (YR_CORR)
  QMap<QString, QString> columns;  // by W3C column, as shown
  QString dateFiled;               // "mm/dd/yyyy"; empty keeps the stored date
  // The payer's contact facts the user changed on the screen; his copies in
  // the columns (the contact, names, address) are his save's to write.
  payers::PayerFacts contact;
};
enum class Saved {
  Kept,
  NoRow,    // no row of the payer and year, and no counted W-2c to build it from
  Refused,  // the payer's save refused the change (its words in payer.words): nothing kept
  Failed,   // nothing kept (logged in SQLErrors)
};
// Writes the boxes into the payer's row of the year (built first from the
// year's W-2cs where the file lacks it), then removes the rows without a
// year of any payer. The contact, telephone, fax and e-mail go into the
// payer record too, where every build of the row reads them; what that
// changed is added to payerChanged once it is kept. The kind marks are the
// payer's Type and Kind, which the screen shows and does not change.
Saved SaveW3C(const W3CValues &v, payers::PayerSaved *payer = nullptr);

// Deletes the payer's W-2c returns of the year that carry the EIN, and the
// payer's W-3c of the year with that EIN and form count; payees left without
// a W-2c lose their W-2c switch. Other payers that share the EIN keep theirs.
// False when nothing was kept.
bool DeleteW3C(PayerId companyId, const QString &year, const QString &ein, qint64 formCount);

// The W-2c returns of a W-3c: the payer's returns of the year that carry
// the EIN (payers may share an EIN; each W-3c sums its own).
struct Returns {
  PayerId companyId = 0;
  QString ein, year;
};
// The states of the returns.
std::optional<QStringList> StateListW3C(const Returns &r);
// Box d and boxes 16a to 19a, 16b to 19b of the completed returns for a
// state (all states when empty).
std::optional<totals::StateFigures> StateInfoW3C(const Returns &r, const QString &state);
// Box j's incorrect state ID number: the first line-1 ID number of a return
// of the state, else the first line-2 one.
std::optional<QString> IncorrectStateIdW3C(const Returns &r, const QString &state);

}  // namespace modW3C
