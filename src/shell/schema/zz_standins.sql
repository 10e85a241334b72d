-- Stand-ins for tables that the main window marks each time the database
-- opens, until the module that owns each table defines it. Owners' schema
-- files run first, so their definitions win and a stand-in is skipped.
CREATE TABLE IF NOT EXISTS "ErrorCount" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "Paste Errors" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TxtStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TxtPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TxtPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TempStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TempPayerType" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TempPayerErr" (
  "CompanyID" INTEGER,
  "NOTES" TEXT(255) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TempPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "TempPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "PayerType" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "OtherStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "OtherPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "OtherPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "ExportPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "ExportPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS "y141099H" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
-- The country list of foreign addresses; its rows come with the e-file
-- record tables.
CREATE TABLE IF NOT EXISTS "SSA_Country" (
  "CountryName" TEXT(50) COLLATE NOCASE,
  "CountryCode" TEXT(2) COLLATE NOCASE,
  "IDNumber" TEXT(3) COLLATE NOCASE
);
