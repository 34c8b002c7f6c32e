-- Written by db/generate.py from db/tables/500_procedures.tbl; edit that file instead.

CREATE TABLE `K_PROC_V4` (
    `FullKey` VARCHAR(17),
    `Title` VARCHAR(100),
    `hdr1` VARCHAR(100),
    `hdr2` VARCHAR(100),
    `RevNo` INT,
    `effdate` VARCHAR(20),
    `revdate` VARCHAR(20),
    `PrepBy` VARCHAR(50),
    `AppBy` VARCHAR(50),
    `RightMargin` VARCHAR(10),
    `LeftMargin` VARCHAR(10),
    `TopMargin` VARCHAR(10),
    `BottomMargin` VARCHAR(10),
    `HeaderDistance` VARCHAR(10),
    `FooterDistance` VARCHAR(10),
    `Orientation` VARCHAR(1),
    `Papersize` VARCHAR(20),
    `TheFileType` VARCHAR(10),
    `prn_UseProcSettings` VARCHAR(1),
    `TheFileData` LONGBLOB,
    `ControlCopy` VARCHAR(1),
    `ControlCopyNumber` INT,
    `Div` VARCHAR(3),
    `Dep` VARCHAR(3),
    `Wfl` VARCHAR(3),
    `Deleted` VARCHAR(1),
    `PrcKey` VARCHAR(20),
    `RefNo` INT,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `IX_K_PROC_V4_FullKey` ON `K_PROC_V4` (`FullKey`);

CREATE TABLE `K_PROC_CONTROL` (
    `ControlID` INT,
    `FullKey` VARCHAR(17),
    `UserCode` VARCHAR(20),
    `PrintedAt` DATETIME,
    `CopyNumber` INT,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `IX_K_PROC_CONTROL_ControlID` ON `K_PROC_CONTROL` (`ControlID`);

CREATE TABLE `M_RDTEMP` (
    `TEMPLATE_NAME` VARCHAR(100),
    `TEMPLATE_PROC` VARCHAR(9),
    `TEMPLATE_NO` INT,
    `TEMPSYSTEM` VARCHAR(20),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_DIV` (
    `Division` VARCHAR(50),
    `Abbr` VARCHAR(3),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_USRDIV_V4` (
    `Division` VARCHAR(50),
    `TheUserid` VARCHAR(20),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_DEPT` (
    `Department` VARCHAR(50),
    `Abbr` VARCHAR(3),
    `Div` VARCHAR(3),
    `SecLvl` INT,
    `SeqNo` INT,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_WFL` (
    `Workflow` VARCHAR(50),
    `Abbr` VARCHAR(3),
    `Div` VARCHAR(3),
    `Dep` VARCHAR(3),
    `SecLvl` INT,
    `SeqNo` INT,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
