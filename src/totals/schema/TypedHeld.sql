-- Boxes the user typed on a transmittal row that a rebuild removed because
-- no return of its key was left: one row per box, kept for the next row of
-- the same payer, table ("W3", "W3C", "1096") and key (the W-3's filing
-- method, the W-3c's year corrected, the 1096's type), which takes them
-- back.
CREATE TABLE "TypedHeld" (
  "TBL" TEXT(4) COLLATE NOCASE NOT NULL,
  "COMPFEDID" INTEGER NOT NULL,
  "ROWKEY" TEXT(30) COLLATE NOCASE NOT NULL,
  "COL" TEXT(30) COLLATE NOCASE NOT NULL,
  "VAL" TEXT(255) COLLATE NOCASE
);

-- The file's mark that it holds the table (Globals::kTypedHeldMark): a file
-- that carries it and lacks the table lost it.
PRAGMA user_version = 1;
