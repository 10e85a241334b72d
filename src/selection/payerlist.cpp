/*
 * Builds the payer entries shown in lists and reads a payer's key back from such a text. EntryText
 * and KeyOf belong together: the key must stand at the very end, with nothing but blanks before it
 * in the last nine characters.
 */
#include "selection/payerlist.h"

#include "data/statements.h"
#include "data/richconst_text.h"

namespace payerlist {

namespace {
// The blanks before the key: 120 less the name's length, and never so few
// that the last nine characters could reach into the names.
constexpr int kKeyColumn = 120;
constexpr int kKeyWidth = 9;
}  // namespace

QString EntryText(const QString &officeCode, const QString &name, const QString &name2, PayerId companyId) {
  const QString shownName = richconst::RestoreQuotes(name);
  // A 20-character name gets 100 blanks. One of 115 would get 5, which is raised to 9, so the name
  // stays out of KeyOf's reach.
  const int blanks = std::max(kKeyColumn - int(shownName.size()), kKeyWidth);
  return officeCode + QStringLiteral("   ") + shownName + QLatin1Char(' ') + richconst::RestoreQuotes(name2) +
         QString(blanks, QLatin1Char(' ')) + QString::number(companyId);
}

// No value means the read failed; an empty vector means there are no payers.
std::optional<QVector<Entry>> Entries() {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT CompanyID, Name, OfficeCode, Name2 FROM COMPANY "
                                          "ORDER BY Name, Name2")))
    return std::nullopt;
  QVector<Entry> out;
  for (; !snap->eof(); snap->moveNext()) {
    const int id = snap->value(0).toInt();
    out.push_back({EntryText(snap->text(QStringLiteral("OfficeCode")), snap->text(QStringLiteral("Name")),
                             snap->text(QStringLiteral("Name2")), id),
                   id});
  }
  db().CloseSnap(snap);
  return out;
}

std::optional<PayerId> KeyOf(const QString &text) {
  bool ok = false;
  // An entry ending in blanks and 412 gives 412, and so does "412" typed alone. Letters among the
  // last nine characters make the conversion fail.
  const PayerId key = text.right(kKeyWidth).trimmed().toInt(&ok);
  if (!ok || key < 0 || key > 32767) return std::nullopt;
  return key;
}

// False also stands for a payer not found and for a failed read.
bool HasFederalId(PayerId companyId) {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT Comp_ID FROM COMPANY WHERE CompanyID = ?"), {companyId}))
    return false;
  const bool has = !snap->eof() && !snap->text(QStringLiteral("Comp_ID")).isEmpty();
  db().CloseSnap(snap);
  return has;
}

std::optional<bool> AnyPayer() {
  Recordset snap;
  if (!db().OpenSnap(snap, QStringLiteral("SELECT CompanyID FROM COMPANY LIMIT 1"))) return std::nullopt;
  const bool any = !snap->eof();
  db().CloseSnap(snap);
  return any;
}

// The match is on SSN alone, whichever payer the person belongs to.
bool DeleteRecipientDupes() {
  return !db().Execute(QStringLiteral("DELETE FROM Recipient WHERE SSN IN (SELECT SSN FROM PERSON)"),
                       QStringLiteral("Delete Recipient Dupes"));
}

}  // namespace payerlist
