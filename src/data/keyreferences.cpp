/*
 * Lists the tables that hold a payer's or payee's number and turns that list into key references
 * for a given schema. ProgramReferences takes the declared holders first, then finds further
 * tables by their columns, and passes both through one helper that builds the references.
 */
#include "data/keyreferences.h"

#include <algorithm>

#include "platform/sqlschematext.h"

namespace keyrefs {

const QList<Holder> &DeclaredHolders() {
  // COMPANY and PERSON must stay the first two: the next-number lookups take them by position and
  // treat the rest as tables the file may lack.
  static const QList<Holder> holders = {
      {QStringLiteral("COMPANY"), QStringLiteral("CompanyID"), {}},
      {QStringLiteral("PERSON"), QStringLiteral("CompanyID"), QStringLiteral("PersID")},
      {QStringLiteral("ControlID"), QStringLiteral("CompanyID"), QStringLiteral("PersID")},
      {QStringLiteral("StateID"), QStringLiteral("CompanyID"), {}},
      {QStringLiteral("CompanyNotes"), QStringLiteral("CompanyID"), {}},
      {QStringLiteral("EfileLog"), QStringLiteral("CompanyID"), {}},
      {QStringLiteral("EfileUpload"), QStringLiteral("CompanyID"), QStringLiteral("PersID")},
      {QStringLiteral("W3"), QStringLiteral("COMPFEDID"), {}},
      {QStringLiteral("W3C"), QStringLiteral("COMPFEDID"), {}},
      {QStringLiteral("1096"), QStringLiteral("COMPFEDID"), {}},
  };
  return holders;
}

Holder ReturnHolder(const QString &table) { return {table, QStringLiteral("COMPFEDID"), QStringLiteral("PERSID")}; }

QList<sql::KeyReference> ProgramReferences(const QList<sql::SchemaObject> &schema) {
  const QString company = QStringLiteral("COMPANY"), person = QStringLiteral("PERSON");
  QList<sql::KeyReference> out;
  const auto add = [&](const Holder &h) {
    // COMPANY.CompanyID is the key the others point to, so it gets no reference to itself. PERSON
    // likewise gets its payer reference but none for PersID. ControlID, with both columns, gives
    // two references; StateID, without a payee, gives one.
    if (h.table.compare(company, Qt::CaseInsensitive) == 0) return;
    out << sql::KeyReference{h.table, h.payer, company, QStringLiteral("CompanyID")};
    if (!h.payee.isEmpty() && h.table.compare(person, Qt::CaseInsensitive) != 0)
      out << sql::KeyReference{h.table, h.payee, person, QStringLiteral("PersID")};
  };
  // The declared holders the program's schema has (EfileUpload is the
  // e-file step's own).
  for (const Holder &h : DeclaredHolders())
    if (std::any_of(schema.begin(), schema.end(), [&](const sql::SchemaObject &o) {
          return o.type == QLatin1String("table") && o.name.compare(h.table, Qt::CaseInsensitive) == 0;
        }))
      add(h);
  for (const sql::SchemaObject &o : schema) {
    if (o.type != QLatin1String("table")) continue;
    bool payer = false, payee = false;
    // A CREATE text that cannot be split leaves both flags false, so that table is passed over and
    // the rest are still read.
    try {
      for (const QString &item : sql::schematext::splitCreateTable(o.sql).items) {
        const QString column = sql::schematext::columnNameOf(item);
        payer = payer || column.compare(QLatin1String("COMPFEDID"), Qt::CaseInsensitive) == 0;
        payee = payee || column.compare(QLatin1String("PERSID"), Qt::CaseInsensitive) == 0;
      }
    } catch (const sql::Error &) {
    }
    // Declared holders were added above under their own column names; taking them again here would
    // double their references.
    const bool declared = std::any_of(DeclaredHolders().begin(), DeclaredHolders().end(), [&](const Holder &h) {
      return h.table.compare(o.name, Qt::CaseInsensitive) == 0;
    });
    if (payer && payee && !declared) add(ReturnHolder(o.name));
  }
  return out;
}

}  // namespace keyrefs
