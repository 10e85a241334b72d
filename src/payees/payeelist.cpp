#include "payees/payeelist.h"

#include <QHash>

#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/stored.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"

namespace payees {

namespace {

const QString kListed = QStringLiteral("SELECT PersID, SSN, FNAME, MNAME, LNAME, NAME2, NameList FROM PERSON WHERE CompanyID = ?");

// A null name (an older file's row) sorts as the empty one it is read as.
QString OrderBy(PayeeOrder order) {
  const QString first = QStringLiteral("IFNULL(FNAME, '') COLLATE NOCASE");
  const QString last = QStringLiteral("IFNULL(LNAME, '') COLLATE NOCASE");
  switch (order) {
    case PayeeOrder::Stored: break;
    case PayeeOrder::Tin: return QStringLiteral(" ORDER BY SSN, PERSID");
    case PayeeOrder::LastName: return QStringLiteral(" ORDER BY ") + last + QStringLiteral(", ") + first;
    case PayeeOrder::FirstName: return QStringLiteral(" ORDER BY ") + first + QStringLiteral(", ") + last;
    case PayeeOrder::CompanyName: return QStringLiteral(" ORDER BY NAME2");
  }
  return {};
}

ListedPayee ListedOf(const sql::Cursor &c) {
  using stored::Shown;
  ListedPayee p{c.value(QStringLiteral("PersID")).toInt(), stored::Text(c, QStringLiteral("SSN")),
                Shown(c, QStringLiteral("FNAME")), Shown(c, QStringLiteral("LNAME")), Shown(c, QStringLiteral("NAME2")),
                {}};
  p.nameList = richconst::ShownListLine(Shown(c, QStringLiteral("NameList")), p.ssn, p.last, p.first,
                                        Shown(c, QStringLiteral("MNAME")), p.name2);
  return p;
}

}  // namespace

std::optional<QVector<ListedPayee>> PayeesOf(PayerId companyId, PayeeOrder order) {
  Recordset snap;
  if (!db().OpenSnap(snap, kListed + OrderBy(order), {companyId})) return std::nullopt;
  QVector<ListedPayee> out;
  for (; !snap->eof(); snap->moveNext()) out.push_back(ListedOf(*snap));
  db().CloseSnap(snap);
  return out;
}

std::optional<QVector<int>> PayeeKeysOf(PayerId companyId, PayeeOrder order) {
  // Each row is read once: the cache holds what the sort needs, not the table.
  sql::PageCacheScope readOnce(db().Connection(), sql::PageCacheScope::kReadOnceKib);
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, QStringLiteral("SELECT PersID FROM PERSON WHERE CompanyID = ?") + OrderBy(order),
                        {companyId}))
    return std::nullopt;
  QVector<int> out;
  try {
    for (; !rows->eof(); rows->moveNext()) out.push_back(rows->value(0).toInt());
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  out.squeeze();
  return out;
}

std::optional<QVector<ListedPayee>> PayeesByKey(PayerId companyId, const QVector<int> &persIds) {
  if (persIds.isEmpty()) return QVector<ListedPayee>();
  QString in;
  sql::Params params{companyId};
  for (int persId : persIds) {
    in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params.push_back(persId);
  }
  Recordset snap;
  if (!db().OpenSnap(snap, kListed + QStringLiteral(" AND PersID IN (") + in + QLatin1Char(')'), params))
    return std::nullopt;
  QHash<int, ListedPayee> found;
  for (; !snap->eof(); snap->moveNext()) {
    ListedPayee p = ListedOf(*snap);
    found.insert(p.persId, std::move(p));
  }
  db().CloseSnap(snap);
  QVector<ListedPayee> out;
  out.reserve(found.size());
  for (int persId : persIds)
    if (const auto it = found.constFind(persId); it != found.constEnd()) out.push_back(*it);
  return out;
}

}  // namespace payees
