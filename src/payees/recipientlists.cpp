#include "payees/recipientlists.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payees {

using result::Status;

std::optional<RecipientGroup> GroupOf(const QString &formCode) {
  const formtable::Entry *type = formtable::Find(formCode);
  if (!type) return std::nullopt;
  if (type->byPersId) return RecipientGroup::W2C;
  if (type->transmittal) return RecipientGroup::Transmittal;
  if (type->employeesNoun || type->payeeNeedsSsn) return RecipientGroup::Individual;
  if (returntables::IsReturnCode(formCode)) return RecipientGroup::General;
  return std::nullopt;
}

namespace {

enum class Sort { TinOrLast, First, Company };

const QString kTab = QStringLiteral("\t");
const QString kGap = QStringLiteral("     ");

QString Tabs(int n) { return kTab.repeated(n); }

struct Row {
  QString tin, first, last, name2;
  int persId = 0, tempId = 0;
};

// The upper and lower list items of the general group.
QString GeneralItem(const Row &r, Sort sort, bool upper) {
  const bool person = !r.first.isEmpty() || !r.last.isEmpty();
  QString s = QStringLiteral(" ") + r.tin;
  const QString pad = upper ? QString() : QStringLiteral(" ");
  if (!person) {
    s += QStringLiteral(" :   ") + r.name2 + Tabs(5);
  } else if (sort == Sort::First) {
    s += QStringLiteral(" :  ") + r.first + QLatin1Char(' ') + r.last + pad + kTab + r.name2 + Tabs(4);
  } else if (sort == Sort::Company) {
    s += QStringLiteral(" :  ") + r.name2 + pad + kTab + r.first + QLatin1Char(' ') + r.last + Tabs(4);
  } else {
    s += QStringLiteral(" :  ") + r.last + QStringLiteral(", ") + r.first + pad + kTab + r.name2 + Tabs(4);
  }
  s += kGap + QString::number(r.persId);
  if (upper) s += kGap + QString::number(r.tempId);
  return s;
}

QString IndividualItem(const Row &r, Sort sort, bool upper) {
  QString s = QStringLiteral("  ") + r.tin + QStringLiteral(" :  ");
  if (sort == Sort::First)
    s += r.first + QLatin1Char(' ') + r.last + Tabs(3);
  else if (sort == Sort::Company)
    s += Tabs(2);
  else
    s += r.last + QStringLiteral(", ") + r.first + Tabs(3);
  s += kGap + QString::number(r.persId);
  if (upper) s += kGap + QString::number(r.tempId);
  return s;
}

QString W2CItem(const Row &r) {
  return QStringLiteral("  ") + r.tin + QStringLiteral(" :  ") + r.last + QStringLiteral(", ") + r.first + Tabs(4) +
         kGap + QString::number(r.persId);
}

// Reads the rows of a query, handing each to `take` as it is read (its
// list entry is made from it, no row is kept); false when it could not be
// opened.
template <class Take>
bool ReadRows(const QString &text, const sql::Params &params, const QString &first, const QString &last,
              const QString &name2, const QString &tempId, QVector<RecipientItem> &out, Take &&take) {
  Recordset snap;
  if (!db().OpenSnap(snap, text, params)) return false;
  const int iTin = snap->fieldIndex(QStringLiteral("SSN"));
  const int iFirst = snap->fieldIndex(first);
  const int iLast = snap->fieldIndex(last);
  const int iName2 = name2.isEmpty() ? -1 : snap->fieldIndex(name2);
  const int iPers = snap->fieldIndex(QStringLiteral("PersID"));
  const int iTemp = tempId.isEmpty() ? -1 : snap->fieldIndex(tempId);
  out.reserve(snap->recordCount());
  const auto shown = [&](int i) {
    if (i < 0) return QString();
    const QVariant v = snap->value(i);
    return v.isNull() ? QString() : richconst::RestoreQuotes(v.toString());
  };
  Row r;
  for (; !snap->eof(); snap->moveNext()) {
    const QVariant tin = snap->value(iTin);
    r.tin = tin.isNull() ? QString() : tin.toString();
    r.first = shown(iFirst);
    r.last = shown(iLast);
    r.name2 = shown(iName2);
    r.persId = snap->value(iPers).toInt();
    r.tempId = iTemp < 0 ? r.persId : snap->value(iTemp).toInt();
    out.push_back(take(r));
  }
  db().CloseSnap(snap);
  return true;
}

}  // namespace

RecipientLists FillRecipientLists(PayerId companyId, const QString &formCode, const QString &sortOption) {
  RecipientLists out;
  const auto group = GroupOf(formCode);
  if (!group) {
    out.status = result::Status::Failed;
    return out;
  }
  out.group = *group;

  Sort sort = Sort::TinOrLast;
  QString personColumn = QStringLiteral("SSN");
  QString poolColumn = QStringLiteral("SSN");
  out.sortOption = sortOption;
  if (sortOption == kSortCompanyName) {
    sort = Sort::Company;
    personColumn = QStringLiteral("NAME2");
    poolColumn = QStringLiteral("NameLine2");
  } else if (sortOption == kSortFirstName) {
    sort = Sort::First;
    personColumn = QStringLiteral("FNAME");
    poolColumn = QStringLiteral("FirstName");
  } else if (sortOption == kSortLastName) {
    personColumn = QStringLiteral("LNAME");
    poolColumn = QStringLiteral("LastName");
  } else if (sortOption != kSortTin) {
    out.sortOption = kSortTin;
  }
  if (out.group == RecipientGroup::Transmittal) return out;

  const QVariant key = companyId;
  const QString code = sql::quoteIdentifier(formCode);
  DBBatch batch;

  if (out.group == RecipientGroup::W2C) {
    const QString select = QStringLiteral("SELECT SSN, FNAME, LNAME, PersID FROM PERSON WHERE CompanyID = ? AND ");
    const QString order = QStringLiteral(" ORDER BY ") + personColumn + QStringLiteral(", PersID");
    const auto item = [](const Row &r) { return RecipientItem{W2CItem(r), r.tin, r.persId, 0}; };
    if (!ReadRows(select + QStringLiteral("IFNULL(NAME2, '') = '' AND CHKSSN = -1 AND W2C = 0") + order, {key},
                  QStringLiteral("FNAME"), QStringLiteral("LNAME"), {}, {}, out.upper, item) ||
        !ReadRows(select + QStringLiteral("W2C = -1") + order, {key}, QStringLiteral("FNAME"), QStringLiteral("LNAME"),
                  {}, {}, out.lower, item)) {
      out.upper.clear();
      out.lower.clear();
      out.status = result::Status::Failed;
      return out;
    }
    out.filled = true;
    return out;
  }

  const bool individual = out.group == RecipientGroup::Individual;
  const QString label = QStringLiteral("Create RecipientTemp table");
  // Each row is written whole, its account number and e-mail address with
  // it (never null), so that no pass over the table rewrites every row.
  batch.Run(QStringLiteral("DELETE FROM RecipientTemp"), QStringLiteral("Clear RecipientTemp table"));
  batch.Run(QStringLiteral("INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, "
                           "NameLine2, Address1, Address2, City, State, Zip, TempID, ControlID, Email) "
                           "SELECT FirstName, Initial, LastName, Suffix, SSN, 0, 0, NameLine2, Address1, Address2, "
                           "City, State, Zip, TempID, '', '' FROM Recipient") +
                (individual ? QStringLiteral(" WHERE length(SSN) = 11") : QString()),
            label);
  batch.Run(QStringLiteral("DELETE FROM RecipientTemp WHERE SSN IN (SELECT SSN FROM PERSON WHERE CompanyID = ?)"),
            QStringLiteral("Delete RecipientTemp Dupes"), {key});
  batch.Run(QStringLiteral("INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, "
                           "COMPANYID, NameLine2, Address1, Address2, City, State, Zip, TempID, ControlID, Email) "
                           "SELECT FName, MName, LName, Suffix, SSN, ") +
                code +
                QStringLiteral(", PersID, CompanyID, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PersID, "
                               "IFNULL((SELECT AccountNumber FROM ControlID c WHERE c.PersID = PERSON.PersID AND "
                               "c.CompanyID = PERSON.CompanyID AND c.TaxForm = ? AND c.ClientID = '1' LIMIT 1), ''), "
                               "'' FROM PERSON WHERE CompanyID = ? AND ") +
                (individual ? QStringLiteral("IFNULL(NAME2, '') = '' AND CHKSSN = -1 AND ") : QString()) + code +
                QStringLiteral(" = 0"),
            label, {formCode, key});
  if (batch.Failed() ||
      !ReadRows(QStringLiteral("SELECT NameLine2, FirstName, LastName, SSN, PersID, TempID FROM RecipientTemp "
                               "ORDER BY ") +
                    poolColumn + QStringLiteral(", PersID"),
                {}, QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("NameLine2"),
                QStringLiteral("TempID"), out.upper,
                [&](const Row &r) {
                  return RecipientItem{individual ? IndividualItem(r, sort, true) : GeneralItem(r, sort, true), r.tin,
                                       r.persId, r.tempId};
                }) ||
      !ReadRows(QStringLiteral("SELECT NAME2, FNAME, LNAME, SSN, PersID FROM PERSON WHERE CompanyID = ? AND ") +
                    (individual ? QStringLiteral("CHKSSN = -1 AND ") : QString()) + code +
                    QStringLiteral(" = -1 ORDER BY ") + personColumn + QStringLiteral(", PersID"),
                {key}, QStringLiteral("FNAME"), QStringLiteral("LNAME"), QStringLiteral("NAME2"), {}, out.lower,
                [&](const Row &r) {
                  return RecipientItem{individual ? IndividualItem(r, sort, false) : GeneralItem(r, sort, false),
                                       r.tin, r.persId, 0};
                }) ||
      !batch.Commit()) {
    out.upper.clear();
    out.lower.clear();
    out.status = result::Status::Failed;
    return out;
  }
  out.filled = true;
  return out;
}

}  // namespace payees
