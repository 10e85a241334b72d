/*
 * Both lists come from PERSON through one reader that differs only in its condition, and share the
 * W-3 list's entry text and sort key. The two conditions ask for different W2C values, so no row
 * lands in both lists.
 */
#include "totals/w3ccandidates.h"

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "totals/w3employees.h"

namespace modW3C {

namespace {

bool ReadEntries(const QString &condition, PayerId companyId, QStringList &out) {
  // EmployeeEntry reads these four columns by position, so their order must stay.
  const QString text = QStringLiteral("SELECT SSN, LNAME, FNAME, PERSID FROM PERSON WHERE CompanyID = ? AND ") +
                       condition + QStringLiteral(" ORDER BY ") + modW3::W2AccountNumberOf(QStringLiteral("PERSON")) +
                       QStringLiteral(", SSN");
  try {
    auto c = db().GetDBHandle()->forwardQuery(text, {companyId});
    for (; !c->eof(); c->moveNext()) out << modW3::EmployeeEntry(*c);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("Fill W2C Candidate List"));
    // Entries read before the error stay in out; the caller drops them.
    return false;
  }
  return true;
}

}  // namespace

std::optional<Candidates> CandidatesW3C(PayerId companyId) {
  Candidates lists;
  // A blank last name is listed; only a missing one is not.
  if (!ReadEntries(QStringLiteral("W2C = 0 AND CHKSSN = -1 AND LNAME IS NOT NULL"), companyId, lists.upper) ||
      !ReadEntries(QStringLiteral("W2C = -1"), companyId, lists.lower))
    return std::nullopt;
  return lists;
}

}  // namespace modW3C
