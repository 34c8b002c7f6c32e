#pragma once

#include "data/RowStatement.h"
#include "editors/EventRecord.h"

#include <QList>
#include <QString>

// One incident as the editor reads and writes it: its five rows (the file
// slots of the third are the attachments' own). Each field is named after
// its column; see the complaint record for where a new field goes.
struct TIncidentRecord : TReporterColumns
{
    int INSIDENT_ID = 0;

    // M_INSIDENT1
    int ComplaintType = 0;
    QString InEx;
    QString Status;
    QString CaseNo;
    QString ComplainentCell;
    QString PartOfBodyAffected;
    QString EffectOnPerson;
    QString HospitalTreatment;
    QString Doctor;
    QString FirstAid;
    QString SupervisorReported;
    QString SupervisorTel;
    QString SupervisorDate;
    QString SupervisorTime;
    QString WorkRelevant;
    int PersonsInvolved = 0;
    QString Eyewitness;
    QString EyeWitnessStaff;
    QString EyeWitnessTel;
    QString DateCeasedWork;
    QString TimeCeasedWork;
    QString ManPower;
    QString Workmans;
    QString Investigator;
    QString InvestigatorSignature;
    QString InvestigationDate;
    QString SafetyRemarks;
    QString SafetySignature;
    QString SafetyDate;
    QString OfficialInCharge;
    QString OfficialSignature;
    QString OfficialDate;
    QString OfficialComments;
    int DASReqNo = 0;
    QString ISDEL;
    QString InjurySustained;
    int Parent_ID = 0;
    int Rating1 = 0;
    int Rating2 = 0;
    QString PoliceReported;
    QString PoliceStation;
    QString PoliceRefNo;
    QString Experience;
    QString RootCause;

    // M_INSIDENT2
    QString ProblemDescription;
    QString ProblemDescription2;
    QString LOCATIONID;
    QString LocationID2;
    int EstimatedLoss = 0;
    QString IncidentReportedBy;
    QString IncidentReportedDate;
    QString PersonInControlItem;
    QString PropertyText;
    QString WhereToInspect;
    QString Description;
    QString Analysis1;
    QString Analysis2;
    QString MemoDeliberate;
    QString MemoReckless;
    QString MemoDrunk;
    QString MemoSuitable;
    QString MemoWorkman;

    // M_INSIDENT3
    QString Prevention;
    QString PreventionWhen;
    QString PreventionWhom;
    QString ActionTaken;
    QString ActionWhen;
    QString ActionWhom;
    QString Directions;
    QString Reckless;
    QString Drunkenness;
    QString ProtectiveEquipment;
    QString ProtectiveFail;
    QString ProtectiveFailExplanation;
    QString PhysicalDefect;
    QString DisablementPeriod;
    int TypeInvesChange = 0;
    QString TypeInvesMemo;
    int TypeOICChange = 0;
    QString TypeOICMemo;

    // M_INSIDENT4
    QString RepDate;
    QString REPORTEDBY;
    QString IncidentDetails;
    QString UnderlayingMessage;
    QString PreventativeAction;
    QString BODYPARTDESC;
    QString EFFECTDESC;

    // M_INSIDENT5
    QString CaptureTime;
    QString CloseTime;
    QString EsculationDate;
    TCostColumns Costs;
    TTimeLineColumns TimeLine;
};

namespace IncidentRecord {

// The main row of incident id into r; false when there is none.
bool LoadMain(int id, TIncidentRecord &r);
// The other four rows into r; a missing row leaves its fields empty.
void LoadParts(int id, TIncidentRecord &r);
// The editor's UPDATEs of the first, second, third and fifth rows, in that order.
QList<KRowStatement> SaveStatements(const TIncidentRecord &r);

} // namespace IncidentRecord
