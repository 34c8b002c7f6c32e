-- Written by db/generate.py from db/tables/500_deluser.tbl; edit that file instead.

CREATE TABLE `M_DELUSER` (
    `CaseType` INT,
    `CaseNo` VARCHAR(40),
    `DeletedUser` VARCHAR(50),
    `NewUser` VARCHAR(50),
    `Designation` VARCHAR(50),
    `TranDate` VARCHAR(10),
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
