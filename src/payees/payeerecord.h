#pragma once
// The payee record (table PERSON) and its store operations: load (from
// PERSON or from last year's recipient pool), next payee number, insert,
// update (with the payee's account number, its TIN-form flag and its copy in
// every return table, all in one transaction), delete with its returns and
// account numbers, and the composed texts NAMELIST and the city line. The
// screen fills a PayeeRecord with its boxes' texts as typed.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/keys.h"
#include "platform/sqlcursor.h"
#include "data/result.h"
#include "data/savefailure.h"

namespace payees {

using result::Check;
using result::Result;
using result::Status;

// Messages of the record operations (title "Recipient Data", critical icon).
inline const QString kMsgPhoneInsert = QStringLiteral("Please complete recipient/payee's telephone number.");
inline const QString kMsgPhoneEdit = QStringLiteral("Please enter a valid telephone number.");
inline const QString kMsgAddress = QStringLiteral("Please complete recipient/payee's address.");
inline const QString kMsgCity = QStringLiteral("Please complete recipient/payee's city.");
inline const QString kMsgStateZip = QStringLiteral("Please complete recipient/payee's state and ZIP code.");
inline const QString kMsgProvince = QStringLiteral("Please select proper recipient/payee's province.");
inline const QString kMsgFullName = QStringLiteral("Please enter Full Name for this recipient/payee.");
inline const QString kMsgFullOrCompany =
    QStringLiteral("Please enter Full Name and/or Company name for this recipient/payee.");
// Shown by the screens when an operation answers Failed.
inline const SaveFailure kMsgSaveFailed{QStringLiteral("The recipient could not be saved")};
inline const SaveFailure kMsgDeleteFailed{QStringLiteral("The recipient could not be deleted")};
// The question the screen asks before a delete (OK/Cancel, question icon).
inline const QString kAskDeletePayee = QStringLiteral(
    "Are you sure to delete this recipient?\rThis action will also delete ALL tax forms for this recipient. ");

struct PayeeRecord {
  PayerId CompanyID = 0;  // the payer
  int PersID = 0;     // the payee within the payer; 0 for a pool recipient not yet stored
  QString Comp_ID;    // the payer's TIN as its screen shows it
  QString SSN;        // the payee's TIN: SSN (ddd-dd-dddd), EIN (dd-ddddddd) or "APPLIED FOR"
  QString LName, FName, MName, Suffix, Name2;
  QString NameList;   // list and sort text; recomposed on every save (ComposeNameList)
  QString Address1, Address2, City;
  QString State, Zip;          // US address
  QString Province;            // Canada: the province; other countries: the province or locale
  QString PostalCode;          // Canada and other countries
  QString CountryCode;         // empty for a US address, "CA" for Canada
  QString CountryName;
  QString Phone;
  QString ControlID;  // the account-number box: the general number, or the number for the chosen return type
};

// -1 when the TIN has the SSN form (dash in the fourth place), 0 otherwise.
bool HasSsnForm(const QString &tin);

// NAMELIST: the TIN, blanks and the name, so that ordering by it orders by TIN.
QString ComposeNameList(const PayeeRecord &rec);
// The city line the returns carry, of the parts the record holds (a street
// missing does not drop it).
QString ComposeCityLine(const PayeeRecord &rec);
// Text trimmed and the fields that do not belong to the address's country
// emptied: one in the states keeps no province, postal code or country
// name, one abroad no state or ZIP code.
PayeeRecord Normalised(const PayeeRecord &rec);

// The names a save of the recipient screen takes, by the form of his TIN
// (the screen's SSN or EIN choice): one of the SSN form needs his last name
// and, saved with Save, may have the company name in its place, saved with
// Save & Add Another his first name; one of the other form needs any of his
// first name, last name and company name. The refusal's message; empty when
// they do.
enum class NamesCheck { Save, SaveAndAdd };
QString NamesRefusal(const PayeeRecord &rec, bool ssnForm, NamesCheck which);
// What those names lack: nothing, his last name (he has a name, not the
// one his TIN's form asks for), or every name (no first, last or company
// name). NamesRefusal's words are those of this answer.
enum class NamesLack { None, LastName, EveryName };
NamesLack LackOfNames(const PayeeRecord &rec, bool ssnForm, NamesCheck which);

enum class AddressCheck { Insert, Edit };
// The address checks of a save; a refusal names the message and the box to focus.
std::optional<result::Result> CheckPayeeAddress(const PayeeRecord &rec, AddressCheck which);
// What those checks find the record lacking, the first of them: nothing,
// a telephone number of its form, his street, city, state or ZIP code (in
// the states), province (in Canada) or postal code (abroad but for Hong
// Kong). CheckPayeeAddress's refusal is that of this answer.
enum class AddressLack { None, Phone, Street, City, StateOrZip, Province, PostalCode };
AddressLack LackOfAddress(const PayeeRecord &rec);

struct PayeeLoad {
  result::Status status = result::Status::Ok;  // Ok, NotFound or Failed
  PayeeRecord record;
};
PayeeLoad LoadPayee(PayerId companyId, int persId);
PayeeLoad LoadPayeeByTin(PayerId companyId, const QString &tin);
// Every payee of the payer that holds the TIN, by number.
struct PayeesLoad {
  result::Status status = result::Status::Ok;  // Ok, NotFound or Failed
  std::vector<PayeeRecord> records;
};
PayeesLoad LoadPayeesByTin(PayerId companyId, const QString &tin);
// The payees of the payer that hold each of `count` TINs (tinAt(i): its
// bytes as the screens write it, or none for no TIN; the file holds every
// TIN in that form), looked up together by the TIN index: each
// handed to `each` with the place of his TIN and his row's rowid, mostly
// in the order of the places (the caller orders them). False when they
// could not be read.
[[nodiscard]] bool EachPayeeOfTins(PayerId companyId, std::size_t count,
                                   const std::function<QByteArrayView(std::size_t)> &tinAt,
                                   const std::function<void(std::size_t at, PayeeRecord &&rec, qint64 rowid)> &each);
// The payees of the payer whose numbers `among` gives (a subquery of them),
// read by one statement, by number. False when they could not be read.
[[nodiscard]] bool EachPayeeAmong(PayerId companyId, const QString &among,
                                  const std::function<void(PayeeRecord &&rec)> &each);
// Each row of `select`, a statement that reads the columns of
// PayeeReadColumns() in their order from wherever it keeps them (a copy of
// the records), as a record read from PERSON. False when they could not be
// read.
const QString &PayeeReadColumns();
[[nodiscard]] bool EachPayeeRow(const QString &select, const sql::Params &params,
                                const std::function<void(PayeeRecord &&rec)> &each);
// The first payee of any payer that holds the TIN (by payer, then number).
PayeeLoad LoadFirstPayeeWithTin(const QString &tin);
// A recipient of the pool (the rows of the last list fill) by TIN: PersID 0.
PayeeLoad LoadPoolRecipient(PayerId companyId, const QString &tin);
// A recipient of the selection window's upper list by TIN and its number in
// the list (the pool's TempID, a payee's own PersID), which becomes PersID.
PayeeLoad LoadListedRecipient(PayerId companyId, const QString &tin, int number);
// The names and address of the pool's row the cursor stands on (Recipient),
// as a payee's record holds them.
void ReadPoolNames(const sql::Cursor &row, PayeeRecord &r);

// The next payee number of the payer (its highest plus one, 1 for the
// first); nullopt when the query failed.
std::optional<int> NextPersID(PayerId companyId);

// Inserts the payee under rec.PersID (from NextPersID) after the address
// checks. taxForm is the return type chosen on the screen: with one chosen
// the payee's general account number stays empty.
result::Result InsertPayee(const PayeeRecord &rec, const QString &taxForm = {});
// Saves a stored payee, found by its payer, number and the TIN it had when
// loaded (oldSsn); with a return type chosen (taxForm, clientId: the return
// number of the account number being edited) the account number goes to
// ControlID and that return, otherwise to PERSON.ControlID. His TIN-form
// flag (CHKSSN) follows the form of the TIN saved: -1 for a dash in the
// fourth place, 0 for one in the third or "APPLIED FOR", a TIN of neither
// form keeping the flag it had; the payer's other payees are not read.
// Then the payee's copy in every return table. One transaction; NotFound
// when no row matched.
result::Result UpdatePayee(const PayeeRecord &rec, const QString &oldSsn, const QString &taxForm = {},
                           const QString &clientId = {});
// Whether UpdatePayee finds the stored payee by the TIN he was loaded with
// (one stored with blanks about his TIN it does not).
bool FoundBySave(const PayeeRecord &stored);
// Writes the records of many stored payees, each as UpdatePayee writes
// his with no return type chosen (his account number to PERSON), but no
// copy of him into his returns: for payees who hold none, or a caller that
// hands their copies on by their one save (SaveChangedPayees). One
// statement over their rows (rowidAt(i), each of a payee found by his TIN,
// none twice) in the order of their rowids, joining the caller's unit; a
// record recordAt gives is read before it is asked again. Each payee's
// TIN-form flag follows his TIN as UpdatePayee's does. Where storedTinAt
// gives the TIN each row holds (as read), a payee whose TIN is written as
// his row holds it is not written his TIN again (its index left as it is).
result::Result WritePayeeRecords(std::size_t count, const std::function<const PayeeRecord &(std::size_t)> &recordAt,
                                 const std::function<qint64(std::size_t)> &rowidAt,
                                 const std::function<QString(std::size_t)> &storedTinAt = {});
// The PERSON columns that write sets: his facts, his TIN-form flag and his
// account number.
QStringList WrittenPayeeColumns();
// Deletes the payee with its returns of every type and its account numbers.
result::Result DeletePayee(PayerId companyId, int persId);
// Removes every payee row with no TIN (a row a save left half-made), of
// any payer.
[[nodiscard]] bool RemovePayeesWithoutTin();

}  // namespace payees
