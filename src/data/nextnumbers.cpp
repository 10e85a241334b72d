/*
 * Works out the next free number for a payer or for a payee's return. Each lookup builds a MAX
 * statement, reads it through readMax, and lets nextAfter choose between the starting value, the
 * incremented maximum and a reported failure. For payer and payee numbers the maximum runs over
 * every holder from keyrefs that the open file has, joined by UNION ALL. Nothing is reserved by a
 * lookup, so two calls without a write between them give the same number.
 */
#include "data/nextnumbers.h"
#include "data/rowwalk.h"

#include "data/appinfo.h"
#include "data/statements.h"
#include "data/globals.h"
#include "data/keyreferences.h"
#include "platform/prompt.h"
#include "platform/sqldatabase.h"
#include "platform/sqltable.h"

#include <QList>
#include <QSet>
#include <algorithm>

namespace richconst {

namespace {

// The code as the list spells it, or empty when the list lacks it.
QString lookup(const QStringList &list, const QString &code) {
  // The list's own spelling is returned because it becomes the table name in the statement; a code
  // outside the list never gets there.
  for (const QString &entry : list)
    if (code.compare(entry, Qt::CaseInsensitive) == 0) return entry;
  return {};
}

void reportFailure(const QString &table) {
  prompt::msgBox(QStringLiteral("The next number could not be read from the table ") + table +
                     QStringLiteral(". Nothing has been numbered."),
                 prompt::OKOnly | prompt::Critical, appinfo::kAppTitle);
}

std::optional<qlonglong> parseKey(const QString &text) {
  // Blanks around the number are allowed: " 12 " gives 12, while "" and "12a" give nothing.
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Highest value of the statement's first column, as text; an empty text
// when there is no row or it is null; nothing when the statement failed.
std::optional<QString> readMax(const QString &statement, const sql::Params &params) {
  if (!db().IsOpen()) return std::nullopt;
  Recordset snap;
  if (!db().OpenSnap(snap, sql::Hold::FirstRow, statement, params)) return std::nullopt;
  // MAX over no rows still yields one row, holding null, which leaves this text empty. The value
  // is taken before the cursor is closed.
  QString value;
  if (!snap->eof() && snap->fieldCount() > 0) value = snap->value(0).toString();
  db().CloseSnap(snap);
  return value;
}

// The stored maximum plus one, or the fallback when none is stored.
std::optional<QString> nextAfter(const QString &table, const QString &statement, const sql::Params &params,
                                 const QString &fallback) {
  const auto max = readMax(statement, params);
  // No value means the read failed; an empty text means nothing is stored. Merging the two would
  // hand out "1" after a failed read.
  if (!max) {
    reportFailure(table);
    return std::nullopt;
  }
  return max->isEmpty() ? fallback : IncrementAlphaNum(*max);
}

}  // namespace

QString IncrementAlphaChar(QChar c, bool &carry) {
  carry = false;
  const ushort u = c.unicode();
  struct Cycle {
    char first, last;
  };
  // '3' gives "4" without carry, '9' gives "0" with carry; 'z' wraps to "a" and 'Z' to "A", so a
  // character stays in its own cycle.
  for (const Cycle cy : {Cycle{'0', '9'}, Cycle{'a', 'z'}, Cycle{'A', 'Z'}}) {
    if (u >= ushort(cy.first) && u < ushort(cy.last)) return QString(QChar(u + 1));
    if (u == ushort(cy.last)) {
      carry = true;
      return QString(QLatin1Char(cy.first));
    }
  }
  return {};
}

QString IncrementAlphaNum(const QString &counter) {
  QString rest = counter;
  QString result;
  bool carry = true;
  // Works from the right until a step does not wrap. "a9": '9' becomes '0' and carries, 'a'
  // becomes 'b' and stops, giving "b0".
  while (carry && !rest.isEmpty()) {
    const QChar last = rest.back();
    rest.chop(1);
    result.prepend(IncrementAlphaChar(last, carry));
  }
  // Carry is still set here when every character wrapped or the counter was empty, so "99" grows
  // to "100".
  if (carry) return QLatin1Char('1') + result;
  return rest + result;
}

std::optional<QString> NextClientID(const QString &formCode, const QString &persId, const QString &companyId,
                                   const QStringList &numberedForms) {
  const QString table = lookup(numberedForms, formCode);
  const auto person = parseKey(persId);
  const auto company = parseKey(companyId);
  // An unknown form or a key that is not a number is refused before any statement runs, with the
  // same message as a failed read.
  if (table.isEmpty() || !person || !company) {
    reportFailure(QLatin1Char('[') + formCode + QLatin1Char(']'));
    return std::nullopt;
  }
  // The highest number as a number, so that 10 ranks above 9.
  const QString statement = QStringLiteral("SELECT MAX(CAST(ID_CLIENT AS INTEGER)) FROM ") + sql::quoteIdentifier(table) +
                            QStringLiteral(" WHERE PERSID = ? AND COMPFEDID = ?");
  return nextAfter(QLatin1Char('[') + table + QLatin1Char(']'), statement, {*person, *company}, QStringLiteral("1"));
}

namespace {

using keyrefs::Holder;

const QList<Holder> &declaredHolders() { return keyrefs::DeclaredHolders(); }

// The holders the open file has, and the return tables it has.
QList<Holder> holdersInFile(const QStringList &returnTables) {
  // COMPANY and PERSON are read though the file lacks them: the read fails.
  QList<Holder> out = declaredHolders().mid(0, 2);
  // Relies on the order of DeclaredHolders(): the first two are already in out, the others are
  // kept when the file has their table.
  QList<Holder> wanted = declaredHolders().mid(2);
  for (const QString &table : returnTables) wanted << keyrefs::ReturnHolder(table);
  QSet<QString> held;
  if (!db().IsOpen() ||
      !rowwalk::Each(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"), {},
                     [&held](const sql::ForwardCursor &row) { held.insert(row.text(0).toUpper()); }))
    return out + wanted;  // the statement then fails where one is missing
  for (const Holder &h : wanted)
    if (held.contains(h.table.toUpper())) out << h;
  return out;
}

using sql::quoteIdentifier;

}  // namespace

// An empty table adds a null, which the outer MAX ignores; the result is null when no table holds
// a number.
QString HighestPayerNumberSql(const QStringList &returnTables) {
  QStringList parts;
  for (const Holder &h : holdersInFile(returnTables))
    parts << QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(quoteIdentifier(h.payer), quoteIdentifier(h.table));
  return QStringLiteral("SELECT MAX(n) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// Every part uses the same ?1, so one bound payer number serves the whole union. Holders without a
// payee column are left out.
QString HighestPayeeNumberSql(const QStringList &returnTables) {
  QStringList parts;
  for (const Holder &h : holdersInFile(returnTables))
    if (!h.payee.isEmpty())
      parts << QStringLiteral("SELECT MAX(%1) AS n FROM %2 WHERE %3 = ?1")
                   .arg(quoteIdentifier(h.payee), quoteIdentifier(h.table), quoteIdentifier(h.payer));
  return QStringLiteral("SELECT MAX(n) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

// With 12 the highest in COMPANY and a return still naming payer 15, the answer is "16".
std::optional<QString> NextCompanyID(const QStringList &returnTables) {
  return nextAfter(QStringLiteral("COMPANY"), HighestPayerNumberSql(returnTables), {}, QStringLiteral("1"));
}

}  // namespace richconst
