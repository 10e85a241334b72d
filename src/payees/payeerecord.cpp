#include "payees/payeerecord.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "data/nextnumbers.h"
#include "data/rowwalk.h"
#include "forms/table/table.h"
#include "data/dbbatch.h"
#include "data/recordread.h"
#include "data/rowswrite.h"
#include "data/richconst_text.h"
#include "data/statements.h"
#include "payees/accountnumbers.h"
#include "payees/payeepropagation.h"
#include "payers/payerrecord.h"
#include "platform/sqlerrors.h"
#include "platform/sqlfunctions.h"
#include "data/stored.h"
#include "work/factguard.h"
#include "work/records.h"
#include "data/streetlines.h"

namespace payees {

using stored::Esc;

bool HasSsnForm(const QString &tin) { return tin.size() >= 4 && tin.at(3) == QLatin1Char('-'); }

QString ComposeNameList(const PayeeRecord &rec) {
  const QString composed = richconst::ComposedListLine(rec.SSN, rec.LName, rec.FName, rec.MName, rec.Name2);
  return composed.isEmpty() ? rec.NameList : composed;
}

QString ComposeCityLine(const PayeeRecord &rec) {
  return payers::CityLine(rec.City, rec.State, rec.Zip, rec.Province, rec.PostalCode, rec.CountryCode,
                          rec.CountryName);
}

PayeeRecord Normalised(const PayeeRecord &rec) {
  PayeeRecord n = rec;
  for (QString *s : {&n.Comp_ID, &n.SSN, &n.LName, &n.FName, &n.MName, &n.Suffix, &n.Name2, &n.Address1, &n.Address2,
                     &n.City, &n.State, &n.Zip, &n.Province, &n.PostalCode, &n.CountryCode, &n.CountryName, &n.Phone,
                     &n.ControlID})
    *s = s->trimmed();
  const streetlines::Lines street = streetlines::Placed(n.Address1, n.Address2);
  n.Address1 = street.first;
  n.Address2 = street.second;
  if (payers::AddressKindOf(n.CountryCode) == payers::AddressKind::US) {
    n.Province.clear();
    n.PostalCode.clear();
    n.CountryName.clear();
  } else {
    n.State.clear();
    n.Zip.clear();
  }
  n.NameList = ComposeNameList(n);
  return n;
}

NamesLack LackOfNames(const PayeeRecord &rec, bool ssnForm, NamesCheck which) {
  const bool first = !rec.FName.trimmed().isEmpty();
  const bool last = !rec.LName.trimmed().isEmpty();
  const bool name2 = !rec.Name2.trimmed().isEmpty();
  if (!first && !last && !name2) return NamesLack::EveryName;
  if (ssnForm && !last && (which == NamesCheck::Save ? !name2 : !first)) return NamesLack::LastName;
  return NamesLack::None;
}

QString NamesRefusal(const PayeeRecord &rec, bool ssnForm, NamesCheck which) {
  if (LackOfNames(rec, ssnForm, which) == NamesLack::None) return {};
  return ssnForm ? kMsgFullName : kMsgFullOrCompany;
}

AddressLack LackOfAddress(const PayeeRecord &rec) {
  // A second street line alone is his street, as every road holds it.
  const streetlines::Lines street = streetlines::Placed(rec.Address1, rec.Address2);
  const QString phone = rec.Phone.trimmed();
  if (!phone.isEmpty() && phone.size() != 14) return AddressLack::Phone;
  if (street.first.isEmpty()) return AddressLack::Street;
  if (rec.City.trimmed().isEmpty()) return AddressLack::City;
  const auto kind = payers::AddressKindOf(rec.CountryCode);
  if (kind == payers::AddressKind::US && (rec.State.trimmed().isEmpty() || rec.Zip.trimmed().isEmpty()))
    return AddressLack::StateOrZip;
  if (kind == payers::AddressKind::Canada && rec.Province.trimmed().isEmpty()) return AddressLack::Province;
  if (kind != payers::AddressKind::US && !payers::IsHongKong(rec.CountryCode) && rec.PostalCode.trimmed().isEmpty())
    return AddressLack::PostalCode;
  return AddressLack::None;
}

std::optional<result::Result> CheckPayeeAddress(const PayeeRecord &rec, AddressCheck which) {
  switch (LackOfAddress(rec)) {
    case AddressLack::None:
      return std::nullopt;
    case AddressLack::Phone:
      return result::Result::Refusal(which == AddressCheck::Insert ? kMsgPhoneInsert : kMsgPhoneEdit,
                                     QStringLiteral("txtPhone"));
    case AddressLack::Street:
      return result::Result::Refusal(kMsgAddress, QStringLiteral("txtAddress1"));
    case AddressLack::City:
      return result::Result::Refusal(kMsgCity, QStringLiteral("txtCity"));
    case AddressLack::StateOrZip:
      return result::Result::Refusal(kMsgStateZip);
    case AddressLack::Province:
      return result::Result::Refusal(kMsgProvince);
    case AddressLack::PostalCode:
      return result::Result::Refusal(kMsgAddress, QStringLiteral("txtPostal"));
  }
  return std::nullopt;
}

namespace {

const QString kColumns = QStringLiteral("SELECT ") + PayeeReadColumns() + QStringLiteral(" FROM PERSON WHERE ");

// A column of the current row as text, by its place; null reads as the
// empty text.
QString TextAt(const sql::Cursor &c, int i) {
  const QVariant v = c.value(i);
  return v.isNull() ? QString() : v.toString();
}
QString TextAt(const sql::ForwardCursor &c, int i) { return c.text(i); }

// The payee row of kColumns the cursor stands on, each column by its place
// there.
template <class Row>
PayeeRecord ReadPayee(const Row &row) {
  const auto text = [&row](int i) { return TextAt(row, i); };
  const auto shown = [&row](int i) { return richconst::RestoreQuotes(TextAt(row, i)); };
  PayeeRecord r;
  r.CompanyID = row.value(0).toLongLong();
  r.PersID = row.value(2).toInt();
  r.Comp_ID = text(1);
  r.SSN = text(3);
  r.LName = shown(4);
  r.MName = text(5);
  r.FName = shown(6);
  r.Suffix = shown(7);
  r.Name2 = shown(8);
  r.NameList = shown(9);
  r.Address1 = shown(10);
  r.Address2 = shown(11);
  r.City = shown(12);
  r.State = text(13);
  r.Zip = text(14);
  r.Phone = text(15);
  r.Province = text(16);
  r.PostalCode = text(17);
  r.CountryCode = text(18);
  r.CountryName = text(19);
  r.ControlID = text(20);
  return r;
}

// The columns a save writes of a payee but his account number, in their
// order, each from its field of the record as saved.
const std::array<std::pair<const char *, QString PayeeRecord::*>, 17> kSaved = {{
    {"SSN", &PayeeRecord::SSN},           {"LNAME", &PayeeRecord::LName},       {"MName", &PayeeRecord::MName},
    {"FNAME", &PayeeRecord::FName},       {"SUFFIX", &PayeeRecord::Suffix},     {"NAME2", &PayeeRecord::Name2},
    {"NAMELIST", &PayeeRecord::NameList}, {"ADDRESS1", &PayeeRecord::Address1}, {"ADDRESS2", &PayeeRecord::Address2},
    {"City", &PayeeRecord::City},         {"State", &PayeeRecord::State},       {"Zip", &PayeeRecord::Zip},
    {"PROVINCE", &PayeeRecord::Province}, {"POSTALCODE", &PayeeRecord::PostalCode},
    {"COUNTRYCODE", &PayeeRecord::CountryCode}, {"COUNTRYNAME", &PayeeRecord::CountryName},
    {"PHONE", &PayeeRecord::Phone},
}};

// The TIN-form flag of a payee whose TIN is `tin` (an SQL text): -1 for a
// dash in the fourth place, 0 for one in the third or "APPLIED FOR", and
// for a TIN of neither form the flag as it was.
QString TinFormFlag(const QString &tin) {
  return QStringLiteral("CASE WHEN substr(%1, 4, 1) = '-' THEN -1 WHEN %1 = 'APPLIED FOR' COLLATE NOCASE OR "
                        "substr(%1, 3, 1) = '-' THEN 0 ELSE CHKSSN END")
      .arg(tin);
}

// The SET list of a save: each column of kSaved given its value, the
// TIN-form flag its TIN gives, then the account number's where the save
// writes it to PERSON; `mark(i)` names the i-th value (numbered marks: the
// TIN is read twice). The flags of the payer's other payees are theirs.
// `keepTin`: the row's TIN is left as it is (its index not rewritten) and
// the flag is the one that TIN gives.
QString SavedSets(bool general, const std::function<QString(int)> &mark, bool keepTin = false) {
  QStringList sets;
  int i = 0;
  for (const auto &[column, field] : kSaved) {
    if (!keepTin || i > 0) sets << QLatin1String(column) + QStringLiteral(" = ") + mark(i);
    ++i;
  }
  sets << QStringLiteral("CHKSSN = ") + TinFormFlag(keepTin ? QStringLiteral("SSN") : mark(0));
  if (general) sets << QStringLiteral("ControlID = ") + mark(i);
  return sets.join(QStringLiteral(", "));
}

QString NumberedMark(int i) { return QStringLiteral("?%1").arg(i + 1); }

PayeeLoad LoadFrom(const QString &where, const sql::Params &params) {
  PayeeLoad out;
  Recordset snap;
  out.status = recordread::Open(snap, kColumns + where, params);
  if (out.status != result::Status::Ok) return out;
  out.record = ReadPayee(*snap);
  db().CloseSnap(snap);
  return out;
}

}  // namespace

PayeeLoad LoadPayee(PayerId companyId, int persId) {
  return LoadFrom(QStringLiteral("CompanyID = ? AND PersID = ?"), {companyId, persId});
}

bool EachPayeeOfTins(PayerId companyId, std::size_t count, const std::function<QByteArrayView(std::size_t)> &tinAt,
                     const std::function<void(std::size_t at, PayeeRecord &&rec, qint64 rowid)> &each) {
  if (count == 0) return true;
  sql::Database &c = db().Connection();
  const QString tinFunction = QStringLiteral("payee_tin_at");
  const auto forget = [&] {
    try {
      sql::defineBytesFunction(c, tinFunction, [](qint64) { return QByteArrayView(); });
    } catch (const sql::Error &) {
      // Kept until the next look-up names it again.
    }
  };
  try {
    sql::defineBytesFunction(c, tinFunction, [&](qint64 at) {
      return at >= 0 && std::size_t(at) < count ? tinAt(std::size_t(at)) : QByteArrayView();
    });
  } catch (const sql::Error &) {
    return false;
  }
  // Each TIN found by the TIN index, the payer kept off its own (+) as a
  // look-up of one TIN keeps it. The file holds every TIN as the screens
  // write it (its upkeep at open brings older forms to it), so the TIN as
  // written is the only form to look for.
  QString select = kColumns;
  select.replace(QStringLiteral(" FROM PERSON WHERE "), QStringLiteral(", k.i, PERSON.rowid FROM k JOIN PERSON ON "));
  const bool read = rowwalk::Each(
      QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?) ") + select +
          QStringLiteral("PERSON.SSN = payee_tin_at(k.i) AND +PERSON.CompanyID = ?"),
      {qint64(count), companyId}, [&](const sql::ForwardCursor &row) {
        const int at = row.fieldCount() - 2;
        each(std::size_t(row.value(at).toLongLong()), ReadPayee(row), row.value(at + 1).toLongLong());
      });
  forget();
  return read;
}

bool EachPayeeAmong(PayerId companyId, const QString &among, const std::function<void(PayeeRecord &&rec)> &each) {
  return rowwalk::Each(kColumns + QStringLiteral("CompanyID = ? AND PersID IN (%1) ORDER BY PersID").arg(among),
                       {companyId}, [&](const sql::ForwardCursor &row) { each(ReadPayee(row)); });
}

const QString &PayeeReadColumns() {
  static const QString columns = QStringLiteral(
      "CompanyID, Comp_ID, PersID, SSN, LName, MName, FName, Suffix, Name2, NameList, Address1, Address2, City, State, "
      "Zip, Phone, Province, PostalCode, CountryCode, CountryName, ControlID");
  return columns;
}

bool EachPayeeRow(const QString &select, const sql::Params &params, const std::function<void(PayeeRecord &&rec)> &each) {
  return rowwalk::Each(select, params, [&](const sql::ForwardCursor &row) { each(ReadPayee(row)); });
}

PayeeLoad LoadFirstPayeeWithTin(const QString &tin) {
  return LoadFrom(QStringLiteral("SSN = ? ORDER BY CompanyID, PersID LIMIT 1"), {tin});
}

PayeeLoad LoadPayeeByTin(PayerId companyId, const QString &tin) {
  // Found by TIN: the payer kept off its index (+), by which a lookup
  // would walk every recipient the payer holds.
  return LoadFrom(QStringLiteral("+CompanyID = ? AND SSN = ? ORDER BY PersID"), {companyId, Esc(tin)});
}

PayeesLoad LoadPayeesByTin(PayerId companyId, const QString &tin) {
  PayeesLoad out;
  if (!rowwalk::Each(kColumns + QStringLiteral("+CompanyID = ? AND SSN = ? ORDER BY PersID"), {companyId, Esc(tin)},
                     [&out](const sql::ForwardCursor &row) { out.records.push_back(ReadPayee(row)); })) {
    out.records.clear();
    out.status = result::Status::Failed;
    return out;
  }
  if (out.records.empty()) out.status = result::Status::NotFound;
  return out;
}

namespace {

// A row of the recipient pool by TIN (and, when given, its list number).
PayeeLoad LoadFromPool(PayerId companyId, const QString &tin, std::optional<int> number) {
  PayeeLoad out;
  Recordset snap;
  QString sql = QStringLiteral("SELECT SSN, LastName, Initial, FirstName, Suffix, NameLine2, Address1, Address2, "
                               "City, State, Zip, ControlID FROM RecipientTemp WHERE SSN = ?");
  sql::Params params{Esc(tin)};
  if (number) {
    sql += QStringLiteral(" AND TempID = ?");
    params << *number;
  }
  out.status = recordread::Open(snap, sql, params);
  if (out.status != result::Status::Ok) return out;
  using stored::Shown;
  using stored::Text;
  PayeeRecord &r = out.record;
  r.CompanyID = companyId;
  r.PersID = number.value_or(0);
  r.SSN = Text(*snap, QStringLiteral("SSN"));
  ReadPoolNames(*snap, r);
  r.ControlID = Text(*snap, QStringLiteral("ControlID"));
  db().CloseSnap(snap);
  return out;
}

}  // namespace

void ReadPoolNames(const sql::Cursor &row, PayeeRecord &r) {
  using stored::Shown;
  using stored::Text;
  r.LName = Shown(row, QStringLiteral("LastName"));
  r.MName = Text(row, QStringLiteral("Initial"));
  r.FName = Shown(row, QStringLiteral("FirstName"));
  r.Suffix = Shown(row, QStringLiteral("Suffix"));
  r.Name2 = Shown(row, QStringLiteral("NameLine2"));
  r.Address1 = Shown(row, QStringLiteral("Address1"));
  r.Address2 = Shown(row, QStringLiteral("Address2"));
  r.City = Shown(row, QStringLiteral("City"));
  r.State = Text(row, QStringLiteral("State"));
  r.Zip = Text(row, QStringLiteral("Zip"));
}

PayeeLoad LoadPoolRecipient(PayerId companyId, const QString &tin) { return LoadFromPool(companyId, tin, std::nullopt); }

PayeeLoad LoadListedRecipient(PayerId companyId, const QString &tin, int number) {
  return LoadFromPool(companyId, tin, number);
}

std::optional<int> NextPersID(PayerId companyId) {
  Recordset snap;
  // Above every number of the payer's that any table holds, so a return
  // whose recipient is gone never passes to a new one.
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, richconst::HighestPayeeNumberSql(formtable::ReturnTables()),
                     {companyId}))
    return std::nullopt;
  int next = 1;
  if (!snap->eof() && !snap->value(0).isNull()) next = snap->value(0).toInt() + 1;
  db().CloseSnap(snap);
  return next;
}

result::Result InsertPayee(const PayeeRecord &rec, const QString &taxForm) {
  if (auto refused = CheckPayeeAddress(rec, AddressCheck::Insert)) return *refused;
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return result::Result::Failure();
  const PayeeRecord n = Normalised(rec);
  const QString account = taxForm.trimmed().isEmpty() ? n.ControlID : QString();
  const work::FactWriter writer(work::Scope::NewPayee);  // a new recipient
  DBBatch batch;
  batch.Run(QStringLiteral("INSERT INTO PERSON (PersID, CompanyID, Comp_ID, ControlID, SSN, CHKSSN, LName, MName, "
                           "FName, SUFFIX, Name2, Namelist, Address1, Address2, City, State, Zip, Phone, Province, "
                           "PostalCode, CountryCode, CountryName) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("Person.InsertLine"),
            {n.PersID, n.CompanyID, Esc(n.Comp_ID), Esc(account), Esc(n.SSN), stored::Flag(HasSsnForm(n.SSN)),
             Esc(n.LName), Esc(n.MName), Esc(n.FName), Esc(n.Suffix), Esc(n.Name2), Esc(n.NameList),
             Esc(n.Address1), Esc(n.Address2), Esc(n.City), Esc(n.State), Esc(n.Zip), Esc(n.Phone), Esc(n.Province),
             Esc(n.PostalCode), Esc(n.CountryCode), Esc(n.CountryName)});
  work::records().payeeSaved(n.CompanyID, n.PersID);  // announced once the unit is kept
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

result::Result UpdatePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm,
                           const QString &clientId) {
  if (rec.CompanyID <= 0 || rec.PersID <= 0) return result::Result::Missing();
  const PayeeRecord n = Normalised(rec);
  const bool general = taxForm.trimmed().isEmpty();
  sql::Params params;
  for (const auto &[column, field] : kSaved) params << Esc(n.*field);
  if (general) params << Esc(n.ControlID);
  const int keys = int(params.size());
  params << Esc(oldSsn.trimmed()) << n.PersID << n.CompanyID;
  const QString text = QStringLiteral("UPDATE PERSON SET ") + SavedSets(general, NumberedMark) +
                       QStringLiteral(" WHERE SSN = %1 AND PERSID = %2 AND COMPANYID = %3")
                           .arg(NumberedMark(keys), NumberedMark(keys + 1), NumberedMark(keys + 2));

  DBBatch batch;
  if (!batch.Run(text, QStringLiteral("SavePayeeData"), params)) return result::Result::Failure();
  if (batch.RowsAffected() == 0) return result::Result::Missing();
  if (!general && !SaveAccountNumber(n.CompanyID, n.PersID, taxForm, clientId, n.ControlID).ok()) batch.Fail();
  if (!batch.Failed() && !PropagatePayee(n)) batch.Fail();
  work::records().payeeSaved(n.CompanyID, n.PersID);  // announced once the unit is kept
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

bool FoundBySave(const PayeeRecord &stored) {
  // As the save's look-up compares it: his TIN as given, in either case.
  return richconst::EscapeQuotes(stored.SSN.trimmed()).compare(stored.SSN, Qt::CaseInsensitive) == 0;
}

QStringList WrittenPayeeColumns() {
  QStringList columns;
  for (const auto &[column, field] : kSaved) columns << QLatin1String(column);
  return columns << QStringLiteral("CHKSSN") << QStringLiteral("ControlID");
}

result::Result WritePayeeRecords(std::size_t count, const std::function<const PayeeRecord &(std::size_t)> &recordAt,
                                 const std::function<qint64(std::size_t)> &rowidAt,
                                 const std::function<QString(std::size_t)> &storedTinAt) {
  if (count == 0) return result::Result::Done();
  constexpr int kValues = int(std::tuple_size_v<decltype(kSaved)>) + 1;
  // The values of one payee at a time, as his save binds them: the rows
  // are written one after another, each value of a row asked in turn.
  std::size_t held = count;
  std::array<QByteArray, kValues> values;
  const auto valuesOf = [&](std::size_t row) {
    if (row == held) return;
    const PayeeRecord n = Normalised(recordAt(row));
    int i = 0;
    for (const auto &[column, field] : kSaved) values[std::size_t(i++)] = Esc(n.*field).toString().toUtf8();
    values[std::size_t(i)] = Esc(n.ControlID).toString().toUtf8();
    held = row;
  };
  // A payee whose TIN is written as his row holds it keeps his row's TIN
  // as it is: the TIN's index is not rewritten for him, and his flag is
  // the one that TIN gives. The others are written whole.
  std::vector<std::size_t> keepingTin, whole;
  for (std::size_t row = 0; row < count; ++row) {
    // His TIN as the write gives it (Normalised trims it, no more); a TIN
    // read with bytes that are no UTF-8 is written whole, as the text read.
    bool same = false;
    if (storedTinAt) {
      const QString stored = storedTinAt(row);
      same = !stored.contains(QChar::ReplacementCharacter) && Esc(recordAt(row).SSN.trimmed()).toString() == stored;
    }
    (same ? keepingTin : whole).push_back(row);
  }
  DBBatch batch;
  for (const auto &[rows, sets] :
       {std::pair{&whole, SavedSets(true, NumberedMark)}, std::pair{&keepingTin, SavedSets(true, NumberedMark, true)}})
    if (!WriteRowsByRowid(
            batch, QStringLiteral("PERSON"), sets, kValues, rows->size(),
            [&](std::size_t i) { return rowidAt((*rows)[i]); },
            [&](std::size_t i, int value) -> std::pair<QByteArrayView, bool> {
              valuesOf((*rows)[i]);
              return {values[std::size_t(value)], false};
            },
            QStringLiteral("SavePayeeData")))
      return result::Result::Failure();
  for (std::size_t i = 0; i < count; ++i) {
    const PayeeRecord &r = recordAt(i);
    work::records().payeeSaved(r.CompanyID, r.PersID);  // announced once the unit is kept
  }
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

result::Result DeletePayee(PayerId companyId, int persId) {
  const work::FactWriter writer(work::Scope::PayeeDeletion);  // the recipient and his returns go
  DBBatch batch;
  if (!DeletePayeeReturns(companyId, persId)) batch.Fail();
  batch.Run(QStringLiteral("DELETE FROM ControlID WHERE PersID = ? AND CompanyID = ?"),
            QStringLiteral("ControlID.Delete Emp"), {persId, companyId});
  if (batch.Run(QStringLiteral("DELETE FROM Person WHERE PersID = ? AND COMPANYID = ?"), QStringLiteral("Person.Delete"),
                {persId, companyId}) &&
      batch.RowsAffected() == 0)
    return result::Result::Missing();
  // The payee and his returns of every type are gone.
  work::records().payeeSaved(companyId, persId);
  work::records().returnsWritten(companyId, QString());
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

bool RemovePayeesWithoutTin() {
  const work::FactWriter writer(work::Scope::RecordsOfNobody);  // the records of nobody go
  DBBatch batch;
  std::vector<PayerId> payers;
  // The payers are read to the end before their rows go.
  if (!rowwalk::Each(QStringLiteral("SELECT DISTINCT CompanyID FROM PERSON WHERE SSN = ''"), {},
                     [&payers](const sql::ForwardCursor &row) { payers.push_back(PayerId(row.value(0).toLongLong())); }))
    batch.Fail();
  if (!payers.empty()) {
    batch.Run(QStringLiteral("DELETE FROM PERSON WHERE SSN = ''"), QStringLiteral("Delete PERSON Blank record"));
    for (PayerId payer : payers) work::records().payeesSaved(payer);
  }
  return batch.Commit();
}

}  // namespace payees
