-- Work tables that nothing fills or reads: they exist because the open of a
-- database marks each of them hidden (worktables.cpp) and a missing one
-- stops that walk.
CREATE TABLE "Paste Errors" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TempStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "TempPayerType" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "OtherStateID" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "OtherPayer" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
CREATE TABLE "OtherPayee" (
  "StandIn" TEXT(1) COLLATE NOCASE
);
