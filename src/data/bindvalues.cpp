#include "data/bindvalues.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "data/datereader.h"
#include "platform/sqltable.h"

namespace binding {

namespace {

// A numeric literal as its number: whole numbers as integers; amounts stay
// text, as the program stores them, and columns of a numeric type convert it.
QVariant numberValue(const QString &sql, bool amount) {
  if (sql.isEmpty() || sql == QLatin1String("NULL")) return QVariant();
  if (!IsNumberText(sql) || amount) return sql;
  const QString t = sql.trimmed();
  bool ok = false;
  const qlonglong whole = t.toLongLong(&ok);
  if (ok) return whole;
  return t.toDouble();
}

}  // namespace

bool IsNumberText(const QString &text) {
  static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
  return number.match(text).hasMatch();
}

QDate ParseDate(const QString &text) { return dates::Read(text); }

QString FormatAmount(const QString &text) {
  if (!IsNumberText(text)) return text;
  return QString::number(text.trimmed().toDouble(), 'f', 2);
}

QString Quoted(const QString &text) {
  QString s = text;
  s.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

Value ForType(const QString &rawIn, int typeCode, bool validated) {
  QString raw = rawIn;
  switch (typeCode) {
    case Text:
      return {Quoted(raw), raw};
    case Date: {
      QDate d = ParseDate(raw);
      if (validated && !d.isValid()) raw.clear();
      QVariant bound;
      if (d.isValid()) bound = d.toString(QStringLiteral("yyyy-MM-dd"));
      else if (!raw.isEmpty()) bound = raw;
      return {QLatin1Char('#') + raw + QLatin1Char('#'), bound};
    }
    default:
      break;
  }
  if (validated && !IsNumberText(raw)) raw.clear();
  QString sql;
  switch (typeCode) {
    case Amount: sql = raw.isEmpty() ? raw : FormatAmount(raw); break;
    case Number: sql = raw.isEmpty() ? QStringLiteral("0") : raw; break;
    default: sql = raw.isEmpty() ? QStringLiteral("NULL") : raw; break;
  }
  return {sql, numberValue(sql, typeCode == Amount || typeCode == AmountOrZero)};
}

namespace {

// "$##,##0.00"
QString currencyText(double v) {
  QLocale us(QLocale::English, QLocale::UnitedStates);
  us.setNumberOptions(QLocale::DefaultNumberOptions);
  const QString digits = us.toString(std::abs(v), 'f', 2);
  return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

}  // namespace

QString ColumnText(const QVariant &v, const QString &declared) {
  if (declared.isEmpty()) {
    // An expression: its value decides.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
  }
  const sql::ColumnDef col = sql::columnFromDeclared(QString(), declared);
  switch (col.type) {
    case sql::ColumnType::Boolean:
      if (v.isNull()) return {};
      return v.toLongLong() != 0 || (v.typeId() == QMetaType::QString && v.toString() == QLatin1String("True"))
                 ? QStringLiteral("True")
                 : QStringLiteral("False");
    case sql::ColumnType::Integer:
    case sql::ColumnType::Long:
      return v.isNull() ? QString() : v.toString();
    case sql::ColumnType::Single:
      return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 7);
    case sql::ColumnType::Double:
      return v.isNull() ? QStringLiteral("0.00") : QString::number(v.toDouble(), 'g', 15);
    case sql::ColumnType::Currency: {
      if (v.isNull()) return {};
      bool ok = false;
      const double d = v.toDouble(&ok);
      return ok ? currencyText(d) : v.toString();
    }
    case sql::ColumnType::DateTime: {
      if (v.isNull()) return {};
      // Dates are stored as yyyy-mm-dd and shown as the date boxes hold them.
      const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
      return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
    }
    case sql::ColumnType::Text:
    case sql::ColumnType::Memo:
      break;
  }
  return v.toString();
}

}  // namespace binding
