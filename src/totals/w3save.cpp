#include "totals/w3save.h"

#include "data/richconst.h"
#include "data/stored.h"
#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "platform/sqltable.h"
#include "totals/work.h"

namespace modW3 {

namespace {

using stored::Esc;
using totals::Work;

QString q(const QString &name) { return sql::quoteIdentifier(name); }

// The PayerType row of each kind-of-payer box (and of third-party sick pay).
struct TypeNumber {
  const char *w3;
  const char *number;
};
constexpr TypeNumber kTypeNumbers[] = {{"941_CHKBX", "1"}, {"943_CHKBX", "2"},   {"MIL_CHKBX", "3"},
                                       {"944_CHKBX", "4"}, {"CT1_CHKBX", "5"},   {"942_CHKBX", "6"},
                                       {"MDGVT_CHKBX", "7"}, {"SICK_CHKBX", "8"}};
// The names the save renews in PayerType each time.
constexpr TypeNumber kRenewedNames[] = {
    {"941 (Regular)", "1"}, {"943 (Agricultural)", "2"}, {"944 (Annual)", "4"}, {"Railroad (CT-1)", "5"}};

QString TypeText(const char *w3) {
  for (const auto &b : payers::kTypeBoxes)
    if (QLatin1String(b.w3) == QLatin1String(w3)) return QString::fromLatin1(b.text);
  return {};
}

bool Marked(const W3Values &v, const char *column) {
  return v.marks.value(QString::fromLatin1(column)) == QLatin1String("X");
}

void UpdateW3(Work &work, const W3Values &v) {
  QStringList sets;
  sql::Params params;
  const auto set = [&](const char *column, const QVariant &value) {
    sets << q(QString::fromLatin1(column)) + QStringLiteral(" = ?");
    params << value;
  };
  set("CTRL_NO", Esc(v.CTRL_NO));
  set("ESTAB_NUM", Esc(v.ESTAB_NUM));
  set("E_FEDID", Esc(v.E_FEDID));
  set("E_NAME", Esc(v.E_NAME));
  set("E_NAME2", Esc(v.E_NAME2));
  set("E_ADDRLN1", Esc(v.E_ADDRLN1));
  set("E_ADDRLN2", Esc(v.E_ADDRLN2));
  set("E_CSZ", Esc(v.E_CSZ));
  for (const auto &b : payers::kTypeBoxes) set(b.w3, Esc(v.marks.value(QString::fromLatin1(b.w3))));
  for (const auto &b : payers::kKindBoxes) set(b.w3, Esc(v.marks.value(QString::fromLatin1(b.w3))));
  set("OTHER_EIN", Esc(v.OTHER_EIN));
  set("BOX13", Esc(v.BOX13));
  set("HIRE_WAGE", Esc(richconst::RemoveCommas(v.HIRE_WAGE)));
  set("SICKPAYTX", Esc(richconst::RemoveCommas(v.SICKPAYTX)));
  set("CONTACT_NAME", Esc(v.CONTACT_NAME));
  set("PHONE", Esc(v.PHONE));
  set("FAX", Esc(v.FAX));
  set("EMAIL", Esc(v.EMAIL));
  sets << QStringLiteral("TOT_FORMS = ") + SqlFormCount(QStringLiteral("W3"));
  QString where = QStringLiteral(" WHERE COMPFEDID = ?");
  params << v.companyId;
  if (v.filing != Filing::All) {
    where += QStringLiteral(" AND FILING = ?");
    params << (v.filing == Filing::Efile ? QStringLiteral("E") : QStringLiteral("P"));
  }
  work.Run(QStringLiteral("UPDATE W3 SET ") + sets.join(QStringLiteral(", ")) + where, QStringLiteral("Update W3"),
           params);
}

// The payer's type: the last marked kind-of-payer box, or third-party sick
// pay when it is the only mark; the W-3 keeps the sick pay mark beside a
// kind of payer, so neither erases the other. No mark leaves the type.
void UpdatePayerType(Work &work, const W3Values &v) {
  for (const auto &n : kRenewedNames)
    work.Run(QStringLiteral("UPDATE PayerType SET TypeName = ? WHERE TypeNumber = ?"),
             QStringLiteral("Update PayerType"), {QString::fromLatin1(n.w3), QString::fromLatin1(n.number)});
  const TypeNumber *chosen = nullptr;
  for (const auto &t : kTypeNumbers)
    if (Marked(v, t.w3) && (!chosen || QLatin1String(t.w3) != QLatin1String("SICK_CHKBX"))) chosen = &t;
  if (!chosen) return;
  const QString name = QLatin1String(chosen->w3) == QLatin1String("SICK_CHKBX")
                           ? QStringLiteral("Third-party sick pay")
                           : TypeText(chosen->w3);
  work.Run(QStringLiteral("UPDATE COMPANY SET Type = COALESCE((SELECT TypeName FROM PayerType WHERE TypeNumber = ? "
                          "LIMIT 1), ?) WHERE Comp_ID = ?"),
           QStringLiteral("Update W3"), {QString::fromLatin1(chosen->number), name, v.E_FEDID});
}

void UpdatePayerKind(Work &work, const W3Values &v) {
  const payers::KindBox *chosen = nullptr;
  for (const auto &b : payers::kKindBoxes)
    if (Marked(v, b.w3)) chosen = &b;
  if (!chosen) return;
  work.Run(QStringLiteral("UPDATE COMPANY SET Kind = ? WHERE Comp_ID = ?"), QStringLiteral("Update W3"),
           {QString::fromLatin1(chosen->text), v.E_FEDID});
}

void UpdateContacts(Work &work, const W3Values &v) {
  work.Run(QStringLiteral("UPDATE COMPANY SET Fax = ?, Telephone = ?, CONTACTNAME = ? WHERE Comp_ID = ?"),
           QStringLiteral("Update Company Phone"), {Esc(v.FAX), Esc(v.PHONE), Esc(v.CONTACT_NAME), v.E_FEDID});
  work.Run(QStringLiteral("UPDATE [1096] SET P_CONTACT = ?, P_PHONE = ?, P_FAX = ?, P_EMAIL = ? WHERE COMPFEDID = ?"),
           QStringLiteral("Update [1096]"),
           {Esc(v.CONTACT_NAME), Esc(v.PHONE), Esc(v.FAX), Esc(v.EMAIL), v.companyId});
  // The payer telephone of every return but the W-2 family's.
  for (const auto &t : formtable::TargetTables()) {
    if (t.code == QLatin1String("W2")) continue;
    work.Run(QStringLiteral("UPDATE ") + q(t.code) + QStringLiteral(" SET ") + q(t.payerPrefix + QStringLiteral("PHONE")) +
                 QStringLiteral(" = ? WHERE COMPFEDID = ?"),
             QStringLiteral("Update Phone"), {Esc(v.PHONE), v.companyId});
  }
  const QString email = v.EMAIL.trimmed();
  if (!email.isEmpty())
    work.Run(QStringLiteral("UPDATE COMPANY SET Email = ? WHERE CompanyID = ?"), QStringLiteral("Company EMAIL"),
             {Esc(email), v.companyId});
}

void ClearNulls(Work &work) {
  for (const char *c : {"ADV_EIC", "HIRE_WAGE", "STATEWAGE", "STATETAX", "LOCALWAGE", "LOCALTAX", "SICKPAYTX"}) {
    const QString column = QString::fromLatin1(c);
    work.Run(QStringLiteral("UPDATE W3 SET %1 = '' WHERE %1 IS NULL").arg(column), QStringLiteral("Update ") + column);
  }
}

}  // namespace

bool SaveW3(const W3Values &v) {
  if (v.companyId <= 0) return false;
  Work work;
  if (!v.E_FEDID.isEmpty()) {
    UpdateW3(work, v);
    UpdatePayerType(work, v);
    UpdatePayerKind(work, v);
    UpdateContacts(work, v);
  }
  ClearNulls(work);
  return work.Commit();
}

}  // namespace modW3
