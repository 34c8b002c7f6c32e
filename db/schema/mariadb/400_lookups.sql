-- Written by db/generate.py from db/tables/400_lookups.tbl; edit that file instead.

CREATE TABLE `M_LOCATION` (
    `LOCATIONID` VARCHAR(20),
    `Description` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_LOCATION2` (
    `LOCATIONID` VARCHAR(20),
    `LOCATIONID2` VARCHAR(20),
    `DESCRIPTION` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_PROBLEMDESC` (
    `PROBLEMCODE` VARCHAR(20),
    `PROBLEMDESC` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_PROBLEMDESC2` (
    `PROBLEMCODE` VARCHAR(20),
    `PROBLEMCODE2` VARCHAR(20),
    `PROBLEMDESC` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_CS` (
    `CS` VARCHAR(10),
    `Description` VARCHAR(100)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_NOSA` (
    `ISO` VARCHAR(10),
    `ElementNo` VARCHAR(20),
    `Description` VARCHAR(200)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_RD_TYPES` (
    `AuditFindings` VARCHAR(5),
    `Injuries` VARCHAR(5),
    `Complaints` VARCHAR(5),
    `NearMisses` VARCHAR(5),
    `Damage` VARCHAR(5),
    `TheftLoss` VARCHAR(5),
    `NearMissRenamed` VARCHAR(5),
    `Maintenance` VARCHAR(5)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_RD_LOCATION` (
    `Location` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_RD_PRODUCTTYPE` (
    `ProductType` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_RD_PRODUCTCODE` (
    `ProductCode` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

CREATE TABLE `M_RD_COMPLAINTCLASS` (
    `ComplaintClass` VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
