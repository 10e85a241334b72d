#include "data/bindvalues.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "platform/sqltable.h"

namespace binding {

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
