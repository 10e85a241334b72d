-- The user's alignment offsets of each form type on pre-printed paper, as
-- the texts of the print screen's lists; one row per form code, "1096"
-- among them (the rows are made from the form table with the database).
CREATE TABLE "FormAlignment" (
  "FormName" TEXT(20) COLLATE NOCASE,
  "UpDown" TEXT(30),
  "LeftRight" TEXT(30),
  "SecondForm" TEXT(30)
);
