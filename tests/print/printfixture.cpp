#include "printfixture.h"

#include "data/dbobj.h"
#include "platform/sqltable.h"

void PrintFixture::Put(const QString &table, QMap<QString, QVariant> columns) {
  QStringList names, marks;
  sql::Params values;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    names << sql::quoteIdentifier(it.key());
    marks << QStringLiteral("?");
    values << it.value();
  }
  Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
           .arg(sql::quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
       values);
}

QStringList PrintFixture::Dump(const QString &table) {
  QStringList out;
  auto c = Db().query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sql::quoteIdentifier(table)));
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
