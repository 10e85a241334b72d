-- Form 1099-Q: one row per return, keyed by payer (COMPFEDID), payee (PERSID)
-- and the return's number among the payee's returns of the type (ID_CLIENT).
-- Payer and payee columns are copies kept in step with COMPANY and PERSON.
-- Amounts are text; marks 'X' or empty.
CREATE TABLE "1099Q" (
  "COMPFEDID" INTEGER NOT NULL,
  "PERSID" INTEGER NOT NULL,
  "ID_CLIENT" TEXT(10) COLLATE NOCASE NOT NULL DEFAULT '',
  "FEDERALID" TEXT(11) COLLATE NOCASE,
  "P_PHONE" TEXT(15) COLLATE NOCASE,
  "P_NAME" TEXT(50) COLLATE NOCASE,
  "P_NAME2" TEXT(50) COLLATE NOCASE,
  "P_ADDRLN1" TEXT(40) COLLATE NOCASE,
  "P_ADDRLN2" TEXT(40) COLLATE NOCASE,
  "P_CSZ" TEXT(80) COLLATE NOCASE,
  "R_SSN" TEXT(11) COLLATE NOCASE,
  "R_FNAME" TEXT(40) COLLATE NOCASE,
  "R_LNAME" TEXT(40) COLLATE NOCASE,
  "R_MNAME" TEXT(1) COLLATE NOCASE,
  "R_SUFFIX" TEXT(3) COLLATE NOCASE,
  "R_NAME2" TEXT(40) COLLATE NOCASE,
  "R_ADDR" TEXT(81) COLLATE NOCASE,
  "R_CSZ" TEXT(80) COLLATE NOCASE,
  "ACCT_NO" TEXT(20) COLLATE NOCASE,
  "DISTRIBUTION" TEXT(16) COLLATE NOCASE DEFAULT '',
  "EARNINGS" TEXT(16) COLLATE NOCASE DEFAULT '',
  "BASIS" TEXT(16) COLLATE NOCASE DEFAULT '',
  "TRUSTEE" TEXT(1) COLLATE NOCASE DEFAULT '',
  "PRIVATE_CHK" TEXT(1) COLLATE NOCASE DEFAULT '',
  "STATE_CHK" TEXT(1) COLLATE NOCASE DEFAULT '',
  "ESA_CHK" TEXT(1) COLLATE NOCASE DEFAULT '',
  "CHKBOX_6" TEXT(1) COLLATE NOCASE DEFAULT '',
  "FMV" TEXT(16) COLLATE NOCASE DEFAULT '',
  "Distr_Code" TEXT(1) COLLATE NOCASE DEFAULT '',
  "Distr_Name" TEXT(80) COLLATE NOCASE DEFAULT '',
  "VOID" TEXT(1) COLLATE NOCASE DEFAULT '',
  "CORRECTED" TEXT(1) COLLATE NOCASE DEFAULT '',
  "FINISHED" BOOLEAN NOT NULL DEFAULT 0,
  "PRINTED" BOOLEAN NOT NULL DEFAULT 0,
  "EFILE" TEXT(1) COLLATE NOCASE NOT NULL DEFAULT 'N',
  "YEAR" TEXT(1) COLLATE NOCASE DEFAULT ''
);
CREATE INDEX "1099Q_Payee" ON "1099Q" ("COMPFEDID", "PERSID", "ID_CLIENT");

-- The distribution codes a form offers and their names, one row per form
-- (TaxForm) and code. The import names a 1099-Q's code by DistrCode alone,
-- so another form's rows must not reuse the 1099-Q's codes.
CREATE TABLE "DistributionCode" (
  "DistrCode" TEXT(2) COLLATE NOCASE NOT NULL,
  "DistrName" TEXT(80) COLLATE NOCASE NOT NULL DEFAULT '',
  "TaxForm" TEXT(10) COLLATE NOCASE NOT NULL,
  PRIMARY KEY ("TaxForm", "DistrCode")
);
INSERT INTO "DistributionCode" ("DistrCode", "DistrName", "TaxForm") VALUES
  ('1', 'Distributions (including transfers)', '1099Q'),
  ('2', 'Excess contributions plus earnings taxable in 2014', '1099Q'),
  ('3', 'Excess contributions plus earnings taxable in 2013', '1099Q'),
  ('4', 'Disability', '1099Q'),
  ('5', 'Death', '1099Q'),
  ('6', 'Prohibited transaction', '1099Q');
