#pragma once

#include "services/CaptureProtocol.h"

#include <QString>

class TCapturePages;

// What the complaint pages hold when "Add" is pressed, as it is stored.
struct TComplaintDraft
{
    QString InEx;      // "I" internal, "E" external
    QString CompOther; // the type text: "Customer", "Supplier"...
    QString Name, Surname, Title, Occupation, StaffNumber, Station, TakenBy;
    QString Tel, Cell, Email, Company;
    QString RegionCode, SiteCode, SiteLabel, Investigator;
    QString DateOfIncident; // "yyyy/mm/dd"
    QString TimeOfIncident; // "hh:mm", or "  :  " when left empty
    QString Details;        // long texts
    QString Address;
    // Claim and product data.
    QString Location, ProductType, ProductCode, ComplaintClass, ClaimDocNo;
    QString BoxSerialNumber, BatchNumber, InvoiceNo, ProductQuantityKG, CreditNote;
    QString ExpiryDate, ProductionDate, DateOfDelivery;
    QString ComplaintJustified, CreditGranted, Recall; // "Y" / "N"
    // The capture page has no part fields: the pair is stored empty.
    QString PartNumber = QStringLiteral("");
    QString PartDescription = QStringLiteral("");
};

TComplaintDraft ReadComplaintPages(const TCapturePages *pages);

// The first rule the draft breaks: its warning, "Complaint" to the front and
// the field focused. True when the draft may be saved.
bool ValidateComplaint(const TComplaintDraft &draft, TCapturePages *pages);

// The statements of one complaint, to run inside RunCapture. A failing
// statement ends the capture with its own text (TCaptureStepFailed).
// The main row, under a fresh event id drawn so that no other workstation
// can take it ("Error on M_Complaint"); the id.
int InsertComplaintMainRow(const TComplaintDraft &draft, const TCaptureStamp &stamp,
                           QString &caseNumber);
// The main row's long texts ("Error on M_Complaint UPDATE"), then the audit
// row ("Error on Inserting Audit").
void WriteComplaintTexts(int id, const TComplaintDraft &draft);
// After the attached files: M_COMPLAINT2, M_COMPLAINT3 ("Error on
// M_Complaint2", "Error on M_Complaint3") and the part pair, whose errors
// reach the caller.
void WriteComplaintParts(int id, const TComplaintDraft &draft, const TCaptureStamp &stamp,
                         const TAttachedFiles &files);

// Every statement of one capture as one unit, without window, dialog or
// mail; the id, or 0 when it failed (its message was shown, nothing stored).
int SaveComplaint(const TComplaintDraft &draft, const TCaptureStamp &stamp);

// A supplier is asked, from the investigator, for its own investigation.
void MailSupplier(const TComplaintDraft &draft, const QString &caseNumber, TCapturePages *pages);

// "Add" on either complaint page: ignored while a save runs.
void ComplaintAddButtonClick(TCapturePages *pages);
// The save itself: validation, the rows as one unit, then the success box,
// the notices, the supplier mail and the reset.
void SaveComplaintPages(TCapturePages *pages);
