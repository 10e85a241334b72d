#pragma once
// The checks a W-2 passes before it is saved besides the shared ones (an
// amount unless void, the state lines), on its return document with or
// without a screen, with no widget (its screen's save and its import run
// them alike): the employee and the payer's EIN, the employee's SSN and
// names, the household employer's minimum, box 12's amounts within what
// the SSA wage file's field of their code holds, and the social security
// and Medicare boxes at the 2014 figures.
#include "data/keys.h"
#include "forms/formdata/documentcheck.h"

namespace w2checks {

// A valid SSN (refused with the SSN rules' own message), the payer's EIN,
// a city line for an employee with a street, and an employee at all (hasAmount: the return holds an amount, else the
// list of what is missing says so too).
formdata::Refused People(const formdata::CheckedDocument &doc, bool hasAmount);

// The W-2's own checks, its type's own save rules (forms/formdata/ownrules.h);
// the payer's kind of employer is read from his record (the document's
// payer) where it could refuse the W-2.
formdata::Refused Own(const formdata::CheckedDocument &doc);
// Its two parts in turn: the employee's SSN and names (the boxes
// OwnNamesReads takes), then the amounts (no box of the parties).
formdata::Refused OwnNames(const formdata::CheckedDocument &doc);
bool OwnNamesReads(const formtable::Box &box);
formdata::Refused OwnAmounts(const formdata::CheckedDocument &doc);
// Whether the payer's kind of employer can decide Own of the document: a
// household employer's minimum would refuse it (boxes 1, 3, 5, 7 and the
// void mark tell it).
bool KindDecides(const formdata::CheckedDocument &doc);
bool KindDecidesReads(const formtable::Box &box);
// The boxes the W-2's amount reads (its data boxes and marks, no box of
// its parties); People's and Own's are their own (PeopleReads, the parts).
bool OwnReads(const formtable::Box &box);
// The boxes People refuses or not by (its words name the amount too).
bool PeopleReads(const formtable::Box &box);

// The social security and Medicare boxes 3 to 7 at the 2014 figures.
formdata::Refused SocialSecurity(double b3, double b4, double b5, double b6, double b7);

// The payer's kind of employer ("Household Employer", ...); empty when the
// payer has none or his record cannot be read.
QString PayerKind(PayerId payer);

}  // namespace w2checks
