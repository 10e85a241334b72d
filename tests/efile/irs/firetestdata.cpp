/*
 * Builds the data the IRS file tests share: expected record lines, two payers for each test, and
 * payees on request. The payers are added in the set-up because the payees and returns a test adds
 * later refer to them by number. A finished text is cut back into lines for comparison.
 */
#include "firetestdata.h"

#include "efile/tablesetup.h"
#include "testrows.h"

QString record(int length, std::initializer_list<std::pair<int, QString>> parts) {
  QString line(length, QLatin1Char(' '));
  // Positions count from 1 and the string from 0. As many characters go as come, so the length
  // holds unless a text runs past the end.
  for (const auto &[pos, text] : parts) line.replace(pos - 1, text.size(), text);
  return line;
}

void FireTest::SetUp() {
  EfileTest::SetUp();
  ASSERT_TRUE(efile::SetUpEfileTables().ok());
  testrows::AddPayer(1, {{"Name", "Acme Mortgage"}, {"Name2", ""}, {"Address1", "12 Oak St"}, {"Address2", "Suite 4"},
                         {"City", "Dayton"}, {"State", "oh"}, {"Zip", "45402-0000"}, {"Telephone", "(937) 555-0100"},
                         {"Comp_ID", "31-1234567"}, {"E_SSN", ""}});
  testrows::AddPayer(2, {{"Name", "Beta Bank"}, {"Address1", "9 Bay Rd"}, {"City", "Toronto"}, {"Zip", ""},
                         {"Telephone", ""}, {"Comp_ID", "99-9999999"}, {"E_SSN", "222-33-4444"}, {"CountryCode", "CA"},
                         {"Province", "on"}, {"PostalCode", "M5H 2N2"}, {"CountryName", "Canada"}});
}

void FireTest::payee(int payer, int persId, const QString &form, const QString &city, const QString &state,
                     const QString &zip, const QString &country, const QString &province, const QString &postal) {
  testrows::AddPayee(payer, persId,
                     {{"CITY", city}, {"STATE", state}, {"ZIP", zip}, {"COUNTRYCODE", country}, {"PROVINCE", province},
                      {"POSTALCODE", postal}, {form, -1}});
}

QStringList FireTest::lines(const QString &text) {
  QStringList out = text.split(QStringLiteral("\r\n"));
  // The line end after the last record leaves one empty piece; just that one goes, so a blank line
  // before it still counts.
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}
