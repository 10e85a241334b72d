-- The payers: one row per business or person that files returns. Every
-- payee, return, account number, state ID number and transmittal belongs to
-- one payer through its CompanyID. Text is stored with an apostrophe held as
-- a double quote. Comp_ID holds an EIN; E_SSN an SSN or "APPLIED FOR" when
-- Comp_ID is empty.
CREATE TABLE "COMPANY" (
  "CompanyID" INTEGER NOT NULL PRIMARY KEY,
  "Comp_ID" TEXT(11) COLLATE NOCASE DEFAULT '',
  "E_SSN" TEXT(11) COLLATE NOCASE DEFAULT '',
  "Name" TEXT(50) COLLATE NOCASE DEFAULT '',
  "Name2" TEXT(50) COLLATE NOCASE DEFAULT '',
  "OfficeCode" TEXT(4) COLLATE NOCASE DEFAULT '',
  "Address1" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Address2" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Telephone" TEXT(15) COLLATE NOCASE DEFAULT '',
  "Fax" TEXT(15) COLLATE NOCASE DEFAULT '',
  "City" TEXT(30) COLLATE NOCASE DEFAULT '',
  "State" TEXT(2) COLLATE NOCASE DEFAULT '',
  "Zip" TEXT(10) COLLATE NOCASE DEFAULT '',
  "Province" TEXT(30) COLLATE NOCASE DEFAULT '',
  "PostalCode" TEXT(15) COLLATE NOCASE DEFAULT '',
  "CountryCode" TEXT(2) COLLATE NOCASE DEFAULT '',
  "CountryName" TEXT(50) COLLATE NOCASE DEFAULT '',
  "CONTACTNAME" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Email" TEXT(50) COLLATE NOCASE DEFAULT '',
  "Type" TEXT(30) COLLATE NOCASE DEFAULT '',
  "Kind" TEXT(30) COLLATE NOCASE DEFAULT '',
  "SelComp" BOOLEAN NOT NULL DEFAULT 0
);
