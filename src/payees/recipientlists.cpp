#include "payees/recipientlists.h"

#include "data/rowwalk.h"
#include "data/dbbatch.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"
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

using Order = RecipientRows::Order;

// Reads the rows of a query into the list as they are stepped (only the
// current row is held by the engine's cursor); false when it could not be
// read.
bool ReadEach(const QString &text, const sql::Params &params, const QString &first, const QString &last,
              const QString &name2, const QString &tempId, RecipientRows &out) {
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, text, params)) return false;
  try {
    const int iTin = rows->fieldIndex(QStringLiteral("SSN"));
    const int iFirst = rows->fieldIndex(first);
    const int iLast = rows->fieldIndex(last);
    const int iName2 = name2.isEmpty() ? -1 : rows->fieldIndex(name2);
    const int iPers = rows->fieldIndex(QStringLiteral("PersID"));
    const int iTemp = tempId.isEmpty() ? -1 : rows->fieldIndex(tempId);
    const int columns[RecipientRows::kFields] = {iTin, iFirst, iLast, iName2};
    QByteArray other[RecipientRows::kFields];
    for (; !rows->eof(); rows->moveNext()) {
      QByteArrayView fields[RecipientRows::kFields];
      bool textual = true;
      for (int f = 0; f < RecipientRows::kFields; ++f) {
        if (columns[f] < 0) {
          fields[f] = QByteArrayView("", 0);
          continue;
        }
        if (const auto stored = rows->storedText(columns[f])) {
          fields[f] = *stored;  // a null's view is null, an empty text's is not
        } else {
          other[f] = rows->text(columns[f]).toUtf8();
          fields[f] = QByteArrayView(other[f].constData(), other[f].size());
          textual = false;
        }
      }
      const int persId = rows->value(iPers).toInt();
      out.add(fields, textual, persId, iTemp < 0 ? 0 : rows->value(iTemp).toInt());
    }
  } catch (const sql::Error &) {
    return false;
  }
  out.squeeze();
  return true;
}

// Reads the rows as stored and orders them in memory as `orderBy` would
// (sorting them there costs a fraction of the engine's sorter); where the
// list cannot be sorted in memory they are read again in that order.
bool ReadRows(const QString &text, const QString &orderBy, const sql::Params &params, const QString &first,
              const QString &last, const QString &name2, const QString &tempId, RecipientRows &out) {
  const RecipientRows none = out;
  if (!ReadEach(text, params, first, last, name2, tempId, out)) return false;
  if (out.sortBy(out.order())) return true;
  out = none;
  return ReadEach(text + orderBy, params, first, last, name2, tempId, out);
}

// The payees of the payer that each list of the group shows, as the
// condition on PERSON that picks them; `code` is the return type's switch
// column, quoted. The individual group and the W-2c list only individuals
// kept with an SSN and no company name line for a return to begin, the
// individual group only those with an SSN among the filed returns.
struct PersonRule {
  QString upper, lower;
};
PersonRule PersonRuleOf(RecipientGroup group, const QString &code) {
  const QString individual = QStringLiteral("IFNULL(NAME2, '') = '' AND CHKSSN = -1 AND ");
  switch (group) {
    case RecipientGroup::Individual:
      return {individual + code + QStringLiteral(" = 0"), QStringLiteral("CHKSSN = -1 AND ") + code + QStringLiteral(" = -1")};
    case RecipientGroup::W2C: return {individual + QStringLiteral("W2C = 0"), QStringLiteral("W2C = -1")};
    default: return {code + QStringLiteral(" = 0"), code + QStringLiteral(" = -1")};
  }
}

RecipientRows::Layout LayoutOf(RecipientGroup group) {
  switch (group) {
    case RecipientGroup::Individual: return RecipientRows::Layout::Individual;
    case RecipientGroup::W2C: return RecipientRows::Layout::W2C;
    default: return RecipientRows::Layout::General;
  }
}

}  // namespace

RecipientRowLists ReadRecipientLists(PayerId companyId, const QString &formCode, const QString &sortOption) {
  RecipientRowLists out;
  const auto group = GroupOf(formCode);
  if (!group) {
    out.status = result::Status::Failed;
    return out;
  }
  out.group = *group;

  QString personColumn = QStringLiteral("SSN");
  QString poolColumn = QStringLiteral("SSN");
  out.sortOption = sortOption;
  if (sortOption == kSortCompanyName) {
    personColumn = QStringLiteral("NAME2");
    poolColumn = QStringLiteral("NameLine2");
  } else if (sortOption == kSortFirstName) {
    personColumn = QStringLiteral("FNAME");
    poolColumn = QStringLiteral("FirstName");
  } else if (sortOption == kSortLastName) {
    personColumn = QStringLiteral("LNAME");
    poolColumn = QStringLiteral("LastName");
  } else if (sortOption != kSortTin) {
    out.sortOption = kSortTin;
  }
  if (out.group == RecipientGroup::Transmittal) return out;
  const Order order = OrderOf(out.sortOption);
  out.upper = RecipientRows(LayoutOf(out.group), true, order);
  out.lower = RecipientRows(LayoutOf(out.group), false, order);

  const QVariant key = companyId;
  const QString code = sql::quoteIdentifier(formCode);
  const PersonRule rule = PersonRuleOf(out.group, code);
  DBBatch batch;
  // The work table is written and both lists read once each: the cache
  // holds the pages in hand, not the payer's tables, whose pages the
  // clean-up before may have filled it with (they are let go here).
  sql::PageCacheScope readOnce(db().Connection(), sql::PageCacheScope::kReadOnceKib);

  if (out.group == RecipientGroup::W2C) {
    const QString select = QStringLiteral("SELECT SSN, FNAME, LNAME, PersID FROM PERSON WHERE CompanyID = ? AND ");
    const QString order = QStringLiteral(" ORDER BY ") + personColumn + QStringLiteral(", PersID");
    if (!ReadRows(select + rule.upper, order, {key}, QStringLiteral("FNAME"), QStringLiteral("LNAME"), {}, {},
                  out.upper) ||
        !ReadRows(select + rule.lower, order, {key}, QStringLiteral("FNAME"), QStringLiteral("LNAME"), {}, {},
                  out.lower)) {
      out.upper = {};
      out.lower = {};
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
  // Each pool row looks its TIN up among the payer's payees by the TIN
  // index, where a list of all his TINs would be built and sorted first.
  batch.Run(QStringLiteral("DELETE FROM RecipientTemp WHERE EXISTS (SELECT 1 FROM PERSON p WHERE p.SSN = "
                           "RecipientTemp.SSN AND p.CompanyID = ?)"),
            QStringLiteral("Delete RecipientTemp Dupes"), {key});
  batch.Run(QStringLiteral("INSERT INTO RecipientTemp (FirstName, Initial, LastName, Suffix, SSN, FormType, PersID, "
                           "COMPANYID, NameLine2, Address1, Address2, City, State, Zip, TempID, ControlID, Email) "
                           "SELECT FName, MName, LName, Suffix, SSN, ") +
                code +
                QStringLiteral(", PersID, CompanyID, NAME2, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PersID, "
                               "IFNULL((SELECT AccountNumber FROM ControlID c WHERE c.PersID = PERSON.PersID AND "
                               "c.CompanyID = PERSON.CompanyID AND c.TaxForm = ? AND c.ClientID = '1' LIMIT 1), ''), "
                               "'' FROM PERSON WHERE CompanyID = ? AND ") +
                rule.upper,
            label, {formCode, key});
  if (batch.Failed() ||
      !ReadRows(QStringLiteral("SELECT NameLine2, FirstName, LastName, SSN, PersID, TempID FROM RecipientTemp"),
                QStringLiteral(" ORDER BY ") + poolColumn + QStringLiteral(", PersID"), {}, QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("NameLine2"),
                QStringLiteral("TempID"), out.upper) ||
      !ReadRows(QStringLiteral("SELECT NAME2, FNAME, LNAME, SSN, PersID FROM PERSON WHERE CompanyID = ? AND ") +
                    rule.lower,
                QStringLiteral(" ORDER BY ") + personColumn + QStringLiteral(", PersID"), {key}, QStringLiteral("FNAME"), QStringLiteral("LNAME"), QStringLiteral("NAME2"), {}, out.lower) ||
      !batch.Commit()) {
    out.upper = {};
    out.lower = {};
    out.status = result::Status::Failed;
    return out;
  }
  out.filled = true;
  return out;
}

std::optional<QVector<int>> ListedPayeesOfTin(PayerId companyId, const QString &formCode, const QString &tin) {
  // A code with no lists of its own leaves no payee out.
  const auto group = GroupOf(formCode);
  const bool lists = group && *group != RecipientGroup::Transmittal;
  const PersonRule rule = lists ? PersonRuleOf(*group, sql::quoteIdentifier(formCode)) : PersonRule{QStringLiteral("1"), QStringLiteral("1")};
  QVector<int> out;
  if (!rowwalk::Each(QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = ? AND SSN = ? AND ((") + rule.upper +
                         QStringLiteral(") OR (") + rule.lower + QStringLiteral(")) ORDER BY PersID"),
                     {companyId, stored::Esc(tin)}, [&out](const sql::ForwardCursor &row) { out << row.value(0).toInt(); }))
    return std::nullopt;
  return out;
}

QString ListedRecipientsAre(const QString &formCode) {
  const auto group = GroupOf(formCode);
  if (group != RecipientGroup::Individual && group != RecipientGroup::W2C) return {};
  return QStringLiteral("individuals with the SSN option chosen and no company name");
}

RecipientRows::Order OrderOf(const QString &sortOption) {
  if (sortOption == kSortCompanyName) return Order::CompanyName;
  if (sortOption == kSortFirstName) return Order::FirstName;
  if (sortOption == kSortLastName) return Order::LastName;
  return Order::Tin;
}

RecipientLists FillRecipientLists(PayerId companyId, const QString &formCode, const QString &sortOption) {
  const RecipientRowLists rows = ReadRecipientLists(companyId, formCode, sortOption);
  RecipientLists out;
  out.status = rows.status;
  out.group = rows.group;
  out.sortOption = rows.sortOption;
  out.filled = rows.filled;
  const auto items = [](const RecipientRows &from, QVector<RecipientItem> &to) {
    to.reserve(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) to.push_back({from.text(i), from.tin(i), from.persId(i), from.tempId(i)});
  };
  items(rows.upper, out.upper);
  items(rows.lower, out.lower);
  return out;
}

}  // namespace payees
