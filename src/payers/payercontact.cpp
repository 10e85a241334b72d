/*
 * Writes single COMPANY columns and the payer's telephone in his returns, and words what changed.
 * SaveContact and SaveKinds send each column through SetChanged, which adds to the caller's list
 * only where a row was really rewritten; ChangedNotice later turns that list into a sentence. The
 * writers refuse a payer number of zero or less, and note the payer in the work records before the
 * batch commits, whose outcome they return.
 */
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

namespace {

// The payer's column set to the value where it holds another: what it now
// holds is said in changed, under its name, as typed.
void SetChanged(DBBatch &batch, PayerId companyId, const char *column, const char *name, const QString &typed,
                const QVariant &stored, Changes *changed) {
  const QString c = QString::fromLatin1(column);
  // A column name cannot be bound, so it is put into the text in both places and must come from
  // the code; the values are bound. COALESCE lets a NULL column compare as empty text.
  batch.Run(QStringLiteral("UPDATE COMPANY SET %1 = ? WHERE CompanyID = ? AND COALESCE(%1, '') IS NOT ?").arg(c),
            QStringLiteral("Update Company ") + c, {stored, companyId, stored});
  // The row count belongs to the update just run, so it has to be read before the next one.
  if (changed && !batch.Failed() && batch.RowsAffected() > 0)
    *changed << QStringLiteral("%1 \"%2\"").arg(QLatin1String(name), typed);
}

}  // namespace

bool SaveContact(PayerId companyId, const Contact &contact, Changes *changed) {
  if (companyId <= 0) return false;
  DBBatch batch;
  SetChanged(batch, companyId, "CONTACTNAME", "contact", contact.name, Esc(contact.name), changed);
  SetChanged(batch, companyId, "Telephone", "telephone", contact.telephone, Esc(contact.telephone), changed);
  SetChanged(batch, companyId, "Fax", "fax", contact.fax, Esc(contact.fax), changed);
  const QString email = contact.email.trimmed();
  // A blank address keeps the stored one, whereas an empty name, telephone or fax is written over
  // what was there.
  if (!email.isEmpty()) SetChanged(batch, companyId, "Email", "e-mail address", email, Esc(email), changed);
  work::records().payerSaved(companyId);
  return batch.Commit();
}

QString ChangedNotice(const Changes &changes, const QString &form, const QString &followers) {
  if (changes.isEmpty()) return {};
  QString list = changes.join(QStringLiteral(", "));
  if (changes.size() > 1) {
    const qsizetype last = list.lastIndexOf(QStringLiteral(", "));
    list.replace(last, 2, QStringLiteral(" and "));
  }
  // All three texts go in with one arg call: in chained calls a "%3" typed into a contact would be
  // taken for a place to fill.
  return QStringLiteral("This %1 changed the payer's record: %2. %3").arg(form, list, followers);
}

bool CopyTelephone(PayerId companyId, const QString &telephone, const QStringList &formCodes) {
  if (companyId <= 0) return false;
  DBBatch batch;
  for (const QString &code : formCodes) {
    const formtable::TargetTable *table = formtable::Target(code);
    // A code without a target table is passed over and does not fail the save.
    if (!table) continue;
    // COMPFEDID holds the payer's CompanyID here, not his EIN. Every row of his in the table is
    // written, whatever telephone it held.
    batch.Run(QStringLiteral("UPDATE ") + sql::quoteIdentifier(table->code) + QStringLiteral(" SET ") +
                  sql::quoteIdentifier(table->payerPrefix + QStringLiteral("PHONE")) +
                  QStringLiteral(" = ? WHERE COMPFEDID = ?"),
              QStringLiteral("Update Phone"), {Esc(telephone), companyId});
  }
  // The payer's own field, copied into his returns.
  work::records().payerSaved(companyId);
  return batch.Commit();
}

bool SaveKinds(PayerId companyId, const QString &type, const QString &kind, Changes *changed) {
  if (companyId <= 0) return false;
  // With nothing to write this succeeds without a batch and without noting the payer.
  if (type.isEmpty() && kind.isEmpty()) return true;
  DBBatch batch;
  if (!type.isEmpty()) SetChanged(batch, companyId, "Type", "kind of payer", type, type, changed);
  if (!kind.isEmpty()) SetChanged(batch, companyId, "Kind", "kind of employer", kind, kind, changed);
  work::records().payerSaved(companyId);
  return batch.Commit();
}

}  // namespace payers
