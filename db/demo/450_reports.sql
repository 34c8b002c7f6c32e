-- Demo rows for the management reports: two audit findings with their costs,
-- more zones, each with a branch (the classification summary shows at most
-- 14 zones, so the zone list can exceed it) and users deleted by the suite.
INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, Finding, AudFindingDate, Auditor, Auditee, Region, Site, SHREQ, Qnumber, AudType, FindingPerson, FindingDate, ActionPerson, ActionDate, ApprovalManager, ApprovalDate, Approved, ISDEL, PROBLEMDESCRIPTION, ProblemDescription2, LOCATIONID, LocationID2, CaptureDate, CaptureTime, InEx, Rating1, Rating2, Parent_ID, FindingDescription)
VALUES (101, 'CAPTURED', 'NTH01101', 'NTH01-AUD-101', '2026/11/02', 'Alex Admin', 'INV1', 'NTH', 'NTH01', 'SH', '2.3', 'NC', 'OIC1', '2026/11/02', 'INV1', '', '', '2000/01/01', 'N', 'N', 'SAF', 'SAF2', 'WS', 'WS1', '2026/11/02', '09:15', 'I', 1, 1, 0, 'Guard missing on the lathe in the machine shop.');
INSERT INTO M_AUDIT2 (AUDIT_ID, LabourCost, MaterialCost, DamageCost, InjuryCost, CostUnits) VALUES (101, 1200, 350, 0, 0, 0);
INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, Finding, AudFindingDate, Auditor, Auditee, Region, Site, SHREQ, Qnumber, AudType, FindingPerson, FindingDate, ActionPerson, ActionDate, ApprovalManager, ApprovalDate, Approved, ISDEL, PROBLEMDESCRIPTION, ProblemDescription2, LOCATIONID, LocationID2, CaptureDate, CaptureTime, InEx, Rating1, Rating2, Parent_ID, FindingDescription)
VALUES (102, 'WORK PROG', 'STH01102', 'STH01-AUD-102', '2026/11/20', 'Alex Admin', 'INV2', 'STH', 'STH01', 'Q', '8.5', 'OBS', 'SMGR1', '2026/11/20', 'INV2', '', 'OIC1', '2026/11/25', 'Y', 'N', 'QUA', 'QUA1', 'YD', 'YD1', '2026/11/20', '14:40', 'E', 2, 1, 0, 'Delivery notes not signed by the receiving clerk.');
INSERT INTO M_AUDIT2 (AUDIT_ID, LabourCost, MaterialCost, DamageCost, InjuryCost, CostUnits) VALUES (102, 800, 0, 0, 0, 0);
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('EST', 'East', 'OIC1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('WST', 'West', 'OIC1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('CEN', 'Central Distribution Centre', 'OIC1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('CPT', 'Cape Town', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('DBN', 'Durban', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('PLK', 'Polokwane', 'OIC1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('BFN', 'Bloemfontein', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('KIM', 'Kimberley', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('NLP', 'Nelspruit', 'OIC1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('RBG', 'Richards Bay', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('GEO', 'George', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('UPT', 'Upington', 'SMGR1', 'ADMIN');
INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER, REGIONSUPERVISOR) VALUES ('MHK', 'Mahikeng', 'OIC1', 'ADMIN');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('EST01', 'EST', 'East Branch', 'OIC1', 'INV1');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('WST01', 'WST', 'West Branch', 'OIC1', 'INV1');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('CEN01', 'CEN', 'Central Distribution Centre Branch', 'OIC1', 'INV1');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('CPT01', 'CPT', 'Cape Town Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('DBN01', 'DBN', 'Durban Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('PLK01', 'PLK', 'Polokwane Branch', 'OIC1', 'INV1');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('BFN01', 'BFN', 'Bloemfontein Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('KIM01', 'KIM', 'Kimberley Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('NLP01', 'NLP', 'Nelspruit Branch', 'OIC1', 'INV1');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('RBG01', 'RBG', 'Richards Bay Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('GEO01', 'GEO', 'George Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('UPT01', 'UPT', 'Upington Branch', 'SMGR1', 'INV2');
INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES ('MHK01', 'MHK', 'Mahikeng Branch', 'OIC1', 'INV1');
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (8, 'NTH01017', 'JSMITH', 'INV1', 'Investigator', '2026/10/14');
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (1, 'STH01009', 'JSMITH', 'INV2', 'Investigator', '2026/10/14');
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (9, 'NTH01101', 'PMOKOENA', 'OIC1', 'Official In Charge', '2026/11/30');
