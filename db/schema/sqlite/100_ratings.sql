-- Written by db/generate.py from db/tables/100_ratings.tbl; edit that file instead.

CREATE TABLE "M_EVENT_RATING" (
    "RATINGID" INTEGER NOT NULL PRIMARY KEY,
    "RATINGDESC" VARCHAR(50) COLLATE NOCASE,
    "RATINGHOURS" INTEGER
);
