-- Written by db/generate.py from db/tables/600_das.tbl; edit that file instead.

CREATE TABLE [K_DAS_V4] (
    [ReqNo] INT NOT NULL PRIMARY KEY,
    [TheUserID] NVARCHAR(20),
    [Datum] DATETIME2,
    [ChgType] INT,
    [FullKey] NVARCHAR(17),
    [Title] NVARCHAR(255),
    [Comm] NVARCHAR(20),
    [Reason] NVARCHAR(30),
    [TheComment] NVARCHAR(255),
    [Status] INT,
    [Extra11] NVARCHAR(100),
    [Extra12] NVARCHAR(100),
    [Extra13] NVARCHAR(100),
    [TheFileData] VARBINARY(MAX),
    [Extra15] NVARCHAR(100),
    [FromKIW] INT,
    [IsDel] NVARCHAR(5),
    [Notified] INT,
    [OrigComm] NVARCHAR(20),
    [Extra20] NVARCHAR(100),
    [TheFileType] NVARCHAR(10)
);

CREATE TABLE [K_DASCHK_V4] (
    [ReqNo] INT,
    [Comm] NVARCHAR(20),
    [TheUserID] NVARCHAR(20),
    [Appr] SMALLINT,
    [TheComment] NVARCHAR(255),
    [Datum] DATETIME2,
    [Status] SMALLINT,
    [Extra8] NVARCHAR(100)
);
CREATE INDEX [IX_K_DASCHK_V4_ReqNo] ON [K_DASCHK_V4] ([ReqNo]);

CREATE TABLE [K_USRCOM_V4] (
    [COMM] NVARCHAR(20),
    [TheUserID] NVARCHAR(20)
);
CREATE INDEX [IX_K_USRCOM_V4_COMM] ON [K_USRCOM_V4] ([COMM]);

CREATE TABLE [K_DASCOM] (
    [Comm] NVARCHAR(20),
    [Div] NVARCHAR(3),
    [Dep] NVARCHAR(3),
    [Wfl] NVARCHAR(3),
    [FullKey] NVARCHAR(17)
);

CREATE TABLE [K_DasDraft_V4] (
    [TheUserid] NVARCHAR(20),
    [FullKey] NVARCHAR(17),
    [TheFileData] VARBINARY(MAX)
);
