#pragma once

#include "data/RowStatement.h"
#include "editors/EventRecord.h"

#include <QList>
#include <QString>

// One complaint as the editor reads and writes it: the main row, the codes
// and official's row, and the costs and product row. Each field is named
// after the column it holds. A new field of the editor is one line here (and
// its load by name, below), one line in its page's show and read of the
// editor (showXxx/readXxx), and one in the save when the editor writes it.
struct TComplaintRecord : TReporterColumns
{
    int COMPLAINT_ID = 0;

    // M_COMPLAINT
    QString Status;
    QString ComplainenCell;
    QString ProblemDescription;
    QString ProblemFreeText;
    QString InsidentInvestigator;
    QString Analysis;
    QString Action;
    QString Comments;
    QString ComplainantNotification;
    QString Satisfactory;
    QString Station;
    QString ComplainantAddress;
    QString OfficialInCharge;
    QString CompanyName;
    QString CompOther;
    QString ComplaintDate;
    QString InEx;
    QString ReturnDate;
    QString RootCause;
    int DASReqNo = 0;
    int Parent_ID = 0;
    int Rating1 = 0;
    int Rating2 = 0;

    // M_COMPLAINT2
    QString LOCATIONID;
    QString LocationID2;
    QString ProblemDescription2;
    QString OFFICIALSIGNATURE;
    QString OFFICIALDATE;
    QString Prevention;
    QString ACtionTaken;
    QString OFFICIALCOMMENTS;

    // M_COMPLAINT3
    QString EsculationDate;
    QString CloseTime;
    QString Location;
    QString ProductType;
    QString ProductCode;
    QString ComplaintClass;
    QString ClaimDocNo;
    QString BoxSerialNumber;
    QString BatchNumber;
    QString InvoiceNo;
    QString ExpiryDate;
    QString ProductionDate;
    QString ProductQuantityKG;
    QString DateOfDelivery;
    QString CreditNote;
    QString ComplaintJustified;
    QString CreditGranted;
    QString Recall;
    TCostColumns Costs;
    TTimeLineColumns TimeLine;
};

namespace ComplaintRecord {

// The main row of complaint id into r; false when there is none.
bool LoadMain(int id, TComplaintRecord &r);
// The two part rows into r; a missing row leaves its fields empty.
void LoadParts(int id, TComplaintRecord &r);
// The editor's UPDATEs of the three rows, in table order.
QList<KRowStatement> SaveStatements(const TComplaintRecord &r);

} // namespace ComplaintRecord
