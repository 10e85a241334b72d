/*
 * Writes a table out as text, one string a row with nulls spelled out, so that comparing dumps
 * taken before and after a call shows whether the table changed.
 */
#include "printfixture.h"

#include "platform/sqlcursor.h"
#include "platform/sqltable.h"

QStringList PrintFixture::Dump(const QString &table) {
  QStringList out;
  auto c = Db().query(sql::Hold::Compared,
                      QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sql::quoteIdentifier(table)));
  for (c->moveFirst(); !c->eof(); c->moveNext()) {
    QStringList fields;
    for (int i = 0; i < c->fieldCount(); ++i) {
      const QVariant v = c->value(i);
      fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    out << fields.join(QLatin1Char('|'));
  }
  return out;
}
