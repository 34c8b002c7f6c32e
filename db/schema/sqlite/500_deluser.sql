-- Written by db/generate.py from db/tables/500_deluser.tbl; edit that file instead.

CREATE TABLE "M_DELUSER" (
    "CaseType" INTEGER,
    "CaseNo" VARCHAR(40) COLLATE NOCASE,
    "DeletedUser" VARCHAR(50) COLLATE NOCASE,
    "NewUser" VARCHAR(50) COLLATE NOCASE,
    "Designation" VARCHAR(50) COLLATE NOCASE,
    "TranDate" VARCHAR(10) COLLATE NOCASE
);
