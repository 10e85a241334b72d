#include "totals/modw2.h"

#include <QLocale>
#include <QStringList>

#include "data/dbbatch.h"
#include "data/richconst.h"
#include "payees/payeepropagation.h"
#include "payees/payeerecord.h"
#include "payers/payerpropagation.h"
#include "platform/sqltable.h"
#include "totals/amounts.h"
#include "totals/work.h"

namespace modW2 {

namespace {

QVariant Esc(const QString &text) {
  const QString e = richconst::EscapeQuotes(text);
  return e.isNull() ? QVariant(QStringLiteral("")) : QVariant(e);
}

std::optional<int> Key(const QString &text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v <= 0) return std::nullopt;
  return v;
}

double Amount(const QString &text) {
  bool ok = false;
  const double v = QLocale(QLocale::English, QLocale::UnitedStates).toDouble(text.trimmed(), &ok);
  return ok ? v : 0.0;
}

QStringList cols(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The 23 amounts of a W-2 print row, in print order.
const QStringList &PrintAmounts() {
  static const QStringList c = cols(
      "WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TIPS ADV_EIC DEP_BENF NON_AMT BX13_AMT1 "
      "BOX13_LN2 BOX13_LN3 BOX13_LN4 STWGS_LN1 STWGS_LN2 STTX_LN1 STTX_LN2 LOCWG_LN1 LOCWG_LN2 LOCTX_LN1 LOCTX_LN2");
  return c;
}

QString Placeholders(qsizetype n) {
  QStringList p;
  for (qsizetype i = 0; i < n; ++i) p << QStringLiteral("?");
  return p.join(QStringLiteral(", "));
}

}  // namespace

double CalcSocSecTax(const QString &amount) { return Amount(amount) * 0.062; }
double CalcMedicareTax(const QString &amount) { return Amount(amount) * 0.0145; }

bool InsertEmpW2(const W2Screen &w2) {
  const auto companyId = Key(w2.CompanyID);
  const auto persId = Key(w2.PersID);
  if (!companyId || !persId) return false;
  payees::PayeeRecord rec;
  rec.SSN = w2.SSN;
  rec.LName = w2.LName;
  rec.FName = w2.FName;
  rec.MName = w2.MI;
  const QStringList columns = cols(
      "CompanyID Comp_ID PersID SSN NameList ControlID LName FName SUFFIX MName Name2 Province PostalCode "
      "CountryCode CountryName Address1 Address2");
  const sql::Params values = {*companyId,        Esc(w2.Comp_ID), *persId,        Esc(w2.SSN),
                              Esc(payees::ComposeNameList(rec)), Esc(w2.Control), Esc(w2.LName),
                              Esc(w2.FName),     Esc(w2.Suffix),  Esc(w2.MI),     Esc({}),
                              Esc({}),           Esc({}),         Esc({}),        Esc({}),
                              Esc(w2.Emp_Address1), Esc(w2.Emp_Address2)};
  totals::Work work;
  work.Run(QStringLiteral("INSERT INTO PERSON (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               Placeholders(columns.size()) + QLatin1Char(')'),
           QStringLiteral("Person.InsertEmp"), values);
  return work.Commit();
}

std::optional<QString> CreateW2(const W2Screen &w2) {
  const auto companyId = Key(w2.CompanyID);
  const auto persId = Key(w2.PersID);
  if (!companyId || !persId) return std::nullopt;
  const auto idClient = richconst::NextClientID(QStringLiteral("W2"), QString::number(*persId),
                                                QString::number(*companyId));
  if (!idClient) return std::nullopt;
  const QStringList columns = cols(
      "PersID CompFedID FederalID E_Name E_Name2 E_AddrLn1 E_AddrLn2 E_CSZ EE_Addr1 EE_Addr2 Emp_City ID_Client "
      "EE_FName EE_LName EE_MName EE_SUFFIX EE_SSN State_Ln1 E_ID_Ln1 State_Ln2 E_ID_Ln2");
  const sql::Params values = {*persId,           *companyId,         Esc(w2.Comp_ID),      Esc(w2.Address1),
                              Esc(w2.Comp2),     Esc(w2.Address2),   Esc(w2.Address3),     Esc(w2.State_Zip),
                              Esc(w2.Emp_Address1), Esc(w2.Emp_Address2), Esc(w2.Emp_City), Esc(*idClient),
                              Esc(w2.FName),     Esc(w2.LName),      Esc(w2.MI),           Esc(w2.Suffix),
                              Esc(w2.SSN),       Esc(w2.State1),     Esc(w2.StateID1),     Esc(w2.State2),
                              Esc(w2.StateID2)};
  totals::Work work;
  work.Run(QStringLiteral("INSERT INTO W2 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               Placeholders(columns.size()) + QLatin1Char(')'),
           QStringLiteral("Create W2"), values);
  if (!work.Commit()) return std::nullopt;
  return *idClient;
}

bool UpdatePayerPayeeW2(const W2Screen &w2) {
  if (w2.Comp_ID.isEmpty()) return true;
  const auto companyId = Key(w2.CompanyID);
  const auto persId = Key(w2.PersID);
  if (!companyId || !persId) return false;
  payers::PayerNames payer;
  payer.CompanyID = *companyId;
  payer.Name = w2.Address1;
  payer.Name2 = w2.Comp2;
  payer.Address1 = w2.Address2;
  payer.Address2 = w2.Address3;
  payer.W2Tin = w2.Comp_ID;
  payees::PayeeCopy payee;
  payee.CompanyID = *companyId;
  payee.PersID = *persId;
  payee.SSN = w2.SSN;
  payee.FName = w2.FName;
  payee.MName = w2.MI;
  payee.LName = w2.LName;
  payee.Suffix = w2.Suffix;
  payee.Address1 = w2.Emp_Address1;
  payee.Address2 = w2.Emp_Address2;
  payee.CityLine = w2.Emp_City;
  DBBatch batch;
  if (!payers::PropagatePayerNames(payer) || !payees::PropagatePayeeCopy(payee)) batch.Fail();
  return batch.Commit();
}

bool AddPrintTotalsW2(int companyId) {
  QStringList columns = cols("E_NAME E_NAME2 E_ADDRLN2 E_CSZ");
  QStringList values = {QStringLiteral("c.Name"), QStringLiteral("c.Name2"), QStringLiteral("?"),
                        QStringLiteral("CAST(COUNT(*) AS TEXT)")};
  for (const auto &a : PrintAmounts()) {
    columns << a;
    values << totals::SqlSumText({a}, QStringLiteral("w."));
  }
  columns << cols("VOID EE_SSN ID_CLIENT EE_FNAME EE_LNAME");
  values << QStringLiteral("'X'") << QStringLiteral("'YEAR-14'") << QStringLiteral("'99'") << QStringLiteral("'ZZZ'")
         << QStringLiteral("'ZZZ'");
  QStringList print;
  for (const auto &a : PrintAmounts())
    if (a != QLatin1String("ADV_EIC")) print << a + QStringLiteral(" = ") + totals::SqlPrintAmount(a);

  totals::Work work;
  work.Run(QStringLiteral("INSERT INTO PrintW2 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
               values.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM W2 w INNER JOIN COMPANY c ON c.CompanyID = w.COMPFEDID WHERE w.COMPFEDID = ? AND "
                              "w.YEAR = 'X' AND COALESCE(w.VOID, '') <> 'X' GROUP BY c.CompanyID"),
           QStringLiteral("Create PrintW2"), {QStringLiteral("Total number of employees: "), companyId});
  work.Run(QStringLiteral("UPDATE PrintW2 SET ") + print.join(QStringLiteral(", ")), QStringLiteral("Format PrintW2"));
  work.Run(QStringLiteral("UPDATE PrintW2 SET CONTR_NO = 'ZZZZZZZ' WHERE EE_LNAME = 'ZZZ'"),
           QStringLiteral("UPDATE PrintW2"));
  return work.Commit();
}

bool FormatW3Totals() {
  static const QStringList amounts = cols(
      "WAGES FEDTX_WH SS_WAGES SSTX_WH MED_WAGES MEDTX_WH SS_TIPS ALLOC_TPS DEP_BENF NON_PLAN DEF_COMP SICKPAYTX");
  QStringList sets;
  for (const auto &c : amounts) sets << c + QStringLiteral(" = ") + totals::SqlW3Amount(c);
  totals::Work work;
  work.Run(QStringLiteral("UPDATE TempW3 SET ") + sets.join(QStringLiteral(", ")), QStringLiteral("Format TempW3"));
  return work.Commit();
}

}  // namespace modW2
