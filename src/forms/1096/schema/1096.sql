-- Form 1096: one row per payer, return type (the one type column holding 'X')
-- and filing method (FILING 'P' paper, 'E' e-file). The type columns, one
-- per type with a box on the form, are added from the form table as soon
-- as this table is made; FILING follows them (1096_filing.sql), so the
-- columns stand in the order stored files have them.
CREATE TABLE "1096" (
  "COMPFEDID" INTEGER NOT NULL,
  "FEDERALID" TEXT(11) COLLATE NOCASE,
  "P_NAME" TEXT(50) COLLATE NOCASE,
  "P_NAME2" TEXT(50) COLLATE NOCASE,
  "P_ADDRLN1" TEXT(40) COLLATE NOCASE,
  "P_ADDRLN2" TEXT(40) COLLATE NOCASE,
  "P_CSZ" TEXT(80) COLLATE NOCASE,
  "P_CONTACT" TEXT(40) COLLATE NOCASE,
  "P_EMAIL" TEXT(50) COLLATE NOCASE,
  "P_PHONE" TEXT(15) COLLATE NOCASE,
  "P_FAX" TEXT(15) COLLATE NOCASE,
  "P_SSN" TEXT(11) COLLATE NOCASE,
  "totCount" INTEGER,
  "FEDTAX" TEXT(20) COLLATE NOCASE,
  "TotalAmt" TEXT(20) COLLATE NOCASE,
  "CHKFINAL" TEXT(1) COLLATE NOCASE
);
