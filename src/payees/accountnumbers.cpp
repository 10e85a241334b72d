#include "payees/accountnumbers.h"

#include "data/dbbatch.h"
#include "data/dbobj.h"
#include "payers/returntables.h"
#include "data/stored.h"

namespace payees {

using result::Result;
using result::Status;
using stored::Esc;

const QStringList &TaxFormList() {
  static const QStringList list{QString(),        QStringLiteral("W2"),      QStringLiteral("1098"),
                                QStringLiteral("1098E"),   QStringLiteral("1098T"),   QStringLiteral("1099A"),
                                QStringLiteral("1099B"),   QStringLiteral("1099C"),   QStringLiteral("1099CAP"),
                                QStringLiteral("1099DIV"), QStringLiteral("1099G"),   QStringLiteral("1099INT"),
                                QStringLiteral("1099LTC"), QStringLiteral("1099MISC"), QStringLiteral("1099OID"),
                                QStringLiteral("1099PATR"), QStringLiteral("1099Q"),  QStringLiteral("1099R"),
                                QStringLiteral("1099S"),   QStringLiteral("1099SA"),  QStringLiteral("3921"),
                                QStringLiteral("3922"),    QStringLiteral("5498"),    QStringLiteral("5498ESA"),
                                QStringLiteral("5498SA")};
  return list;
}

QString StoredTaxForm(const QString &listed) {
  const QString t = listed.trimmed();
  if (t.isEmpty()) return {};
  for (const auto &entry : TaxFormList()) {
    if (entry.isEmpty() || entry.compare(t, Qt::CaseInsensitive) != 0) continue;
    if (entry == QLatin1String("1099SA")) return QStringLiteral("1099MSA");
    if (entry == QLatin1String("5498SA")) return QStringLiteral("5498MSA");
    return entry;
  }
  return {};
}

AccountNumberList ListAccountNumbers(int companyId, int persId, const QString &taxForm) {
  AccountNumberList out;
  Recordset snap;
  const QString code = StoredTaxForm(taxForm);
  bool opened;
  if (!code.isEmpty())
    opened = db().OpenSnap(snap,
                           QStringLiteral("SELECT AccountNumber, ClientID FROM ControlID WHERE CompanyID = ? AND "
                                          "PersID = ? AND TaxForm = ? AND AccountNumber IS NOT NULL ORDER BY ClientID"),
                           {companyId, persId, code});
  else if (taxForm.trimmed().isEmpty())
    opened = db().OpenSnap(snap,
                           QStringLiteral("SELECT ControlID AS AccountNumber, '' AS ClientID FROM PERSON WHERE "
                                          "CompanyID = ? AND PersID = ? AND ControlID IS NOT NULL"),
                           {companyId, persId});
  else
    opened = false;  // not a listed type
  if (!opened) {
    out.status = result::Status::Failed;
    return out;
  }
  for (; !snap->eof(); snap->moveNext())
    out.entries.push_back(
        {stored::Text(*snap, QStringLiteral("AccountNumber")), stored::Text(*snap, QStringLiteral("ClientID"))});
  db().CloseSnap(snap);
  return out;
}

ClientIdLookup ClientIdOf(int companyId, int persId, const QString &taxForm, const QString &accountNumber) {
  ClientIdLookup out;
  const QString code = StoredTaxForm(taxForm);
  Recordset snap;
  if (code.isEmpty() ||
      !db().OpenSnap(snap,
                     QStringLiteral("SELECT ClientID FROM ControlID WHERE CompanyID = ? AND PersID = ? AND "
                                    "TaxForm = ? AND AccountNumber = ? ORDER BY ClientID"),
                     {companyId, persId, code, stored::Plain(accountNumber)})) {
    out.status = result::Status::Failed;
    return out;
  }
  if (snap->eof())
    out.status = result::Status::NotFound;
  else
    out.clientId = stored::Text(*snap, QStringLiteral("ClientID"));
  db().CloseSnap(snap);
  return out;
}

result::Result SaveAccountNumber(int companyId, int persId, const QString &taxForm, const QString &clientId,
                         const QString &accountNumber) {
  if (taxForm.trimmed().isEmpty()) return result::Result::Done();
  const QString code = StoredTaxForm(taxForm);
  if (code.isEmpty() || persId <= 0) return result::Result::Failure();
  const QString number = accountNumber.trimmed();
  const QString client = clientId.trimmed().isEmpty() ? QStringLiteral("1") : clientId.trimmed();
  DBBatch batch;
  batch.Run(QStringLiteral("DELETE FROM ControlID WHERE CompanyID = ? AND PersID = ? AND ClientID = ? AND TaxForm = ?"),
            QStringLiteral("Reset ControlID"), {companyId, persId, client, code});
  if (!number.isEmpty())
    batch.Run(QStringLiteral("INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) "
                             "VALUES (?, ?, ?, ?, ?)"),
              QStringLiteral("Record ControlID"), {companyId, persId, client, code, Esc(number)});
  const QString column = code == QLatin1String("W2") ? QStringLiteral("Contr_No") : QStringLiteral("ACCT_NO");
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) batch.Fail();
  if (present.contains(code.toLower()))
    batch.Run(QStringLiteral("UPDATE ") + returntables::Quoted(code) + QStringLiteral(" SET ") + column +
                  QStringLiteral(" = ? WHERE COMPFEDID = ? AND PersID = ? AND ID_CLIENT = ?"),
              QStringLiteral("Update ControlID"), {Esc(number), companyId, persId, client});
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

}  // namespace payees
