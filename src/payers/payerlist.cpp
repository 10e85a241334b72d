/*
 * Builds and reads back the payer list texts, answers look-ups on COMPANY, and clears payees' TINs
 * out of Recipient. Entries formats the rows ByName reads; EntryText puts the key at the end of
 * the text, where KeyOf finds it, so the two must change together. Look-ups that return an
 * optional give nullopt when the query fails, which callers must keep apart from a plain no or an
 * empty list.
 */
#include "payers/payerlist.h"

#include "data/rowwalk.h"
#include "data/statements.h"
#include "data/richconst_text.h"
#include "data/stored.h"

namespace payerlist {

namespace {
// The blanks before the key: 120 less the name's length, and never so few
// that the last nine characters could reach into the names.
constexpr int kKeyColumn = 120;
// Both the tail KeyOf reads and the fewest blanks EntryText puts before a key.
constexpr int kKeyWidth = 9;
}  // namespace

QString EntryLead(const QString &officeCode) { return officeCode + QStringLiteral("   "); }

QString EntryText(const QString &officeCode, const QString &name, const QString &name2, PayerId companyId) {
  const QString shownName = richconst::RestoreQuotes(name);
  // A name of 10 characters gets 110 blanks; one of 115 would get 5 and is raised to 9. The second
  // name line is not counted, so it pushes the key further right.
  const int blanks = std::max(kKeyColumn - int(shownName.size()), kKeyWidth);
  return EntryLead(officeCode) + shownName + QLatin1Char(' ') + richconst::RestoreQuotes(name2) +
         QString(blanks, QLatin1Char(' ')) + QString::number(companyId);
}

std::optional<QVector<Entry>> Entries() {
  const auto payers = ByName();
  if (!payers) return std::nullopt;
  QVector<Entry> out;
  // ByName gives names with their apostrophes restored, while EntryText expects the stored form
  // and restores them itself, so they are escaped again on the way in.
  for (const Listed &p : *payers)
    out.push_back({EntryText(p.officeCode, richconst::EscapeQuotes(p.name), richconst::EscapeQuotes(p.name2), p.companyId),
                   p.companyId});
  return out;
}

std::optional<PayerId> KeyOf(const QString &text) {
  bool ok = false;
  // A key of 42 ends the text as seven blanks and "42", which trims to 42. A text shorter than
  // nine characters is taken whole; an empty one does not parse and gives nullopt.
  const PayerId key = text.right(kKeyWidth).trimmed().toInt(&ok);
  if (!ok || key < 0 || key > 32767) return std::nullopt;
  return key;
}

bool HasFederalId(PayerId companyId) {
  Recordset snap;
  // OpenSnap returns true on failure, so this branch is the failed look-up, not the found payer.
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT Comp_ID FROM COMPANY WHERE CompanyID = ?"),
                     {companyId}))
    return false;
  const bool has = !snap->eof() && !snap->text(QStringLiteral("Comp_ID")).isEmpty();
  db().CloseSnap(snap);
  return has;
}

std::optional<bool> AnyPayer() {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, QStringLiteral("SELECT CompanyID FROM COMPANY LIMIT 1")))
    return std::nullopt;
  const bool any = !snap->eof();
  db().CloseSnap(snap);
  return any;
}

bool DeleteRecipientDupes() {
  // Execute also returns true on failure, hence the negation. A Recipient row whose SSN is NULL
  // matches nothing and stays.
  return !db().Execute(QStringLiteral("DELETE FROM Recipient WHERE SSN IN (SELECT SSN FROM PERSON)"),
                       QStringLiteral("Delete Recipient Dupes"));
}

namespace {

// Column names come from this fixed pair, so they can be joined into the query text.
QString Column(TinColumn column) { return column == TinColumn::Ssn ? QStringLiteral("E_SSN") : QStringLiteral("Comp_ID"); }

// Whether the query gives a row.
std::optional<bool> HasRow(const QString &text, const sql::Params &params) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, text, params)) return std::nullopt;
  const bool found = !snap->eof();
  db().CloseSnap(snap);
  return found;
}

}  // namespace

std::optional<QVector<Listed>> ByName() {
  QVector<Listed> out;
  // CompanyID as the last sort key gives payers of the same names a fixed order. The key is read
  // by position below, so CompanyID must stay the first column selected.
  if (!rowwalk::Each(QStringLiteral("SELECT CompanyID, Comp_ID, E_SSN, Name, Name2, OfficeCode FROM COMPANY "
                                    "ORDER BY Name, Name2, CompanyID"),
                     {}, [&out](const sql::ForwardCursor &row) {
                       out.push_back({row.value(0).toLongLong(), stored::Text(row, QStringLiteral("Comp_ID")),
                                      stored::Text(row, QStringLiteral("E_SSN")), stored::Shown(row, QStringLiteral("Name")),
                                      stored::Shown(row, QStringLiteral("Name2")),
                                      stored::Text(row, QStringLiteral("OfficeCode"))});
                     }))
    return std::nullopt;
  return out;
}

std::optional<QVector<PayerId>> Keys() {
  QVector<PayerId> out;
  // A walk that fails part-way gives nullopt, so a partial list never reaches the caller.
  if (!rowwalk::Each(QStringLiteral("SELECT CompanyID FROM COMPANY ORDER BY CompanyID"), {},
                     [&out](const sql::ForwardCursor &row) { out << row.value(0).toLongLong(); }))
    return std::nullopt;
  return out;
}

std::optional<QString> HighestOfficeCode(TinColumn column, const QString &tin) {
  Recordset snap;
  if (!db().OpenSnap(
          snap, sql::Hold::FirstRow,
          QStringLiteral("SELECT MAX(OfficeCode) FROM COMPANY WHERE ") + Column(column) + QStringLiteral(" = ?"),
          {stored::Esc(tin)}))
    return std::nullopt;
  // MAX gives one row even when no payer matches, holding NULL; the NULL test is what turns that
  // into an empty code.
  const QString code = snap->eof() || snap->value(0).isNull() ? QString() : snap->value(0).toString();
  db().CloseSnap(snap);
  return code;
}

std::optional<bool> HoldsOfficeCode(TinColumn column, const QString &tin, const QString &officeCode) {
  // Both texts are bound as given, unlike in the look-ups around it, so they must already be in
  // stored form.
  return HasRow(QStringLiteral("SELECT 1 FROM COMPANY WHERE ") + Column(column) +
                    QStringLiteral(" = ? AND OFFICECODE = ? LIMIT 1"),
                {tin, officeCode});
}

std::optional<bool> OfficeCodeElsewhere(const OfficeCodeAsked &asked) {
  using stored::Esc;
  QString text = QStringLiteral("SELECT 1 FROM COMPANY WHERE OFFICECODE = ? AND NAME = ? AND NAME2 = ?");
  sql::Params params{Esc(asked.officeCode), Esc(asked.name), Esc(asked.name2)};
  // Without a TIN the condition is dropped, and payers under any TIN count.
  if (!asked.tin.isEmpty()) {
    text += QStringLiteral(" AND ") + Column(asked.column) + QStringLiteral(" = ?");
    params << Esc(asked.tin);
  }
  // Parameters are matched by position, so the street is added last, as its condition is: fourth
  // without a TIN, fifth with one.
  text += QStringLiteral(" AND ADDRESS1 <> ?");
  params << Esc(asked.street);
  return HasRow(text, params);
}

}  // namespace payerlist
