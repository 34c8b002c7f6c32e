-- Written by db/generate.py from db/tables/070_keys.tbl; edit that file instead.

CREATE TABLE `K_KEYS` (
    `KeyName` VARCHAR(64) NOT NULL PRIMARY KEY,
    `Draws` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
INSERT INTO `K_KEYS` (`KeyName`, `Draws`) VALUES ('EVENT_ID', 0);
INSERT INTO `K_KEYS` (`KeyName`, `Draws`) VALUES ('K_SYSTEM_AUDIT', 0);
INSERT INTO `K_KEYS` (`KeyName`, `Draws`) VALUES ('M_EMAIL', 0);
INSERT INTO `K_KEYS` (`KeyName`, `Draws`) VALUES ('K_PROC_CONTROL', 0);
INSERT INTO `K_KEYS` (`KeyName`, `Draws`) VALUES ('M_INSURANCE_ASSETS', 0);
