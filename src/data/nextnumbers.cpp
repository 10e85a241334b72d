#include "data/nextnumbers.h"

#include "data/appinfo.h"
#include "data/statements.h"
#include "data/globals.h"
#include "platform/prompt.h"
#include "platform/sqltable.h"

namespace richconst {

namespace {

// The code as the list spells it, or empty when the list lacks it.
QString lookup(const QStringList &list, const QString &code) {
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
  if (!db().OpenSnap(snap, statement, params)) return std::nullopt;
  QString value;
  if (!snap->eof() && snap->fieldCount() > 0) value = snap->value(0).toString();
  db().CloseSnap(snap);
  return value;
}

// The stored maximum plus one, or the fallback when none is stored.
std::optional<QString> nextAfter(const QString &table, const QString &statement, const sql::Params &params,
                                 const QString &fallback) {
  const auto max = readMax(statement, params);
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
  while (carry && !rest.isEmpty()) {
    const QChar last = rest.back();
    rest.chop(1);
    result.prepend(IncrementAlphaChar(last, carry));
  }
  if (carry) return QLatin1Char('1') + result;
  return rest + result;
}

std::optional<QString> NextClientID(const QString &formCode, const QString &persId, const QString &companyId,
                                   const QStringList &numberedForms) {
  const QString table = lookup(numberedForms, formCode);
  const auto person = parseKey(persId);
  const auto company = parseKey(companyId);
  if (table.isEmpty() || !person || !company) {
    reportFailure(QLatin1Char('[') + formCode + QLatin1Char(']'));
    return std::nullopt;
  }
  // The highest number as a number, so that 10 ranks above 9.
  const QString statement = QStringLiteral("SELECT MAX(CAST(ID_CLIENT AS INTEGER)) FROM ") + sql::quoteIdentifier(table) +
                            QStringLiteral(" WHERE PERSID = ? AND COMPFEDID = ?");
  return nextAfter(QLatin1Char('[') + table + QLatin1Char(']'), statement, {*person, *company}, QStringLiteral("1"));
}

std::optional<QString> NextCompanyID() {
  return nextAfter(QStringLiteral("COMPANY"), QStringLiteral("SELECT MAX(COMPANYID) FROM COMPANY"), {},
                   QStringLiteral("1"));
}

}  // namespace richconst
