#include "payers/payercontact.h"

#include <vector>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "data/stored.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace payers {

using stored::Esc;

bool SaveContact(PayerId companyId, const Contact &contact) {
  if (companyId <= 0) return false;
  DBBatch batch;
  batch.Run(QStringLiteral("UPDATE COMPANY SET Fax = ?, Telephone = ?, CONTACTNAME = ? WHERE CompanyID = ?"),
            QStringLiteral("Update Company Phone"),
            {Esc(contact.fax), Esc(contact.telephone), Esc(contact.name), companyId});
  const QString email = contact.email.trimmed();
  if (!email.isEmpty())
    batch.Run(QStringLiteral("UPDATE COMPANY SET Email = ? WHERE CompanyID = ?"), QStringLiteral("Company EMAIL"),
              {Esc(email), companyId});
  work::records().payerSaved(companyId);
  return batch.Commit();
}

bool CopyTelephone(PayerId companyId, const QString &telephone, const QStringList &formCodes) {
  if (companyId <= 0) return false;
  DBBatch batch;
  for (const QString &code : formCodes) {
    const formtable::TargetTable *table = formtable::Target(code);
    if (!table) continue;
    batch.Run(QStringLiteral("UPDATE ") + sql::quoteIdentifier(table->code) + QStringLiteral(" SET ") +
                  sql::quoteIdentifier(table->payerPrefix + QStringLiteral("PHONE")) +
                  QStringLiteral(" = ? WHERE COMPFEDID = ?"),
              QStringLiteral("Update Phone"), {Esc(telephone), companyId});
  }
  // The payer's own field, copied into his returns.
  work::records().payerSaved(companyId);
  return batch.Commit();
}

bool SaveKinds(PayerId companyId, const QString &type, const QString &kind) {
  if (companyId <= 0) return false;
  if (type.isEmpty() && kind.isEmpty()) return true;
  DBBatch batch;
  if (!type.isEmpty())
    batch.Run(QStringLiteral("UPDATE COMPANY SET Type = ? WHERE CompanyID = ?"), QStringLiteral("Update W3"),
              {type, companyId});
  if (!kind.isEmpty())
    batch.Run(QStringLiteral("UPDATE COMPANY SET Kind = ? WHERE CompanyID = ?"), QStringLiteral("Update W3"),
              {kind, companyId});
  work::records().payerSaved(companyId);
  return batch.Commit();
}

}  // namespace payers
