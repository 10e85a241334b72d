-- The hand-off row of the selection window: the chosen payer and, where one
-- is chosen, the payee, read back by the entry screens. Every writer empties
-- it first. The e-file screens and the prior-year roll-over use it as
-- scratch space of their own. No key.
CREATE TABLE "TempInfo" (
  "Name" TEXT(50) COLLATE NOCASE,
  "E_Name2" TEXT(50) COLLATE NOCASE,
  "Address1" TEXT(40) COLLATE NOCASE,
  "Address2" TEXT(40) COLLATE NOCASE,
  "City" TEXT(30) COLLATE NOCASE,
  "State" TEXT(2) COLLATE NOCASE,
  "Zip" TEXT(10) COLLATE NOCASE,
  "Phone" TEXT(15) COLLATE NOCASE,
  "Comp_ID" TEXT(11) COLLATE NOCASE,
  "E_SSN" TEXT(11) COLLATE NOCASE,
  "CompanyID" INTEGER,
  "Province" TEXT(30) COLLATE NOCASE,
  "PostalCode" TEXT(15) COLLATE NOCASE,
  "CountryCode" TEXT(2) COLLATE NOCASE,
  "CountryName" TEXT(50) COLLATE NOCASE,
  "PersID" INTEGER,
  "SSN" TEXT(11) COLLATE NOCASE,
  "LName" TEXT(40) COLLATE NOCASE,
  "MName" TEXT(1) COLLATE NOCASE,
  "FName" TEXT(40) COLLATE NOCASE,
  "SUFFIX" TEXT(3) COLLATE NOCASE,
  "EE_NAME2" TEXT(40) COLLATE NOCASE,
  "EE_Address1" TEXT(40) COLLATE NOCASE,
  "EE_Address2" TEXT(40) COLLATE NOCASE,
  "EE_City" TEXT(30) COLLATE NOCASE,
  "EE_State" TEXT(2) COLLATE NOCASE,
  "EE_Zip" TEXT(10) COLLATE NOCASE,
  "CONTROLID" TEXT(50) COLLATE NOCASE
);
