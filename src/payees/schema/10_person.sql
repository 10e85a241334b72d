-- The payees: one row per recipient of one payer (CompanyID), numbered within
-- the payer by PersID (imports add rows with 0 and number them afterwards, so
-- the pair is indexed, not unique). CHKSSN is -1 while SSN has the SSN form.
-- One -1/0 switch per return type, named by its code, says whether the payee
-- has such a return: the switches are added from the form table when the
-- database is made.
CREATE TABLE "PERSON" (
  "CompanyID" INTEGER NOT NULL,
  "PersID" INTEGER NOT NULL DEFAULT 0,
  "Comp_ID" TEXT(11) COLLATE NOCASE DEFAULT '',
  "SSN" TEXT(11) COLLATE NOCASE DEFAULT '',
  "CHKSSN" BOOLEAN NOT NULL DEFAULT -1,
  "LNAME" TEXT(40) COLLATE NOCASE DEFAULT '',
  "FNAME" TEXT(40) COLLATE NOCASE DEFAULT '',
  "MNAME" TEXT(1) COLLATE NOCASE DEFAULT '',
  "SUFFIX" TEXT(3) COLLATE NOCASE DEFAULT '',
  "NAME2" TEXT(40) COLLATE NOCASE DEFAULT '',
  "NAMELIST" TEXT(150) COLLATE NOCASE DEFAULT '',
  "ADDRESS1" TEXT(40) COLLATE NOCASE DEFAULT '',
  "ADDRESS2" TEXT(40) COLLATE NOCASE DEFAULT '',
  "CITY" TEXT(30) COLLATE NOCASE DEFAULT '',
  "STATE" TEXT(2) COLLATE NOCASE DEFAULT '',
  "ZIP" TEXT(10) COLLATE NOCASE DEFAULT '',
  "PROVINCE" TEXT(30) COLLATE NOCASE DEFAULT '',
  "POSTALCODE" TEXT(15) COLLATE NOCASE DEFAULT '',
  "COUNTRYCODE" TEXT(2) COLLATE NOCASE DEFAULT '',
  "COUNTRYNAME" TEXT(50) COLLATE NOCASE DEFAULT '',
  "PHONE" TEXT(15) COLLATE NOCASE DEFAULT '',
  "ControlID" TEXT(50) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX "PERSON_Payer" ON "PERSON" ("CompanyID", "PersID");
CREATE INDEX "PERSON_SSN" ON "PERSON" ("SSN");
-- The payees holding a null where the empty text belongs, by payer: an
-- import's tidy of a payer's recipients reads those and not every payee the
-- payer holds. Its condition must read as this one does for the index to
-- serve it.
CREATE INDEX "PERSON_Unfilled" ON "PERSON" ("CompanyID") WHERE "PROVINCE" IS NULL OR "POSTALCODE" IS NULL OR
  "COUNTRYCODE" IS NULL OR "COUNTRYNAME" IS NULL OR "SUFFIX" IS NULL OR "ControlID" IS NULL;
-- The payees whose marks an import settles though it writes nothing else of
-- them (no name list, an EIN's form still checked as an SSN), and those with
-- a country code, their code and name beside them, by payer: the import
-- reads those and not every payee the payer holds. Its conditions must read
-- as these do for the indexes to serve them.
CREATE INDEX "PERSON_Unsettled" ON "PERSON" ("CompanyID") WHERE COALESCE("NAMELIST", '') = '' OR ("CHKSSN" <> 0 AND
  (LENGTH("SSN") = 10 OR "SSN" = 'APPLIED FOR'));
CREATE INDEX "PERSON_Country" ON "PERSON" ("CompanyID", "COUNTRYCODE", "COUNTRYNAME") WHERE "COUNTRYCODE" <> '';
-- The payees holding a part of an address abroad, by payer, with their TIN
-- and every part of their place: an import finds the held ones whose address
-- it must make whole among these (read from the index alone), not by a
-- look-up of every payee its rows name. Its condition must read as this one
-- does for the index to serve it.
CREATE INDEX "PERSON_Abroad" ON "PERSON" ("CompanyID", "SSN", "STATE", "ZIP", "PROVINCE", "POSTALCODE", "COUNTRYCODE",
  "COUNTRYNAME") WHERE "PROVINCE" <> '' OR "POSTALCODE" <> '' OR "COUNTRYCODE" <> '' OR "COUNTRYNAME" <> '';
