#pragma once
// A program folder with payers, payees and one return row in every return
// and transmittal table, and small helpers to read the database back.
#include <QString>
#include <QVariant>

#include "payers/payerrecord.h"
#include "platform/sqldatabase.h"
#include "programfolder_fixture.h"

class PayerFixture : public ProgramFolderTest {
 protected:
  void SetUp() override;

  static sql::Database &Db();
  static void Exec(const QString &text, const sql::Params &params = {});
  static qint64 Count(const QString &text, const sql::Params &params = {});
  static QString Text(const QString &text, const sql::Params &params = {});

  // A US payer with an EIN.
  static payers::PayerRecord SamplePayer(int companyId);
  static void AddPayer(const payers::PayerRecord &rec);
  // A payee row written directly (keys, TIN, names and the return switches given).
  static void AddPerson(int companyId, int persId, const QString &ssn, const QString &first, const QString &last,
                        const QString &name2 = {});
  // One row of the payer (and the payee) in every return and transmittal table,
  // and in every other table that holds rows of his.
  static void AddRowsEverywhere(int companyId, int persId);
  // Tables that belong to other parts of the program but hold payer rows.
  static void AddOtherPayerTables();
  // Makes every UPDATE (or DELETE) of a table fail.
  static void MakeFail(const QString &table, const char *what = "UPDATE");
  // Rows of SQLErrors logged with this step label.
  static qint64 Logged(const QString &label);
  // From here on every row updated in a return or transmittal table is
  // counted against its table.
  static void CountUpdates();
  static qint64 Updates(const QString &table);
};
