// The copy step and the helpers every step shares.
#include <QStringList>

#include "data/richconst.h"
#include "import/importmodule.h"
#include "import/importsql.h"

namespace imports {

bool Read(DBBatch &batch, Recordset &rows, const QString &sql, const sql::Params &params) {
  if (batch.Failed()) return false;
  if (db().OpenSnap(rows, sql, params)) return true;
  batch.Fail();
  return false;
}

std::optional<qint64> Number(DBBatch &batch, const QString &sql, const sql::Params &params) {
  Recordset r;
  if (!Read(batch, r, sql, params)) return std::nullopt;
  const qint64 n = r->eof() ? 0 : r->value(0).toLongLong();
  db().CloseSnap(r);
  return n;
}

QString Quoted(const QString &name) { return !name.isEmpty() && name[0].isDigit() ? u'[' + name + u']' : name; }

bool CopyToStaging(DBBatch &batch, const ModuleDef &m, int companyId, const QList<QStringList> &rows,
                   const QString &year, const Progress &progress) {
  if (progress) progress(QStringLiteral("Copying %1 tax...").arg(m.code));
  QStringList names, marks;
  for (const StageColumn &c : m.columns) {
    names << c.name;
    marks << QStringLiteral("?");
  }
  names << QStringLiteral("COMPFEDID");
  marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(m.staging, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  for (const QStringList &cells : rows) {
    sql::Params params;
    for (const StageColumn &c : m.columns) {
      QString v;
      if (c.sheet > 0) v = richconst::EscapeQuotes(cells.value(c.sheet - 1).trimmed().left(c.width));
      if (!m.year.isEmpty() && c.name == m.year) v = year;
      params << T(v);
    }
    params << companyId;
    if (!batch.Run(sql, QStringLiteral("Copy ") + m.staging, params)) return false;
  }
  return true;
}

}  // namespace imports
