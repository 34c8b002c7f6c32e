-- Written by db/generate.py from db/tables/400_lookups.tbl; edit that file instead.

CREATE TABLE [M_LOCATION] (
    [LOCATIONID] NVARCHAR(20),
    [Description] NVARCHAR(100)
);

CREATE TABLE [M_LOCATION2] (
    [LOCATIONID] NVARCHAR(20),
    [LOCATIONID2] NVARCHAR(20),
    [DESCRIPTION] NVARCHAR(100)
);

CREATE TABLE [M_PROBLEMDESC] (
    [PROBLEMCODE] NVARCHAR(20),
    [PROBLEMDESC] NVARCHAR(100)
);

CREATE TABLE [M_PROBLEMDESC2] (
    [PROBLEMCODE] NVARCHAR(20),
    [PROBLEMCODE2] NVARCHAR(20),
    [PROBLEMDESC] NVARCHAR(100)
);

CREATE TABLE [M_CS] (
    [CS] NVARCHAR(10),
    [Description] NVARCHAR(100)
);

CREATE TABLE [M_NOSA] (
    [ISO] NVARCHAR(10),
    [ElementNo] NVARCHAR(20),
    [Description] NVARCHAR(200)
);

CREATE TABLE [M_RD_TYPES] (
    [AuditFindings] NVARCHAR(5),
    [Injuries] NVARCHAR(5),
    [Complaints] NVARCHAR(5),
    [NearMisses] NVARCHAR(5),
    [Damage] NVARCHAR(5),
    [TheftLoss] NVARCHAR(5),
    [NearMissRenamed] NVARCHAR(5),
    [Maintenance] NVARCHAR(5)
);

CREATE TABLE [M_RD_LOCATION] (
    [Location] NVARCHAR(50)
);

CREATE TABLE [M_RD_PRODUCTTYPE] (
    [ProductType] NVARCHAR(50)
);

CREATE TABLE [M_RD_PRODUCTCODE] (
    [ProductCode] NVARCHAR(50)
);

CREATE TABLE [M_RD_COMPLAINTCLASS] (
    [ComplaintClass] NVARCHAR(50)
);
