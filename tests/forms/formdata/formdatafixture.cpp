/*
 * Stores payers 1 and 2 before each test, then supplies a filled-in screen to save and reads the
 * stored result back as text for comparison.
 */
#include "formdatafixture.h"

#include "platform/sqlcursor.h"

void FormDataTest::SetUp() {
  PayerFixture::SetUp();
  AddPayer(SamplePayer(1));
  AddPayer(SamplePayer(2));
}

formdata::ScreenValues FormDataTest::Sample(int companyId, int persId) {
  formdata::ScreenValues v;
  v.CompanyID = companyId;
  v.PersID = persId;
  // Only the IDs and this number follow the arguments; the payer's name and address stay the same
  // for either company.
  v.FedID = SamplePayer(companyId).Comp_ID;
  v.Payer = QStringLiteral("O'Neil Farms");
  v.Payer2 = QStringLiteral("Bob's Branch");
  v.Address1 = QStringLiteral("1 Main's St");
  v.Address2 = QStringLiteral("Suite 2");
  v.E_CSZ = QStringLiteral("Coeur d'Alene, ID 83814");
  v.E_Phone = QStringLiteral("(555) 123-4567");
  v.ChkSSN = true;
  v.SSN = QStringLiteral("123-45-6789");
  v.FName = QStringLiteral("Jane");
  v.LName = QStringLiteral("O'Brien");
  v.MI = QStringLiteral("Q");
  v.Suffix = QStringLiteral("J'r");
  v.Name2 = QStringLiteral("Jane's Shop");
  v.Address = QStringLiteral("5 Oak's Way Apt 2");
  v.EE_Address2 = QStringLiteral("Rear");
  v.CSZ = QStringLiteral("Dover, DE 19901");
  v.Acct = QStringLiteral(" AC'1 ");
  v.State1 = QStringLiteral("DE");
  v.StateID1 = QStringLiteral("99-1");
  v.State2 = QStringLiteral("PA");
  v.StateID2 = QStringLiteral("88-2");
  return v;
}

// Reads the first record only, and gives an empty map when there is none. Keys are upper-cased, so
// look columns up in capitals.
QMap<QString, QString> FormDataTest::Row(const QString &statement, const sql::Params &params) {
  QMap<QString, QString> row;
  auto c = Db().query(sql::Hold::Compared, statement, params);
  if (c->eof()) return row;
  for (int i = 0; i < c->fieldCount(); ++i) {
    const QVariant v = c->value(i);
    // Keeps a null distinct from an empty text, which toString() alone would merge.
    row.insert(c->fieldName(i).toUpper(), v.isNull() ? QStringLiteral("<null>") : v.toString());
  }
  return row;
}

qint64 FormDataTest::Errors() { return Count(QStringLiteral("SELECT COUNT(*) FROM SQLErrors")); }
