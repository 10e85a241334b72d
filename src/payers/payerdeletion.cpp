#include "payers/payerdeletion.h"

#include <QDate>
#include <QLocale>

#include "data/dbbatch.h"
#include "data/statements.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "work/factguard.h"
#include "work/keptrows.h"
#include "work/records.h"

namespace payers {

namespace {

// Tables outside the return list that hold rows of a payer, with their key
// column and step label, in the order they are emptied.
struct PayerRows {
  const char *table;
  const char *key;
  const char *label;
};
constexpr PayerRows kOtherRows[] = {
    {"TempPayerErr", "CompanyID", "TempPayerErr.Delete Payer"},
    {"TempPayeeErr", "CompanyID", "TempPayeeErr.Delete Payer"},
    {"StateID", "CompanyID", "StateID.Delete Payer"},
    {"EfileLog", "COMPANYID", "EFILE.Delete Payer"},
    {"PERSON", "CompanyID", "Delete Payee Info"},
    {"ControlID", "CompanyID", "ControlID.Delete Comp"},
    {"RecipientTemp", "COMPANYID", "RecipientTemp.Delete Payer"},
};

}  // namespace

QStringList PayerHeldTables() {
  QStringList out;
  for (const auto &r : kOtherRows) out << QString::fromLatin1(r.table);
  // What the keeper holds of his transmittals goes with their rows.
  return out << QLatin1String(work::kHeldTable) << QStringLiteral("CompanyNotes");
}

result::Result DeletePayer(PayerId companyId) {
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow,
                     QStringLiteral("SELECT Name, OfficeCode FROM COMPANY WHERE CompanyID = ?"), {companyId}))
    return result::Result::Failure();
  if (snap->eof()) {
    db().CloseSnap(snap);
    return result::Result::Missing();
  }
  // The name and code as stored (apostrophes already held as double quotes).
  const QString name = stored::Text(*snap, QStringLiteral("Name")).trimmed();
  const QString officeCode = stored::Text(*snap, QStringLiteral("OfficeCode"));
  db().CloseSnap(snap);

  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return result::Result::Failure();

  const QVariant key = companyId;
  const work::FactWriter writer(work::Scope::PayerDeletion);  // the payer and everything of his go
  DBBatch batch;
  for (const auto &t : returntables::All()) {
    // A table an older database lacks holds no rows of the payer.
    if (!present.contains(t.code.toLower())) continue;
    const QString label = t.code + QStringLiteral(".Delete Payer");
    // His transmittals go with what the keeper held of them.
    if (t.kind == returntables::Kind::Transmittal)
      work::DiscardKept(batch, t.code, returntables::Quoted(t.code), companyId, {}, QStringLiteral("COMPFEDID = ?"),
                        {key}, label);
    else
      batch.Run(QStringLiteral("DELETE FROM ") + returntables::Quoted(t.code) + QStringLiteral(" WHERE COMPFEDID = ?"),
                label, {key});
  }
  for (const auto &r : kOtherRows) {
    const QString table = QString::fromLatin1(r.table);
    if (!present.contains(table.toLower())) continue;
    batch.Run(QStringLiteral("DELETE FROM ") + sql::quoteIdentifier(table) + QStringLiteral(" WHERE ") +
                  QString::fromLatin1(r.key) + QStringLiteral(" = ?"),
              QString::fromLatin1(r.label), {key});
  }
  batch.Run(QStringLiteral("INSERT INTO LogDeleted (DateDeleted, CompanyID, CompanyName, OfficeCode) "
                           "VALUES (?, ?, ?, ?)"),
            QStringLiteral("LogDeleted"),
            {QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat), key, stored::Plain(name),
             stored::Plain(officeCode)});
  batch.Run(QStringLiteral("DELETE FROM COMPANY WHERE CompanyID = ?"), QStringLiteral("DeleteCoRec"), {key});
  batch.Run(QStringLiteral("DELETE FROM CompanyNotes WHERE CompanyID = ?"), QStringLiteral("Company Notes"), {key});
  // The payer, his payees and every return of his are gone: a window that
  // shows any of them reads it again once the deletion is kept.
  work::records().payerSaved(companyId);
  work::records().returnsWritten(companyId, QString());
  return batch.Commit() ? result::Result::Done() : result::Result::Failure();
}

}  // namespace payers
