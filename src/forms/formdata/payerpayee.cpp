#include "forms/formdata/payerpayee.h"

#include <QSet>
#include <QStringList>
#include <vector>

#include "data/dbbatch.h"
#include "forms/formdata/sourcevalue.h"
#include "payees/nameplacing.h"
#include "payers/returntables.h"
#include "data/stored.h"
#include "platform/sqltable.h"
#include "work/factguard.h"
#include "work/records.h"
#include "data/streetlines.h"

namespace formdata {

namespace {

bool Same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class Statements {
 public:
  Statements(DBBatch &batch, const ScreenValues &v) : batch_(batch), v_(v) {}

  void Set(const QString &column, formtable::Source source) {
    sets_.push_back({sql::quoteIdentifier(column), QStringLiteral("?"), {Bound(source, v_)}});
  }

  // The last name of a table whose form shows no second name line, from a
  // screen that shows one: a business the screen carries on the second
  // name line, which the payee's record holds in the last-name box, is the
  // last name there as his record's save writes it.
  void SetLastBesideNoName2(const QString &column) {
    const payees::ReturnNames held = payees::PlacedNames(true, v_.SSN, {v_.FName, v_.Name2, {}});
    if (!v_.LName.trimmed().isEmpty() || v_.Name2.trimmed().isEmpty() || held.name2 != v_.Name2)
      return Set(column, formtable::Source::LName);
    const QVariant name2 = Bound(formtable::Source::Name2, v_);
    sets_.push_back({sql::quoteIdentifier(column),
                     QStringLiteral("CASE WHEN (SELECT LNAME FROM PERSON WHERE PersID = ? AND CompanyID = ?) = ? "
                                    "THEN ? ELSE '' END"),
                     {v_.PersID, v_.CompanyID, name2, name2}});
  }

  // The W-2's two street columns from a screen that shows the street as one
  // line (the payee's two lines joined by a blank): where that line is the
  // payee's own address, the W-2 takes its two lines; any other line goes
  // into the first column and empties the second. So the W-2 follows the
  // payee's address as a whole and never keeps an old second line under a
  // new street.
  void SetW2Street(const QString &first, const QString &second) {
    const auto person = [](const QString &what) {
      return QStringLiteral("(SELECT %1 FROM PERSON WHERE PersID = ? AND CompanyID = ?)").arg(what);
    };
    const QString own = person(QStringLiteral("TRIM(TRIM(IFNULL(ADDRESS1, '')) || ' ' || TRIM(IFNULL(ADDRESS2, '')))")) +
                        QStringLiteral(" = TRIM(?)");
    // The payee's lines as every road places them.
    const streetlines::Lines placed =
        streetlines::PlacedIn(QStringLiteral("IFNULL(ADDRESS1, '')"), QStringLiteral("IFNULL(ADDRESS2, '')"));
    const QVariant street = Bound(formtable::Source::Address, v_);
    sets_.push_back({sql::quoteIdentifier(first),
                     QStringLiteral("CASE WHEN %1 THEN %2 ELSE ? END").arg(own, person(placed.first)),
                     {v_.PersID, v_.CompanyID, street, v_.PersID, v_.CompanyID, street}});
    sets_.push_back({sql::quoteIdentifier(second),
                     QStringLiteral("CASE WHEN %1 THEN %2 ELSE '' END").arg(own, person(placed.second)),
                     {v_.PersID, v_.CompanyID, street, v_.PersID, v_.CompanyID}});
  }

  // Runs the UPDATE of the columns set so far on the payer's rows, or on the
  // payee's rows of the payer, that do not hold those values already (to the
  // letter): a row it leaves as it was is not written. The rows written
  // of the table are noted.
  void Run(const QString &table, bool payee, const QString &label) {
    QStringList assignments, same;
    sql::Params params, sameParams;
    for (const Assignment &a : sets_) {
      assignments << a.column + QStringLiteral(" = ") + a.value;
      same << a.column + QStringLiteral(" IS (") + a.value + QStringLiteral(") COLLATE BINARY");
      params << a.params;
      sameParams << a.params;
    }
    QString text = QStringLiteral("UPDATE ") + returntables::Quoted(table) + QStringLiteral(" SET ") +
                   assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ");
    if (payee) {
      text += QStringLiteral("PERSID = ? AND ");
      params << v_.PersID;
    }
    text += QStringLiteral("COMPFEDID = ? AND NOT (") + same.join(QStringLiteral(" AND ")) + QLatin1Char(')');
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
  s.Run(t.code, false, QStringLiteral("Update Company"));
}

void PayeeStatement(Statements &s, const formtable::Entry &form, const formtable::TargetTable &t, bool own) {
  const formtable::PropagationDiff &d = form.propagation;
  const QString &r = t.payeePrefix;
  const bool w2 = Same(t.code, QStringLiteral("W2"));
  s.Set(r + QStringLiteral("SSN"), formtable::Source::SSN);
  s.Set(r + QStringLiteral("FNAME"), formtable::Source::FName);
  if (form.shape.payeeName2 && !t.name2)
    s.SetLastBesideNoName2(r + QStringLiteral("LNAME"));
  else
    s.Set(r + QStringLiteral("LNAME"), formtable::Source::LName);
  s.Set(r + QStringLiteral("MNAME"), formtable::Source::MI);
  if (d.payeeSuffix) s.Set(r + QStringLiteral("SUFFIX"), formtable::Source::Suffix);
  if (t.name2 && form.shape.payeeName2) s.Set(r + QStringLiteral("NAME2"), formtable::Source::Name2);
  if (own) {
    // The W-2's own rows take both street lines.
    s.Set(t.streetColumn, formtable::Source::Address);
    s.Set(form.shape.streets.value(1), formtable::Source::Address2Line);
  } else if (!t.street2.isEmpty()) {
    // The W-2's street is set only by the types whose propagation says so.
    if (d.w2Street) s.SetW2Street(t.streetColumn, t.street2);
  } else {
    // Other tables keep one street line: a W-2's two lines go in joined.
    s.Set(t.streetColumn, d.joinedStreet ? formtable::Source::StreetLine : formtable::Source::Address);
  }
  s.Set(t.cityLine, formtable::Source::CSZ);
  s.Run(t.code, true, w2 && !d.w2PayeeLabel.isEmpty() ? d.w2PayeeLabel : t.payeeLabel);
}

}  // namespace

bool UpdatePayerPayee(const formtable::Entry &form, const ScreenValues &v) {
  if (v.CompanyID <= 0) return false;
  // A return's save hands the payer and the recipient it shows to his
  // other returns, unjudged.
  const work::FactWriter writer;
  const formtable::TargetTable *own = formtable::Target(form.code);
  if (!own) return false;
  bool namesOk = false;
  const QSet<QString> present = stored::TableNames(&namesOk);
  if (!namesOk) return false;

  DBBatch batch;
  Statements s(batch, v);
  // Its own table: the payer statement (and, for the W-2, the payee's).
  PayerStatement(s, form, *own);
  if (form.propagation.ownPayee && v.PersID > 0) PayeeStatement(s, form, *own, true);
  for (const formtable::TargetTable &t : formtable::TargetTables()) {
    if (Same(t.code, form.code)) continue;
    if (t.pairOnly && !Same(t.code, form.propagation.pairTable)) continue;
    if (!present.contains(t.code.toLower())) continue;  // an older database without this return type
    PayerStatement(s, form, t);
    if (v.PersID > 0) PayeeStatement(s, form, t, false);
  }
  return batch.Commit();
}

}  // namespace formdata
