// The 1096 of a print run: the payer's 1096 rows of a filing method and
// return type, or their sums over both methods.
#include <QStringList>

#include "data/keys.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "print/transmittalrows.h"
#include "print/transmittals.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"
#include "totals/work.h"

namespace print {

bool BuildPrint1096(PayerId payer, Filing method, const QString &formCode) {
  // The 1096's boxes from its rows: with All, the count and the amounts
  // summed over both methods and the other boxes grouped; then a type
  // column each.
  const bool sums = method == Filing::All;
  QStringList into{QStringLiteral("COMPFEDID")}, select = into, group = into;
  for (const formtable::Box &b : formtable::Find(QStringLiteral("1096"))->boxes) {
    const QString column = sql::quoteIdentifier(b.column);
    into << column;
    if (sums && b.kind == formtable::Kind::Number) {
      select << QStringLiteral("SUM(%1)").arg(column);
    } else if (sums && b.kind == formtable::Kind::Amount) {
      select << QStringLiteral("SUM(Val(%1))").arg(column);
    } else {
      select << column;
      group << column;
    }
  }
  for (const QString &t : MOD1096::TypeColumns()) {
    into << sql::quoteIdentifier(t);
    select << sql::quoteIdentifier(t);
    group << sql::quoteIdentifier(t);
  }

  QString where = QStringLiteral(" WHERE COMPFEDID = ?");
  sql::Params params{payer};
  if (!sums) {
    where += QStringLiteral(" AND FILING = ?");
    params << (method == Filing::Paper ? QStringLiteral("P") : QStringLiteral("E"));
  }
  // The type's column name comes from the program's own list of 1096 types.
  if (const MOD1096::Type1096 *type = MOD1096::FindType(formCode))
    where += QStringLiteral(" AND ") + sql::quoteIdentifier(type->code) + QStringLiteral(" = 'X'");

  totals::Work work;
  work.Run(QStringLiteral("DELETE FROM TempPrint1096"), QStringLiteral("Delete TempPrint1096"));
  work.Run(QStringLiteral("INSERT INTO TempPrint1096 (%1) SELECT %2 FROM [1096]")
                   .arg(into.join(QStringLiteral(", ")), select.join(QStringLiteral(", "))) +
               where + (sums ? QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", ")) : QString()),
           QStringLiteral("Create TempPrint1096"), params);
  work.Run(QStringLiteral("UPDATE TempPrint1096 SET ") + PhoneSplit("P_PHONE", "P_AREAPHONE", "P_PHONENUMBER") +
               QStringLiteral(", ") + PhoneSplit("P_FAX", "P_AREAFAX", "P_FAXNUMBER"),
           QStringLiteral("UPDATE Info 1096"));
  // The payer's names and contact print with the apostrophes the user typed.
  if (!work.Failed() && !MOD1096::RestoreQuotes1096()) work.Fail();
  return work.Commit();
}

}  // namespace print
