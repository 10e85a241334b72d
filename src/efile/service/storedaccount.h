#pragma once
// The one stored e-file account (table EfileAccount). The password is
// never stored: the account request asks for it each time, and its column
// is left empty.
#include <QString>
#include <optional>

namespace efileservice {

// The contact data of an account, as typed in the wizard.
struct AccountData {
  QString firstName, lastName, company, address1, address2, city, state, zip, phone, phoneExt, fax, email;
};

// Replaces the stored row by these data: no user id, not created. Names,
// company, address lines and city are stored with apostrophes escaped.
bool SaveEfileAccount(const AccountData &data);
// The stored row's data (apostrophes restored), or nothing.
std::optional<AccountData> LoadEfileAccount();
// Every row gets the user id and the created mark. False when the id is
// empty or the statement failed.
bool SetAccountCreated(const QString &userId);

// The user id and partner page address of the first row (empty texts
// when there is none).
struct AccountIds {
  QString userId, partnerAddress;
};
AccountIds LoadAccountIds();
// The partner page address of every created account (bound, never spliced).
bool SavePartnerWebAddress(const QString &address);

// A user id the service issues: a GUID text, not all zeros.
bool ValidUserId(const QString &userId);

}  // namespace efileservice
