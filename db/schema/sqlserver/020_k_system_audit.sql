-- Written by db/generate.py from db/tables/020_k_system_audit.tbl; edit that file instead.

CREATE TABLE [K_SYSTEM_AUDIT] (
    [Audit_ID] INT NOT NULL PRIMARY KEY,
    [TheModule] NVARCHAR(20),
    [TheScreenCode] NVARCHAR(40),
    [TheUserID] NVARCHAR(50),
    [TheDate] NVARCHAR(10),
    [TheTime] NVARCHAR(10),
    [WhatWasDone] NVARCHAR(35),
    [MoreDetails] NVARCHAR(MAX)
);
