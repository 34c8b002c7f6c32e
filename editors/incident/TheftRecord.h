#pragma once

#include "data/RowStatement.h"
#include "editors/EventRecord.h"

#include <QList>
#include <QString>

// One theft/loss event as the editor reads and writes it: its four rows (the
// file slots of the third are the attachments' own). Each field is named
// after its column; see the complaint record for where a new field goes.
struct TTheftRecord : TReporterColumns
{
    int INSURANCE_ID = 0;

    // M_INSURANCE1
    QString InEx;
    QString Status;
    QString CaseNo;
    QString Department;
    QString ComplainenCell;
    QString PoliceStation;
    QString PoliceBy;
    QString CMCStaffNo;
    QString CMCDate;
    QString CMCTime;
    QString PoliceMAS;
    QString TheftLoss;
    QString ISDEL;
    int Parent_ID = 0;
    int Rating1 = 0;
    int Rating2 = 0;
    QString OtherStaff;
    QString SecurityResponsible;
    QString SecurityFirm;
    QString SecurityAddress;
    QString Reasons;
    QString DiligentSearch;
    QString Details;
    int RandValue = 0;
    int DASReqNo = 0;
    QString FoundDate;
    QString RootCause;

    // M_INSURANCE2
    QString Investigator;
    QString OfficialInCharge;
    QString OfficialSignature;
    QString OfficialDate;
    QString OfficialComments;
    QString RESPONSIBLEEMPLOYEE;
    QString RESPONSIBLESTAFF;
    QString RESPONSIBLEDESIGNATION;
    QString LOCATIONID;
    QString MethodOfMarkings;
    QString SecurityMeasures;
    QString InvestigationResults;
    QString InvestigationMeasures;
    QString SecurityMeasuresAtTime;

    // M_INSURANCE3
    QString NegNameID;
    QString NegTradeUnion;
    QString NegName;
    QString NegStaffNo;
    QString NegDetails;
    QString NegOfficialSignature;
    QString NegOfficialDate;
    QString NoNegNameID;
    QString NoNegOfficialSignature;
    QString NoNegOfficialDate;
    QString NoNegOfficialComments;

    // M_INSURANCE4
    QString CaptureTime;
    QString DescribeStolenLost;
    QString ProblemDescription;
    QString ProblemDescription2;
    QString LocationID2;
    QString CloseTime;
    QString EsculationDate;
    TCostColumns Costs;
    TTimeLineColumns TimeLine;
};

namespace TheftRecord {

// The main row of event id into r; false when there is none.
bool LoadMain(int id, TTheftRecord &r);
// The investigator's row into r; false when there is none (its fields stay empty).
bool LoadInvestigation(int id, TTheftRecord &r);
// The third and fourth rows into r; a missing row leaves its fields empty.
void LoadParts(int id, TTheftRecord &r);
// The editor's UPDATEs of the four rows, in table order. RandValue gets the
// total of the event's assets as stored when the statement runs.
QList<KRowStatement> SaveStatements(const TTheftRecord &r);

} // namespace TheftRecord
