#pragma once
// The payer record (table COMPANY) and the operations that move a payer
// between the payer screen and the table: load, the duplicate and
// location-code checks, insert, and update (which also copies the payer into
// its returns, in the same transaction). The screen fills a PayerRecord with
// its boxes' texts as typed; quotes are escaped on the way in and restored
// on the way out here.
#include <QString>
#include <QStringList>
#include <optional>

#include "data/keys.h"
#include "data/result.h"
#include "data/savefailure.h"

namespace payers {

inline const QString kAppliedFor = QStringLiteral("APPLIED FOR");

// Messages of the payer operations (title "Payer Data", information icon).
inline const QString kMsgFullAddress = QStringLiteral("Please enter full address for the payer.");
inline const QString kMsgTelephone = QStringLiteral("Please enter telephone for the payer.");
inline const QString kMsgTin = QStringLiteral("Please enter either Federal ID or SSN for the payer.");
inline const QString kMsgContact = QStringLiteral("Contact Name is required.");
inline const QString kMsgDuplicate = QStringLiteral("Please enter correct Payer TIN and Name.");
inline const QString kMsgLocationCode = QStringLiteral(
    "This location code is associated with another payer. \r\nPlease choose a different location code.");
// Shown by the screens when an operation answers Failed.
inline const SaveFailure kMsgSaveFailed{QStringLiteral("The payer could not be saved")};
inline const SaveFailure kMsgDeleteFailed{QStringLiteral("The payer could not be deleted")};

struct PayerRecord {
  PayerId CompanyID = 0;
  QString Comp_ID;  // the EIN, when the payer files under one
  QString E_SSN;    // the SSN or "APPLIED FOR"; empty when Comp_ID holds an EIN
  QString Name, Name2, OfficeCode;
  QString Address1, Address2, City;
  QString State, Zip;           // US address
  QString Province;             // Canada: the province; other countries: the province or locale
  QString PostalCode;           // Canada and other countries
  QString CountryCode;          // empty for a US address, "CA" for Canada
  QString CountryName;
  QString ContactName, Telephone, Email;
  QString Type, Kind;           // kind of payer and kind of employer (W-3 boxes)
  // The fax the W-3, W-3c and 1096 take; none: as stored (the payer screen
  // does not show it, so its save leaves it and every copy of it alone).
  std::optional<QString> Fax;
  bool SelComp = false;

  // The TIN as the payer screen's TIN box shows it.
  QString Tin() const { return Comp_ID.isEmpty() ? E_SSN : Comp_ID; }
  // Takes the TIN box and the EIN/SSN choice: an EIN goes to Comp_ID, an
  // SSN or "APPLIED FOR" to E_SSN.
  void SetTin(const QString &tin, bool einChosen);
};

// How the payer's TIN is set up: an EIN, an SSN, or neither (no TIN yet or
// "APPLIED FOR", which the screen always shows with EIN chosen).
enum class TinKind { EIN, SSN, None };
TinKind TinKindOf(const PayerRecord &rec);

enum class AddressKind { US, Canada, Foreign };
// By country code: empty is the US, "CA" Canada, any other code a foreign country.
AddressKind AddressKindOf(const QString &countryCode);
bool IsHongKong(const QString &countryCode);

// The record as it is stored: text trimmed, and the fields that do not
// belong to the address's country emptied.
PayerRecord Normalised(const PayerRecord &rec);

// The one-line city, state or province, ZIP or postal code and country text
// that the returns carry: "City, ST 12345" for the US, "City, Province,
// Postal Country" for Canada, "City, Locale Postal Country" elsewhere; a
// part that is missing leaves no comma or blank behind.
QString CityLine(const QString &city, const QString &state, const QString &zip, const QString &province,
                 const QString &postalCode, const QString &countryCode, const QString &countryName);
QString ComposeCityLine(const PayerRecord &rec);

struct PayerLoad {
  result::Status status = result::Status::Ok;  // Ok, NotFound or Failed
  PayerRecord record;
};
PayerLoad LoadPayer(PayerId companyId);
// The codes of the return types the payer holds a return of (void or not),
// each asked by the table's payer key; nothing when they cannot be read.
std::optional<QStringList> HeldReturnTypes(PayerId companyId);

// Another payer (never the record's own row), named otherwise than
// storedName (the name as last loaded), with the same second name line and
// TIN. Only an update runs it.
result::Check CheckDuplicatePayer(const PayerRecord &rec, const QString &storedName);
// Another payer with the same location code under the same TIN (for a new
// payer: also the same name). An empty name is a conflict.
result::Check CheckLocationCode(const PayerRecord &rec, bool newPayer);

// Inserts a new payer under rec.CompanyID (the next key, from the screen):
// the location-code check, then the completeness checks, then the insert.
result::Result InsertPayer(const PayerRecord &rec);
// Saves a stored payer: the duplicate and location-code checks, then the
// COMPANY row and the payer's copy in every return and transmittal table,
// all in one transaction. A record without a fax leaves it as stored, in
// every copy. Only the payer's one save (people/payersave.h) calls it,
// once every return is judged.
result::Result UpdatePayer(const PayerRecord &rec, const QString &storedName);
// The same write without the two checks, for a save that changes none of
// what they compare (a transmittal's contact, fax, e-mail and kinds).
result::Result WritePayer(const PayerRecord &rec);

}  // namespace payers
