-- Written by db/generate.py from db/tables/300_maintenance.tbl; edit that file instead.

CREATE TABLE [M_RD_MAINT_1] (
    [MAINT_ID] INT NOT NULL PRIMARY KEY,
    [Status] NVARCHAR(20),
    [Rating1] INT,
    [Rating2] INT,
    [CompanyID] NVARCHAR(50),
    [Region] NVARCHAR(20),
    [Site] NVARCHAR(20),
    [InsidentInvestigator] NVARCHAR(50),
    [TakenBy] NVARCHAR(50),
    [DeptCell] NVARCHAR(20),
    [DeptTel] NVARCHAR(20),
    [OtherFiles1] NVARCHAR(30),
    [OtherFiles2] NVARCHAR(30),
    [OtherFiles3] NVARCHAR(30),
    [OtherFiles4] NVARCHAR(30),
    [OtherFiles5] NVARCHAR(30),
    [OtherFiles6] NVARCHAR(30),
    [OtherFiles7] NVARCHAR(30),
    [OtherFiles8] NVARCHAR(30),
    [OtherFiles9] NVARCHAR(30),
    [OtherFiles10] NVARCHAR(30),
    [OtherDesc1] NVARCHAR(100),
    [OtherDesc2] NVARCHAR(100),
    [OtherDesc3] NVARCHAR(100),
    [OtherDesc4] NVARCHAR(100),
    [OtherDesc5] NVARCHAR(100),
    [OtherDesc6] NVARCHAR(100),
    [OtherDesc7] NVARCHAR(100),
    [OtherDesc8] NVARCHAR(100),
    [OtherDesc9] NVARCHAR(100),
    [OtherDesc10] NVARCHAR(100),
    [MaintDate] NVARCHAR(10),
    [MaintTime] NVARCHAR(10),
    [ProblemDescription1] NVARCHAR(20),
    [ProblemDescription2] NVARCHAR(20),
    [LocationID1] NVARCHAR(20),
    [LocationID2] NVARCHAR(20),
    [CaptureDate] NVARCHAR(10),
    [CaptureTime] NVARCHAR(10),
    [CaptureDays] INT,
    [WorkInProgressDate] NVARCHAR(10),
    [WorkInProgressDays] INT,
    [ClosePendDate] NVARCHAR(10),
    [ClosePendDays] INT,
    [CloseDate] NVARCHAR(10),
    [CloseTime] NVARCHAR(10),
    [MaintStartDate] NVARCHAR(10),
    [MaintEndDate] NVARCHAR(10),
    [LabourCost] INT,
    [MaterialCost] INT,
    [DamageCost] INT,
    [WasWorkAccepted] NVARCHAR(5),
    [OfficialInCharge] NVARCHAR(50),
    [CaseNumber] NVARCHAR(40),
    [MaintType] NVARCHAR(20),
    [DeptName] NVARCHAR(100),
    [IsDel] NVARCHAR(5),
    [Parent_ID] INT,
    [OfficialDate] NVARCHAR(10),
    [EsculationDate] NVARCHAR(10),
    [CostUnits] INT,
    [PlannedEndDate] NVARCHAR(10),
    [ReturnDate] NVARCHAR(10),
    [MaintDesc] NVARCHAR(MAX),
    [PreventiveAction] NVARCHAR(MAX),
    [InvestigatorComments] NVARCHAR(MAX),
    [LabourMemo] NVARCHAR(MAX),
    [MaterialMemo] NVARCHAR(MAX),
    [DamageMemo] NVARCHAR(MAX),
    [OICComments] NVARCHAR(MAX)
);

CREATE TABLE [M_ITEM_MAINT] (
    [ItemID] INT,
    [MAINT_ID] INT
);

CREATE TABLE [M_ARTISAN_MAINT] (
    [MAINT_ID] INT,
    [Artisan] NVARCHAR(50)
);

CREATE TABLE [M_ARTISAN_ITEM] (
    [ItemID] INT,
    [Artisan] NVARCHAR(50)
);
