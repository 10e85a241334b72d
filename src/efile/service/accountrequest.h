#pragma once
// The account request of the wizard (web method "CreateOrRetrieveAccount"):
// the retrieve request (e-mail and password) and the create request (all
// the contact data), built by a JSON serialiser; the answer's members read
// by name from "CreateOrRetrieveAccountResult".
#include <QByteArray>
#include <QString>

#include "efile/service/storedaccount.h"

namespace efileservice {

// A new GUID for a request: lower case, without braces.
QString NewRequestGuid();

QByteArray RetrieveBody(const QString &guid, const QString &email, const QString &password);
// Empty optional members (company, address line 2, phone extension, fax)
// travel as null.
QByteArray CreateBody(const QString &guid, const AccountData &data, const QString &password);

struct AccountReply {
  bool readable = false;
  bool exists = false;           // AccountAlreadyExists true
  bool existsFalse = false;      // AccountAlreadyExists false
  bool invalidPassword = false;  // the details say the password is invalid
  bool created = false;          // AccountCreated true
  QString userId;                // UserId, trimmed
  QString details;
  QString resetLink;             // PasswordResetLink
};
AccountReply ReadAccountReply(const QByteArray &reply);

// Retrieve: an account was found with a user id the service issues.
bool Retrieved(const AccountReply &reply);
// Create: the account exists now (a valid user id decides; without one,
// AccountCreated does).
bool CreatedAccount(const AccountReply &reply);

struct AccountExchange {
  bool answered = false;
  // No usable answer: what the user is told, the description with the
  // advice its cause calls for (the connection, or the support phone).
  QString failure;
  AccountReply reply;
};
// Sends the body and logs the exchange under "[CREATE ACCOUNT]", the
// password and the user id masked.
AccountExchange SendAccountRequest(const QByteArray &body, const QString &password);

}  // namespace efileservice
