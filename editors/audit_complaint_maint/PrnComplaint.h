#pragma once

// The printed document of a complaint: the layout and its band fillers. The
// complaint editor hands over its record as the screen shows it at the
// moment of printing (saved or not); nothing here reads the database.

#include "editors/EventDocument.h"
#include "editors/audit_complaint_maint/ComplaintRecord.h"

#include <QObject>
#include <QString>
#include <array>

// The texts and choices the complaint document prints, each named after the
// editor's control that shows it; ComplaintDocumentValues makes them.
struct TComplaintDocumentValues
{
    QString LabelCaseNumber;
    // Client
    QString EditComName, EditComSurname, EditComTitle, EditComTel, EditComCell;
    QString EditComOccupation, EditComStaffNumber, EditComCompany, EditComEmail, EditComTakenBy;
    // Location
    QString LabelComRegion, LabelComSite, LabelComInvestigator;
    // Event
    QString EditComInsidentDate, EditComInsidentTime, LabelClosedDate;
    QString ComboLoc, ComboLocChild, ComboInsProblem, ComboInsProblemChild;
    QString MemoComProblem;
    // Investigation
    bool CheckNotifiedYes = false;
    bool CheckSatisfiedYes = false;
    QString MemoAnalysis, EditOfficialComments;
    QString MemoAction;     // preventive action
    QString MemoPrevention; // corrective action
    bool RadioCorrective = false;
    bool RadioPreventive = false;
    // Costs
    QString EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost;
    QString MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost;
    // Comments and attached files
    QString MemoComments;
    std::array<QString, 10> EditDesc, EditFile;
};

// What the complaint document prints beside the record: the shared texts,
// the case number (no column of the complaint's rows) and the action the
// investigator chose where the parameters offer one.
struct TComplaintShownTexts : TShownTexts
{
    QString CaseNumber;
    bool CorrectiveChosen = false;
    bool PreventiveChosen = false;
};

// The document's values of a complaint record and the texts shown beside it.
TComplaintDocumentValues ComplaintDocumentValues(const TComplaintRecord &r,
                                                 const TComplaintShownTexts &s);

namespace ComplaintDocument {

constexpr int HeaderHeight = 75;
constexpr int ClientHeight = 120;
constexpr int LocationHeight = 95;
constexpr int EventHeight = 115;

// The memo heights (max(lines, 5) x 16) the growing bands are sized from.
struct MemoHeights
{
    int Details = 80;
    int Analysis = 80, Official = 80, Preventive = 80, Corrective = 80;
    int Labour = 80, Material = 80, Injury = 80, Damage = 80;
    int Comments = 80;
};

int DetailsHeight(const MemoHeights &m);
// Where the action headings start: below the taller of analysis and comments.
int InvestigatorActionsTop(const MemoHeights &m);
int InvestigatorHeight(const MemoHeights &m);
// Where the damage and injury row starts: below the taller of labour and material.
int CostsSecondRowTop(const MemoHeights &m);
int CostsHeight(const MemoHeights &m);
int CommentsHeight(const MemoHeights &m);

// The action texts as printed: where the parameters let the investigator
// choose one action ("OR"), the action not chosen and left empty prints
// "Not Applicable".
QString PreventiveText(const TComplaintDocumentValues &v, const QString &prevCorr);
QString CorrectiveText(const TComplaintDocumentValues &v, const QString &prevCorr);

} // namespace ComplaintDocument

// The complaint's layout: A4 portrait, page header and footer on every page,
// one framed band per part of the complaint, filled by its filler.
class TfrmPrintComplaint : public QObject
{
public:
    explicit TfrmPrintComplaint(QObject *owner = nullptr);

    Platform::Report QuickRep1;
    Platform::ReportBand *PageHeaderBand1;
    Platform::ReportBand *QRBandClient;
    Platform::ReportBand *QRBandLocation;
    Platform::ReportBand *QRBandEvent;
    Platform::ReportBand *QRBandDetails;
    Platform::ReportBand *QRBandInvestigator;
    Platform::ReportBand *QRBandCosts;
    Platform::ReportBand *QRBandComments;
    Platform::ReportBand *QRBand1;

    // The running height of the bands since the last forced page break.
    EventDocument::PageRule ComplaintReportHeight;

    // The seven fillers in print order.
    void Fill(const TComplaintDocumentValues &v);

    void FillReportHeader(const TComplaintDocumentValues &v);
    // The client and location bands.
    void FillReportParties(const TComplaintDocumentValues &v);
    void FillReportEvent(const TComplaintDocumentValues &v);
    void FillReportDetails(const TComplaintDocumentValues &v);
    void FillReportInvestigator(const TComplaintDocumentValues &v);
    void FillReportCosts(const TComplaintDocumentValues &v);
    void FillReportComments(const TComplaintDocumentValues &v);

private:
    void buildInvestigationBands();
};
