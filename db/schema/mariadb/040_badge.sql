-- Written by db/generate.py from db/tables/040_badge.tbl; edit that file instead.

CREATE TABLE `M_MODULE_V4` (
    `MODULEID` VARCHAR(20),
    `BADGING` VARCHAR(5)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_BADGE` (
    `BADGENAME` VARCHAR(50),
    `BADGEDESC` VARCHAR(100),
    `BADGEPICTURE` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
