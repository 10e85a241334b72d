-- The identifiable event codes of Form 1099-C, box 6: the code stored in
-- [1099C].BOX6 and the event's description the screen shows under it.
CREATE TABLE "IdentCode1099C" (
  "Code" TEXT(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
  "Name" TEXT(80) COLLATE NOCASE
);
INSERT INTO "IdentCode1099C" ("Code", "Name") VALUES
  ('A', 'Bankruptcy'),
  ('B', 'Other judicial debt relief'),
  ('C', 'Statute of limitations or expiration of deficiency period'),
  ('D', 'Foreclosure election'),
  ('E', 'Debt relief from probate or similar proceeding'),
  ('F', 'By agreement'),
  ('G', 'Decision or policy to discontinue collection'),
  ('H', 'Expiration of nonpayment testing period');
