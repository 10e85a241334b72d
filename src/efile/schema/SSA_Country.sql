-- The country list of foreign payer and payee addresses, in the order of
-- IDNumber ("001" ...). Its rows are written at the first activation of
-- the main window that finds the table empty or holding the older list.
CREATE TABLE IF NOT EXISTS "SSA_Country" (
  "CountryName" TEXT(50) COLLATE NOCASE,
  "CountryCode" TEXT(2) COLLATE NOCASE,
  "IDNumber" TEXT(3) COLLATE NOCASE
);
