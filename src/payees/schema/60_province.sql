-- The Canadian provinces and territories a Canadian address chooses from.
-- Ships with the database; kept once per name.
CREATE TABLE IF NOT EXISTS "Province" (
  "ProvinceName" TEXT(30) COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS "Province_Name" ON "Province" ("ProvinceName");
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Alberta');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('British Columbia');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Manitoba');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('New Brunswick');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Newfoundland and Labrador');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Northwest Territories');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Nova Scotia');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Nunavut');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Ontario');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Prince Edward Island');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Quebec');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Saskatchewan');
INSERT OR IGNORE INTO "Province" ("ProvinceName") VALUES ('Yukon');
