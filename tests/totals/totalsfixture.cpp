/*
 * Writes rows for the tests through testrows and reads query results back as joined text; payers 1
 * and 2 are added at set-up, before a test writes returns for them.
 */
#include "totalsfixture.h"

#include <QStringList>

#include "data/statements.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"
#include "testrows.h"

void TotalsFixture::Put(const QString &table, QMap<QString, QVariant> columns) { testrows::Insert(table, columns); }

void TotalsFixture::SetUp() {
  PayerFixture::SetUp();
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
}

void TotalsFixture::AddW2(int companyId, int persId, QMap<QString, QVariant> columns) {
  // Keeps counting across the tests of a run, and goes up even when ID_CLIENT is given, since the
  // fallback is built before the lookup.
  static int next = 0;
  const QString id = columns.value(QStringLiteral("ID_CLIENT"), QString::number(++next)).toString();
  testrows::AddReturn(QStringLiteral("W2"), companyId, persId, id, columns);
}

void TotalsFixture::AddReturn(const QString &table, int companyId, int persId, QMap<QString, QVariant> columns) {
  static int next = 0;
  testrows::AddReturn(table, companyId, persId, QString::number(++next), columns);
}

QStringList TotalsFixture::Rows(const QString &text, const sql::Params &params) {
  QStringList out;
  auto c = db().GetDBHandle()->query(sql::Hold::Compared, text, params);
  for (c->moveFirst(); !c->eof(); c->moveNext()) {
    QStringList fields;
    // Null and empty values both come out as empty text, so the result does not tell them apart.
    for (int i = 0; i < c->fieldCount(); ++i) fields << c->value(i).toString();
    out << fields.join(QLatin1Char('|'));
  }
  return out;
}
