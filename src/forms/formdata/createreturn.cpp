#include "forms/formdata/createreturn.h"

#include <QStringList>

#include "data/dbbatch.h"
#include "data/nextnumbers.h"
#include "forms/formdata/sourcevalue.h"
#include "forms/table/table.h"
#include "payers/returntables.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"

namespace formdata {

bool Create(const formtable::Entry &form, ScreenValues &v) {
  if (v.CompanyID <= 0 || v.PersID <= 0) return false;
  // A new return's row, with its copies of the payer and the recipient as
  // its screen fills them (from their records).
  const work::FactWriter writer(work::Scope::NewReturn);
  DBBatch batch;
  if (form.numbersReturns()) {
    const auto next =
        richconst::NextClientID(form.code, QString::number(v.PersID), QString::number(v.CompanyID),
                                formtable::NumberedForms());
    if (!next) {
      batch.Fail();
      return batch.Commit();
    }
    v.IDClient = *next;
  }
  // A type that keeps one return per recipient files it under "1", the
  // number its account number is recorded under too.
  for (const formtable::Column &c : form.create)
    if (c.source == formtable::Source::OnlyReturn) v.IDClient = QStringLiteral("1");
  QStringList names, marks;
  sql::Params params;
  for (const formtable::Column &c : form.create) {
    names << sql::quoteIdentifier(c.name);
    marks << QStringLiteral("?");
    params << Bound(c.source, v);
  }
  batch.Run(QStringLiteral("INSERT INTO ") + returntables::Quoted(form.code) + QStringLiteral(" (") +
                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                QLatin1Char(')'),
            form.createLabel, params);
  work::records().returnsWritten(v.CompanyID, form.code);  // announced once the unit is kept
  return batch.Commit();
}

}  // namespace formdata
