// The W-3c rows of the years a W-2c import corrected: the payer's row of
// each such year made again from its W-2c forms counted on the W-3c (YEAR
// 'X', not void), or removed when none is left. Rows of other years stay.
// The row takes the employer lines of the W-2c forms, the contact lines
// of the payer and its kind boxes.
#include "import/importsql.h"
#include "import/transmittals.h"
#include "payers/kindboxes.h"
#include "platform/sqltable.h"

namespace imports {

bool RebuildW3C(DBBatch &batch, const ImportPayer &payer, const QStringList &years) {
  QStringList kindColumns, kindValues;
  sql::Params kindTexts;
  for (const formtable::Box *b : payers::TypeMarks(QStringLiteral("W3C"))) {
    kindColumns << sql::quoteIdentifier(b->column);
    kindValues << QStringLiteral("CASE WHEN c.Type = ? THEN 'X' ELSE '' END");
    kindTexts << b->payerType;
  }
  for (const formtable::Box *b : payers::KindMarks(QStringLiteral("W3C"))) {
    kindColumns << sql::quoteIdentifier(b->column);
    kindValues << QStringLiteral("CASE WHEN c.Kind = ? THEN 'X' ELSE '' END");
    kindTexts << b->employerKind;
  }
  for (const QString &year : years) {
    batch.Run(QStringLiteral("DELETE FROM W3C WHERE COMPFEDID = ? AND YR_CORR = ?"), QStringLiteral("Delete W3C record"),
              {payer.companyId, T(year)});
    batch.Run(QStringLiteral("INSERT INTO W3C (COMPFEDID, YR_CORR, E_FEDIDNO, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2, "
                             "E_CSZ, CONTACT, PHONE, FAX, EMAIL, %1) SELECT w.COMPFEDID, w.YR_CORR, w.E_FEDIDNO, "
                             "w.E_NAME, w.E_NAME2, w.E_ADDRLN1, w.E_ADDRLN2, w.E_CSZ, c.CONTACTNAME, c.Telephone, "
                             "c.Fax, COALESCE(c.Email, ''), %2 FROM W2C w JOIN COMPANY c ON c.CompanyID = w.COMPFEDID "
                             "WHERE w.COMPFEDID = ? AND w.YR_CORR = ? AND w.YEAR = 'X' AND COALESCE(w.VOID, '') <> 'X' "
                             "ORDER BY w.rowid LIMIT 1")
                  .arg(kindColumns.join(QStringLiteral(", ")), kindValues.join(QStringLiteral(", "))),
              QStringLiteral("Insert Into W3C"), kindTexts + sql::Params{payer.companyId, T(year)});
  }
  return !batch.Failed();
}

}  // namespace imports
