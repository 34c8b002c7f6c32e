-- Written by db/generate.py from db/tables/500_deluser.tbl; edit that file instead.

CREATE TABLE [M_DELUSER] (
    [CaseType] INT,
    [CaseNo] NVARCHAR(40),
    [DeletedUser] NVARCHAR(50),
    [NewUser] NVARCHAR(50),
    [Designation] NVARCHAR(50),
    [TranDate] NVARCHAR(10)
);
