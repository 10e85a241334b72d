#include "firetestdata.h"

#include "efile/tablesetup.h"

QString record(int length, std::initializer_list<std::pair<int, QString>> parts) {
  QString line(length, QLatin1Char(' '));
  for (const auto &[pos, text] : parts) line.replace(pos - 1, text.size(), text);
  return line;
}

void FireTest::SetUp() {
  EfileTest::SetUp();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  exec(QStringLiteral("INSERT INTO COMPANY (CompanyID, Name, Name2, Address1, Address2, City, State, Zip, Telephone, "
                      "Comp_ID, E_SSN) VALUES (1, 'Acme Mortgage', '', '12 Oak St', 'Suite 4', 'Dayton', 'oh', "
                      "'45402-0000', '(937) 555-0100', '31-1234567', '')"));
  exec(QStringLiteral("INSERT INTO COMPANY (CompanyID, Name, Address1, City, Zip, Telephone, Comp_ID, E_SSN, "
                      "CountryCode, Province, PostalCode, CountryName) VALUES (2, 'Beta Bank', '9 Bay Rd', 'Toronto', "
                      "'', '', '99-9999999', '222-33-4444', 'CA', 'on', 'M5H 2N2', 'Canada')"));
}

void FireTest::payee(int payer, int persId, const QString &form, const QString &city, const QString &state,
                     const QString &zip, const QString &country, const QString &province, const QString &postal) {
  exec(QStringLiteral("INSERT INTO PERSON (CompanyID, PersID, CITY, STATE, ZIP, COUNTRYCODE, PROVINCE, POSTALCODE, [%1]) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1)")
           .arg(form),
       {payer, persId, city, state, zip, country, province, postal});
}

QStringList FireTest::lines(const QString &text) {
  QStringList out = text.split(QStringLiteral("\r\n"));
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}
