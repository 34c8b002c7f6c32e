-- Written by db/generate.py from db/tables/070_keys.tbl; edit that file instead.

CREATE TABLE `K_KEYS` (
    `KeyName` VARCHAR(64) NOT NULL PRIMARY KEY,
    `Draws` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
