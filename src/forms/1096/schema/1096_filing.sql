-- The filing method closes the 1096's columns, after the type columns the
-- form table adds.
ALTER TABLE "1096" ADD COLUMN "FILING" TEXT(1) COLLATE NOCASE;
CREATE INDEX "1096_Payer" ON "1096" ("COMPFEDID", "FILING");
