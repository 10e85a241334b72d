/*
 * Reads a payer from COMPANY, brings it into its stored form, checks it against the other payers
 * and writes it back. The checks and writes work on the output of Normalised, so what is compared
 * is the text that gets stored. UpdatePayer runs both checks and then hands over to WritePayer,
 * which changes the COMPANY row and the payer's copies in one DBBatch. A check that cannot read
 * the database answers Failed rather than Clear, and each caller stops on it.
 */
#include "payers/payerrecord.h"

#include "data/recordread.h"
#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/streetlines.h"
#include "payers/payerpropagation.h"
#include "payers/returntables.h"
#include "platform/sqlcursor.h"
#include "data/stored.h"
#include "work/factguard.h"
#include "work/records.h"

namespace payers {

using stored::Esc;

// Exactly one of the two fields is filled and the other emptied. Tin() prefers Comp_ID, so an EIN
// left behind would hide a newly entered SSN. "APPLIED FOR" goes to E_SSN even when EIN is chosen.
void PayerRecord::SetTin(const QString &tin, bool einChosen) {
  if (einChosen && tin != kAppliedFor) {
    Comp_ID = tin;
    E_SSN.clear();
  } else {
    Comp_ID.clear();
    E_SSN = tin;
  }
}

// A filled Comp_ID wins whatever E_SSN holds. Digits are not examined: any E_SSN text other than
// "APPLIED FOR", in upper or lower case, counts as an SSN.
TinKind TinKindOf(const PayerRecord &rec) {
  if (!rec.Comp_ID.trimmed().isEmpty()) return TinKind::EIN;
  const QString ssn = rec.E_SSN.trimmed();
  if (ssn.isEmpty() || ssn.compare(kAppliedFor, Qt::CaseInsensitive) == 0) return TinKind::None;
  return TinKind::SSN;
}

// The US is marked by an empty code alone, and a code of blanks counts as empty. " ca " gives
// Canada, and any text that is neither gives Foreign without being looked up.
AddressKind AddressKindOf(const QString &countryCode) {
  const QString code = countryCode.trimmed();
  if (code.isEmpty()) return AddressKind::US;
  if (code.compare(QLatin1String("CA"), Qt::CaseInsensitive) == 0) return AddressKind::Canada;
  return AddressKind::Foreign;
}

// Asked apart from AddressKindOf because InsertPayer lets a Hong Kong address go without a postal
// code, though it is otherwise Foreign.
bool IsHongKong(const QString &countryCode) {
  return countryCode.trimmed().compare(QLatin1String("HK"), Qt::CaseInsensitive) == 0;
}

// UpdatePayer passes its normalised record on to the checks and to WritePayer, which normalise it
// again. Any step added here must therefore leave an already normalised record unchanged.
PayerRecord Normalised(const PayerRecord &rec) {
  PayerRecord n = rec;
  for (QString *s : {&n.Comp_ID, &n.E_SSN, &n.Name, &n.Name2, &n.OfficeCode, &n.Address1, &n.Address2, &n.City,
                     &n.State, &n.Zip, &n.Province, &n.PostalCode, &n.CountryCode, &n.CountryName, &n.ContactName,
                     &n.Telephone, &n.Email, &n.Type, &n.Kind})
    *s = s->trimmed();
  // A missing fax stays missing and is not turned into an empty one: WritePayer leaves the column
  // alone for the first and overwrites it for the second.
  if (n.Fax) n.Fax = n.Fax->trimmed();
  const streetlines::Lines street = streetlines::Placed(n.Address1, n.Address2);
  n.Address1 = street.first;
  n.Address2 = street.second;
  // A record changed from a US address to "CA" may still carry State "NY" and its ZIP; both are
  // dropped here so that they are not stored beside the province. CountryName is kept in every
  // case, and CityLine does not use it for a US address.
  switch (AddressKindOf(n.CountryCode)) {
    case AddressKind::US:
      n.Province.clear();
      n.PostalCode.clear();
      break;
    case AddressKind::Canada:
    case AddressKind::Foreign:
      n.State.clear();
      n.Zip.clear();
      break;
  }
  return n;
}

namespace {

// The parts that hold text, each trimmed, joined by the separator.
QString Joined(std::initializer_list<QString> parts, const QString &separator) {
  QStringList held;
  for (const QString &p : parts)
    if (!p.trimmed().isEmpty()) held << p.trimmed();
  return held.join(separator);
}

}  // namespace

// The inner parts are joined by a blank first, so a pair with nothing in it reaches the outer join
// as one empty part and leaves no comma. "Albany", "NY", "12207" gives "Albany, NY 12207"; without
// state and ZIP it gives just "Albany".
QString CityLine(const QString &city, const QString &state, const QString &zip, const QString &province,
                 const QString &postalCode, const QString &countryCode, const QString &countryName) {
  const QString comma = QStringLiteral(", "), blank = QStringLiteral(" ");
  switch (AddressKindOf(countryCode)) {
    case AddressKind::US:
      return Joined({city, Joined({state, zip}, blank)}, comma);
    case AddressKind::Canada:
      return Joined({city, province, Joined({postalCode, countryName}, blank)}, comma);
    case AddressKind::Foreign:
      break;
  }
  // The province shares the blank-joined part here, whereas Canada sets it off with a comma.
  // "Paris" with no province, "75001" and "France" gives "Paris, 75001 France".
  return Joined({city, Joined({province, postalCode, countryName}, blank)}, comma);
}

QString ComposeCityLine(const PayerRecord &rec) {
  return CityLine(rec.City, rec.State, rec.Zip, rec.Province, rec.PostalCode, rec.CountryCode, rec.CountryName);
}

// Callers must look at the status before the record: it is blank when the row could not be opened,
// and may be half filled when reading a column failed.
PayerLoad LoadPayer(PayerId companyId) {
  PayerLoad out;
  Recordset snap;
  out.status = recordread::Open(snap, QStringLiteral("SELECT * FROM COMPANY WHERE CompanyID = ?"), {companyId});
  if (out.status != result::Status::Ok) return out;
  using stored::Shown;
  using stored::Text;
  PayerRecord &r = out.record;
  try {
    r.CompanyID = snap->value(QStringLiteral("CompanyID")).toLongLong();
    r.Comp_ID = Text(*snap, QStringLiteral("Comp_ID"));
    r.E_SSN = Text(*snap, QStringLiteral("E_SSN"));
    r.Name = Shown(*snap, QStringLiteral("Name"));
    r.Name2 = Shown(*snap, QStringLiteral("Name2"));
    r.OfficeCode = Text(*snap, QStringLiteral("OfficeCode"));
    r.Address1 = Shown(*snap, QStringLiteral("Address1"));
    r.Address2 = Shown(*snap, QStringLiteral("Address2"));
    r.City = Shown(*snap, QStringLiteral("City"));
    r.State = Text(*snap, QStringLiteral("State"));
    r.Zip = Text(*snap, QStringLiteral("Zip"));
    r.Province = Text(*snap, QStringLiteral("Province"));
    r.PostalCode = Text(*snap, QStringLiteral("PostalCode"));
    r.CountryCode = Text(*snap, QStringLiteral("CountryCode"));
    r.CountryName = Shown(*snap, QStringLiteral("CountryName"));
    r.ContactName = Shown(*snap, QStringLiteral("CONTACTNAME"));
    r.Telephone = Text(*snap, QStringLiteral("Telephone"));
    r.Email = Text(*snap, QStringLiteral("Email"));
    r.Type = Text(*snap, QStringLiteral("Type"));
    r.Kind = Text(*snap, QStringLiteral("Kind"));
    // A loaded record has a fax value even when the text is empty, so saving it through WritePayer
    // writes the fax too. A caller that wants the stored fax left alone must reset the field.
    r.Fax = Text(*snap, QStringLiteral("Fax"));
    r.SelComp = snap->value(QStringLiteral("SelComp")).toInt() != 0;
  } catch (const sql::Error &) {
    // The error is caught here so that the recordset below is closed on this path as well.
    out.status = result::Status::Failed;
  }
  db().CloseSnap(snap);
  return out;
}

namespace {

// The TIN column a check compares, or empty when the TIN matches no other
// payer ("APPLIED FOR" or no TIN yet).
QString TinColumn(const PayerRecord &rec) {
  // The result is spliced into statement text, so it comes from these fixed names and never from
  // the record's own text.
  switch (TinKindOf(rec)) {
    case TinKind::EIN: return QStringLiteral("Comp_ID");
    case TinKind::SSN: return QStringLiteral("E_SSN");
    case TinKind::None: break;
  }
  return {};
}

// The statement must return a count in its first column: 0 gives Clear, 1 or more gives Conflict.
// The answer starts as Failed, so an open that fails, a result without a row or an error while
// reading cannot pass as Clear.
result::Check CountCheck(const QString &sqlText, const sql::Params &params) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, sqlText, params)) return result::Check::Failed;
  result::Check answer = result::Check::Failed;
  try {
    if (!snap->eof()) answer = snap->value(0).toLongLong() > 0 ? result::Check::Conflict : result::Check::Clear;
  } catch (const sql::Error &) {
  }
  db().CloseSnap(snap);
  return answer;
}

}  // namespace

// Rows with the stored name are left out, so payers of one name under one TIN pass here and are
// told apart by CheckLocationCode. If the payer was loaded as "Acme", a row "Apex" with the same
// TIN and second name line is a conflict. The texts are escaped because the table holds them that
// way.
result::Check CheckDuplicatePayer(const PayerRecord &rec, const QString &storedName) {
  const PayerRecord n = Normalised(rec);
  if (n.Name.isEmpty()) return result::Check::Conflict;
  const QString column = TinColumn(n);
  if (column.isEmpty()) return result::Check::Clear;
  return CountCheck(QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE CompanyID <> ? AND Name <> ? AND "
                                   "IFNULL(Name2, '') = ? COLLATE NOCASE AND ") +
                        column + QStringLiteral(" = ?"),
                    {n.CompanyID, Esc(storedName.trimmed()), Esc(n.Name2), Esc(n.Tin())});
}

// An empty location code is compared like any other. On an update, two payers under one TIN that
// both lack a code therefore conflict, whatever their names.
result::Check CheckLocationCode(const PayerRecord &rec, bool newPayer) {
  const PayerRecord n = Normalised(rec);
  if (n.Name.isEmpty()) return result::Check::Conflict;
  const QString column = TinColumn(n);
  if (column.isEmpty()) return result::Check::Clear;
  QString text = QStringLiteral("SELECT COUNT(*) FROM COMPANY WHERE ");
  sql::Params params;
  if (newPayer) {
    text += QStringLiteral("Name = ? AND ");
    params << Esc(n.Name);
  }
  text += QStringLiteral("IFNULL(OfficeCode, '') = ? COLLATE NOCASE AND ") + column + QStringLiteral(" = ? AND CompanyID <> ?");
  // The values must follow the order of the question marks: name (new payer only), location code,
  // TIN, then the key.
  params << Esc(n.OfficeCode) << Esc(n.Tin()) << n.CompanyID;
  return CountCheck(text, params);
}

result::Result InsertPayer(const PayerRecord &rec) {
  switch (CheckLocationCode(rec, true)) {
    case result::Check::Failed: return result::Result::Failure();
    case result::Check::Conflict: return result::Result::Refusal(kMsgLocationCode);
    case result::Check::Clear: break;
  }
  // The completeness checks see the record before the fields of the other
  // countries are emptied.
  PayerRecord t = rec;
  for (QString *s : {&t.Comp_ID, &t.E_SSN, &t.Address1, &t.City, &t.State, &t.Zip, &t.Province, &t.PostalCode,
                     &t.CountryCode, &t.Telephone, &t.ContactName})
    *s = s->trimmed();
  const bool hasCode = !t.CountryCode.isEmpty();
  // Refusals come one at a time in this order, so a record lacking both its city and its telephone
  // is refused for the address first.
  if (t.City.isEmpty() || t.Address1.isEmpty()) return result::Result::Refusal(kMsgFullAddress, {}, true);
  // Without a country code both State and Zip are needed. With one, this test passes and the next
  // two ask for the parts that country requires.
  if (!(!t.State.isEmpty() && !t.Zip.isEmpty()) && !hasCode) return result::Result::Refusal(kMsgFullAddress, {}, true);
  if (AddressKindOf(t.CountryCode) == AddressKind::Canada && (t.Province.isEmpty() || t.PostalCode.isEmpty()))
    return result::Result::Refusal(kMsgFullAddress, {}, true);
  if (hasCode && !IsHongKong(t.CountryCode) && t.PostalCode.isEmpty()) return result::Result::Refusal(kMsgFullAddress, {}, true);
  if (t.Telephone.size() != 14) return result::Result::Refusal(kMsgTelephone, {}, true);
  // "APPLIED FOR" in E_SSN satisfies this, so a payer can be added before its TIN is known.
  if (t.Comp_ID.isEmpty() && t.E_SSN.isEmpty()) return result::Result::Refusal(kMsgTin, {}, true);
  if (t.ContactName.isEmpty()) return result::Result::Refusal(kMsgContact, {}, true);
  if (rec.CompanyID <= 0) return result::Result::Failure();

  const PayerRecord n = Normalised(rec);
  const work::FactWriter writer(work::Scope::NewPayer);  // a new payer
  DBBatch batch;
  // The fax is the literal '' and rec.Fax is not used, so the 22 columns take 21 values. Adding a
  // column means changing the column list, the marks and the values together.
  batch.Run(QStringLiteral("INSERT INTO COMPANY (CompanyID, Comp_ID, E_SSN, Name, Name2, OfficeCode, Address1, "
                           "Address2, Telephone, Fax, City, State, Zip, Province, PostalCode, CountryCode, "
                           "CountryName, CONTACTNAME, Email, Type, Kind, SelComp) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("InsertCoRec"),
            {n.CompanyID, Esc(n.Comp_ID), Esc(n.E_SSN), Esc(n.Name), Esc(n.Name2), Esc(n.OfficeCode),
             Esc(n.Address1), Esc(n.Address2), Esc(n.Telephone), Esc(n.City), Esc(n.State), Esc(n.Zip),
             Esc(n.Province), Esc(n.PostalCode), Esc(n.CountryCode), Esc(n.CountryName), Esc(n.ContactName),
             Esc(n.Email), Esc(n.Type), Esc(n.Kind), stored::Flag(n.SelComp)});
  work::records().payerSaved(n.CompanyID);  // announced once the unit is kept
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

result::Result UpdatePayer(const PayerRecord &rec, const QString &storedName) {
  const PayerRecord n = Normalised(rec);
  switch (CheckDuplicatePayer(n, storedName)) {
    case result::Check::Failed: return result::Result::Failure();
    case result::Check::Conflict: return result::Result::Refusal(kMsgDuplicate);
    case result::Check::Clear: break;
  }
  switch (CheckLocationCode(n, false)) {
    case result::Check::Failed: return result::Result::Failure();
    case result::Check::Conflict: return result::Result::Refusal(kMsgLocationCode);
    case result::Check::Clear: break;
  }
  return WritePayer(n);
}

// Any caller other than UpdatePayer must be sure that name, TIN and location code are unchanged,
// since nothing here compares them with other payers.
result::Result WritePayer(const PayerRecord &rec) {
  const PayerRecord n = Normalised(rec);
  QString text = QStringLiteral(
      "UPDATE COMPANY SET Name = ?, Name2 = ?, Comp_ID = ?, E_SSN = ?, Address1 = ?, Address2 = ?, City = ?, "
      "State = ?, Zip = ?, Province = ?, PostalCode = ?, CountryCode = ?, CountryName = ?, OfficeCode = ?, "
      "CONTACTNAME = ?, Telephone = ?, EMAIL = ?, TYPE = ?, Kind = ?, SelComp = ?");
  sql::Params params{Esc(n.Name),       Esc(n.Name2),       Esc(n.Comp_ID),     Esc(n.E_SSN),
                     Esc(n.Address1),   Esc(n.Address2),    Esc(n.City),        Esc(n.State),
                     Esc(n.Zip),        Esc(n.Province),    Esc(n.PostalCode),  Esc(n.CountryCode),
                     Esc(n.CountryName), Esc(n.OfficeCode), Esc(n.ContactName), Esc(n.Telephone),
                     Esc(n.Email),      Esc(n.Type),        Esc(n.Kind),        stored::Flag(n.SelComp)};
  if (n.Fax) {
    text += QStringLiteral(", Fax = ?");
    params << Esc(*n.Fax);
  }
  // The key goes last because its WHERE clause is appended after the optional fax.
  params << n.CompanyID;
  DBBatch batch;
  if (!batch.Run(text + QStringLiteral(" WHERE CompanyID = ?"), QStringLiteral("SaveCompData"), params))
    return result::Result::Failure();
  // Asked before the copies are written, so a payer that no longer exists leaves the return tables
  // untouched.
  if (batch.RowsAffected() == 0) return result::Result::Missing();
  // Failing the batch gives up the COMPANY change as well, so the row and its copies cannot come
  // to differ.
  if (!PropagatePayer(n)) batch.Fail();
  work::records().payerSaved(n.CompanyID);  // announced once the unit is kept
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

// Asks one question per return type in a single statement, which yields one row whose column i
// belongs to codes[i]. With codes W2 and 1099MISC, a row of 0 and 1 gives just "1099MISC". An
// empty list means the payer holds no returns, while nullopt means that is unknown; callers must
// not treat the two alike.
std::optional<QStringList> HeldReturnTypes(PayerId companyId) {
  // The tables are the form table's own: no outside text reaches the
  // statement.
  const QStringList &codes = returntables::ReturnCodes();
  QStringList asks;
  sql::Params params;
  for (const QString &code : codes) {
    asks << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE COMPFEDID = ?)").arg(returntables::Quoted(code));
    params << companyId;
  }
  std::unique_ptr<sql::ForwardCursor> row;
  if (!db().OpenForward(row, QStringLiteral("SELECT ") + asks.join(QStringLiteral(", ")), params)) return std::nullopt;
  QStringList held;
  try {
    if (!row->eof())
      for (int i = 0; i < codes.size(); ++i)
        if (row->value(i).toInt() != 0) held << codes[i];
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return held;
}

}  // namespace payers
