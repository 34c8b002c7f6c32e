-- Demo maintained items.
INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, RegionCode, SiteCode, ServiceCommenceDate, CyclicServiceInterval, ManualServiceIntervalDate, ItemValue, ItemMaintHours)
VALUES (1, 'Air compressor', 'PIN-1001', 'CC-NTH-ENG', 'NTH', 'NTH01', '2022/01/10', 90, '2022/04/10', 45000, 24);
INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, RegionCode, SiteCode, ServiceCommenceDate, CyclicServiceInterval, ManualServiceIntervalDate, ItemValue, ItemMaintHours)
VALUES (2, 'Forklift 3 ton', 'PIN-1002', 'CC-NTH-LOG', 'NTH', 'NTH02', '2021/06/01', 180, '2021/12/01', 320000, 48);
INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, RegionCode, SiteCode, ServiceCommenceDate, CyclicServiceInterval, ManualServiceIntervalDate, ItemValue, ItemMaintHours)
VALUES (3, 'Standby generator', 'PIN-2001', 'CC-STH-ENG', 'STH', 'STH01', '2020/03/15', 30, '2020/04/14', 150000, 8);
INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, RegionCode, SiteCode, ServiceCommenceDate, CyclicServiceInterval, ManualServiceIntervalDate, ItemValue, ItemMaintHours)
VALUES (4, 'Fire suppression system', 'PIN-2002', 'CC-STH-SAF', 'STH', 'STH02', '2019/09/01', 0, '2025/09/01', 80000, 12);
