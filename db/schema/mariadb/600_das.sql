-- Written by db/generate.py from db/tables/600_das.tbl; edit that file instead.

CREATE TABLE `K_DAS_V4` (
    `ReqNo` INT NOT NULL PRIMARY KEY,
    `TheUserID` VARCHAR(20),
    `Datum` DATETIME,
    `ChgType` INT,
    `FullKey` VARCHAR(17),
    `Title` VARCHAR(255),
    `Comm` VARCHAR(20),
    `Reason` VARCHAR(30),
    `TheComment` VARCHAR(255),
    `Status` INT,
    `Extra11` VARCHAR(100),
    `Extra12` VARCHAR(100),
    `Extra13` VARCHAR(100),
    `TheFileData` LONGBLOB,
    `Extra15` VARCHAR(100),
    `FromKIW` INT,
    `IsDel` VARCHAR(5),
    `Notified` INT,
    `OrigComm` VARCHAR(20),
    `Extra20` VARCHAR(100),
    `TheFileType` VARCHAR(10)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_DASCHK_V4` (
    `ReqNo` INT,
    `Comm` VARCHAR(20),
    `TheUserID` VARCHAR(20),
    `Appr` SMALLINT,
    `TheComment` VARCHAR(255),
    `Datum` DATETIME,
    `Status` SMALLINT,
    `Extra8` VARCHAR(100),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `IX_K_DASCHK_V4_ReqNo` ON `K_DASCHK_V4` (`ReqNo`);

CREATE TABLE `K_USRCOM_V4` (
    `COMM` VARCHAR(20),
    `TheUserID` VARCHAR(20),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
CREATE INDEX `IX_K_USRCOM_V4_COMM` ON `K_USRCOM_V4` (`COMM`);

CREATE TABLE `K_DASCOM` (
    `Comm` VARCHAR(20),
    `Div` VARCHAR(3),
    `Dep` VARCHAR(3),
    `Wfl` VARCHAR(3),
    `FullKey` VARCHAR(17),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `K_DasDraft_V4` (
    `TheUserid` VARCHAR(20),
    `FullKey` VARCHAR(17),
    `TheFileData` LONGBLOB,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
