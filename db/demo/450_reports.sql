-- Demo rows for the deleted-users report: users deleted by the suite (the
-- table is written outside this program).
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (8, 'NTH01017', 'JSMITH', 'INV1', 'Investigator', '2026/10/14');
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (1, 'STH01009', 'JSMITH', 'INV2', 'Investigator', '2026/10/14');
INSERT INTO M_DELUSER (CaseType, CaseNo, DeletedUser, NewUser, Designation, TranDate) VALUES (9, 'NTH01101', 'PMOKOENA', 'OIC1', 'Official In Charge', '2026/11/30');
