#include "forms/formdata/insertemp.h"

#include <algorithm>

#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"

namespace formdata {

bool InsertEmp(const formtable::Entry &form, const ScreenValues &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return false;
  const work::FactWriter writer(work::Scope::SaveNewPayee);  // a new recipient of a return's save
  QStringList names, marks;
  sql::Params params;
  // His list line is composed of the names his row holds: a second name
  // line the form does not keep in his row is not in it.
  ScreenValues held = v;
  if (std::none_of(form.person.begin(), form.person.end(),
                   [](const formtable::Column &c) { return c.source == formtable::Source::Name2; }))
    held.Name2.clear();
  for (const formtable::Column &c : form.person) {
    names << sql::quoteIdentifier(c.name);
    marks << QStringLiteral("?");
    params << Bound(c.source, held);
  }
  DBBatch batch;
  batch.Run(QStringLiteral("INSERT INTO PERSON (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
            form.insertEmpLabel, params);
  work::records().payeeSaved(v.CompanyID, v.PersID);  // announced once the unit is kept
  return batch.Commit();
}

}  // namespace formdata
