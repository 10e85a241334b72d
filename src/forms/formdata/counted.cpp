#include "forms/formdata/counted.h"

namespace counted {

namespace {

QString Dot(const QString &row) { return row.isEmpty() ? QString() : row + QLatin1Char('.'); }

}  // namespace

// EFILE is compared by its own collation (without regard to case); a null
// left by an earlier version is not e-filed.
QString SqlEfiled(const QString &row) { return QStringLiteral("%1EFILE = 'Y'").arg(Dot(row)); }

QString SqlNotEfiled(const QString &row) { return QStringLiteral("COALESCE(%1EFILE = 'Y', 0) = 0").arg(Dot(row)); }

QString SqlOfMethod(const QString &row, Method m) {
  switch (m) {
    case Method::Paper: return SqlNotEfiled(row);
    case Method::Efile: return SqlEfiled(row);
    case Method::All: break;
  }
  return QStringLiteral("1");
}

QString SqlOfRowMethod(const QString &row, const QString &transmittal) {
  return QStringLiteral("(CASE WHEN UPPER(COALESCE(%1.FILING, '')) = 'E' THEN %2 ELSE %3 END)")
      .arg(transmittal, SqlEfiled(row), SqlNotEfiled(row));
}

QString SqlCountedW2(const QString &row) {
  return QStringLiteral("%1YEAR = 'X' AND UPPER(COALESCE(%1VOID, '')) <> 'X'").arg(Dot(row));
}

QString SqlCounted1096(const QString &row) {
  return QStringLiteral("%1FINISHED = -1 AND COALESCE(%1VOID, '') = ''").arg(Dot(row));
}

}  // namespace counted
