#include "forms/formdata/counted.h"

namespace counted {

namespace {

QString Dot(const QString &row) { return row.isEmpty() ? QString() : row + QLatin1Char('.'); }

}  // namespace

// EFILE is compared by its own collation (without regard to case); a null
// left by an earlier version is not e-filed. Each rule is one comparison
// the engine makes per return (IS NOT takes a null as unequal), with no
// function called: the W-3's sums test it on every W-2 of the payer.
QString SqlEfiled(const QString &row) { return QStringLiteral("%1EFILE = 'Y'").arg(Dot(row)); }

QString SqlNotEfiled(const QString &row) { return QStringLiteral("%1EFILE IS NOT 'Y'").arg(Dot(row)); }

QString SqlOfMethod(const QString &row, Method m) {
  switch (m) {
    case Method::Paper: return SqlNotEfiled(row);
    case Method::Efile: return SqlEfiled(row);
    case Method::All: break;
  }
  return QStringLiteral("1");
}

QString SqlOfRowMethod(const QString &row, const QString &transmittal) {
  return QStringLiteral("(CASE WHEN %1.FILING = 'E' COLLATE NOCASE THEN %2 ELSE %3 END)")
      .arg(transmittal, SqlEfiled(row), SqlNotEfiled(row));
}

// The void mark is 'X' in either case; a null is none.
QString SqlCountedW2(const QString &row) {
  return QStringLiteral("%1YEAR = 'X' AND %1VOID IS NOT 'X' COLLATE NOCASE").arg(Dot(row));
}

QString SqlCounted1096(const QString &row) {
  return QStringLiteral("%1FINISHED = -1 AND COALESCE(%1VOID, '') = ''").arg(Dot(row));
}

}  // namespace counted
