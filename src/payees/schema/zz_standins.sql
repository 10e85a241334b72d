-- Stand-in for the country list, until the module that owns it defines it
-- and fills its rows (that module's schema file then replaces this entry).
-- The payee screen reads CountryName and CountryCode in IDNumber order.
CREATE TABLE IF NOT EXISTS "SSA_Country" (
  "CountryName" TEXT(50) COLLATE NOCASE,
  "CountryCode" TEXT(2) COLLATE NOCASE,
  "IDNumber" TEXT(3) COLLATE NOCASE
);
