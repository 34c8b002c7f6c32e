-- Written by db/generate.py from db/tables/060_secure_addendums.tbl; edit that file instead.

CREATE TABLE [M_SECURE_ADDENDUMS] (
    [EventID] INT,
    [TheFileName] NVARCHAR(50),
    [TheFileDescription] NVARCHAR(50),
    [TheFileBLOB] VARBINARY(MAX)
);
