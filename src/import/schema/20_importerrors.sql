-- The import checks' scratch list (one check at a time) and the import
-- error list, one row per refused source row, by payer and FILETYPE (the
-- import's list text, "Recipients List", or the roll-over's file).
CREATE TABLE "PayeeCntErr" (
  "Comp_ID" TEXT(20) COLLATE NOCASE,
  "CompName" TEXT(50) COLLATE NOCASE,
  "EE_SSN" TEXT(20) COLLATE NOCASE
);
CREATE TABLE "TempPayeeErr" (
  "CompanyID" INTEGER,
  "SSN" TEXT(50) COLLATE NOCASE,
  "FirstName" TEXT(50) COLLATE NOCASE,
  "MidName" TEXT(50) COLLATE NOCASE,
  "LastName" TEXT(50) COLLATE NOCASE,
  "EmpName2" TEXT(50) COLLATE NOCASE,
  "Address1" TEXT(50) COLLATE NOCASE,
  "Address2" TEXT(50) COLLATE NOCASE,
  "City" TEXT(50) COLLATE NOCASE,
  "State" TEXT(50) COLLATE NOCASE,
  "Zip" TEXT(50) COLLATE NOCASE,
  "Phone" TEXT(50) COLLATE NOCASE,
  "IDNUMBER" TEXT(50) COLLATE NOCASE,
  "FILETYPE" TEXT(50) COLLATE NOCASE,
  "NOTES" TEXT(255) COLLATE NOCASE,
  "CompName" TEXT(50) COLLATE NOCASE
);
CREATE INDEX "TempPayeeErr_Payer" ON "TempPayeeErr" ("CompanyID", "FILETYPE");
-- The payer error list beside it: the delete of a payer and the roll-over
-- clear it, and the roll-over export copies it.
CREATE TABLE "TempPayerErr" (
  "CompanyID" INTEGER,
  "NOTES" TEXT(255) COLLATE NOCASE
);
