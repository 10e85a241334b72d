/*
 * Judges a W-2's document before it is saved and answers with the first fault found, or with
 * nothing when the W-2 may pass. People looks at the employee and the payer's EIN; Own runs
 * OwnNames, then OwnAmounts, which takes the household minimum, box 12's sums and boxes 3 to 7 in
 * that order. The functions ending in Reads tell which boxes each judgement rests on, so they must
 * change together with the check they describe. The limits of boxes 1 and 3 to 7 come from
 * w2figures; the database is asked for one thing, the payer's kind.
 */
#include "forms/w2/w2checks.h"

#include <array>
#include <cmath>

#include "data/richconst.h"
#include "data/statements.h"
#include "efile/recordlimits.h"
#include "forms/formdata/savejudgement.h"
#include "forms/w2/figures.h"
#include "platform/prompt.h"

namespace w2checks {

namespace {

const QString kBr = QStringLiteral("\r\n");

// People shows this list whole when it finds no employee at all; it does not pick out the lines
// that apply.
const QStringList kEmployeeList = {
    QStringLiteral("- Employee identification number is required."),
    QStringLiteral("- Employee name is required."),
    QStringLiteral("- Employee Last Name is required."),
    QStringLiteral("- Employee address 1 is required."),
    QStringLiteral("- Employee city is required."),
    QStringLiteral("- Employee State is required."),
    QStringLiteral("- Employee ZIP is required."),
};

bool BadNameCharacter(const QString &name) {
  static const QString refused = QStringLiteral("\\/:*?\"<>|@!$%^=+~`[]{};&()_");
  // Every refused character is ASCII: a name in plain letters is read once.
  static const std::array<bool, 128> isRefused = [] {
    std::array<bool, 128> table{};
    // The character is the index, so a character beyond ASCII added to the refused ones would
    // write past the table's 128 places.
    for (const QChar c : refused) table[c.unicode()] = true;
    return table;
  }();
  for (const QChar c : name)
    if (c.unicode() < 128 && isRefused[c.unicode()]) return true;
  return false;
}

formdata::Refusal Critical(const QString &text) { return {text, prompt::Critical}; }

}  // namespace

// The figures decide the fault and this function finds its words. The amounts in the words are
// plain text, so a new year's figures need them changed here too: $7,254.00 is 6.2% of
// $117,000.00.
formdata::Refused SocialSecurity(double b3, double b4, double b5, double b6, double b7) {
  // Every row of an import is judged here, more than once: the words are
  // made only for a fault.
  const auto box5 = [] {
    return QStringLiteral("Medicare wages and tips (Box 5) must be greater than OR equal to") + kBr;
  };
  using F = w2figures::SocialSecurityFault;
  switch (w2figures::CheckSocialSecurity(b3, b4, b5, b6, b7)) {
    case F::None: return std::nullopt;
    case F::MedicareBelowWages:
      return Critical(box5() + QStringLiteral("Social Security Wage (Box 3) + Social Security Tips (Box 7)."));
    case F::MedicareBelowWagesAndTips:
      return Critical(box5() + QStringLiteral("Social Security Wage (Box 3) and Social Security Tips (Box 7)."));
    case F::OverWageBase:
      return Critical(QStringLiteral("Social Security Wage (Box 3) + Social Security Tips (Box 7)") + kBr +
                      QStringLiteral("must not be more than $117,000.00"));
    case F::TaxOverCap: return Critical(QStringLiteral("Social security tax withheld (Box 4) cannot exceed $7,254.00."));
    case F::TaxWithoutWages: return Critical(QStringLiteral("Please enter zero in Social Security Tax withheld (Box 4)."));
    case F::MedicareTaxWithoutWages:
      return Critical(QStringLiteral("Please enter zero in Medicare Tax withheld (Box 6)."));
  }
  return std::nullopt;
}

namespace {

using formdata::RuleBox;
// The amounts and the void mark are found by box name, the parties' boxes by their source.
// KindDecidesReads repeats some of these names as text and has to agree with them.
const RuleBox kBox1("txt1"), kBox3("txt3"), kBox4("txt4"), kBox5("txt5"), kBox6("txt6"), kBox7("txt7"),
    kVoid("txtVoid"), kSsn(formtable::Source::SSN), kFirst(formtable::Source::FName), kLast(formtable::Source::LName),
    kPayerEin(formtable::Source::FedID), kAddress(formtable::Source::Address), kCityStateZip(formtable::Source::CSZ);

// The amounts of boxes 3 to 7, each read once.
struct SocialSecurityAmounts {
  double b3, b4, b5, b6, b7;
};

// A household employer's W-2 reaches the year's minimum in box 1, or holds
// no social security and Medicare wages.
formdata::Refused HouseholdMinimum(const formdata::CheckedDocument &v, const SocialSecurityAmounts &a) {
  // Told without making their texts: every W-2 of a payer whose kind
  // changes is asked this.
  const bool noBox1 = v.Empty(kBox1);
  // An empty box 1 is refused unless the W-2 is void. A void one with an amount in box 1 still
  // goes through the comparisons below.
  if (noBox1 && v.Empty(kVoid))
    return Critical(QStringLiteral("Please enter an amount in box 1.") + kBr +
                    QStringLiteral("Wages, tips, other compensation amount of the current year minimum is $1,900."));
  if (noBox1) return std::nullopt;
  const double b1 = v.AmountOf(kBox1), b3 = a.b3, b5 = a.b5, b7 = a.b7;
  const double minimum = w2figures::kHouseholdMinimum;
  // With a minimum of 1,900, box 1 at 1,500 and box 3 at 1,500 is refused; box 1 at 1,500 with
  // boxes 3, 5 and 7 at zero passes.
  if (b1 < minimum && (b3 > 0 || b5 > 0 || b7 > 0))
    return Critical(QStringLiteral("Wages, tips, other compensation amount entered is less than the current year "
                                   "minimum of $1,900.") +
                    kBr +
                    QStringLiteral("Enter zeros in the Social Security Wages, Social Security Tax withheld, Social "
                                   "Security Tips, Medicare wages and Medicare tax withheld (boxes 3, 4, 5, 6 and 7)."));
  // Wages and tips are judged as one sum: box 1 at 2,000 with 1,000 in box 3 and 500 in box 7
  // makes 1,500 and is refused. A sum of zero passes, as does one of exactly the minimum.
  if (b1 >= minimum && b3 + b7 > 0 && b3 + b7 < minimum)
    return Critical(QStringLiteral("The Social Security Wages and Social Security Tips amount entered is less than "
                                   "the current year minimum of $1,900.") +
                    kBr +
                    QStringLiteral("Enter zeros in the Social Security Wages, Social Security Tips and Social "
                                   "Security Tax withheld."));
  if (b1 >= minimum && b5 > 0 && b5 < minimum)
    return Critical(QStringLiteral("The Medicare Wages amount entered is less than the current year minimum of "
                                   "$1,900.") +
                    kBr + QStringLiteral("Enter zeros in Medicare Wages and Medicare Tax withheld."));
  return std::nullopt;
}

// Box 12: the amounts of the codes that fill one field of the SSA wage file
// add up to no more than that field holds.
formdata::Refused CodedSums(const formdata::CheckedDocument &v) {
  const QString fault = efile::CodedSumsFault(v.Form().boxes, [&v](const formtable::Box &b) {
    // The box's place is its distance from the start of the form's boxes, so the box handed in
    // must be an element of that list and not a copy. Rounding keeps whole cents: 0.29 times 100
    // falls just under 29 as a double, and cutting it off would give 28.
    return qint64(std::llround(v.AmountAt(&b - v.Form().boxes.data()) * 100));
  }, [&v](const formtable::Box &b) { return v.Text(b); });
  if (fault.isEmpty()) return std::nullopt;
  return Critical(fault);
}

}  // namespace

formdata::Refused People(const formdata::CheckedDocument &doc, bool hasAmount) {
  using formtable::Source;
  const QString ssn = doc.Text(kSsn);
  // An empty SSN passes here; OwnNames is the one that refuses it.
  if (!ssn.isEmpty() && !richconst::IsValidSSN(ssn)) return formdata::Refusal::InvalidSsn();
  if (doc.Text(kPayerEin).isEmpty())
    return Critical(QStringLiteral("Payer Federal identification number is required."));
  // An employee with a street has a city line (the screen's city box
  // refuses one without it as it is left, in the same words).
  if (!doc.Text(kAddress).isEmpty() && doc.Text(kCityStateZip).isEmpty())
    return Critical(QStringLiteral("Please enter a valid City, State and ZIP code.") + kBr);
  // One of these filled in is enough to count as an employee. A missing amount adds a line to the
  // list but refuses nothing by itself.
  const bool noEmployee = ssn.size() != 11 && doc.Text(kFirst).isEmpty() && doc.Text(kLast).isEmpty() &&
                          doc.Text(kAddress).isEmpty() && doc.Text(kCityStateZip).isEmpty();
  if (noEmployee) {
    QStringList lines = kEmployeeList;
    if (!hasAmount) lines << QStringLiteral("- Please enter at least one Amount.");
    return Critical(lines.join(kBr));
  }
  return std::nullopt;
}

formdata::Refused OwnNames(const formdata::CheckedDocument &doc) {
  using formtable::Source;
  const QString ssn = doc.Text(kSsn), first = doc.Text(kFirst), last = doc.Text(kLast);
  // Eleven characters are an SSN's nine digits and two hyphens. The length alone is tested, as
  // People judges the number itself. This refusal and the next two also name the source of the box
  // at fault, which Critical does not.
  if (ssn.size() != 11)
    return formdata::Refusal{ssn.isEmpty() ? QStringLiteral("Employee's SSN is required.")
                                           : QStringLiteral("Please check employee's SSN."),
                             prompt::Information, Source::SSN};
  if (first.isEmpty())
    return formdata::Refusal{QStringLiteral("Please enter employee's first name."), prompt::Information,
                             Source::FName};
  if (last.isEmpty())
    return formdata::Refusal{QStringLiteral("Employee Last Name is required."), prompt::Information,
                             Source::LName};
  if (BadNameCharacter(first) || BadNameCharacter(last))
    return Critical(QStringLiteral("Invalid Employee Name.") + kBr + kBr +
                    QStringLiteral("Employee Name may only contain A-Z, numbers 0-9, ") + kBr +
                    QStringLiteral("hyphens, periods, and apostrophes."));
  return std::nullopt;
}

bool OwnNamesReads(const formtable::Box &box) {
  using S = formtable::Source;
  return box.source == S::SSN || box.source == S::FName || box.source == S::LName;
}

formdata::Refused OwnAmounts(const formdata::CheckedDocument &doc) {
  // The minimum is tried before the payer's kind is asked for, and its refusal is dropped for a
  // payer of another kind.
  const SocialSecurityAmounts a{doc.AmountOf(kBox3), doc.AmountOf(kBox4), doc.AmountOf(kBox5), doc.AmountOf(kBox6),
                                doc.AmountOf(kBox7)};
  // The payer's record is read only for a W-2 his kind could refuse.
  if (auto refused = HouseholdMinimum(doc, a))
    if (doc.PayerFact("kind", [&doc] { return PayerKind(doc.Doc().payer); }) == QLatin1String("Household Employer"))
      return refused;
  if (auto refused = CodedSums(doc)) return refused;
  // The social security and Medicare boxes at the year's figures.
  return SocialSecurity(a.b3, a.b4, a.b5, a.b6, a.b7);
}

// The type's save rule lists these same two parts separately, so a check added here outside them
// would be absent from the parts.
formdata::Refused Own(const formdata::CheckedDocument &doc) {
  if (auto refused = OwnNames(doc)) return refused;
  return OwnAmounts(doc);
}

// True means that a household employer would be refused, whatever this payer is. Boxes 4 and 6 are
// given as zero because HouseholdMinimum does not look at them; if it came to, they would have to
// be read here and added to KindDecidesReads.
bool KindDecides(const formdata::CheckedDocument &doc) {
  const SocialSecurityAmounts a{doc.AmountOf(kBox3), 0, doc.AmountOf(kBox5), 0, doc.AmountOf(kBox7)};
  return HouseholdMinimum(doc, a).has_value();
}

bool KindDecidesReads(const formtable::Box &box) {
  return box.name == QLatin1String("txt1") || box.name == QLatin1String("txt3") || box.name == QLatin1String("txt5") ||
         box.name == QLatin1String("txt7") || box.name == QLatin1String("txtVoid");
}

// These are the six sources whose texts People reads.
bool PeopleReads(const formtable::Box &box) {
  using S = formtable::Source;
  switch (box.source) {
    case S::SSN: case S::FedID: case S::Address: case S::CSZ: case S::FName: case S::LName:
      return true;
    default:
      return false;
  }
}

bool OwnReads(const formtable::Box &box) { return box.data || formdata::NoPartyBox(box); }

QString PayerKind(PayerId payer) {
  Recordset snap;
  // A payer number of zero or less is answered without a query. The empty text matches no kind, so
  // OwnAmounts then does not apply the household minimum.
  if (payer <= 0 || !db().OpenSnap(snap, sql::Hold::FirstRow,
                                   QStringLiteral("SELECT TYPE FROM COMPANY WHERE CompanyID = ?"), {payer}))
    return {};
  // The end is tested first, since a number without a COMPANY row gives no row to read, and the
  // text is taken before the snapshot is closed.
  const QString kind = snap->eof() ? QString() : snap->text(QStringLiteral("TYPE"));
  db().CloseSnap(snap);
  return kind;
}

}  // namespace w2checks
