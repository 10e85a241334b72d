#include "data/nextnumbers.h"

#include "data/appinfo.h"
#include "data/statements.h"
#include "data/globals.h"
#include "platform/prompt.h"
#include "platform/sqltable.h"

namespace richconst {

namespace {

const QString kPayYear = QStringLiteral("2014");
const QString kFilingCrlf = QStringLiteral("OO");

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

// Statement of the highest sequence number of the payer's rows in table;
// with the return type for the end-of-payer and state-totals tables.
QString sequenceStatement(const QString &table, bool withReturnType) {
  QString s = QStringLiteral("SELECT MAX(Rec_Sequence_Num) FROM ") + sql::quoteIdentifier(table) +
              QStringLiteral(" WHERE COMPANYID = ?");
  if (withReturnType) s += QStringLiteral(" AND Return_Type = ? COLLATE NOCASE");
  // Codes compare without regard to case, as the old engine compared them.
  s += QStringLiteral(" AND Agency = ? COLLATE NOCASE AND Pay_Year = ? COLLATE NOCASE AND CRLF = ? COLLATE NOCASE");
  return s;
}

sql::Params sequenceParams(qlonglong company, const EfileRunKeys &keys, bool withReturnType) {
  sql::Params p{company};
  if (withReturnType) p << keys.returnType;
  p << keys.agency << kPayYear << kFilingCrlf;
  return p;
}

std::optional<QString> payeeRecordNumber(const EfileRunKeys &keys, const QStringList &recordForms,
                                         const QString &fallback) {
  const QString form = lookup(recordForms, keys.formCode);
  const QString table = QStringLiteral("IRS_") + (form.isEmpty() ? keys.formCode : form);
  const auto company = parseKey(keys.companyId);
  if (form.isEmpty() || !company) {
    reportFailure(table);
    return std::nullopt;
  }
  return nextAfter(table, sequenceStatement(table, false), sequenceParams(*company, keys, false), fallback);
}

std::optional<QString> payerRecordNumber(const QString &table, const EfileRunKeys &keys, const QString &fallback) {
  const auto company = parseKey(keys.companyId);
  if (!company) {
    reportFailure(table);
    return std::nullopt;
  }
  return nextAfter(table, sequenceStatement(table, true), sequenceParams(*company, keys, true), fallback);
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

std::optional<QString> NextSequenceNumber(const EfileRunKeys &keys, const QStringList &recordForms) {
  return payeeRecordNumber(keys, recordForms, QStringLiteral("3"));
}

std::optional<QString> NextSequenceNumberCRLF(const EfileRunKeys &keys, const QStringList &recordForms) {
  return payeeRecordNumber(keys, recordForms, QStringLiteral("4"));
}

std::optional<QString> NextSequenceNumberC(const EfileRunKeys &keys) {
  return payerRecordNumber(QStringLiteral("IRS_C"), keys, QStringLiteral("5"));
}

std::optional<QString> NextSequenceNumberK(const EfileRunKeys &keys) {
  return payerRecordNumber(QStringLiteral("IRS_K"), keys, keys.firstStateTotals);
}

std::optional<QString> NextSequenceNumberCK(const EfileRunKeys &keys) {
  // The last state-totals record when the payer has one, else its
  // end-of-payer record.
  const auto company = parseKey(keys.companyId);
  if (!company) {
    reportFailure(QStringLiteral("IRS_K"));
    return std::nullopt;
  }
  const sql::Params params = sequenceParams(*company, keys, true);
  const auto k = readMax(sequenceStatement(QStringLiteral("IRS_K"), true), params);
  if (!k) {
    reportFailure(QStringLiteral("IRS_K"));
    return std::nullopt;
  }
  if (!k->isEmpty()) return IncrementAlphaNum(*k);
  return nextAfter(QStringLiteral("IRS_C"), sequenceStatement(QStringLiteral("IRS_C"), true), params,
                   QStringLiteral("5"));
}

}  // namespace richconst
