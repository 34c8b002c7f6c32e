-- Written by db/generate.py from db/tables/300_maintenance.tbl; edit that file instead.

CREATE TABLE `M_RD_MAINT_1` (
    `MAINT_ID` INT NOT NULL PRIMARY KEY,
    `Status` VARCHAR(20),
    `Rating1` INT,
    `Rating2` INT,
    `CompanyID` VARCHAR(50),
    `Region` VARCHAR(20),
    `Site` VARCHAR(20),
    `InsidentInvestigator` VARCHAR(50),
    `TakenBy` VARCHAR(50),
    `DeptCell` VARCHAR(20),
    `DeptTel` VARCHAR(20),
    `OtherFiles1` VARCHAR(30),
    `OtherFiles2` VARCHAR(30),
    `OtherFiles3` VARCHAR(30),
    `OtherFiles4` VARCHAR(30),
    `OtherFiles5` VARCHAR(30),
    `OtherFiles6` VARCHAR(30),
    `OtherFiles7` VARCHAR(30),
    `OtherFiles8` VARCHAR(30),
    `OtherFiles9` VARCHAR(30),
    `OtherFiles10` VARCHAR(30),
    `OtherDesc1` VARCHAR(100),
    `OtherDesc2` VARCHAR(100),
    `OtherDesc3` VARCHAR(100),
    `OtherDesc4` VARCHAR(100),
    `OtherDesc5` VARCHAR(100),
    `OtherDesc6` VARCHAR(100),
    `OtherDesc7` VARCHAR(100),
    `OtherDesc8` VARCHAR(100),
    `OtherDesc9` VARCHAR(100),
    `OtherDesc10` VARCHAR(100),
    `MaintDate` VARCHAR(10),
    `MaintTime` VARCHAR(10),
    `ProblemDescription1` VARCHAR(20),
    `ProblemDescription2` VARCHAR(20),
    `LocationID1` VARCHAR(20),
    `LocationID2` VARCHAR(20),
    `CaptureDate` VARCHAR(10),
    `CaptureTime` VARCHAR(10),
    `CaptureDays` INT,
    `WorkInProgressDate` VARCHAR(10),
    `WorkInProgressDays` INT,
    `ClosePendDate` VARCHAR(10),
    `ClosePendDays` INT,
    `CloseDate` VARCHAR(10),
    `CloseTime` VARCHAR(10),
    `MaintStartDate` VARCHAR(10),
    `MaintEndDate` VARCHAR(10),
    `LabourCost` INT,
    `MaterialCost` INT,
    `DamageCost` INT,
    `WasWorkAccepted` VARCHAR(5),
    `OfficialInCharge` VARCHAR(50),
    `CaseNumber` VARCHAR(40),
    `MaintType` VARCHAR(20),
    `DeptName` VARCHAR(100),
    `IsDel` VARCHAR(5),
    `Parent_ID` INT,
    `OfficialDate` VARCHAR(10),
    `EsculationDate` VARCHAR(10),
    `CostUnits` INT,
    `PlannedEndDate` VARCHAR(10),
    `ReturnDate` VARCHAR(10),
    `MaintDesc` LONGTEXT,
    `PreventiveAction` LONGTEXT,
    `InvestigatorComments` LONGTEXT,
    `LabourMemo` LONGTEXT,
    `MaterialMemo` LONGTEXT,
    `DamageMemo` LONGTEXT,
    `OICComments` LONGTEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_ITEM_MAINT` (
    `ItemID` INT,
    `MAINT_ID` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_ARTISAN_MAINT` (
    `MAINT_ID` INT,
    `Artisan` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_ARTISAN_ITEM` (
    `ItemID` INT,
    `Artisan` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
