#pragma once

#include "data/RowStatement.h"
#include "editors/EventRecord.h"

#include <QList>
#include <QString>

// One audit finding as the editor reads and writes it: the finding row (with
// its time line) and the costs and investigation row. Each field is named
// after its column; see the complaint record for where a new field goes.
struct TAuditRecord
{
    int AUDIT_ID = 0;

    // M_AUDIT
    QString Status;
    QString CaseNo;
    QString Finding;
    QString AudFindingDate;
    QString Auditor;
    QString Auditee;
    QString Region;
    QString Site;
    QString SHREQ;
    QString Qnumber;
    QString AudType;
    QString FindingPerson;
    QString FindingDate;
    QString ActionPerson;
    QString ActionDate;
    QString ApprovalManager;
    QString ApprovalDate;
    QString Approved;
    QString LOCATIONID;
    QString ISDEL;
    QString PROBLEMDESCRIPTION;
    QString ProblemDescription2;
    QString LocationID2;
    QString CaptureTime;
    QString CloseTime;
    QString InEx;
    QString ReturnDate;
    QString FindingDescription;
    QString AprovalComments;
    QString ApprovalComments;
    QString RootCause;
    int DASReqNo = 0;
    int Parent_ID = 0;
    int Rating1 = 0;
    int Rating2 = 0;

    // M_AUDIT2
    QString EsculationDate;
    QString INVESCOMMENTS;
    QString INVESPREVENTIVE;
    QString INVESINVES;
    TCostColumns Costs;
    TTimeLineColumns TimeLine;
};

namespace AuditRecord {

// The finding row of id into r; false when there is none.
bool LoadMain(int id, TAuditRecord &r);
// The costs and investigation row into r; a missing row leaves them empty.
void LoadParts(int id, TAuditRecord &r);
// The editor's UPDATEs of the two rows, in table order.
QList<KRowStatement> SaveStatements(const TAuditRecord &r);

} // namespace AuditRecord
