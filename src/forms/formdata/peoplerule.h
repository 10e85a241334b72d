#pragma once
// What a save asks of a return's payer and recipient (his TIN, a name, a
// street and a city line), judged by one function with no widget: the
// entry screen's Save, every import (workbook and text) and the roll-over
// that hands last year's names and address to this year's returns refuse
// by it, in the same words. Each type states in its folder's rules.cpp how
// its parties are named in the message and what its lines about the amount
// say; a type whose parties are judged otherwise (the W-2's employee, the
// 1098-T's student) gives its own judgement, built from the same lines.
#include <QString>
#include <QStringList>

#include "forms/formdata/documentcheck.h"

namespace formdata {

struct PeopleRule;
// A type's own judgement of its payer and recipient; hasAmount: the return
// holds an amount (the message's amount lines say so otherwise).
using PeopleCheck = Refused (*)(const CheckedDocument &doc, const PeopleRule &rule, bool hasAmount);

struct PeopleRule {
  // The parties as the message names them ("- Payer name is required.",
  // "- Borrower address is required.") and whether the recipient's street
  // is "address 1" or "address".
  QString payerWord = QStringLiteral("Payer");
  QString recipientWord = QStringLiteral("Recipient");
  bool recipientAddressOne = true;
  // The lines that close the message: `before` always, `noAmount` while
  // the return holds no amount, `after` always.
  QStringList before{};
  QStringList noAmount{QStringLiteral("- Please enter at least one Amount.")};
  QStringList after{};
  // The type's own judgement; null: the shared one (NamedPeople).
  PeopleCheck check = nullptr;
  // False: the type's save asks nothing of its parties here (its own
  // checks do, the W-2c's).
  bool asks = true;
};

// The rule of the type of that code (the shared one where its folder
// states none).
const PeopleRule &PeopleRuleOf(const QString &code);

// The payer and recipient of the document, by its form's rule; nothing:
// passed.
Refused PeopleRefused(const CheckedDocument &doc, bool hasAmount);
// The same by the rule of the document's form found already.
Refused PeopleRefused(const CheckedDocument &doc, const PeopleRule &rule, bool hasAmount);

// The shared judgement: a TIN the SSN or EIN rules refuse (but "APPLIED
// FOR"); then a whole TIN in the form its TIN mark gives, a name (the
// second name line, or the first and last names), a street and a city
// line, or the message of every line missing.
Refused NamedPeople(const CheckedDocument &doc, const PeopleRule &rule, bool hasAmount);

// The pieces the judgements are built from.
// The TIN refused by the SSN rules (11 characters) or the EIN rules (10, not
// laid out as an SSN), as the TIN box tells it.
Refused TinRefused(const QString &tin);
// The TIN is whole in the form the document's TIN mark gives.
bool TinWhole(const CheckedDocument &doc);
// The message of what is required: the payer's lines where payerMissing,
// the recipient's (those he lacks; every one where he lacks none, a TIN
// that is whole not asked for), the amount lines; the critical icon.
Refusal Required(const CheckedDocument &doc, const PeopleRule &rule, bool payerMissing, bool tinWhole,
                 bool hasAmount);
// The boxes Required reads of the return (the recipient's TIN, names,
// street and city line), for a type's own judgement built on it to say
// what it reads (SaveRule::peopleReads).
bool RequiredReads(const formtable::Box &box);

}  // namespace formdata
