#pragma once
// The payer and payee rows the screen and module tests start from, made one
// way: a payer saved through the payer module (its list texts made as the
// payer screen's save makes them), a payee row with its TIN and names.
// Header only, for the test programs that link the payer module.
#include <gtest/gtest.h>

#include <QString>

#include "payers/payerrecord.h"
#include "testrows.h"

namespace testrows {

// A US payer with an EIN, an address, a telephone and a contact: the name
// "Payer <id>" and the EIN 12-345678<last digit of id> unless given.
inline payers::PayerRecord PayerOf(int companyId, const QString &name = {}, const QString &ein = {}) {
  payers::PayerRecord r;
  r.CompanyID = companyId;
  r.Comp_ID = ein.isEmpty() ? QStringLiteral("12-345678%1").arg(companyId % 10) : ein;
  r.Name = name.isEmpty() ? QStringLiteral("Payer %1").arg(companyId) : name;
  r.Address1 = QStringLiteral("1 Main St");
  r.City = QStringLiteral("Springfield");
  r.State = QStringLiteral("IL");
  r.Zip = QStringLiteral("62701");
  r.Telephone = QStringLiteral("(555) 123-4567");
  r.ContactName = QStringLiteral("Pat Doe");
  return r;
}

// Saves the payer through the payer module; a refusal fails the test.
inline void SavePayer(const payers::PayerRecord &rec) {
  const auto result = payers::InsertPayer(rec);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
}

// Inserts a payee of the payer with its TIN and names, then the columns
// given (NAME2, the form switches, ...).
inline void AddNamedPayee(int companyId, int persId, const QString &ssn, const QString &first, const QString &last,
                          const Columns &more = {}) {
  Columns row{{QStringLiteral("SSN"), ssn}, {QStringLiteral("FNAME"), first}, {QStringLiteral("LNAME"), last}};
  for (auto it = more.cbegin(); it != more.cend(); ++it) row.insert(it.key(), it.value());
  AddPayee(companyId, persId, row);
}

}  // namespace testrows
