-- W-3c work table: the totals of the last W-3c build, made from the W-2c
-- forms and copied into W3C by name. Made from W3C's own statement, so it
-- has every column of W3C with its type and default.
CREATE TABLE "TempW3C" LIKE "W3C";
