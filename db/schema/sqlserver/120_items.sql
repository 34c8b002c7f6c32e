-- Written by db/generate.py from db/tables/120_items.tbl; edit that file instead.

CREATE TABLE [M_ITEM_MASTER] (
    [ItemID] INT NOT NULL PRIMARY KEY,
    [ItemDesc] NVARCHAR(100),
    [PINNumber] NVARCHAR(30),
    [CostCentre1] NVARCHAR(30),
    [RegionCode] NVARCHAR(20),
    [SiteCode] NVARCHAR(20),
    [ServiceCommenceDate] NVARCHAR(10),
    [CyclicServiceInterval] INT,
    [ManualServiceIntervalDate] NVARCHAR(10),
    [ItemValue] INT,
    [ItemMaintHours] INT
);
