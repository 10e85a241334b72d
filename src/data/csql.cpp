#include "data/csql.h"

#include "data/richconst_format.h"

void CSQL::AddData(const QString &sql, bool insert, const QString &gridName, const QString &fName,
                   const QString &seqNum) {
  sql_ = sql;
  fName_ = fName;
  if (richconst::IsBlank(gridName) == 0) {
    grid_ = false;
    gridName_.clear();
  } else {
    grid_ = true;
    gridName_ = gridName;
  }
  insert_ = insert;
  seqNum_ = seqNum;
}

namespace SqlHelp {

QString NameFault(const QString &name, bool checkWhere) {
  if (name.contains(QLatin1Char(' '))) return QStringLiteral("Space character in Field Name");
  if (name.contains(QLatin1String(" FROM "))) return QStringLiteral("Found ' FROM ' in Field Name");
  if (checkWhere && name.contains(QLatin1String(" WHERE "))) return QStringLiteral("Found ' WHERE ' in Field Name");
  if (name.contains(QLatin1Char(','))) return QStringLiteral("Found ',' in Field Name");
  return {};
}

QualifiedName SplitQualified(const QString &name) {
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot < 0) return {QString(), name, false};
  return {name.left(dot), name.mid(dot + 1), true};
}

}  // namespace SqlHelp
