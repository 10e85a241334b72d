-- The W-3c of one print run: the payer's W-3c row of the chosen year
-- corrected, copied by column name (the table is made from W3C, so it has
-- every column of it), with the state line of the chosen state (or of all
-- states) worked out from the payer's W-2c forms, and the contact phone and
-- fax split into area code and number.
CREATE TABLE "TempPrintW3C" AS SELECT * FROM "W3C" WHERE 0;
ALTER TABLE "TempPrintW3C" ADD COLUMN "PHONE_AREA" TEXT(3) COLLATE NOCASE;
ALTER TABLE "TempPrintW3C" ADD COLUMN "PHONE_NUM" TEXT(8) COLLATE NOCASE;
ALTER TABLE "TempPrintW3C" ADD COLUMN "FAX_AREA" TEXT(3) COLLATE NOCASE;
ALTER TABLE "TempPrintW3C" ADD COLUMN "FAX_NUM" TEXT(8) COLLATE NOCASE;
