#include "payers/payerpropagation.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/dbbatch.h"
#include "forms/table/table.h"
#include "payers/kindboxes.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "work/keptrows.h"
#include "work/records.h"

namespace payers {

namespace {

using stored::Esc;

// Which values of the payer a table takes, and when.
enum class Rule {
  EinOnly,   // only a payer with an EIN; an SSN payer's rows are deleted (W2) or left (W2C)
  W3Boxes,   // as EinOnly, plus the kind boxes; an SSN payer's rows are deleted
  Always,    // whatever the TIN
};

// A table of the form table as the payer's save reaches it.
struct PayerTable {
  const formtable::Entry *type;
  Rule rule;
  // Column per value; empty where the table has none.
  QString tin, phone, name, name2, addr1, addr2, csz, contact, email, ssn, fax, locationCode;
};

// Every type of the form table but the table-only ones, in its order. The
// W-2 family refuses a payer without an EIN; so do the W-3 and W-3c, whose
// kind boxes the payer's type and kind mark.
const std::vector<PayerTable> &Tables() {
  static const std::vector<PayerTable> tables = [] {
    std::vector<PayerTable> t;
    for (const formtable::Entry &e : formtable::All()) {
      const QString &p = e.payerPrefix();
      const formtable::PayerColumns &c = e.payerColumns;
      const Rule rule = !e.needsEin ? Rule::Always : e.transmittal ? Rule::W3Boxes : Rule::EinOnly;
      t.push_back({&e, rule, c.tin, e.payerPhone(), p + QStringLiteral("Name"), p + QStringLiteral("Name2"),
                   p + QStringLiteral("AddrLn1"), p + QStringLiteral("AddrLn2"), p + QStringLiteral("CSZ"), c.contact,
                   c.email, c.ssn, c.fax, c.locationCode});
    }
    return t;
  }();
  return tables;
}

// What the save writes into a table's payer columns: each column with its
// text, escaped as a typed text is unless plain (a mark).
struct PayerValue {
  QString column, text;
  bool plain = false;
};
std::vector<PayerValue> PayerValues(const PayerTable &t, const PayerRecord &rec) {
  std::vector<PayerValue> out;
  const auto set = [&](const QString &column, const QString &text, bool plain = false) {
    if (!column.isEmpty()) out.push_back({column, text, plain});
  };
  set(t.contact, rec.ContactName);
  set(t.tin, rec.Tin());
  set(t.ssn, rec.E_SSN);
  set(t.phone, rec.Telephone);
  set(t.name, rec.Name);
  set(t.name2, rec.Name2);
  set(t.addr1, rec.Address1);
  set(t.addr2, rec.Address2);
  set(t.csz, ComposeCityLine(rec));
  set(t.email, rec.Email);
  // A record without a fax (the payer screen's) leaves every copy of it.
  if (rec.Fax) set(t.fax, *rec.Fax);
  set(t.locationCode, rec.OfficeCode);
  if (t.rule == Rule::W3Boxes) {
    // The kind boxes under the transmittal's own columns (W3 or W3C).
    const QString &code = t.type->code;
    for (const formtable::Box *b : TypeMarks(code)) {
      // The W-3 keeps third-party sick pay beside a kind of payer (his Type
      // holds that kind): a save of his record that names another kind
      // leaves the mark as the W-3 stored it, as every rebuild does.
      if (IsSickPay(*b) && code == QLatin1String("W3") && !Names(*b, rec.Type)) continue;
      set(b->column, Names(*b, rec.Type) ? QStringLiteral("X") : QString(), true);
    }
    for (const formtable::Box *b : KindMarks(code))
      set(b->column, Names(*b, rec.Kind) ? QStringLiteral("X") : QString(), true);
  }
  return out;
}

// Whether the save rewrites the table's rows of the payer (rather than
// deleting them or leaving them as they are).
bool Rewrites(const PayerTable &t, TinKind kind) { return t.rule == Rule::Always || kind == TinKind::EIN; }

// Whether it deletes them: an SSN payer's rows of a type that needs an EIN,
// but for the W-2c's, which are found by payee.
bool Deletes(const PayerTable &t, TinKind kind) {
  return !Rewrites(t, kind) && kind == TinKind::SSN && !t.type->byPersId;
}

}  // namespace

bool CopiesPayer(const QString &code, const QString &column) {
  for (const auto &t : Tables()) {
    if (t.type->code.compare(code, Qt::CaseInsensitive) != 0) continue;
    for (const QString *c : {&t.tin, &t.phone, &t.name, &t.name2, &t.addr1, &t.addr2, &t.csz, &t.contact, &t.email,
                             &t.ssn, &t.fax, &t.locationCode})
      if (!c->isEmpty() && c->compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
  return false;
}

std::vector<const formtable::Entry *> DeletedTypes(const PayerRecord &rec) {
  std::vector<const formtable::Entry *> out;
  const TinKind kind = TinKindOf(Normalised(rec));
  for (const auto &t : Tables())
    if (Deletes(t, kind)) out.push_back(t.type);
  return out;
}

namespace {

// The payer's copy columns of one type and their texts, as the screen gives
// them or as they are stored; none where his kind of TIN has no copies there.
std::optional<std::vector<std::pair<QString, QString>>> PayerColumnsOf(const QString &code, const PayerRecord &rec,
                                                                       bool asStored) {
  for (const auto &t : Tables()) {
    if (t.type->code != code) continue;
    if (!Rewrites(t, TinKindOf(rec))) return std::nullopt;
    std::vector<std::pair<QString, QString>> out;
    for (const PayerValue &v : PayerValues(t, rec))
      out.emplace_back(v.column,
                       asStored ? (v.plain ? stored::Plain(v.text) : Esc(v.text)).toString() : v.text);
    return out;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::pair<QString, QString>>> PropagatedPayerColumns(const QString &code,
                                                                               const PayerRecord &rec) {
  return PayerColumnsOf(code, rec, false);
}

std::optional<std::vector<std::pair<QString, QString>>> StoredPayerColumns(const QString &code,
                                                                           const PayerRecord &rec) {
  return PayerColumnsOf(code, rec, true);
}

bool PropagatePayer(const PayerRecord &rec) {
  if (rec.CompanyID <= 0) return false;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  const TinKind kind = TinKindOf(rec);
  const QVariant key = rec.CompanyID;

  // Inside the payer's own save this is part of its unit, and its failure
  // undoes the whole save: a save point of its own would keep the first
  // image of every page of every return table it rewrites.
  DBBatch batch(DBBatch::Nested::Joined);
  for (const auto &t : Tables()) {
    const QString &code = t.type->code;
    if (!present.contains(code.toLower())) continue;  // an older database without this return type
    const QString table = returntables::Quoted(code);
    if (!Rewrites(t, kind)) {
      // "APPLIED FOR" or no TIN: these rows stay as they are, as the W-2c's
      // do, found by payee. An SSN payer's rows go, and its payees' switch of
      // the type: his save asks before it gets here.
      if (!Deletes(t, kind)) continue;
      // His W-3 and W-3c go as his W-2s and W-2cs do, and what the keeper
      // held of them with them: the user answered for their deletion.
      if (t.type->transmittal)
        work::DiscardKept(batch, code, table, rec.CompanyID, {}, QStringLiteral("COMPFEDID = ?"), {key},
                          QStringLiteral("Delete wrong ") + code);
      else
        batch.Run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE COMPFEDID = ?"),
                  QStringLiteral("Delete wrong ") + code, {key});
      if (t.rule == Rule::EinOnly && present.contains(QStringLiteral("person")))
        batch.Run(QStringLiteral("UPDATE PERSON SET ") + t.type->switchColumn() +
                      QStringLiteral(" = 0 WHERE CompanyID = ?"),
                  QStringLiteral("ReSet ") + code + QStringLiteral(" Switch"), {key});
      work::records().payeesSaved(rec.CompanyID);  // their switch of the type
      continue;
    }
    QStringList sets;
    sql::Params params;
    for (const PayerValue &v : PayerValues(t, rec)) {
      sets << sql::quoteIdentifier(v.column) + QStringLiteral(" = ?");
      params << (v.plain ? stored::Plain(v.text) : Esc(v.text));
    }
    params << key;
    batch.Run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE COMPFEDID = ?"),
              QStringLiteral("Update ") + code + QStringLiteral(" Company Info"), params);
  }
  return batch.Commit();
}

}  // namespace payers
