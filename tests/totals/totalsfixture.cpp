#include "totalsfixture.h"

#include <QStringList>

#include "data/dbobj.h"
#include "platform/sqlcursor.h"
#include "platform/sqltable.h"

void TotalsFixture::Put(const QString &table, QMap<QString, QVariant> columns) {
  QStringList names, marks;
  sql::Params values;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    names << sql::quoteIdentifier(it.key());
    marks << QStringLiteral("?");
    values << it.value();
  }
  db().GetDBHandle()->exec(QStringLiteral("INSERT INTO ") + sql::quoteIdentifier(table) + QStringLiteral(" (") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                               marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                           values);
}

void TotalsFixture::SetUp() {
  PayerFixture::SetUp();
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
}

void TotalsFixture::AddW2(int companyId, int persId, QMap<QString, QVariant> columns) {
  static int next = 0;
  columns.insert(QStringLiteral("COMPFEDID"), companyId);
  columns.insert(QStringLiteral("PERSID"), persId);
  if (!columns.contains(QStringLiteral("ID_CLIENT"))) columns.insert(QStringLiteral("ID_CLIENT"), QString::number(++next));
  if (!columns.contains(QStringLiteral("YEAR"))) columns.insert(QStringLiteral("YEAR"), QStringLiteral("X"));
  Put(QStringLiteral("W2"), columns);
}

void TotalsFixture::AddReturn(const QString &table, int companyId, int persId, QMap<QString, QVariant> columns) {
  static int next = 0;
  columns.insert(QStringLiteral("COMPFEDID"), companyId);
  columns.insert(QStringLiteral("PERSID"), persId);
  columns.insert(QStringLiteral("ID_CLIENT"), QString::number(++next));
  if (!columns.contains(QStringLiteral("FINISHED"))) columns.insert(QStringLiteral("FINISHED"), -1);
  Put(table, columns);
}

QStringList TotalsFixture::Rows(const QString &text, const sql::Params &params) {
  QStringList out;
  auto c = db().GetDBHandle()->query(text, params);
  for (c->moveFirst(); !c->eof(); c->moveNext()) {
    QStringList fields;
    for (int i = 0; i < c->fieldCount(); ++i) fields << c->value(i).toString();
    out << fields.join(QLatin1Char('|'));
  }
  return out;
}
