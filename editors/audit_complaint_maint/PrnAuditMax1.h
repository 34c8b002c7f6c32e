#pragma once

// The printed document of an audit finding: the layout, its band fillers and
// the print. The audit editor hands over its record as the screen shows it
// at the moment of printing (saved or not); only the display names of the
// action person and the approval manager are looked up.

#include "editors/EventDocument.h"
#include "editors/audit_complaint_maint/AuditRecord.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <array>

class QWidget;

// The texts and choices the audit finding document prints, each named after
// the editor's control that shows it; AuditDocumentValues makes them.
struct TAuditDocumentValues
{
    QString LabelCaseNumber;  // the case number: the PDF's name
    QString LabelCaseNumber2; // the finding number: the page header
    QString LabelInsDesc;     // the type text: the PDF's name
    // Audit
    QString EditAudFindingDate, EditAuditor, LabelCS, EditClauseNumber, LabelClause;
    // Auditee
    QString LabelAuditRegion, LabelAuditSite, LabelAuditInvestigator;
    // Finding
    QString ComboAuditType, MemoFindingDescription;
    // Action
    QString LabelActionPerson; // a user code
    QDate EditOfficialDate;
    QString MemoInves;
    QString ComboLoc, ComboLocChild, ComboInsProblem, ComboInsProblemChild;
    QString MemoComments; // corrective action
    QString MemoPreventive;
    bool RadioPreventive = false;
    // Approval
    QString LabelApprovalPerson; // a user code
    QDate EditApprovalDate;
    bool RadioApproveYes = false;
    bool RadioCloseYes = false;
    bool CheckCloseCaseYesCosts = false;
    QString EditOfficialComments;
    // Costs
    QString EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost;
    QString MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost;
    // Attached files
    std::array<QString, 10> EditDesc, EditFile;
};

// What the audit finding document prints beside the record: the shared
// texts, the standard's and clause's descriptions, the approval manager as
// shown (the record leaves out the manager of a finding being sent back),
// and the choices of the action and of the closing.
struct TAuditShownTexts : TShownTexts
{
    QString Standard, Clause;
    QString ApprovalPerson;
    bool PreventiveChosen = false;
    bool CloseYes = false;
    bool CloseYesPendingCosts = false;
};

// The document's values of an audit record and the texts shown beside it.
TAuditDocumentValues AuditDocumentValues(const TAuditRecord &r, const TAuditShownTexts &s);

namespace AuditDocument {

constexpr int HeaderHeight = 60;
constexpr int AuditHeight = 70;
constexpr int AuditeeHeight = 80;
constexpr int DocumentsHeight = 230;

// The memo heights (max(lines, 5) x 16) the growing bands are sized from.
struct MemoHeights
{
    int Description = 80;
    int Investigation = 80, Corrective = 80, Preventive = 80;
    int Comments = 80;
    int Labour = 80, Material = 80, Injury = 80, Damage = 80;
};

int FindingHeight(const MemoHeights &m);
int ActionHeight(const MemoHeights &m);
int ApprovalHeight(const MemoHeights &m);
int CostsHeight(const MemoHeights &m);

// The action texts as printed: where the parameters let the investigator
// choose one action ("OR"), the action not chosen and left empty prints
// "Not Applicable".
QString CorrectiveText(const TAuditDocumentValues &v, const QString &prevCorr);
QString PreventiveText(const TAuditDocumentValues &v, const QString &prevCorr);
// "Audit Finding Closed:": "YES", "YES - Pending Costs" or "NO".
QString FindingClosedText(const TAuditDocumentValues &v);

} // namespace AuditDocument

// The audit finding's layout: A4 portrait, page header and footer on every
// page, one framed band per section, filled by its filler. The start-up
// makes one (frmPrintAuditMax1); each print makes its own.
class TfrmPrintAuditMax1 : public QObject
{
public:
    explicit TfrmPrintAuditMax1(QObject *owner = nullptr);

    Platform::Report QuickRep1;
    Platform::ReportBand *PageHeaderBand1;
    Platform::ReportBand *QRBandAudit;
    Platform::ReportBand *QRBandAuditee;
    Platform::ReportBand *QRBandFinding;
    Platform::ReportBand *QRBANDAction;
    Platform::ReportBand *QRBandApproval;
    Platform::ReportBand *QRBandCosts;
    Platform::ReportBand *QRBandDocs;
    Platform::ReportBand *QRBand1;

    // The running height of the bands since the last forced page break.
    EventDocument::PageRule AuditReportHeight;

    // The eight fillers in print order. The action person and the approval
    // manager print by their display names, one look-up each.
    void Fill(const TAuditDocumentValues &v);

    void FillReportHeader(const TAuditDocumentValues &v);
    void FillReportAudit(const TAuditDocumentValues &v);
    void FillReportAuditee(const TAuditDocumentValues &v);
    void FillReportFinding(const TAuditDocumentValues &v);
    void FillReportAction(const TAuditDocumentValues &v);
    void FillReportApproval(const TAuditDocumentValues &v);
    void FillReportCosts(const TAuditDocumentValues &v);
    void FillReportDocuments(const TAuditDocumentValues &v);
};

// "Print As Document": the finding filled from v, then previewed, printed or
// written as "<type text>-<case number>.PDF" and handed to the e-mail form.
// True when the output was made.
bool PrintAuditFinding(const TAuditDocumentValues &v, EventDocument::Output output,
                       QWidget *parent);

extern TfrmPrintAuditMax1 *frmPrintAuditMax1;
