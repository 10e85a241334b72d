-- The user's preference flags, one row: "-1" shows the user guide, the
-- test-print notice and the e-file notice, "0" after the user asked not to
-- see them again.
CREATE TABLE "LogFile" (
  "ComputerName" TEXT(50) COLLATE NOCASE,
  "Tutorials" TEXT(2) COLLATE NOCASE DEFAULT '-1',
  "EfileGuide" TEXT(2) COLLATE NOCASE DEFAULT '-1',
  "TestPrint" TEXT(2) COLLATE NOCASE DEFAULT '-1',
  "EfileMsg" TEXT(2) COLLATE NOCASE DEFAULT '-1'
);
INSERT INTO "LogFile" ("ComputerName", "Tutorials", "EfileGuide", "TestPrint", "EfileMsg")
VALUES ('SINGLE', '-1', '-1', '-1', '-1');
