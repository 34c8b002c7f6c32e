-- Written by db/generate.py from db/tables/060_secure_addendums.tbl; edit that file instead.

CREATE TABLE "M_SECURE_ADDENDUMS" (
    "EventID" INTEGER,
    "TheFileName" VARCHAR(50) COLLATE NOCASE,
    "TheFileDescription" VARCHAR(50) COLLATE NOCASE,
    "TheFileBLOB" BLOB
);
