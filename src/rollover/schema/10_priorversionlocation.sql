-- The roll-over offer's state: at most one row (what was found, where,
-- and what the user answered).
CREATE TABLE "PriorVersionLocation" (
  "SoftwareName" TEXT(50) COLLATE NOCASE,
  "DirectoryName" TEXT(255) COLLATE NOCASE,
  "Status" TEXT(20) COLLATE NOCASE
);
