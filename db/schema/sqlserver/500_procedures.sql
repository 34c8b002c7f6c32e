-- Written by db/generate.py from db/tables/500_procedures.tbl; edit that file instead.

CREATE TABLE [K_PROC_V4] (
    [FullKey] NVARCHAR(17),
    [Title] NVARCHAR(100),
    [hdr1] NVARCHAR(100),
    [hdr2] NVARCHAR(100),
    [RevNo] INT,
    [effdate] NVARCHAR(20),
    [revdate] NVARCHAR(20),
    [PrepBy] NVARCHAR(50),
    [AppBy] NVARCHAR(50),
    [RightMargin] NVARCHAR(10),
    [LeftMargin] NVARCHAR(10),
    [TopMargin] NVARCHAR(10),
    [BottomMargin] NVARCHAR(10),
    [HeaderDistance] NVARCHAR(10),
    [FooterDistance] NVARCHAR(10),
    [Orientation] NVARCHAR(1),
    [Papersize] NVARCHAR(20),
    [TheFileType] NVARCHAR(10),
    [prn_UseProcSettings] NVARCHAR(1),
    [TheFileData] VARBINARY(MAX),
    [ControlCopy] NVARCHAR(1),
    [ControlCopyNumber] INT,
    [Div] NVARCHAR(3),
    [Dep] NVARCHAR(3),
    [Wfl] NVARCHAR(3),
    [Deleted] NVARCHAR(1),
    [PrcKey] NVARCHAR(20),
    [RefNo] INT
);
CREATE INDEX [IX_K_PROC_V4_FullKey] ON [K_PROC_V4] ([FullKey]);

CREATE TABLE [K_PROC_CONTROL] (
    [ControlID] INT,
    [FullKey] NVARCHAR(17),
    [UserCode] NVARCHAR(20),
    [PrintedAt] DATETIME2,
    [CopyNumber] INT
);
CREATE INDEX [IX_K_PROC_CONTROL_ControlID] ON [K_PROC_CONTROL] ([ControlID]);

CREATE TABLE [M_RDTEMP] (
    [TEMPLATE_NAME] NVARCHAR(100),
    [TEMPLATE_PROC] NVARCHAR(9),
    [TEMPLATE_NO] INT,
    [TEMPSYSTEM] NVARCHAR(20)
);

CREATE TABLE [K_DIV] (
    [Division] NVARCHAR(50),
    [Abbr] NVARCHAR(3)
);

CREATE TABLE [K_USRDIV_V4] (
    [Division] NVARCHAR(50),
    [TheUserid] NVARCHAR(20)
);

CREATE TABLE [K_DEPT] (
    [Department] NVARCHAR(50),
    [Abbr] NVARCHAR(3),
    [Div] NVARCHAR(3),
    [SecLvl] INT,
    [SeqNo] INT
);

CREATE TABLE [K_WFL] (
    [Workflow] NVARCHAR(50),
    [Abbr] NVARCHAR(3),
    [Div] NVARCHAR(3),
    [Dep] NVARCHAR(3),
    [SecLvl] INT,
    [SeqNo] INT
);
