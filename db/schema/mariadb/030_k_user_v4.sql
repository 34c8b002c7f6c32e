-- Written by db/generate.py from db/tables/030_k_user_v4.tbl; edit that file instead.

CREATE TABLE `K_USER_V4` (
    `THEUSERID` VARCHAR(20) NOT NULL PRIMARY KEY,
    `ThePassword` VARCHAR(20),
    `DisplayName` VARCHAR(60),
    `SURNAME` VARCHAR(30),
    `NAME1` VARCHAR(30),
    `NAME2` VARCHAR(30),
    `SecLvl` INT,
    `USERREGION` VARCHAR(20),
    `USERSITE` VARCHAR(20),
    `EMAIL` VARCHAR(128),
    `ViewAllEvents` VARCHAR(5),
    `ARTISAN` VARCHAR(5),
    `OIC` VARCHAR(5),
    `Investigator` VARCHAR(5),
    `STATION` VARCHAR(40),
    `TITLE` VARCHAR(5),
    `OCCUPATION` VARCHAR(40),
    `STAFFNO` VARCHAR(15),
    `TEL` VARCHAR(20),
    `Cell` VARCHAR(20),
    `Department` VARCHAR(40),
    `DateAppointed` VARCHAR(10)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
