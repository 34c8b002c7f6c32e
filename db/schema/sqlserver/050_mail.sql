-- Written by db/generate.py from db/tables/050_mail.tbl; edit that file instead.

CREATE TABLE [M_EMAIL] (
    [TOADDRESS] NVARCHAR(50),
    [FROMNAME] NVARCHAR(50),
    [SUBJECT] NVARCHAR(50),
    [BODY] NVARCHAR(250),
    [id_email] INT NOT NULL PRIMARY KEY
);

CREATE TABLE [M_EMAILATTACHMENT] (
    [id_emailAttachment] INT NOT NULL PRIMARY KEY,
    [id_email] INT,
    [emailAttachmentName] NVARCHAR(255),
    [emailAttachment] VARBINARY(MAX)
);
