-- Written by db/generate.py from db/tables/120_items.tbl; edit that file instead.

CREATE TABLE "M_ITEM_MASTER" (
    "ItemID" INTEGER NOT NULL PRIMARY KEY,
    "ItemDesc" VARCHAR(100) COLLATE NOCASE,
    "PINNumber" VARCHAR(30) COLLATE NOCASE,
    "CostCentre1" VARCHAR(30) COLLATE NOCASE,
    "RegionCode" VARCHAR(20) COLLATE NOCASE,
    "SiteCode" VARCHAR(20) COLLATE NOCASE,
    "ServiceCommenceDate" VARCHAR(10) COLLATE NOCASE,
    "CyclicServiceInterval" INTEGER,
    "ManualServiceIntervalDate" VARCHAR(10) COLLATE NOCASE,
    "ItemValue" INTEGER,
    "ItemMaintHours" INTEGER
);
