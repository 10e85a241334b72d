-- The e-file state of each payer and e-filed return type: one row per payer
-- (CompanyID) and TaxForm ("W2", "1099MISC", ...). Filed is -1 once the
-- payer's returns of the type were e-filed; a row inserted without it is not.
CREATE TABLE "EfileLog" (
  "CompanyID" INTEGER NOT NULL,
  "PayerName" TEXT(50) COLLATE NOCASE DEFAULT '',
  "TaxForm" TEXT(15) COLLATE NOCASE DEFAULT '',
  "FileIndicator" TEXT(25) COLLATE NOCASE DEFAULT '',
  "Agency" TEXT(3) COLLATE NOCASE DEFAULT '',
  "Pay_Year" TEXT(4) COLLATE NOCASE DEFAULT '',
  "Filed" BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX "EfileLog_Payer" ON "EfileLog" ("CompanyID", "TaxForm");
