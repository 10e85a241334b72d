/*
 * Stores and reads the e-file account, used as a single row that is filled in stages.
 * SaveEfileAccount replaces the row with the contact data, SetAccountCreated then adds the user id
 * and the created mark, and SavePartnerWebAddress writes only to rows with that mark. Readers
 * treat a table that does not exist as no account, while the first two writers create it when
 * needed.
 */
#include "efile/service/storedaccount.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "efile/tablecreators.h"

namespace efileservice {

namespace {

const QString kTable = QStringLiteral("EfileAccount");

void ensureTable() {
  if (!db().TableExists(kTable)) efile::CreateEfileAccount();
}

}  // namespace

bool SaveEfileAccount(const AccountData &d) {
  ensureTable();
  DBBatch batch;
  // The old row goes in the same batch as the new one comes, so the table does not gather
  // accounts. Its user id, created mark and partner address go with it.
  batch.Run(QStringLiteral("DELETE FROM EfileAccount"), QStringLiteral("Delete EfileAccount"));
  // The twelve bound values follow the column order, and the password is a literal empty text. A
  // new column needs its placeholder and its value at the same position.
  batch.Run(QStringLiteral("INSERT INTO EfileAccount (Efile_FIRSTNAME, Efile_LASTNAME, Efile_COMPANY, Efile_ADDRESS1, "
                           "Efile_ADDRESS2, Efile_CITY, Efile_STATE, Efile_ZIP, Efile_PHONE, Efile_PHONE_EXT, Efile_FAX, "
                           "Efile_EMAIL, Efile_PASSWORD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
            QStringLiteral("Create EfileAccount"),
            {stored::Esc(d.firstName), stored::Esc(d.lastName), stored::Esc(d.company), stored::Esc(d.address1),
             stored::Esc(d.address2), stored::Esc(d.city), stored::Plain(d.state), stored::Plain(d.zip),
             stored::Plain(d.phone), stored::Plain(d.phoneExt), stored::Plain(d.fax), stored::Plain(d.email)});
  return batch.Commit();
}

std::optional<AccountData> LoadEfileAccount() {
  if (!db().TableExists(kTable)) return std::nullopt;
  Recordset rs;
  if (!db().OpenSnap(rs, sql::Hold::Bounded, QStringLiteral("SELECT * FROM EfileAccount"))) return std::nullopt;
  std::optional<AccountData> out;
  if (!rs->eof()) {
    const sql::Cursor &c = *rs;
    AccountData d;
    // Fields written with stored::Esc are read with stored::Shown, those written with
    // stored::Plain with stored::Text. A field changed on one side must change on the other, or
    // its apostrophes come back altered.
    d.firstName = stored::Shown(c, QStringLiteral("Efile_FIRSTNAME"));
    d.lastName = stored::Shown(c, QStringLiteral("Efile_LASTNAME"));
    d.company = stored::Shown(c, QStringLiteral("Efile_COMPANY"));
    d.address1 = stored::Shown(c, QStringLiteral("Efile_ADDRESS1"));
    d.address2 = stored::Shown(c, QStringLiteral("Efile_ADDRESS2"));
    d.city = stored::Shown(c, QStringLiteral("Efile_CITY"));
    d.state = stored::Text(c, QStringLiteral("Efile_STATE"));
    d.zip = stored::Text(c, QStringLiteral("Efile_ZIP"));
    d.phone = stored::Text(c, QStringLiteral("Efile_PHONE"));
    d.phoneExt = stored::Text(c, QStringLiteral("Efile_PHONE_EXT"));
    d.fax = stored::Text(c, QStringLiteral("Efile_FAX"));
    d.email = stored::Text(c, QStringLiteral("Efile_EMAIL"));
    out = d;
  }
  db().CloseSnap(rs);
  return out;
}

bool SetAccountCreated(const QString &userId) {
  if (userId.isEmpty()) return false;
  ensureTable();
  // Execute returns true on failure, hence the negation.
  return !db().Execute(QStringLiteral("UPDATE EfileAccount SET UserID = ?, AccountCreated = '-1'"),
                       QStringLiteral("InsertRec"), {stored::Esc(userId)});
}

AccountIds LoadAccountIds() {
  AccountIds ids;
  // No table, a failed query and an empty table all give empty ids, so a caller cannot tell them
  // apart.
  if (!db().TableExists(kTable)) return ids;
  Recordset rs;
  if (!db().OpenSnap(rs, sql::Hold::Bounded, QStringLiteral("SELECT UserID, PartnerWebAddress FROM EfileAccount")))
    return ids;
  if (!rs->eof()) {
    ids.userId = stored::Text(*rs, QStringLiteral("UserID"));
    ids.partnerAddress = stored::Text(*rs, QStringLiteral("PartnerWebAddress"));
  }
  db().CloseSnap(rs);
  return ids;
}

bool SavePartnerWebAddress(const QString &address) {
  if (!db().TableExists(kTable)) return false;
  return !db().Execute(QStringLiteral("UPDATE EfileAccount SET PartnerWebAddress = ? WHERE AccountCreated = '-1'"),
                       QStringLiteral("InsertRec"), {stored::Plain(address)});
}

bool ValidUserId(const QString &userId) {
  // The size is tested before at(8) is read, since that index must exist. An id such as
  // 1a2b3c4d-... passes; one that begins with seven zeros is refused whatever follows. Characters
  // after the first dash are not looked at.
  return !userId.isEmpty() && !userId.startsWith(QLatin1String("0000000")) && userId.size() > 8 &&
         userId.at(8) == QLatin1Char('-');
}

}  // namespace efileservice
