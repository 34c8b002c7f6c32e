-- The demo runs without badging; the badge row is there for trying it.
INSERT INTO M_MODULE_V4 (MODULEID, BADGING) VALUES ('RENDAK', 'N');
INSERT INTO M_BADGE (BADGENAME, BADGEDESC, BADGEPICTURE) VALUES ('Demo', 'Demo badge', 'RDBadge.JPG');
