-- Written by db/generate.py from db/tables/100_ratings.tbl; edit that file instead.

CREATE TABLE `M_EVENT_RATING` (
    `RATINGID` INT NOT NULL PRIMARY KEY,
    `RATINGDESC` VARCHAR(50),
    `RATINGHOURS` INT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
