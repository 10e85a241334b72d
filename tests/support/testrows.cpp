/*
 * Builds INSERT statements from maps of column names to values and runs them on the connection
 * db() gives. The helpers that add payers, payees, returns and transmittals lay the caller's
 * columns over a few fixed ones and hand the result to Insert, so a column the caller names wins.
 * RenameColumn works apart from these, rebuilding a whole table from its stored definition.
 */
#include "testrows.h"

#include <QRegularExpression>
#include <QStringList>

#include "data/statements.h"
#include "forms/table/table.h"
#include "platform/sqltable.h"
#include "work/records.h"

namespace testrows {

void Insert(const QString &table, const Columns &columns) {
  // The three lists grow in step, in the map's key order, so the nth mark is bound to the nth
  // value. The map needs at least one column.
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
  // QMap::insert replaces the value of an equal key, which is why more wins. Keys differ by case,
  // so PERSID would stand beside PersID.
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
  // A code with no entry gets the FINISHED mark too.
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
  // Without an entry the recipient's columns have no names, so who is dropped and the return goes
  // in without him.
  if (type) {
    named.insert(type->shape.tin, who.tin);
    named.insert(type->payeePrefix() + QStringLiteral("FNAME"), who.first);
    named.insert(type->payeePrefix() + QStringLiteral("LNAME"), who.last);
    // A null street leaves the column out; an empty but non-null one is stored.
    if (!who.street.isNull()) named.insert(type->street(), who.street);
  }
  AddReturn(code, companyId, persId, idClient, with(named, more));
}

void RenameColumn(const QString &table, const QString &from, const QString &to) {
  sql::Database &c = db().Connection();
  const QString made = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                           .toString();
  const QString renamed = table + QStringLiteral("_renamed");
  QString definition = made;
  // The table's own name first, then the column's wherever it stands as a
  // name of its own.
  definition.replace(QRegularExpression(QStringLiteral("^CREATE TABLE\\s+(\"[^\"]+\"|\\S+)"),
                                        QRegularExpression::CaseInsensitiveOption),
                     QStringLiteral("CREATE TABLE ") + sql::quoteIdentifier(renamed));
  // An underscore counts as a word character, so renaming SSN leaves R_SSN alone. The quoted form
  // is tried first, so its quotes are replaced with it.
  definition.replace(QRegularExpression(QStringLiteral("\"%1\"|\\b%1\\b").arg(QRegularExpression::escape(from)),
                                        QRegularExpression::CaseInsensitiveOption),
                     sql::quoteIdentifier(to));
  const work::Records::Arranging arranging;
  c.exec(definition);
  // SELECT * copies by position, which works because the new definition keeps the columns' order.
  // The old table must be gone before the last step can take over its name.
  c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(sql::quoteIdentifier(renamed), sql::quoteIdentifier(table)));
  c.exec(QStringLiteral("DROP TABLE %1").arg(sql::quoteIdentifier(table)));
  c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sql::quoteIdentifier(renamed), sql::quoteIdentifier(table)));
}

}  // namespace testrows
