#include "forms/formdata/insertemp.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "platform/sqltable.h"
#include "work/records.h"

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
  work::records().payeeSaved(v.CompanyID, v.PersID);  // announced once the unit is kept
  return batch.Commit();
}

}  // namespace formdata
