-- Written by db/generate.py from db/tables/100_ratings.tbl; edit that file instead.

CREATE TABLE [M_EVENT_RATING] (
    [RATINGID] INT NOT NULL PRIMARY KEY,
    [RATINGDESC] NVARCHAR(50),
    [RATINGHOURS] INT
);
