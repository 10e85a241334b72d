-- Free-text notes per payer; removed with the payer.
CREATE TABLE "CompanyNotes" (
  "CompanyID" INTEGER NOT NULL,
  "Notes" LONGTEXT COLLATE NOCASE
);
