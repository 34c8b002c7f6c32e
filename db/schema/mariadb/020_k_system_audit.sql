-- Written by db/generate.py from db/tables/020_k_system_audit.tbl; edit that file instead.

CREATE TABLE `K_SYSTEM_AUDIT` (
    `Audit_ID` INT NOT NULL PRIMARY KEY,
    `TheModule` VARCHAR(20),
    `TheScreenCode` VARCHAR(40),
    `TheUserID` VARCHAR(50),
    `TheDate` VARCHAR(10),
    `TheTime` VARCHAR(10),
    `WhatWasDone` VARCHAR(35),
    `MoreDetails` LONGTEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
