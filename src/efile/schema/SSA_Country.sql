-- The country list of foreign payer and payee addresses, in the order of
-- IDNumber ("001" ...). Its rows are written at the first activation of
-- the main window that finds the table empty or holding the older list.
-- Foreign addresses find their country by its code, through the index.
CREATE TABLE IF NOT EXISTS "SSA_Country" (
  "CountryName" TEXT(50) COLLATE NOCASE,
  "CountryCode" TEXT(2) COLLATE NOCASE,
  "IDNumber" TEXT(3) COLLATE NOCASE
);
CREATE INDEX "SSA_Country_Code" ON "SSA_Country" ("CountryCode");
