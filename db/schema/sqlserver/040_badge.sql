-- Written by db/generate.py from db/tables/040_badge.tbl; edit that file instead.

CREATE TABLE [M_MODULE_V4] (
    [MODULEID] NVARCHAR(20),
    [BADGING] NVARCHAR(5)
);

CREATE TABLE [M_BADGE] (
    [BADGENAME] NVARCHAR(50),
    [BADGEDESC] NVARCHAR(100),
    [BADGEPICTURE] NVARCHAR(100)
);
