-- A payer's state ID numbers, one row per payer and state.
CREATE TABLE "StateID" (
  "Comp_ID" TEXT(10) COLLATE NOCASE NOT NULL,
  "CompName" TEXT(50) COLLATE NOCASE NOT NULL,
  "State" TEXT(2) COLLATE NOCASE NOT NULL,
  "StateID" TEXT(20) COLLATE NOCASE
);
