#include "efile/efilelog.h"

#include "data/dbbatch.h"
#include "data/dbobj.h"

namespace efile {

const QStringList &EfiledFormCodes() {
  static const QStringList codes{QStringLiteral("W2"),      QStringLiteral("1098"),    QStringLiteral("1098T"),
                                 QStringLiteral("1099B"),   QStringLiteral("1099C"),   QStringLiteral("1099DIV"),
                                 QStringLiteral("1099INT"), QStringLiteral("1099MISC"), QStringLiteral("1099R"),
                                 QStringLiteral("1099S")};
  return codes;
}

QString AgencyOf(const QString &formCode) {
  return formCode.compare(QLatin1String("W2"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SSA")
                                                                          : QStringLiteral("IRS");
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
