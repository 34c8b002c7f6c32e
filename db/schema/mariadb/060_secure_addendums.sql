-- Written by db/generate.py from db/tables/060_secure_addendums.tbl; edit that file instead.

CREATE TABLE `M_SECURE_ADDENDUMS` (
    `EventID` INT,
    `TheFileName` VARCHAR(50),
    `TheFileDescription` VARCHAR(50),
    `TheFileBLOB` LONGBLOB,
    `RowKey` BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
