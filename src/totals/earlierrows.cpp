#include "totals/earlierrows.h"

#include <QList>

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "platform/transaction.h"
#include "totals/form1096types.h"
#include "totals/mod1096.h"
#include "totals/modw3.h"

namespace totals {

bool RebuildBothMethods(PayerId companyId, const QString &formCode, const std::function<void()> &between) {
  // Both rows or neither: a program stopped between them must not leave
  // the e-file row rebuilt beside a paper row that still counts the same
  // returns.
  try {
    sql::Transaction tx(db().Connection());
    if (formCode.compare(QLatin1String("W2"), Qt::CaseInsensitive) == 0) {
      // What the user typed on the W-3 goes with its W-2s to the other
      // method's row.
      const auto typed = modW3::TypedRowsW3(companyId);
      if (!typed) return false;
      const modW3::Stored efile = modW3::CalculateEfileW3(companyId);
      if (efile == modW3::Stored::Failed) return false;
      if (between) between();
      const modW3::Stored paper = modW3::CalculatePaperW3(companyId);
      if (paper == modW3::Stored::Failed || !modW3::CarryTypedW3(companyId, *typed, efile, paper)) return false;
    } else {
      if (MOD1096::Build1096Efile(companyId, formCode) == MOD1096::Stored::Failed) return false;
      if (between) between();
      if (MOD1096::Build1096(companyId, formCode) == MOD1096::Stored::Failed) return false;
    }
    tx.commit();
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

bool RebuildEveryPayersRows() {
  try {
    sql::Database &c = db().Connection();
    QList<PayerId> payers;
    for (auto r = c.forwardQuery(QStringLiteral("SELECT CompanyID FROM COMPANY ORDER BY CompanyID")); !r->eof();
         r->moveNext())
      payers << r->value(0).toLongLong();
    const auto holds = [&c](const QString &text, PayerId payer) {
      return c.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(text), {payer}).toLongLong() != 0;
    };
    for (const PayerId payer : payers) {
      if ((holds(QStringLiteral("SELECT 1 FROM W2 WHERE COMPFEDID = ?"), payer) ||
           holds(QStringLiteral("SELECT 1 FROM W3 WHERE COMPFEDID = ?"), payer)) &&
          !RebuildBothMethods(payer, QStringLiteral("W2")))
        return false;
      for (const MOD1096::Type1096 &t : MOD1096::Types()) {
        if (!c.hasTable(t.table)) continue;  // a type the file's version did not hold
        const bool called =
            holds(QStringLiteral("SELECT 1 FROM %1 WHERE COMPFEDID = ?").arg(sql::quoteIdentifier(t.table)), payer) ||
            holds(QStringLiteral("SELECT 1 FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X'").arg(sql::quoteIdentifier(t.code)),
                  payer);
        if (called && !RebuildBothMethods(payer, t.code)) return false;
      }
    }
    return true;
  } catch (const sql::Error &) {
    return false;
  }
}

}  // namespace totals
