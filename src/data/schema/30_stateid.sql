-- A payer's state ID numbers, one row per payer and state. The rows belong
-- to the payer key (CompanyID); Comp_ID keeps the payer's TIN as it stood
-- when the number was saved.
CREATE TABLE "StateID" (
  "Comp_ID" TEXT(11) COLLATE NOCASE NOT NULL,
  "CompName" TEXT(50) COLLATE NOCASE NOT NULL,
  "State" TEXT(2) COLLATE NOCASE NOT NULL,
  "StateID" TEXT(20) COLLATE NOCASE,
  "CompanyID" INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX "StateID_Payer" ON "StateID" ("CompanyID", "State");
