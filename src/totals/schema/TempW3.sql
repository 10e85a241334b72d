-- W-3 work table: the totals of the last W-3 build or the stored row the
-- W-3 screen shows. Made from W3's own statement, so it has every column of
-- W3 with its type and default, and stored rows copy into it by name.
CREATE TABLE "TempW3" LIKE "W3";
