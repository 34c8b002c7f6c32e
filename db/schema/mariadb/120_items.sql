-- Written by db/generate.py from db/tables/120_items.tbl; edit that file instead.

CREATE TABLE `M_ITEM_MASTER` (
    `ItemID` INT NOT NULL PRIMARY KEY,
    `ItemDesc` VARCHAR(100),
    `PINNumber` VARCHAR(30),
    `CostCentre1` VARCHAR(30),
    `RegionCode` VARCHAR(20),
    `SiteCode` VARCHAR(20),
    `ServiceCommenceDate` VARCHAR(10),
    `CyclicServiceInterval` INT,
    `ManualServiceIntervalDate` VARCHAR(10),
    `ItemValue` INT,
    `ItemMaintHours` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
