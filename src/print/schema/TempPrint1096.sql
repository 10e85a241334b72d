-- The 1096 of one print run: the payer's 1096 rows of the chosen filing
-- method and return type (or their sums over both methods), with the
-- contact phone and fax split into area code and number. Made from [1096]'s
-- own statement but for its filing method, which a run sums over.
CREATE TABLE "TempPrint1096" LIKE "1096" EXCEPT ("FILING");
ALTER TABLE "TempPrint1096" ADD COLUMN "P_AREAPHONE" TEXT(3) COLLATE NOCASE;
ALTER TABLE "TempPrint1096" ADD COLUMN "P_PHONENUMBER" TEXT(8) COLLATE NOCASE;
ALTER TABLE "TempPrint1096" ADD COLUMN "P_AREAFAX" TEXT(3) COLLATE NOCASE;
ALTER TABLE "TempPrint1096" ADD COLUMN "P_FAXNUMBER" TEXT(8) COLLATE NOCASE;
