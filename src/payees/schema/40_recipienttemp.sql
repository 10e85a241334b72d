-- The upper recipient list of the selection window as rows: the pool less
-- the payer's TINs, and the payer's payees without a return of the type.
-- Rebuilt by every list fill; read back by TIN.
CREATE TABLE "RecipientTemp" (
  "FirstName" TEXT(40) COLLATE NOCASE,
  "Initial" TEXT(1) COLLATE NOCASE,
  "LastName" TEXT(40) COLLATE NOCASE,
  "Suffix" TEXT(3) COLLATE NOCASE,
  "SSN" TEXT(11) COLLATE NOCASE,
  "FormType" BOOLEAN,
  "PersID" INTEGER,
  "COMPANYID" INTEGER,
  "NameLine2" TEXT(40) COLLATE NOCASE,
  "Address1" TEXT(40) COLLATE NOCASE,
  "Address2" TEXT(40) COLLATE NOCASE,
  "City" TEXT(30) COLLATE NOCASE,
  "State" TEXT(2) COLLATE NOCASE,
  "Zip" TEXT(10) COLLATE NOCASE,
  "TempID" INTEGER,
  "ControlID" TEXT(50) COLLATE NOCASE,
  "Email" TEXT(50) COLLATE NOCASE
);
CREATE INDEX "RecipientTemp_SSN" ON "RecipientTemp" ("SSN");
