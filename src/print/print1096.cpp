// The 1096 of a print run: for each return type, the row the 1096 screen's
// view of the filing method shows (the stored row, or where none is stored
// the row the method's returns make), or with All both methods' rows
// summed. Nothing stored is written.
#include <QStringList>
#include <vector>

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
  // The print row's columns: the payer key, the 1096's boxes and a type
  // column each. With All, the count and the amounts are summed over both
  // methods and the other boxes grouped.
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
  const QString columns = into.join(QStringLiteral(", "));

  // The type chosen, or every type column of the 1096.
  QStringList codes;
  if (const MOD1096::Type1096 *type = MOD1096::FindType(formCode))
    codes << type->code;
  else
    codes = MOD1096::TypeColumns();
  std::vector<QString> filings;
  if (method != Filing::Efile) filings.push_back(QStringLiteral("P"));
  if (method != Filing::Paper) filings.push_back(QStringLiteral("E"));

  // Every type taken: a stored row that marks no type prints as it is too.
  QStringList unmarked;
  if (codes.size() > 1)
    for (const QString &t : MOD1096::TypeColumns())
      unmarked << QStringLiteral("COALESCE(%1, '') <> 'X'").arg(sql::quoteIdentifier(t));

  totals::Work work;
  work.Run(QStringLiteral("DELETE FROM TempPrint1096"), QStringLiteral("Delete TempPrint1096"));
  for (const QString &filing : filings)
    if (!unmarked.isEmpty())
      work.Run(QStringLiteral("INSERT INTO TempPrint1096 (%1) SELECT %1 FROM [1096] WHERE COMPFEDID = ? AND FILING = ? "
                              "AND %2 ORDER BY rowid")
                   .arg(columns, unmarked.join(QStringLiteral(" AND "))),
               QStringLiteral("Create TempPrint1096"), {payer, filing});
  for (const QString &code : codes) {
    for (const QString &filing : filings) {
      if (work.Failed()) break;
      if (MOD1096::FindType(code)) {
        // The view the 1096 screen shows of the method, built in its work
        // table alone.
        if (MOD1096::Load1096Type(payer, code, filing) == MOD1096::View::Failed) {
          work.Fail();
          break;
        }
        work.Run(QStringLiteral("INSERT INTO TempPrint1096 (%1) SELECT %1 FROM Temp1096").arg(columns),
                 QStringLiteral("Create TempPrint1096"));
      } else {
        // A column no type of the program builds: its stored rows as they are.
        work.Run(QStringLiteral("INSERT INTO TempPrint1096 (%1) SELECT %1 FROM [1096] WHERE COMPFEDID = ? AND %2 = 'X' "
                                "AND FILING = ? ORDER BY rowid")
                     .arg(columns, sql::quoteIdentifier(code)),
                 QStringLiteral("Create TempPrint1096"), {payer, filing});
      }
    }
  }
  // The views leave nothing behind in the 1096 screen's work table.
  work.Run(QStringLiteral("DELETE FROM Temp1096"), QStringLiteral("Delete Temp1096"));
  if (sums) {
    const auto last = work.Scalar(QStringLiteral("SELECT MAX(rowid) FROM TempPrint1096"), QStringLiteral("Create TempPrint1096"));
    if (last && !last->isNull()) {
      work.Run(QStringLiteral("INSERT INTO TempPrint1096 (%1) SELECT %2 FROM TempPrint1096 WHERE rowid <= ? GROUP BY %3 "
                              "ORDER BY MIN(rowid)")
                   .arg(columns, select.join(QStringLiteral(", ")), group.join(QStringLiteral(", "))),
               QStringLiteral("Create TempPrint1096"), {*last});
      work.Run(QStringLiteral("DELETE FROM TempPrint1096 WHERE rowid <= ?"), QStringLiteral("Create TempPrint1096"), {*last});
    }
  }
  // Every row prints the payer's contact as the views show it, a stored
  // row the views do not build among them.
  work.Run(QStringLiteral("UPDATE TempPrint1096 SET ") + MOD1096::SqlPayerFacts1096(QStringLiteral("TempPrint1096")),
           QStringLiteral("Contact TempPrint1096"));
  work.Run(QStringLiteral("UPDATE TempPrint1096 SET ") + PhoneSplit("P_PHONE", "P_AREAPHONE", "P_PHONENUMBER") +
               QStringLiteral(", ") + PhoneSplit("P_FAX", "P_AREAFAX", "P_FAXNUMBER"),
           QStringLiteral("UPDATE Info 1096"));
  // The payer's names and contact print with the apostrophes the user typed.
  if (!work.Failed() && !MOD1096::RestoreQuotes1096()) work.Fail();
  return work.Commit();
}

}  // namespace print
