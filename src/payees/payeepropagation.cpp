#include "payees/payeepropagation.h"

#include <vector>

#include "data/dbbatch.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payees {

namespace {

using stored::Esc;

// The payee columns of a return table; empty where the table has none.
struct PayeeColumns {
  QString table;
  QString first, last, middle, suffix, name2;
  QString joinedAddress;     // both address lines in one column
  QString line1, line2;      // the two lines apart (W-2)
  QString csz, tin;
  QString account;           // the account column filled where it is empty
  int accountWidth = 0;
  QString label, accountLabel;
};

// Every return type of the form table but the W-2c (its returns are found by
// payee) and the table-only ones, in its order.
const std::vector<PayeeColumns> &Tables() {
  static const std::vector<PayeeColumns> tables = [] {
    std::vector<PayeeColumns> t;
    for (const formtable::Entry &e : formtable::All()) {
      if (e.transmittal || e.byPersId) continue;
      const formtable::Shape &s = e.shape;
      const QString &p = s.payee;
      PayeeColumns c;
      c.table = e.code;
      c.first = p + QStringLiteral("FNAME");
      c.last = p + QStringLiteral("LNAME");
      c.middle = p + QStringLiteral("MName");
      c.suffix = p + QStringLiteral("SUFFIX");
      if (s.name2Column) c.name2 = p + QStringLiteral("Name2");
      if (s.streets.size() > 1) {
        c.line1 = s.streets.at(0);
        c.line2 = s.streets.at(1);
      } else {
        c.joinedAddress = s.street();
      }
      c.csz = s.cityLine;
      c.tin = s.tin;
      const formtable::SizedColumn account = e.accountColumn();
      c.account = account.column;
      c.accountWidth = account.width;
      c.label = QStringLiteral("Update ") + c.table + QStringLiteral(" Employee Info");
      // The W-2 family's account statement counts as its employee's.
      c.accountLabel = p == QLatin1String("EE_") ? c.label : QStringLiteral("Update TAX Employee Info");
      t.push_back(c);
    }
    return t;
  }();
  return tables;
}

}  // namespace

bool PropagatePayee(const PayeeRecord &rec) {
  if (rec.PersID <= 0 || rec.CompanyID <= 0) return true;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  const QString line1 = rec.Address1.trimmed();
  const QString line2 = rec.Address2.trimmed();
  const QString joined = (line1 + QLatin1Char(' ') + line2).trimmed();
  const QString csz = ComposeCityLine(rec).trimmed();
  const QString account = rec.ControlID.trimmed();
  const QVariant persId = rec.PersID;
  const QVariant companyId = rec.CompanyID;

  DBBatch batch;
  for (const auto &t : Tables()) {
    if (!present.contains(t.table.toLower())) continue;
    const QString table = returntables::Quoted(t.table);
    QStringList sets;
    sql::Params params;
    const auto set = [&](const QString &column, const QString &value) {
      if (column.isEmpty()) return;
      sets << sql::quoteIdentifier(column) + QStringLiteral(" = ?");
      params << Esc(value);
    };
    set(t.first, rec.FName.trimmed());
    set(t.last, rec.LName.trimmed());
    set(t.middle, rec.MName);
    set(t.suffix, rec.Suffix.trimmed());
    set(t.name2, rec.Name2.trimmed());
    set(t.joinedAddress, joined);
    set(t.line1, line1);
    set(t.line2, line2);
    set(t.csz, csz);
    set(t.tin, rec.SSN);
    params << persId << companyId;
    batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE PERSID = ? AND COMPFEDID = ?"),
              t.label, params);
    if (!t.account.isEmpty() && !account.isEmpty()) {
      const QString column = sql::quoteIdentifier(t.account);
      batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                    QStringLiteral(" = ? WHERE PERSID = ? AND COMPFEDID = ? AND ") + column + QStringLiteral(" = ''"),
                t.accountLabel,
                {Esc(account.left(t.accountWidth)), persId, companyId});
    }
  }
  return batch.Commit();
}

bool DeletePayeeReturns(PayerId companyId, int persId) {
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;
  DBBatch batch;
  for (const auto &t : returntables::All()) {
    if (t.kind == returntables::Kind::Transmittal || !present.contains(t.code.toLower())) continue;
    batch.Run(QStringLiteral("DELETE FROM ") + returntables::Quoted(t.code) +
                  QStringLiteral(" WHERE PersID = ? AND COMPFEDID = ?"),
              t.code + QStringLiteral(".Delete Emp"), {persId, companyId});
  }
  return batch.Commit();
}

}  // namespace payees
