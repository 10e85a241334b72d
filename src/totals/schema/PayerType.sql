-- The names of the payer types, one row per W-3 kind-of-payer box: the W-3
-- save writes the name of a marked box into the payer's Type.
CREATE TABLE "PayerType" (
  "TypeNumber" TEXT(2) COLLATE NOCASE NOT NULL,
  "TypeName" TEXT(30) COLLATE NOCASE
);
INSERT INTO "PayerType" ("TypeNumber", "TypeName") VALUES
  ('1', '941 (Regular)'),
  ('2', '943 (Agricultural)'),
  ('3', 'Military'),
  ('4', '944 (Annual)'),
  ('5', 'Railroad (CT-1)'),
  ('6', 'Household Employer'),
  ('7', 'Medicare Govt. Emp.'),
  ('8', 'Third-party sick pay');
