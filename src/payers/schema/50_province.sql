-- The Canadian provinces and territories, by the code a Canadian address
-- carries.
CREATE TABLE "Province" (
  "ProvinceName" TEXT(30) COLLATE NOCASE NOT NULL PRIMARY KEY
);
INSERT INTO "Province" ("ProvinceName") VALUES ('AB');
INSERT INTO "Province" ("ProvinceName") VALUES ('BC');
INSERT INTO "Province" ("ProvinceName") VALUES ('MB');
INSERT INTO "Province" ("ProvinceName") VALUES ('NB');
INSERT INTO "Province" ("ProvinceName") VALUES ('NL');
INSERT INTO "Province" ("ProvinceName") VALUES ('NS');
INSERT INTO "Province" ("ProvinceName") VALUES ('NT');
INSERT INTO "Province" ("ProvinceName") VALUES ('NU');
INSERT INTO "Province" ("ProvinceName") VALUES ('ON');
INSERT INTO "Province" ("ProvinceName") VALUES ('PE');
INSERT INTO "Province" ("ProvinceName") VALUES ('QC');
INSERT INTO "Province" ("ProvinceName") VALUES ('SK');
INSERT INTO "Province" ("ProvinceName") VALUES ('YT');
