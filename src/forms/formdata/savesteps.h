#pragma once
// Steps that the save of a return runs besides writing its own row, shared
// by the entry screens' saves. Each runs inside the caller's DBBatch (the
// save's one transaction): a step whose statement fails marks the batch
// failed and the whole save is undone.
#include <QString>

#include "data/dbbatch.h"
#include "data/keys.h"
#include "forms/formdata/formvalues.h"
#include "forms/table/entry.h"

namespace formdata {

// The account number of the return (ControlID row of the payer, payee,
// return number and form): the old row goes; a number that is not blank
// is stored as typed.
void RecordControlID(DBBatch &batch, const QString &formCode, const ScreenValues &v);

// The payer's state ID number of a state line: recorded (by the payer's key)
// when the payer has none for the state yet; with replace, a stored number
// is replaced by this one. A line without a state records nothing.
void RecordStateID(DBBatch &batch, const ScreenValues &v, const QString &state, const QString &stateId, bool replace);

// The payee's switch column of the form in PERSON, for this payer's payee
// with this TIN only.
void SetFormSwitch(DBBatch &batch, const QString &formCode, const ScreenValues &v, bool on);

// Number of the payee's returns of the form under the payer (by TIN, key
// and payer); -1 when the count could not be read (the batch is failed).
int CountPayeeReturns(DBBatch &batch, const formtable::Entry &form, const ScreenValues &v);

// Removes the payer's void returns of the form, except the one that is
// being worked on (keepPersId, keepIdClient), which stays until the user
// has moved on so that it can still be undeleted. Payees left without any
// return of the form lose its switch.
void PurgeVoid(DBBatch &batch, const QString &formCode, PayerId companyId, int keepPersId, const QString &keepIdClient);

// The payer's e-file log row of the form, written anew ("OO", tax year
// 2014). Whether the payer has e-filed the form is kept.
void ResetEfileLog(DBBatch &batch, const QString &formCode, PayerId companyId, const QString &payerName,
                   const QString &agency);
// The agency a form is e-filed with, as its log row names it: "SSA",
// "IRS", or empty for a form the program does not e-file (it keeps no row).
QString EfileAgency(const formtable::Entry &form);

// A new recipient taken from last year's pool: city, state and ZIP (or
// the foreign address) of the pool entry with the same TIN into the
// payee's PERSON row of this payer.
void CopyRecipientCSZ(DBBatch &batch, const ScreenValues &v);

// The city line of a screen cut into city, state and ZIP code: the city up
// to the first ", ", the state up to the next blank, the rest the ZIP code;
// without a ZIP code there is no state either.
struct CityLineParts {
  QString city, state, zip;
};
CityLineParts SplitCityLine(const QString &line);

// The payee's city, state and ZIP in PERSON from the screen's city line
// (nothing when the line is empty); this payer's payee only.
void UpdatePersonAddress(DBBatch &batch, const ScreenValues &v);

// The recipient leaves last year's pool.
void DeletePoolRecipient(DBBatch &batch, const QString &tin);

}  // namespace formdata
