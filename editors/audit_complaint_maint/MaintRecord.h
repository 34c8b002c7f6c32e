#pragma once

#include "data/RowStatement.h"
#include "editors/EventRecord.h"

#include <QList>
#include <QString>
#include <array>

// One maintenance job as the editor reads and writes it: its one row. Each
// field is named after its column; see the complaint record for where a new
// field goes.
struct TMaintRecord
{
    int MAINT_ID = 0;
    QString Status;
    int Rating1 = 0;
    int Rating2 = 0;
    QString CompanyID;
    QString Region;
    QString Site;
    QString InsidentInvestigator;
    QString TakenBy;
    QString DeptCell;
    QString DeptTel;
    std::array<QString, 10> OtherFiles; // OtherFiles1 .. OtherFiles10
    std::array<QString, 10> OtherDesc;  // OtherDesc1 .. OtherDesc10
    QString MaintDate;
    QString MaintTime;
    QString ProblemDescription1;
    QString ProblemDescription2;
    QString LocationID1;
    QString LocationID2;
    QString CaptureTime;
    QString CloseTime;
    QString MaintStartDate;
    QString MaintEndDate;
    QString WasWorkAccepted;
    QString OfficialInCharge;
    QString CaseNumber;
    QString MaintType;
    QString DeptName;
    QString IsDel;
    int Parent_ID = 0;
    QString OfficialDate;
    QString EsculationDate;
    QString PlannedEndDate;
    QString ReturnDate;
    QString MaintDesc;
    QString PreventiveAction;
    QString InvestigatorComments;
    QString OICComments;
    TCostColumns Costs;
    TTimeLineColumns TimeLine;
};

namespace MaintRecord {

// The row of job id into r; false when there is none.
bool Load(int id, TMaintRecord &r);
// The editor's UPDATE of the row.
QList<KRowStatement> SaveStatements(const TMaintRecord &r);

} // namespace MaintRecord
