/*
 * Deletes what is stored for one payer, for a whole recipients list or for one return type, and
 * counts the same records beforehand. The import type steers each path: type.recipients() widens
 * the work to the PERSON rows and every entry of the form table, otherwise type.table() and
 * type.code pick one form. ResetDatabase owns the batch and commits it, while ResetPayerTaxFiles
 * only adds its deletes to a batch its caller commits. Table and column names are written into the
 * SQL text, as they cannot be bound; the payer is bound as a parameter.
 */
#include "import/cleanup.h"

#include "data/statements.h"
#include "forms/table/menu.h"
#include "import/importsql.h"
#include "totals/typedkeep.h"
#include "work/factguard.h"
#include "work/keptrows.h"
#include "work/records.h"

namespace imports {

bool ResetPayerTaxFiles(DBBatch &batch, PayerId companyId) {
  // Every return table and transmittal table of the form table, 1099-H's among them.
  // The user deletes them all: what his transmittals held typed goes too.
  for (const formtable::Entry &type : formtable::Every()) {
    const QString label = QStringLiteral("Reset Tax file");
    if (type.transmittal)
      work::DiscardKept(batch, type.code, type.table(), companyId, {}, QStringLiteral("COMPFEDID = ?"), {companyId},
                        label);
    else
      batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ?").arg(type.table()), label, {companyId});
  }
  // True means only that no statement has failed so far; nothing is final until the caller
  // commits.
  return !batch.Failed();
}

QString ResetQuestion(const ImportType &type) {
  const QString tail = QStringLiteral("\nThis action cannot be undone.");
  if (type.recipients())
    return QStringLiteral("Are you sure you want to delete all recipients for this payer?") + tail;
  // The plural "s" is part of the pattern, so listText has to be a singular noun.
  return QStringLiteral("Are you sure you want to delete all %1s for this payer?").arg(type.listText) + tail;
}

result::Result ResetDatabase(const ImportType &type, PayerId companyId) {
  if (companyId <= 0) return result::Result::Failure();
  // Declared before the batch, so it is still in place when the batch is destroyed, on each way
  // out.
  const work::FactWriter writer(work::Scope::ImportReset);  // the payer's imported recipients go
  DBBatch batch;
  if (type.recipients()) {
    batch.Run(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ?"), QStringLiteral("Reset PERSON TABLE"), {companyId});
    ResetPayerTaxFiles(batch, companyId);
  } else {
    const QString label = QStringLiteral("Reset Tax Files");
    batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ?").arg(type.table()), label, {companyId});
    // The user deletes every return of the type: its transmittal's typed
    // boxes go with them.
    if (type.code == QLatin1String("W2")) {
      typedkeep::Discard(batch, typedkeep::Table::W3, companyId, {}, QStringLiteral("COMPFEDID = ?"), {companyId}, label);
      batch.Run(QStringLiteral("DELETE FROM StateID WHERE CompanyID = ?"), QStringLiteral("Reset State ID"), {companyId});
    } else if (type.code == QLatin1String("W2C")) {
      typedkeep::Discard(batch, typedkeep::Table::W3C, companyId, {}, QStringLiteral("COMPFEDID = ?"), {companyId}, label);
    } else {
      // A 1096 row belongs to one form type, the one whose column holds 'X', so the payer alone
      // would also pick the rows of his other types. For code 1099DIV only rows marked in the
      // column 1099DIV go.
      typedkeep::Discard(batch, typedkeep::Table::F1096, companyId, type.code.toUpper(),
                         QStringLiteral("COMPFEDID = ? AND %1 = 'X'").arg(Quoted(type.code)), {companyId}, label);
    }
    // The recipients themselves stay; only a switch that is on (-1) is turned off (0).
    batch.Run(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE CompanyID = ? AND %1 = -1").arg(Quoted(type.code)),
              QStringLiteral("Reset PERSON TABLE"), {companyId});
    batch.Run(QStringLiteral("DELETE FROM ControlID WHERE TaxForm = ? AND CompanyID = ?"),
              QStringLiteral("Reset ControlID TABLE"), {type.code, companyId});
  }
  // Every recipient of the payer, or his returns of the type, are gone.
  work::records().returnsWritten(companyId, type.recipients() ? QString() : type.code);
  if (!batch.Commit()) return result::Result::Failure();
  return result::Result::Done();
}

// One failed count makes the whole answer nullopt, so a caller cannot take a partial sum, or a
// failure read as zero, for a payer with nothing stored.
std::optional<StoredRecords> CountStored(const ImportType &type, PayerId companyId) {
  if (companyId <= 0) return std::nullopt;
  const auto count = [companyId](const QString &sql) -> std::optional<qint64> {
    Recordset snap;
    if (!db().OpenSnap(snap, sql::Hold::FirstRow, sql, {companyId})) return std::nullopt;
    const qint64 n = snap->eof() ? 0 : snap->value(0).toLongLong();
    db().CloseSnap(snap);
    return n;
  };
  StoredRecords stored;
  QStringList tables;
  if (type.recipients()) {
    const auto people = count(QStringLiteral("SELECT count(*) FROM PERSON WHERE CompanyID = ?"));
    if (!people) return std::nullopt;
    stored.recipients = *people;
    // Transmittals are left out: a payer with 12 recipients, 5 returns in one table and 3 in
    // another gives recipients 12 and returns 8.
    for (const formtable::Entry &each : formtable::Every())
      if (!each.transmittal) tables << each.table();
  } else {
    tables << type.table();
  }
  for (const QString &table : tables) {
    const auto returns = count(QStringLiteral("SELECT count(*) FROM %1 WHERE COMPFEDID = ?").arg(table));
    if (!returns) return std::nullopt;
    stored.returns += *returns;
  }
  return stored;
}

}  // namespace imports
