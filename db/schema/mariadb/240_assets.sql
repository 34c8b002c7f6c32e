-- Written by db/generate.py from db/tables/240_assets.tbl; edit that file instead.

CREATE TABLE `M_INSURANCE_ASSETS` (
    `ASSET_ID` INT NOT NULL PRIMARY KEY,
    `INSURANCE_ID` INT,
    `ASSETNUMBER` VARCHAR(30),
    `QTY` INT,
    `DESCRIPTION` VARCHAR(250),
    `SERIAL` VARCHAR(30),
    `BARCODE` VARCHAR(30),
    `ROOMNO` VARCHAR(10),
    `RANDVALUE` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
