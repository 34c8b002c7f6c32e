-- Written by db/generate.py from db/tables/030_k_user_v4.tbl; edit that file instead.

CREATE TABLE [K_USER_V4] (
    [THEUSERID] NVARCHAR(20) NOT NULL PRIMARY KEY,
    [ThePassword] NVARCHAR(20),
    [DisplayName] NVARCHAR(60),
    [SURNAME] NVARCHAR(30),
    [NAME1] NVARCHAR(30),
    [NAME2] NVARCHAR(30),
    [SecLvl] INT,
    [USERREGION] NVARCHAR(20),
    [USERSITE] NVARCHAR(20),
    [EMAIL] NVARCHAR(128),
    [ViewAllEvents] NVARCHAR(5),
    [ARTISAN] NVARCHAR(5),
    [OIC] NVARCHAR(5),
    [Investigator] NVARCHAR(5),
    [STATION] NVARCHAR(40),
    [TITLE] NVARCHAR(5),
    [OCCUPATION] NVARCHAR(40),
    [STAFFNO] NVARCHAR(15),
    [TEL] NVARCHAR(20),
    [Cell] NVARCHAR(20),
    [Department] NVARCHAR(40),
    [DateAppointed] NVARCHAR(10)
);
