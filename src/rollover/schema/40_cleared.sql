-- Work tables of last year's import that a roll-over empties together with
-- the payers and payees; the main window marks them hidden at every open.
CREATE TABLE "ErrorCount" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TxtStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TxtPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TxtPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TempPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
