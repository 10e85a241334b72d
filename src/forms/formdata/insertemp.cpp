#include "forms/formdata/insertemp.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "platform/sqltable.h"

namespace formdata {

bool InsertEmp(const formtable::Entry &form, const ScreenValues &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return false;
  QStringList names, marks;
  sql::Params params;
  for (const formtable::Column &c : form.person) {
    names << sql::quoteIdentifier(c.name);
    marks << QStringLiteral("?");
    params << Bound(c.source, v, form.listLine);
  }
  DBBatch batch;
  batch.Run(QStringLiteral("INSERT INTO PERSON (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            form.insertEmpLabel, params);
  return batch.Commit();
}

}  // namespace formdata
