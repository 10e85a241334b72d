-- The pool of last year's recipients, offered to every payer that does not
-- have their TIN yet. Filled by the prior-year roll-over.
CREATE TABLE "Recipient" (
  "TempID" INTEGER NOT NULL DEFAULT 0,
  "SSN" TEXT(11) COLLATE NOCASE DEFAULT '',
  "FirstName" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Initial" TEXT(1) COLLATE NOCASE DEFAULT '',
  "LastName" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Suffix" TEXT(3) COLLATE NOCASE DEFAULT '',
  "NameLine2" TEXT(40) COLLATE NOCASE DEFAULT '',
  "AddressType" TEXT(10) COLLATE NOCASE DEFAULT '',
  "Address1" TEXT(40) COLLATE NOCASE DEFAULT '',
  "Address2" TEXT(40) COLLATE NOCASE DEFAULT '',
  "City" TEXT(30) COLLATE NOCASE DEFAULT '',
  "State" TEXT(2) COLLATE NOCASE DEFAULT '',
  "Zip" TEXT(10) COLLATE NOCASE DEFAULT '',
  "EMail" TEXT(50) COLLATE NOCASE DEFAULT '',
  "ControlID" TEXT(50) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX "Recipient_SSN" ON "Recipient" ("SSN");
