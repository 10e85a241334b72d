#include "forms/formdata/payerpayee.h"

#include <QSet>
#include <QStringList>
#include <vector>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"

namespace formdata {

namespace {

bool Same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class Statements {
 public:
  Statements(DBBatch &batch, const ScreenValues &v) : batch_(batch), v_(v) {}

  void Set(const QString &column, formtable::Source source) {
    sets_.push_back({sql::quoteIdentifier(column), QStringLiteral("?"), {Bound(source, v_)}});
  }

  // Runs the UPDATE of the columns set so far on the payer's rows that do
  // not hold those values already (to the letter): a row it leaves as it
  // was is not written. The rows written of the table are noted.
  void Run(const QString &table, const QString &label) {
    QStringList assignments, same;
    sql::Params params, sameParams;
    for (const Assignment &a : sets_) {
      assignments << a.column + QStringLiteral(" = ") + a.value;
      same << a.column + QStringLiteral(" IS (") + a.value + QStringLiteral(") COLLATE BINARY");
      params << a.params;
      sameParams << a.params;
    }
    const QString text = QStringLiteral("UPDATE ") + returntables::Quoted(table) + QStringLiteral(" SET ") +
                         assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE COMPFEDID = ? AND NOT (") +
                         same.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    params << v_.CompanyID << sameParams;
    if (batch_.Run(text, label, params) && batch_.RowsAffected() > 0)
      work::records().returnsWritten(v_.CompanyID, table);
    sets_.clear();
  }

 private:
  struct Assignment {
    QString column, value;
    sql::Params params;
  };
  DBBatch &batch_;
  const ScreenValues &v_;
  std::vector<Assignment> sets_;
};

void PayerStatement(Statements &s, const formtable::Entry &form, const formtable::TargetTable &t) {
  const formtable::PropagationDiff &d = form.propagation;
  const QString &p = t.payerPrefix;
  if (Same(d.fedIdTable, t.code)) s.Set(QStringLiteral("FEDERALID"), formtable::Source::FedID);
  s.Set(p + QStringLiteral("NAME"), formtable::Source::Payer);
  if (form.shape.payerName2) s.Set(p + QStringLiteral("NAME2"), formtable::Source::Payer2);
  s.Set(p + QStringLiteral("ADDRLN1"), formtable::Source::Address1);
  s.Set(p + QStringLiteral("ADDRLN2"), formtable::Source::Address2);
  s.Run(t.code, QStringLiteral("Update Company"));
}

}  // namespace

bool UpdatePayerPayee(const formtable::Entry &form, const ScreenValues &v) {
  if (v.CompanyID <= 0) return false;
  // A return's save hands the payer it shows to his other returns,
  // unjudged.
  const work::FactWriter writer;
  const formtable::TargetTable *own = formtable::Target(form.code);
  if (!own) return false;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  DBBatch batch;
  Statements s(batch, v);
  // Its own table, then the others. The recipient's copies are his one
  // save's (SaveRules::recipient), judged over his returns first.
  PayerStatement(s, form, *own);
  for (const formtable::TargetTable &t : formtable::TargetTables()) {
    if (Same(t.code, form.code)) continue;
    if (t.pairOnly && !Same(t.code, form.propagation.pairTable)) continue;
    if (!present.contains(t.code.toLower())) continue;  // an older database without this return type
    PayerStatement(s, form, t);
  }
  return batch.Commit();
}

}  // namespace formdata
