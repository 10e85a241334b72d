#include "import/cleanup.h"

#include "import/importsql.h"

namespace imports {

bool ResetPayerTaxFiles(DBBatch &batch, int companyId) {
  static const char *tables[] = {"W2",      "W2C",      "W3",      "W3C",      "W2G",     "[1099A]", "[1099B]",
                                 "[1099C]", "[1099CAP]", "[1099DIV]", "[1099G]", "[1099H]", "[1099INT]",
                                 "[1099LTC]", "[1099MISC]", "[1099MSA]", "[1099OID]", "[1099PATR]", "[1099Q]",
                                 "[1099R]", "[1099S]",  "[1098]",   "[1098E]",  "[1098T]", "[3921]",  "[3922]",
                                 "[5498]",  "[5498ESA]", "[5498MSA]", "[1096]"};
  for (const char *t : tables)
    batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ?").arg(QString::fromLatin1(t)),
              QStringLiteral("Reset Tax file"), {companyId});
  return !batch.Failed();
}

QString ResetQuestion(const ImportType &type) {
  const QString tail = QStringLiteral("\nThis action cannot be undone.");
  if (type.recipients())
    return QStringLiteral("Are you sure you want to delete all recipients for this payer?") + tail;
  return QStringLiteral("Are you sure you want to delete all %1s for this payer?").arg(type.listText) + tail;
}

result::Result ResetDatabase(const ImportType &type, int companyId) {
  if (companyId <= 0) return result::Result::Failure();
  DBBatch batch;
  if (type.recipients()) {
    batch.Run(QStringLiteral("DELETE FROM PERSON WHERE CompanyID = ?"), QStringLiteral("Reset PERSON TABLE"), {companyId});
    ResetPayerTaxFiles(batch, companyId);
  } else {
    const QString label = QStringLiteral("Reset Tax Files");
    batch.Run(QStringLiteral("DELETE FROM %1 WHERE COMPFEDID = ?").arg(type.table()), label, {companyId});
    if (type.code == QLatin1String("W2")) {
      batch.Run(QStringLiteral("DELETE FROM W3 WHERE COMPFEDID = ?"), label, {companyId});
      batch.Run(QStringLiteral("DELETE FROM StateID WHERE CompanyID = ?"), QStringLiteral("Reset State ID"), {companyId});
    } else if (type.code == QLatin1String("W2C")) {
      batch.Run(QStringLiteral("DELETE FROM W3C WHERE COMPFEDID = ?"), label, {companyId});
    } else {
      batch.Run(QStringLiteral("DELETE FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X'").arg(Quoted(type.code)), label,
                {companyId});
    }
    batch.Run(QStringLiteral("UPDATE PERSON SET %1 = 0 WHERE CompanyID = ? AND %1 = -1").arg(Quoted(type.code)),
              QStringLiteral("Reset PERSON TABLE"), {companyId});
    batch.Run(QStringLiteral("DELETE FROM ControlID WHERE TaxForm = ? AND CompanyID = ?"),
              QStringLiteral("Reset ControlID TABLE"), {type.code, companyId});
  }
  if (!batch.Commit()) return result::Result::Failure();
  return result::Result::Done();
}

}  // namespace imports
