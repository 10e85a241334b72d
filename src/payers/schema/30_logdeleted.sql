-- One row per deleted payer; nothing reads it back.
CREATE TABLE "LogDeleted" (
  "DateDeleted" TEXT(20) COLLATE NOCASE,
  "CompanyID" INTEGER,
  "CompanyName" TEXT(50) COLLATE NOCASE,
  "OfficeCode" TEXT(4) COLLATE NOCASE
);
