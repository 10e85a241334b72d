#include "testrows.h"

#include <QStringList>

#include "data/statements.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace testrows {

void Insert(const QString &table, const Columns &columns) {
  QStringList names, marks;
  sql::Params values;
  for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
    names << sql::quoteIdentifier(it.key());
    marks << QStringLiteral("?");
    values << it.value();
  }
  const work::Records::Arranging arranging;
  db().Connection().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(sql::quoteIdentifier(table), names.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))),
                         values);
}

namespace {
Columns with(Columns row, const Columns &more) {
  for (auto it = more.cbegin(); it != more.cend(); ++it) row.insert(it.key(), it.value());
  return row;
}
}  // namespace

void AddPayer(int companyId, const Columns &more) {
  Insert(QStringLiteral("COMPANY"), with({{QStringLiteral("CompanyID"), companyId}}, more));
}

void AddPayee(int companyId, int persId, const Columns &more) {
  Insert(QStringLiteral("PERSON"),
         with({{QStringLiteral("CompanyID"), companyId}, {QStringLiteral("PersID"), persId}}, more));
}

Columns Return(const QString &code, int companyId, int persId, const QString &idClient, const Columns &more) {
  Columns row{{QStringLiteral("COMPFEDID"), companyId},
              {QStringLiteral("PERSID"), persId},
              {QStringLiteral("ID_CLIENT"), idClient}};
  const formtable::Entry *type = formtable::Find(code);
  if (type && type->finishedByYear)
    row.insert(QStringLiteral("YEAR"), QStringLiteral("X"));
  else
    row.insert(QStringLiteral("FINISHED"), -1);
  return with(row, more);
}

void AddReturn(const QString &code, int companyId, int persId, const QString &idClient, const Columns &more) {
  Insert(code, Return(code, companyId, persId, idClient, more));
}

void AddTransmittal(const QString &code, int companyId, const QString &filing, const Columns &more) {
  Insert(code, with({{QStringLiteral("COMPFEDID"), companyId}, {QStringLiteral("FILING"), filing}}, more));
}

void AddReturnFor(const QString &code, int companyId, int persId, const QString &idClient, const Named &who,
                  const Columns &more) {
  const formtable::Entry *type = formtable::Find(code);
  Columns named;
  if (type) {
    named.insert(type->shape.tin, who.tin);
    named.insert(type->payeePrefix() + QStringLiteral("FNAME"), who.first);
    named.insert(type->payeePrefix() + QStringLiteral("LNAME"), who.last);
    if (!who.street.isNull()) named.insert(type->street(), who.street);
  }
  AddReturn(code, companyId, persId, idClient, with(named, more));
}

}  // namespace testrows
