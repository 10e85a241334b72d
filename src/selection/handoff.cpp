/*
 * Fills the hand-off table with INSERT ... SELECT statements, so the values pass from table to
 * table inside the database and just the keys are bound as parameters. The writers differ in their
 * source tables and keys and share Write(), which puts the emptying and the insert into one batch.
 */
#include "selection/handoff.h"

#include "data/dbbatch.h"

namespace handoff {

namespace {

const QString kClear = QStringLiteral("DELETE FROM TempInfo");
const QString kClearLabel = QStringLiteral("Clear TempInfo");
const QString kCreateLabel = QStringLiteral("Create TempInfo");

// The payee columns of a hand-off row, in the order the selects give them.
const QString kPayeeColumns = QStringLiteral(
    "INSERT INTO TempInfo (Name, E_Name2, Address1, Address2, City, State, Zip, PersID, CompanyID, Comp_ID, SSN, "
    "LName, MName, FName, SUFFIX, EE_NAME2, EE_Address1, EE_Address2, EE_City, EE_State, EE_Zip, E_SSN, CONTROLID, "
    "PHONE) ");

// The delete has to run before the insert, or it would take the new row too. A select that matches
// nothing inserts no row, which SQL does not treat as an error, so the table is then empty.
bool Write(const QString &insert, const sql::Params &params) {
  DBBatch batch;
  batch.Run(kClear, kClearLabel);
  batch.Run(insert, kCreateLabel, params);
  return batch.Commit();
}

}  // namespace

bool Clear() {
  DBBatch batch;
  batch.Run(kClear, kClearLabel);
  return batch.Commit();
}

// COMPANY and RecipientTemp are not joined on a column; each is narrowed by its own key in the
// WHERE clause. The select's 24 values fill kPayeeColumns by position, so a column added or moved
// in one must be changed in the other, and in WriteLowerPayee as well: r.TempID stands eighth
// because PersID does.
bool WriteUpperPayee(int companyId, const QString &tin) {
  return Write(kPayeeColumns + QStringLiteral(
                                   "SELECT c.Name, c.Name2, c.Address1, c.Address2, c.City, c.State, c.Zip, r.TempID, "
                                   "c.CompanyID, c.Comp_ID, r.SSN, r.LastName, r.Initial, r.FirstName, r.Suffix, "
                                   "r.NameLine2, r.Address1, r.Address2, r.City, r.State, r.Zip, c.E_SSN, "
                                   "r.ControlID, c.Telephone FROM COMPANY c, RecipientTemp r "
                                   "WHERE c.CompanyID = ? AND r.SSN = ?"),
               {companyId, tin});
}

// The join on CompanyID keeps out a person with the same TIN who belongs to another payer.
bool WriteLowerPayee(int companyId, const QString &tin) {
  return Write(kPayeeColumns + QStringLiteral(
                                   "SELECT c.Name, c.Name2, c.Address1, c.Address2, c.City, c.State, c.Zip, p.PersID, "
                                   "c.CompanyID, c.Comp_ID, p.SSN, p.LName, p.MName, p.FName, p.Suffix, p.Name2, "
                                   "p.Address1, p.Address2, p.City, p.State, p.Zip, c.E_SSN, p.ControlID, "
                                   "c.Telephone FROM COMPANY c JOIN PERSON p ON p.CompanyID = c.CompanyID "
                                   "WHERE c.CompanyID = ? AND p.SSN = ?"),
               {companyId, tin});
}

// The payee is found by number, so two on the same TIN stay apart. This insert has a column list
// of its own, without EE_NAME2, E_SSN, CONTROLID and PHONE, which take their defaults. The
// parameters follow the placeholders, persId first; both are integers, so the compiler would not
// notice a swap.
bool WriteW2CPayee(int companyId, int persId) {
  return Write(QStringLiteral("INSERT INTO TempInfo (Name, E_Name2, Address1, Address2, City, State, Zip, PersID, "
                              "CompanyID, Comp_ID, SSN, LName, MName, FName, SUFFIX, EE_Address1, EE_Address2, "
                              "EE_City, EE_State, EE_Zip) "
                              "SELECT c.Name, c.Name2, c.Address1, c.Address2, c.City, c.State, c.Zip, p.PersID, "
                              "p.CompanyID, c.Comp_ID, p.SSN, p.LName, p.MName, p.FName, p.Suffix, p.Address1, "
                              "p.Address2, p.City, p.State, p.Zip FROM COMPANY c JOIN PERSON p ON "
                              "p.CompanyID = c.CompanyID WHERE p.PersID = ? AND c.CompanyID = ?"),
               {persId, companyId});
}

// No payee columns are filled apart from LName, which receives the payer's Type by position;
// PersID and SSN take their defaults.
bool WritePayer(int companyId) {
  return Write(QStringLiteral("INSERT INTO TempInfo (Name, E_Name2, Address1, Address2, City, State, Zip, Phone, "
                              "Province, PostalCode, CountryCode, CountryName, LName, Comp_ID, CompanyID, E_SSN) "
                              "SELECT Name, Name2, Address1, Address2, City, State, Zip, Telephone, Province, "
                              "PostalCode, CountryCode, CountryName, Type, Comp_ID, CompanyID, E_SSN FROM COMPANY "
                              "WHERE CompanyID = ?"),
               {companyId});
}

}  // namespace handoff
