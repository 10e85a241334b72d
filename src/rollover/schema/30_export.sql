-- The eight export tables, one per export file, are made from their
-- column list by the program (rollover::ExportTablesSql).
-- One row per export row being posted.
CREATE TABLE "RVXrollover" (
  "CompanyTIN" TEXT(255) COLLATE NOCASE,
  "CompanyName1" TEXT(255) COLLATE NOCASE,
  "CompanyName2" TEXT(255) COLLATE NOCASE,
  "CompanyAddress1" TEXT(255) COLLATE NOCASE,
  "CompanyAddress2" TEXT(255) COLLATE NOCASE,
  "CompanyCity" TEXT(255) COLLATE NOCASE,
  "CompanyState" TEXT(255) COLLATE NOCASE,
  "CompanyZip" TEXT(255) COLLATE NOCASE,
  "CompanyPhone" TEXT(255) COLLATE NOCASE,
  "RecipientTIN" TEXT(255) COLLATE NOCASE,
  "RecipientLastName" TEXT(255) COLLATE NOCASE,
  "RecipientFirstName" TEXT(255) COLLATE NOCASE,
  "RecipientMiddleName" TEXT(255) COLLATE NOCASE,
  "RecipientName2" TEXT(255) COLLATE NOCASE,
  "RecipientAddress1" TEXT(255) COLLATE NOCASE,
  "RecipientAddress2" TEXT(255) COLLATE NOCASE,
  "RecipientCity" TEXT(255) COLLATE NOCASE,
  "RecipientState" TEXT(255) COLLATE NOCASE,
  "RecipientZip" TEXT(255) COLLATE NOCASE,
  "CompanyID" INTEGER,
  "PERSID" INTEGER NOT NULL DEFAULT 0,
  -- Where the row came from, so its account number follows it.
  "SourceTable" TEXT(20) COLLATE NOCASE,
  "SourceRow" INTEGER
);
CREATE INDEX "RVXrollover_Company" ON "RVXrollover" ("CompanyID", "PERSID");
