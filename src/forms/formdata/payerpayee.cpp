#include "forms/formdata/payerpayee.h"

#include <QSet>
#include <QStringList>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "platform/sqltable.h"

namespace formdata {

namespace {

bool Same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class Statements {
 public:
  Statements(DBBatch &batch, const ScreenValues &v) : batch_(batch), v_(v) {}

  void Set(const QString &column, Source source) {
    sets_ << sql::quoteIdentifier(column) + QStringLiteral(" = ?");
    params_ << Bound(source, v_);
  }

  // Runs the UPDATE of the columns set so far on the payer's rows, or on the
  // payee's rows of the payer.
  void Run(const QString &table, bool payee, const QString &label) {
    QString text = QStringLiteral("UPDATE ") + returntables::Quoted(table) + QStringLiteral(" SET ") +
                   sets_.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ");
    if (payee) {
      text += QStringLiteral("PERSID = ? AND ");
      params_ << v_.PersID;
    }
    text += QStringLiteral("COMPFEDID = ?");
    params_ << v_.CompanyID;
    batch_.Run(text, label, params_);
    sets_.clear();
    params_.clear();
  }

 private:
  DBBatch &batch_;
  const ScreenValues &v_;
  QStringList sets_;
  sql::Params params_;
};

void PayerStatement(Statements &s, const FormDef &form, const TargetTable &t) {
  const PropagationDiff &d = form.propagation;
  const QString &p = t.payerPrefix;
  if (Same(d.fedIdTable, t.code)) s.Set(QStringLiteral("FEDERALID"), Source::FedID);
  s.Set(p + QStringLiteral("NAME"), Source::Payer);
  if (d.payerName2 && !d.payerName2Skip.contains(t.code, Qt::CaseInsensitive))
    s.Set(p + QStringLiteral("NAME2"), Source::Payer2);
  s.Set(p + QStringLiteral("ADDRLN1"), Source::Address1);
  s.Set(p + QStringLiteral("ADDRLN2"), Source::Address2);
  s.Run(t.code, false, QStringLiteral("Update Company"));
}

void PayeeStatement(Statements &s, const FormDef &form, const TargetTable &t, bool own) {
  const PropagationDiff &d = form.propagation;
  const QString &r = t.payeePrefix;
  const bool w2 = Same(t.code, QStringLiteral("W2"));
  s.Set(r + QStringLiteral("SSN"), Source::SSN);
  s.Set(r + QStringLiteral("FNAME"), Source::FName);
  s.Set(r + QStringLiteral("LNAME"), Source::LName);
  s.Set(r + QStringLiteral("MNAME"), Source::MI);
  if (d.payeeSuffix) s.Set(r + QStringLiteral("SUFFIX"), Source::Suffix);
  if (t.name2 && d.payeeName2) s.Set(r + QStringLiteral("NAME2"), Source::Name2);
  if (own) {
    // The W-2's own rows take both street lines.
    s.Set(t.streetColumn, Source::Address);
    s.Set(QStringLiteral("EE_ADDR2"), Source::Address2Line);
  } else if (!t.street.isEmpty() || (w2 && d.w2Street)) {
    // Other tables keep one street line: a W-2's two lines go in joined.
    s.Set(t.streetColumn, d.joinedStreet ? Source::StreetLine : Source::Address);
  }
  s.Set(t.cityLine, Source::CSZ);
  s.Run(t.code, true, w2 && !d.w2PayeeLabel.isEmpty() ? d.w2PayeeLabel : t.payeeLabel);
}

}  // namespace

bool UpdatePayerPayee(const FormDef &form, const ScreenValues &v) {
  if (v.CompanyID <= 0) return false;
  const TargetTable *own = Target(form.code);
  if (!own) return false;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  DBBatch batch;
  Statements s(batch, v);
  // Its own table: the payer statement (and, for the W-2, the payee's).
  PayerStatement(s, form, *own);
  if (form.propagation.ownPayee && v.PersID > 0) PayeeStatement(s, form, *own, true);
  for (const TargetTable &t : TargetTables()) {
    if (Same(t.code, form.code)) continue;
    const bool pair = Same(t.code, QStringLiteral("3921")) || Same(t.code, QStringLiteral("3922"));
    if (pair && !Same(t.code, form.propagation.pairTable)) continue;
    if (!present.contains(t.code.toLower())) continue;  // an older database without this return type
    PayerStatement(s, form, t);
    if (v.PersID > 0) PayeeStatement(s, form, t, false);
  }
  return batch.Commit();
}

}  // namespace formdata
