/*
 * Reads a payer's payees from PERSON for lists: whole entries in an order, their numbers alone, or
 * the entries of given numbers, and also the return types one payee holds. PayeeKeysOf and
 * PayeesByKey work as a pair, the first fixing the order and the second fetching the entries to
 * show. Each reader walks a forward cursor and answers nullopt when the open or a later step
 * fails, so a list cut short by an error is not returned.
 */
#include "payees/payeelist.h"

#include <QHash>

#include "data/richconst_text.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/table/table.h"
#include "platform/sqlcursor.h"
#include "platform/sqldatabase.h"

namespace payees {

namespace {

// ListedOf reads these columns by position, so both change together. The text ends in its WHERE
// condition so that callers can append an AND or an ORDER BY.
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

// A row of kListed, its columns in that order.
ListedPayee ListedOf(const sql::ForwardCursor &c) {
  const auto shown = [&c](int i) { return richconst::RestoreQuotes(c.text(i)); };
  ListedPayee p{c.value(0).toInt(), c.text(1), shown(2), shown(4), shown(5), {}};
  // Set last, since it takes the names already restored in p; the middle name, column 3, serves
  // this line alone.
  p.nameList = richconst::ShownListLine(shown(6), p.ssn, p.last, p.first, shown(3), p.name2);
  return p;
}

}  // namespace

std::optional<QVector<ListedPayee>> PayeesOf(PayerId companyId, PayeeOrder order) {
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, kListed + OrderBy(order), {companyId})) return std::nullopt;
  QVector<ListedPayee> out;
  try {
    for (; !rows->eof(); rows->moveNext()) out.push_back(ListedOf(*rows));
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return out;
}

std::optional<QVector<int>> PayeeKeysOf(PayerId companyId, PayeeOrder order) {
  // Each row is read once: the cache holds what the sort needs, not the table.
  sql::PageCacheScope readOnce(db().Connection(), sql::PageCacheScope::kReadOnceKib);
  // Declared after readOnce and so destroyed before it: the cursor is gone when the cache scope
  // ends.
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
  // Marks and values grow together after the payer's: numbers 9 and 4 give IN (?, ?) and three
  // values.
  for (int persId : persIds) {
    in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    params.push_back(persId);
  }
  std::unique_ptr<sql::ForwardCursor> rows;
  if (!db().OpenForward(rows, kListed + QStringLiteral(" AND PersID IN (") + in + QLatin1Char(')'), params))
    return std::nullopt;
  QHash<int, ListedPayee> found;
  try {
    for (; !rows->eof(); rows->moveNext()) {
      ListedPayee p = ListedOf(*rows);
      found.insert(p.persId, std::move(p));
    }
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  QVector<ListedPayee> out;
  out.reserve(found.size());
  // Walks the asked numbers, not the rows, whose order the IN list does not fix: for 9, 4, 9 with
  // 4 gone, the answer is 9, 9.
  for (int persId : persIds)
    if (const auto it = found.constFind(persId); it != found.constEnd()) out.push_back(*it);
  return out;
}

std::optional<QStringList> HeldTypes(PayerId companyId, int persId) {
  // Every switch column of the program's own table: no outside text
  // reaches the statement.
  QStringList codes, columns;
  // codes and columns grow in step, so the value at index i belongs to codes[i].
  for (const formtable::Entry &e : formtable::All()) {
    if (e.transmittal || e.code == QLatin1String("W2C")) continue;
    codes << e.code;
    columns << QStringLiteral("COALESCE(%1, 0)").arg(e.switchColumn());
  }
  std::unique_ptr<sql::ForwardCursor> row;
  if (!db().OpenForward(row,
                        QStringLiteral("SELECT %1 FROM PERSON WHERE CompanyID = ? AND PersID = ?").arg(columns.join(u',')),
                        {companyId, persId}))
    return std::nullopt;
  QStringList held;
  try {
    // A switch counts as set at -1 alone; null reads as 0 and is not held. A payee not found gives
    // an empty list, not nullopt.
    if (!row->eof())
      for (int i = 0; i < codes.size(); ++i)
        if (row->value(i).toInt() == -1) held << codes[i];
  } catch (const sql::Error &) {
    return std::nullopt;
  }
  return held;
}

}  // namespace payees
