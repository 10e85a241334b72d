// The own save rules of the type.
#include "forms/1098t/rules.h"

#include "forms/formdata/ownrules.h"

#include <QtMath>

#include "data/datereader.h"
#include "data/richconst.h"
#include "platform/prompt.h"

namespace rules1098t {

namespace {
const formdata::RuleBox kTin(formtable::Source::SSN), kFirst(formtable::Source::FName),
    kLast(formtable::Source::LName), kTuition("txtTuition"), kRelatedPay("txtRelatedPay");
}  // namespace

formdata::Refused Own(const formdata::CheckedDocument &d);

// The student's TIN in SSN form, both names, and box 1 or box 2, not both.
formdata::Refused Own(const formdata::CheckedDocument &d) {
  using S = formtable::Source;
  const auto refuse = [](const QString &text, S box) { return formdata::Refusal{text, prompt::Information, box}; };
  const QString tin = d.Text(kTin);
  if (!d.Doc().tinIsSsn || (!tin.isEmpty() && tin.size() < 11)) return refuse(kCheckSsn, S::SSN);
  if (d.Text(kFirst).isEmpty()) return refuse(QStringLiteral("Please enter student's first name."), S::FName);
  if (d.Text(kLast).isEmpty()) return refuse(QStringLiteral("Student Last Name is required."), S::LName);
  if (!d.Text(kTuition).trimmed().isEmpty() && !d.Text(kRelatedPay).trimmed().isEmpty())
    return formdata::RefusedAt(QStringLiteral("Please enter an amount in either Box 1 or 2. Do not enter both amounts."),
                             prompt::Critical);
  return std::nullopt;
}

// Its own rules read the student's TIN (and its form, which the TIN box
// tells), both names, and boxes 1 and 2.
bool OwnReads(const formtable::Box &box) { return formdata::IsOneOf(box, {&kTin, &kFirst, &kLast, &kTuition, &kRelatedPay}); }

}  // namespace rules1098t

formdata::OwnCheck ownrules::F1098T() { return &rules1098t::Own; }

namespace {

using S = formtable::Source;
const formdata::RuleBox kStudentTin(S::SSN), kStudentFirst(S::FName), kStudentLast(S::LName),
    kStudentStreet(S::Address), kStudentCityLine(S::CSZ), kSchool(S::Payer);

// The student: an SSN the SSN rules refuse; then a whole TIN, or any of his
// names and address (a return may wait for the rest).
formdata::Refused Student(const formdata::CheckedDocument &doc, const formdata::PeopleRule &rule, bool hasAmount) {
  const QString tin = doc.Text(kStudentTin);
  if (tin.size() == 11 && !richconst::IsValidSSN(tin)) return formdata::Refusal::InvalidSsn();
  const bool whole = formdata::TinWhole(doc);
  const bool noStudent = doc.Text(kStudentFirst).isEmpty() && doc.Text(kStudentLast).isEmpty() &&
                         doc.Text(kStudentStreet).isEmpty() && doc.Text(kStudentCityLine).isEmpty();
  if (whole || !noStudent) return std::nullopt;
  return formdata::Required(doc, rule, doc.Text(kSchool).isEmpty(), whole, hasAmount);
}

// The student's own judgement reads his boxes above, the school's name and
// what the required lines read.
bool StudentReads(const formtable::Box &box) {
  return formdata::RequiredReads(box) || formdata::IsOneOf(box, {&kStudentTin, &kStudentFirst, &kStudentLast,
                                                                 &kStudentStreet, &kStudentCityLine, &kSchool});
}

}  // namespace

formdata::PeopleRule ownrules::PeopleF1098T() {
  formdata::PeopleRule rule;
  rule.noAmount = {QStringLiteral("- Please enter at least one Box 1, 2, 4, 5, 6 or 10.")};
  rule.check = &Student;
  return rule;
}

// What counts as its amount, the words of its save's refusals of the
// amount and of half a state line, and what its rules read
// (formdata/saverule.h).
formdata::SaveRule ownrules::SaveF1098T() {
  return {.amountWords = QStringLiteral("Please enter at least one amount in Box 1, 2, 4, 5, 6 or 10."),
          .ownReads = &rules1098t::OwnReads, .peopleReads = &StudentReads};
}
