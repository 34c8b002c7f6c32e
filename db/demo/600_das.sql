-- Demo request committees: new-procedure requests go to the administrator.
INSERT INTO K_USRCOM_V4 (COMM, TheUserID) VALUES ('NEW', 'ADMIN');
