-- The master payer list: one row per payer, with apostrophes as typed, read
-- by the master list report through the saved query MasterPayer. Comp_ID
-- holds the EIN, or the SSN when the payer has none. The prior-year
-- roll-over also uses the table, through CompanyID alone.
CREATE TABLE "TempPayer" (
  "Comp_ID" TEXT(50) COLLATE NOCASE,
  "E_SSN" TEXT(50) COLLATE NOCASE,
  "Name" TEXT(50) COLLATE NOCASE,
  "NAME2" TEXT(50) COLLATE NOCASE,
  "Address1" TEXT(50) COLLATE NOCASE,
  "Address2" TEXT(50) COLLATE NOCASE,
  "City" TEXT(50) COLLATE NOCASE,
  "State" TEXT(50) COLLATE NOCASE,
  "Zip" TEXT(50) COLLATE NOCASE,
  "CONTACTNAME" TEXT(50) COLLATE NOCASE,
  "Telephone" TEXT(50) COLLATE NOCASE,
  "EMAIL" TEXT(50) COLLATE NOCASE,
  "S1ID" TEXT(50) COLLATE NOCASE,
  "S2ID" TEXT(50) COLLATE NOCASE,
  "S3ID" TEXT(50) COLLATE NOCASE,
  "S4ID" TEXT(50) COLLATE NOCASE,
  "IDType" TEXT(50) COLLATE NOCASE,
  "COMPANYID" INTEGER
);
-- The export of payers and payees: filled at the start of an export,
-- written to the user's files and emptied again. Column names and order are
-- the files' column titles.
CREATE TABLE "ExportPayer" (
  "Comp_ID" TEXT(50) COLLATE NOCASE,
  "E_SSN" TEXT(50) COLLATE NOCASE,
  "Name" TEXT(50) COLLATE NOCASE,
  "Name2" TEXT(50) COLLATE NOCASE,
  "Address1" TEXT(50) COLLATE NOCASE,
  "Address2" TEXT(50) COLLATE NOCASE,
  "City" TEXT(50) COLLATE NOCASE,
  "State" TEXT(50) COLLATE NOCASE,
  "Zip" TEXT(50) COLLATE NOCASE,
  "Type" TEXT(50) COLLATE NOCASE,
  "ContactName" TEXT(50) COLLATE NOCASE,
  "Telephone" TEXT(50) COLLATE NOCASE,
  "Fax" TEXT(50) COLLATE NOCASE
);
CREATE TABLE "ExportPayee" (
  "Comp_ID" TEXT(150) COLLATE NOCASE,
  "E_SSN" TEXT(150) COLLATE NOCASE,
  "FullName" TEXT(150) COLLATE NOCASE,
  "Name2" TEXT(150) COLLATE NOCASE,
  "EE_SSN" TEXT(150) COLLATE NOCASE,
  "Address1" TEXT(150) COLLATE NOCASE,
  "Address2" TEXT(150) COLLATE NOCASE,
  "City" TEXT(150) COLLATE NOCASE,
  "State" TEXT(150) COLLATE NOCASE,
  "Zip" TEXT(150) COLLATE NOCASE,
  "Phone" TEXT(150) COLLATE NOCASE
);
