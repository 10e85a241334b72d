-- 1096 work table: the 1096 row(s) of one payer and return type while a
-- build or a view runs; the 1096 screen binds to it. Made from [1096]'s own
-- statement, so its rows copy into [1096] by name.
CREATE TABLE "Temp1096" LIKE "1096";
