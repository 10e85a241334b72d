#include "payees/payeepropagation.h"

#include <vector>

#include "data/dbbatch.h"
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
  QString label;
};

const std::vector<PayeeColumns> &Tables() {
  static const std::vector<PayeeColumns> tables = [] {
    std::vector<PayeeColumns> t;
    PayeeColumns w2;
    w2.table = QStringLiteral("W2");
    w2.first = QStringLiteral("EE_FName");
    w2.last = QStringLiteral("EE_LName");
    w2.middle = QStringLiteral("EE_MName");
    w2.suffix = QStringLiteral("EE_SUFFIX");
    w2.line1 = QStringLiteral("EE_Addr1");
    w2.line2 = QStringLiteral("EE_Addr2");
    w2.csz = QStringLiteral("Emp_City");
    w2.tin = QStringLiteral("EE_SSN");
    w2.account = QStringLiteral("CONTR_NO");
    w2.accountWidth = 7;
    w2.label = QStringLiteral("Update W2 Employee Info");
    t.push_back(w2);
    PayeeColumns w2g = w2;
    w2g.table = QStringLiteral("W2G");
    w2g.line1.clear();
    w2g.line2.clear();
    w2g.joinedAddress = QStringLiteral("EE_Addr1");
    w2g.csz = QStringLiteral("EE_CSZ");
    w2g.account.clear();
    w2g.accountWidth = 0;
    w2g.label = QStringLiteral("Update W2G Employee Info");
    t.push_back(w2g);
    const struct {
      const char *table;
      const char *prefix;
      const char *address;
    } info[] = {{"1099A", "R_", "ADDR"},    {"1099B", "R_", "ADDR"},    {"1099C", "D_", "ADDR"},
                {"1099CAP", "R_", "ADDR"},  {"1099DIV", "R_", "ADDR"},  {"1099G", "R_", "ADDR"},
                {"1099INT", "R_", "ADDR"},  {"1099LTC", "PO_", "ADDR"}, {"1099MISC", "R_", "ADDR"},
                {"1099MSA", "R_", "ADDR"},  {"1099OID", "R_", "ADDR"},  {"1099PATR", "R_", "ADDR"},
                {"1099Q", "R_", "ADDR"},    {"1099R", "R_", "ADDR1"},   {"1099S", "R_", "ADDR"},
                {"1098", "R_", "ADDR"},     {"1098E", "R_", "ADDR"},    {"1098T", "R_", "ADDR"},
                {"3921", "R_", "ADDR1"},    {"3922", "R_", "ADDR1"},    {"5498", "R_", "ADDR"},
                {"5498ESA", "R_", "ADDR"},  {"5498MSA", "R_", "ADDR"}};
    for (const auto &i : info) {
      const QString p = QString::fromLatin1(i.prefix);
      PayeeColumns c;
      c.table = QString::fromLatin1(i.table);
      c.first = p + QStringLiteral("FNAME");
      c.last = p + QStringLiteral("LNAME");
      c.middle = p + QStringLiteral("MName");
      c.suffix = p + QStringLiteral("SUFFIX");
      c.name2 = p + QStringLiteral("Name2");
      c.joinedAddress = p + QString::fromLatin1(i.address);
      c.csz = p + QStringLiteral("CSZ");
      c.tin = p + QStringLiteral("SSN");
      c.account = QStringLiteral("ACCT_NO");
      c.accountWidth = 20;
      c.label = QStringLiteral("Update ") + c.table + QStringLiteral(" Employee Info");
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
                t.table == QLatin1String("W2") ? t.label : QStringLiteral("Update TAX Employee Info"),
                {Esc(account.left(t.accountWidth)), persId, companyId});
    }
  }
  return batch.Commit();
}

bool DeletePayeeReturns(int companyId, int persId) {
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
