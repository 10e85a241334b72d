#include "efile/efilelog.h"

#include "data/dbbatch.h"
#include "data/statements.h"
#include "forms/table/table.h"

namespace efile {

const QStringList &EfiledFormCodes() {
  static const QStringList codes = [] {
    QStringList out;
    for (const formtable::Entry &type : formtable::All())
      if (!type.transmittal && type.efile != formtable::EFile::None) out << type.code;
    return out;
  }();
  return codes;
}

QString AgencyOf(const QString &formCode) {
  const formtable::Entry *type = formtable::Find(formCode);
  return type && type->efile == formtable::EFile::SSA ? QStringLiteral("SSA") : QStringLiteral("IRS");
}

bool RefreshEfileLog() {
  if (!db().IsOpen()) return false;
  try {
    if (!db().Connection().scalar(QStringLiteral("SELECT 1 FROM EfileLog LIMIT 1")).isNull()) return true;
  } catch (const sql::Error &e) {
    db().LogFailure(e.number(), QStringLiteral("SELECT * FROM EfileLog"), QStringLiteral("Create EFileLog Record"));
    return false;
  }
  DBBatch batch;
  const QString label = QStringLiteral("Create EFileLog Record");
  const QString insert = QStringLiteral(
      "INSERT INTO EfileLog (CompanyID, PayerName, TaxForm, Pay_Year, FileIndicator, Agency) "
      "SELECT COMPFEDID, MIN(%1), ?, '2014', 'OO', ? FROM %2 WHERE COMPFEDID IS NOT NULL%3 "
      "GROUP BY COMPFEDID ORDER BY COMPFEDID");
  for (const auto &code : EfiledFormCodes()) {
    if (code == QLatin1String("W2"))
      batch.Run(insert.arg(QStringLiteral("E_NAME"), QStringLiteral("W3"), QString()), label, {code, AgencyOf(code)});
    else
      batch.Run(insert.arg(QStringLiteral("P_NAME"), QStringLiteral("[1096]"),
                           QStringLiteral(" AND [%1] = 'X'").arg(code)),
                label, {code, AgencyOf(code)});
  }
  return batch.Commit();
}

}  // namespace efile
