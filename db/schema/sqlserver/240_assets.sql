-- Written by db/generate.py from db/tables/240_assets.tbl; edit that file instead.

CREATE TABLE [M_INSURANCE_ASSETS] (
    [ASSET_ID] INT NOT NULL PRIMARY KEY,
    [INSURANCE_ID] INT,
    [ASSETNUMBER] NVARCHAR(30),
    [QTY] INT,
    [DESCRIPTION] NVARCHAR(250),
    [SERIAL] NVARCHAR(30),
    [BARCODE] NVARCHAR(30),
    [ROOMNO] NVARCHAR(10),
    [RANDVALUE] INT
);
