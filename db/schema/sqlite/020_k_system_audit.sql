-- Written by db/generate.py from db/tables/020_k_system_audit.tbl; edit that file instead.

CREATE TABLE "K_SYSTEM_AUDIT" (
    "Audit_ID" INTEGER NOT NULL PRIMARY KEY,
    "TheModule" VARCHAR(20) COLLATE NOCASE,
    "TheScreenCode" VARCHAR(40) COLLATE NOCASE,
    "TheUserID" VARCHAR(50) COLLATE NOCASE,
    "TheDate" VARCHAR(10) COLLATE NOCASE,
    "TheTime" VARCHAR(10) COLLATE NOCASE,
    "WhatWasDone" VARCHAR(35) COLLATE NOCASE,
    "MoreDetails" TEXT COLLATE NOCASE
);
