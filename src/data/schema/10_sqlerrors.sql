-- Log of failed statements: one row per 100-character slice.
CREATE TABLE "SQLErrors" (
  "When" DATETIME NOT NULL,
  "Entry" INTEGER NOT NULL,
  "CalledFrom" TEXT(50) COLLATE NOCASE,
  "SQLNum" INTEGER NOT NULL,
  "strSQL" TEXT(100) COLLATE NOCASE,
  "Procedure" TEXT(50) COLLATE NOCASE,
  "Err" INTEGER NOT NULL,
  "Error" TEXT(100) COLLATE NOCASE,
  "PartOf" INTEGER NOT NULL,
  CONSTRAINT "PrimaryKey" PRIMARY KEY ("Entry", "PartOf")
);
