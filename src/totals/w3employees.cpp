/*
 * Makes the entry text and the sort key that the W-3 and W-3c lists share, and reads the W-3 list
 * itself. That read first clears the work table in its own unit of work, then turns each row of a
 * PERSON and W2 join into an entry.
 */
#include "totals/w3employees.h"

#include "data/statements.h"
#include "data/richconst.h"
#include "platform/sqlcursor.h"
#include "totals/work.h"

namespace modW3 {

// "  SSN :  Last, First" and the payee key after four tabs.
QString EmployeeEntry(const sql::ForwardCursor &c) {
  return QStringLiteral("  ") + c.value(0).toString() + QStringLiteral(" :  ") +
         richconst::RestoreQuotes(c.value(1).toString()) + QStringLiteral(", ") +
         richconst::RestoreQuotes(c.value(2).toString()) + QStringLiteral("\t\t\t\t") + c.value(3).toString();
}

// The IFNULL puts payees with no account number first, ordered among themselves by the SSN that
// the callers add as second key.
QString W2AccountNumberOf(const QString &person) {
  return QStringLiteral("IFNULL((SELECT c.AccountNumber FROM ControlID c WHERE c.CompanyID = %1.CompanyID AND "
                        "c.PersID = %1.PersID AND c.TaxForm = 'W2' AND c.ClientID = '1' LIMIT 1), '')")
      .arg(person);
}

std::optional<QStringList> EmployeesW3(PayerId companyId, Filing filing) {
  const counted::Reading reading;  // the counting rule's reads of the e-file mark
  totals::Work work;
  work.Run(QStringLiteral("DELETE FROM RecipientTemp"), QStringLiteral("Clear off table"));
  // The clearing ends here, so a failed read below does not undo it.
  if (!work.Commit()) return std::nullopt;

  // A payee with two W2 rows gives two entries.
  QString text = QStringLiteral(
      "SELECT p.SSN, p.LNAME, p.FNAME, p.PERSID FROM PERSON p INNER JOIN W2 w ON p.CompanyID = w.COMPFEDID AND "
      "p.PERSID = w.PERSID WHERE w.COMPFEDID = ? AND p.W2 = -1");
  sql::Params params{companyId};
  // All adds no condition, so the W-2s of both methods are listed.
  if (filing != Filing::All) text += QStringLiteral(" AND ") + counted::SqlOfMethod(QStringLiteral("w"), Method(filing));
  text += QStringLiteral(" ORDER BY ") + W2AccountNumberOf(QStringLiteral("p")) + QStringLiteral(", p.SSN");
  QStringList entries;
  try {
    auto c = db().GetDBHandle()->forwardQuery(text, params);
    for (; !c->eof(); c->moveNext()) entries << EmployeeEntry(*c);
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), text, QStringLiteral("Search Employee W3"));
    return std::nullopt;
  }
  return entries;
}

}  // namespace modW3
