#include "payers/payerpropagation.h"

#include <vector>

#include "data/dbbatch.h"
#include "payers/kindboxes.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payers {

namespace {

using stored::Esc;

// Which values of the payer a table takes, and when.
enum class Rule {
  EinOnly,   // only a payer with an EIN; an SSN payer's rows are deleted (W2) or left (W2C)
  W3Boxes,   // as EinOnly, plus the kind boxes; an SSN payer's rows are deleted
  Always,    // whatever the TIN
};

struct PayerColumns {
  QString table;
  Rule rule;
  // Column per value; empty where the table has none.
  QString tin, phone, name, name2, addr1, addr2, csz, contact, email, ssn, fax;
};

const std::vector<PayerColumns> &Tables() {
  static const std::vector<PayerColumns> tables = [] {
    std::vector<PayerColumns> t;
    const QString e = QStringLiteral("E_");
    auto w = [&](const char *table, Rule rule, const char *tin, const char *phone, const char *contact,
                 const char *email) {
      t.push_back({QString::fromLatin1(table), rule, QString::fromLatin1(tin), QString::fromLatin1(phone),
                   e + QStringLiteral("Name"), e + QStringLiteral("Name2"), e + QStringLiteral("AddrLn1"),
                   e + QStringLiteral("AddrLn2"), e + QStringLiteral("CSZ"), QString::fromLatin1(contact),
                   QString::fromLatin1(email), {}, {}});
    };
    w("W2", Rule::EinOnly, "FederalID", "", "", "");
    w("W2C", Rule::EinOnly, "E_FEDIDNO", "", "", "");
    w("W2G", Rule::Always, "FEDERALID", "E_PHONE", "", "");
    w("W3", Rule::W3Boxes, "E_FEDID", "Phone", "CONTACT_NAME", "EMAIL");
    w("W3C", Rule::W3Boxes, "E_FEDIDNO", "Phone", "CONTACT", "EMAIL");
    const struct {
      const char *table;
      const char *prefix;
    } info[] = {{"1099A", "P_"},    {"1099B", "P_"},   {"1099C", "C_"},    {"1099CAP", "P_"}, {"1099DIV", "P_"},
                {"1099G", "P_"},    {"1099INT", "P_"}, {"1099LTC", "PA_"}, {"1099MISC", "P_"}, {"1099MSA", "P_"},
                {"1099OID", "P_"},  {"1099PATR", "P_"}, {"1099Q", "P_"},   {"1099R", "P_"},   {"1099S", "P_"},
                {"1098", "P_"},     {"1098E", "P_"},   {"1098T", "P_"},    {"3921", "P_"},    {"3922", "P_"},
                {"5498", "P_"},     {"5498ESA", "P_"}, {"5498MSA", "P_"}};
    for (const auto &i : info) {
      const QString p = QString::fromLatin1(i.prefix);
      t.push_back({QString::fromLatin1(i.table), Rule::Always, QStringLiteral("FEDERALID"), p + QStringLiteral("Phone"),
                   p + QStringLiteral("Name"), p + QStringLiteral("Name2"), p + QStringLiteral("AddrLn1"),
                   p + QStringLiteral("AddrLn2"), p + QStringLiteral("CSZ"), {}, {}, {}, {}});
    }
    t.push_back({QStringLiteral("1096"), Rule::Always, QStringLiteral("FEDERALID"), QStringLiteral("P_PHONE"),
                 QStringLiteral("P_Name"), QStringLiteral("P_Name2"), QStringLiteral("P_ADDRLN1"),
                 QStringLiteral("P_ADDRLN2"), QStringLiteral("P_CSZ"), QStringLiteral("P_Contact"),
                 QStringLiteral("P_EMAIL"), QStringLiteral("P_SSN"), QStringLiteral("P_FAX")});
    return t;
  }();
  return tables;
}

}  // namespace

bool PropagatePayer(const PayerRecord &rec) {
  if (rec.CompanyID <= 0) return false;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  const TinKind kind = TinKindOf(rec);
  const QString tin = rec.Tin();
  const QString csz = ComposeCityLine(rec);
  const QVariant key = rec.CompanyID;

  DBBatch batch;
  for (const auto &t : Tables()) {
    if (!present.contains(t.table.toLower())) continue;  // an older database without this return type
    const QString table = returntables::Quoted(t.table);
    if (t.rule != Rule::Always && kind != TinKind::EIN) {
      if (kind != TinKind::SSN) continue;  // "APPLIED FOR" or no TIN: these rows stay as they are
      if (t.table == QLatin1String("W2")) {
        batch.Run(QStringLiteral("DELETE FROM W2 WHERE COMPFEDID = ?"), QStringLiteral("Delete wrong W2"), {key});
        if (present.contains(QStringLiteral("person")))
          batch.Run(QStringLiteral("UPDATE PERSON SET W2 = 0 WHERE CompanyID = ?"), QStringLiteral("ReSet W2 Switch"),
                    {key});
      } else if (t.rule == Rule::W3Boxes) {
        batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ?"),
                  QStringLiteral("Delete wrong ") + t.table, {key});
      }
      continue;
    }
    QStringList sets;
    sql::Params params;
    const auto set = [&](const QString &column, const QVariant &value) {
      if (column.isEmpty()) return;
      sets << sql::quoteIdentifier(column) + QStringLiteral(" = ?");
      params << value;
    };
    set(t.contact, Esc(rec.ContactName));
    set(t.tin, Esc(tin));
    set(t.ssn, Esc(rec.E_SSN));
    set(t.phone, Esc(rec.Telephone));
    set(t.name, Esc(rec.Name));
    set(t.name2, Esc(rec.Name2));
    set(t.addr1, Esc(rec.Address1));
    set(t.addr2, Esc(rec.Address2));
    set(t.csz, Esc(csz));
    set(t.email, Esc(rec.Email));
    set(t.fax, stored::Plain({}));
    if (t.rule == Rule::W3Boxes) {
      const bool w3 = t.table == QLatin1String("W3");
      for (const auto &b : kTypeBoxes)
        set(QString::fromLatin1(w3 ? b.w3 : b.w3c),
            stored::Plain(rec.Type == QLatin1String(b.text) ? QStringLiteral("X") : QString()));
      for (const auto &b : kKindBoxes)
        set(QString::fromLatin1(w3 ? b.w3 : b.w3c),
            stored::Plain(rec.Kind == QLatin1String(b.text) ? QStringLiteral("X") : QString()));
    }
    params << key;
    batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE COMPFEDID = ?"),
              QStringLiteral("Update ") + t.table + QStringLiteral(" Company Info"), params);
  }
  return batch.Commit();
}

}  // namespace payers
