-- Written by db/generate.py from db/tables/050_mail.tbl; edit that file instead.

CREATE TABLE "M_EMAIL" (
    "TOADDRESS" VARCHAR(50) COLLATE NOCASE,
    "FROMNAME" VARCHAR(50) COLLATE NOCASE,
    "SUBJECT" VARCHAR(50) COLLATE NOCASE,
    "BODY" VARCHAR(250) COLLATE NOCASE,
    "id_email" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "M_EMAILATTACHMENT" (
    "id_emailAttachment" INTEGER NOT NULL PRIMARY KEY,
    "id_email" INTEGER,
    "emailAttachmentName" VARCHAR(255) COLLATE NOCASE,
    "emailAttachment" BLOB
);
