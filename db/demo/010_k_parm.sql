-- Demo parameters: mail is queued in M_EMAIL for the mail service (UseKEmailService
-- "Y"); with "N" it goes to the SMTP server named by MailHost and MailPort.
INSERT INTO K_PARM (Company, Hdr1, Hdr2, MailHost, DASNum, MailPort, ReturnEmail,
    ColBlue, ColRed, ColOrange, ColGreen, OICADD, UseEmail, ViewAddendum, PrevCorr,
    PRINT_TITLE, PRINT_REVNO, PRINT_HDR1, PRINT_HDR2, PRINT_EFFDATE, PRINT_REVDATE,
    PRINT_PREPBY, PRINT_APPBY, PRINT_FULLKEY,
    prn_RightMargin, prn_LeftMargin, prn_BottomMargin, prn_TopMargin, prn_HeaderDistance,
    prn_FooterDistance, prn_RightMarginLAND, prn_LeftMarginLAND, prn_BottomMarginLAND,
    prn_TopMarginLAND, prn_HeaderDistanceLAND, prn_FooterDistanceLAND,
    CompanyLogo, PRINT_LOGO, SysInfoForUsers, GRIDCOLORSCHEME, ShowRDPartsOnReport,
    SMTPPassword, RDVIEWALL, LOGOSIZE, PRINT_DATEPRINTED, MailSSL, SynonymnPrevAction,
    SynonymnPrevActionTaken, UseKEmailService, NearMissSynonymn, IgnoreNearMissInves12, AlertOIC)
VALUES ('Demo Engineering (Pty) Ltd', 'Safety, Health and Quality', 'Controlled Document',
    '127.0.0.1', 40, 25, 'rendak@localhost',
    3, 2, 3, 3, 'Y', 'Y', 'Y', 'OR',
    'Y', 'Y', 'Y', 'Y', 'Y', 'Y',
    'Y', 'Y', 'Y',
    '2', '2', '2', '2', '1', '1', '2', '2', '2', '2', '1', '1',
    'logo.png', 'N', 'N', 0, 'Y',
    '', 'N', '160x80', 'Y', 'N', '',
    '', 'Y', '', 'N', 'Y');
