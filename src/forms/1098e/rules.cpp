// The own save rules of the type.
#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1098e {

formdata::Refused Own(const formdata::CheckedDocument &d);

// The borrower is an individual: a TIN in EIN form is refused.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  if (d.Doc().tinIsSsn) return std::nullopt;
  return formdata::Refusal{QStringLiteral("Please check borrower's SSN."), prompt::Information,
                           formtable::Source::SSN};
}

}  // namespace rules1098e

formdata::OwnCheck ownrules::F1098E() { return &rules1098e::Own; }

namespace {

using S = formtable::Source;
const formdata::RuleBox kBorrowerTin(S::SSN), kBorrowerFirst(S::FName), kBorrowerLast(S::LName),
    kBorrowerStreet(S::Address), kBorrowerCityLine(S::CSZ), kLender(S::Payer);

// The borrower, an individual: a whole SSN where his TIN is one, his first
// and last names, street and city line. His TIN is not checked here (its
// own rules ask for an SSN).
formdata::Refused Borrower(const formdata::CheckedDocument &doc, const formdata::PeopleRule &rule, bool hasAmount) {
  const bool wholeTin = !doc.Doc().tinIsSsn || doc.Text(kBorrowerTin).size() == 11;
  if (wholeTin && !doc.Text(kBorrowerCityLine).isEmpty() && !doc.Text(kBorrowerStreet).isEmpty() &&
      !doc.Text(kBorrowerLast).isEmpty() && !doc.Text(kBorrowerFirst).isEmpty())
    return std::nullopt;
  return formdata::Required(doc, rule, doc.Text(kLender).isEmpty(), formdata::TinWhole(doc), hasAmount);
}

// The borrower's own judgement reads his boxes above, the lender's name and
// what the required lines read.
bool BorrowerReads(const formtable::Box &box) {
  return formdata::RequiredReads(box) || formdata::IsOneOf(box, {&kBorrowerTin, &kBorrowerFirst, &kBorrowerLast,
                                                                 &kBorrowerStreet, &kBorrowerCityLine, &kLender});
}

// Its own rules read the form of the borrower's TIN, which his TIN box
// tells.
bool OwnReads(const formtable::Box &box) { return kBorrowerTin.Is(box); }

}  // namespace

formdata::PeopleRule ownrules::PeopleF1098E() {
  formdata::PeopleRule rule;
  rule.noAmount = {QStringLiteral("- Please enter an amount in Box 1.")};
  rule.check = &Borrower;
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its rules read
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1098E() {
  return {.amountWords = QStringLiteral("Please enter an amount in Box 1."), .ownReads = &OwnReads,
          .peopleReads = &BorrowerReads};
}
