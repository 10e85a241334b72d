-- Account numbers per payer, payee, return type and return: TaxForm is the
-- stored return code ("W2", "1099MSA", ...), ClientID the ID_CLIENT of the
-- return the number belongs to.
CREATE TABLE "ControlID" (
  "CompanyID" INTEGER NOT NULL,
  "PersID" INTEGER NOT NULL,
  "ClientID" TEXT(9) COLLATE NOCASE DEFAULT '',
  "TaxForm" TEXT(10) COLLATE NOCASE DEFAULT '',
  "AccountNumber" TEXT(50) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX "ControlID_Payee" ON "ControlID" ("CompanyID", "PersID", "TaxForm", "ClientID");
