-- Written by db/generate.py from db/tables/050_mail.tbl; edit that file instead.

CREATE TABLE `M_EMAIL` (
    `TOADDRESS` VARCHAR(50),
    `FROMNAME` VARCHAR(50),
    `SUBJECT` VARCHAR(50),
    `BODY` VARCHAR(250),
    `id_email` INT NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_EMAILATTACHMENT` (
    `id_emailAttachment` INT NOT NULL PRIMARY KEY,
    `id_email` INT,
    `emailAttachmentName` VARCHAR(255),
    `emailAttachment` LONGBLOB
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
