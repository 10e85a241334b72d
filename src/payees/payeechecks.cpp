/*
 * Tells whether a TIN, alone or with its names, is already held in PERSON, and finds known names
 * and an address for a TIN. The three counting functions build a statement with bound values, hand
 * it to Count and turn an empty result into their own sign of failure, apart from a count of zero.
 * LookupTin reads rows itself, from PERSON first and from Recipient only when PERSON has none.
 */
#include "payees/payeechecks.h"

#include "data/statements.h"
#include "data/stored.h"

namespace payees {

using stored::Esc;

namespace {

// The count of the first row, or nullopt when the query failed.
std::optional<qint64> Count(const QString &text, const sql::Params &params) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, text, params)) return std::nullopt;
  std::optional<qint64> n;
  // COUNT(*) without GROUP BY gives one row even when nothing matches, so "no such payee" arrives
  // as 0 and not as an empty n.
  if (!snap->eof()) n = snap->value(0).toLongLong();
  db().CloseSnap(snap);
  return n;
}

}  // namespace

result::Check CountSamePayee(const PayeeRecord &rec, bool excludeSelf) {
  // IFNULL makes a stored null name equal to an empty one; a plain comparison with null is never
  // true, so such a payee would go uncounted.
  QString text = QStringLiteral(
      "SELECT COUNT(*) FROM PERSON WHERE SSN = ? AND IFNULL(FNAME, '') = ? COLLATE NAMEFOLD AND "
      "IFNULL(MNAME, '') = ? COLLATE NAMEFOLD AND IFNULL(LNAME, '') = ? COLLATE NAMEFOLD AND "
      "IFNULL(NAME2, '') = ? COLLATE NAMEFOLD AND COMPANYID = ?");
  sql::Params params{Esc(rec.SSN.trimmed()), Esc(rec.FName.trimmed()), Esc(rec.MName.trimmed()),
                     Esc(rec.LName.trimmed()), Esc(rec.Name2.trimmed()), rec.CompanyID};
  // A stored payee saved unchanged would find its own row, count 1 and read as Conflict. The
  // number is appended last because its mark stands last.
  if (excludeSelf) {
    text += QStringLiteral(" AND PERSID <> ?");
    params << rec.PersID;
  }
  const auto n = Count(text, params);
  if (!n) return result::Check::Failed;
  return *n > 0 ? result::Check::Conflict : result::Check::Clear;
}

std::optional<bool> CountPayeeBySSN(std::optional<PayerId> companyId, const QString &tin) {
  QString text = QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE SSN = ?");
  sql::Params params{Esc(tin)};
  if (companyId) {
    text += QStringLiteral(" AND COMPANYID = ?");
    params << *companyId;
  }
  const auto n = Count(text, params);
  // A returned false is still a held value: callers must test for nullopt before they read the
  // answer.
  if (!n) return std::nullopt;
  return *n > 0;
}

std::optional<int> OtherPayeesWithTin(PayerId companyId, const QString &tin, int persId) {
  const auto n = Count(QStringLiteral("SELECT COUNT(*) FROM PERSON WHERE SSN = ? AND COMPANYID = ? AND PERSID <> ?"),
                       {Esc(tin), companyId, persId});
  if (!n) return std::nullopt;
  return int(*n);
}

TinLookup LookupTin(const QString &tin) {
  TinLookup out;
  using stored::Shown;
  using stored::Text;
  Recordset snap;
  // The order makes the choice repeatable: with the TIN under payers 7 and 3, payer 3's row is
  // taken, and of his rows the lowest PersID.
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT LNAME, FNAME, MNAME, SUFFIX, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, "
                                    "PROVINCE, POSTALCODE, COUNTRYCODE, COUNTRYNAME FROM PERSON WHERE SSN = ? "
                                    "ORDER BY CompanyID, PersID LIMIT 1"),
                     {Esc(tin)})) {
    out.status = result::Status::Failed;
    return out;
  }
  PayeeRecord &r = out.fill;
  if (!snap->eof()) {
    out.source = TinSource::Payee;
    r.LName = Shown(*snap, QStringLiteral("LNAME"));
    r.FName = Shown(*snap, QStringLiteral("FNAME"));
    r.MName = Text(*snap, QStringLiteral("MNAME"));
    r.Suffix = Text(*snap, QStringLiteral("SUFFIX"));
    r.Name2 = Shown(*snap, QStringLiteral("NAME2"));
    r.Address1 = Shown(*snap, QStringLiteral("ADDRESS1"));
    r.Address2 = Shown(*snap, QStringLiteral("ADDRESS2"));
    r.City = Shown(*snap, QStringLiteral("CITY"));
    r.State = Text(*snap, QStringLiteral("STATE"));
    r.Zip = Text(*snap, QStringLiteral("ZIP"));
    r.Province = Text(*snap, QStringLiteral("PROVINCE"));
    r.PostalCode = Text(*snap, QStringLiteral("POSTALCODE"));
    r.CountryCode = Text(*snap, QStringLiteral("COUNTRYCODE"));
    r.CountryName = Text(*snap, QStringLiteral("COUNTRYNAME"));
    db().CloseSnap(snap);
    return out;
  }
  db().CloseSnap(snap);
  // Last year's pool, counted and read in the same table.
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT LastName, FirstName, Initial, Suffix, NameLine2, Address1, Address2, City, "
                                    "State, Zip FROM Recipient WHERE SSN = ? ORDER BY TempID LIMIT 1"),
                     {Esc(tin)})) {
    // A failed pool read leaves source at Unknown, as a TIN found nowhere does; status alone tells
    // the two apart.
    out.status = result::Status::Failed;
    return out;
  }
  if (!snap->eof()) {
    out.source = TinSource::Pool;
    ReadPoolNames(*snap, r);
  }
  db().CloseSnap(snap);
  return out;
}

}  // namespace payees
