/*
 * Lays out and prints the audit finding document. AuditDocumentValues flattens a record and its
 * looked-up texts into display values; the TfrmPrintAuditMax1 constructor builds the bands with
 * their captions and empty fields; Fill puts the values in band by band. Memos grow with their
 * text, so fillMemo's heights drive both the positions of what lies below and the band heights
 * added to AuditReportHeight. Constructor and fill steps meet only through the item names, which
 * must agree. PrintAuditFinding runs the whole sequence for one document.
 */
#include "editors/audit_complaint_maint/PrnAuditMax1.h"

#include "data/GParm.h"
#include "platform/core/guard.h"
#include "services/Commontrn.h"

#include <QtGlobal>

using EventDocument::fillMemo;
using EventDocument::moveTo;
using EventDocument::setText;
using Platform::ReportBand;
using Platform::ReportFont;
using Platform::ReportLabel;
using Platform::ReportMemo;
using Platform::ReportShape;

TfrmPrintAuditMax1 *frmPrintAuditMax1 = nullptr;

// Does no lookups: codes the reader should see as words, such as zone, site and clause, must
// already be resolved in s. The action and approval persons are passed on as they are and become
// display names only while filling.
TAuditDocumentValues AuditDocumentValues(const TAuditRecord &r, const TAuditShownTexts &s)
{
    TAuditDocumentValues v;
    v.LabelCaseNumber = r.CaseNo;
    v.LabelCaseNumber2 = r.Finding;
    v.LabelInsDesc = s.TypeText;
    v.EditAudFindingDate = r.AudFindingDate;
    v.EditAuditor = r.Auditor;
    v.LabelCS = s.Standard;
    v.EditClauseNumber = r.Qnumber;
    v.LabelClause = s.Clause;
    v.LabelAuditRegion = s.Zone;
    v.LabelAuditSite = s.Site;
    v.LabelAuditInvestigator = r.Auditee;
    v.ComboAuditType = r.AudType;
    v.MemoFindingDescription = r.FindingDescription;
    v.LabelActionPerson = r.ActionPerson;
    // Text that does not fit the pattern, an empty one included, gives an invalid QDate. Capital
    // MM is the month; in Qt's formats small mm means minutes. The finding date above stays text
    // and is printed as stored.
    v.EditOfficialDate = QDate::fromString(r.ActionDate, QStringLiteral("yyyy/MM/dd"));
    v.MemoInves = r.INVESINVES;
    v.ComboLoc = s.Location;
    v.ComboLocChild = s.LocationChild;
    v.ComboInsProblem = s.Problem;
    v.ComboInsProblemChild = s.ProblemChild;
    v.MemoComments = r.INVESCOMMENTS;
    v.MemoPreventive = r.INVESPREVENTIVE;
    v.RadioPreventive = s.PreventiveChosen;
    v.LabelApprovalPerson = s.ApprovalPerson;
    v.EditApprovalDate = QDate::fromString(r.ApprovalDate, QStringLiteral("yyyy/MM/dd"));
    // Only an exact capital Y counts as approved; N, y or an empty value prints as NO.
    v.RadioApproveYes = r.Approved == QLatin1String("Y");
    v.RadioCloseYes = s.CloseYes;
    v.CheckCloseCaseYesCosts = s.CloseYesPendingCosts;
    v.EditOfficialComments = r.AprovalComments;
    EventDocument::setCostValues(v, r.Costs);
    v.EditDesc = s.AttachmentDesc;
    v.EditFile = s.AttachmentFile;
    return v;
}

namespace AuditDocument {

// The memo starts at 68, below the frame's top at 64, and the remaining 27 are space beneath it. A
// description 40 high ends at 108 in a band of 135.
int FindingHeight(const MemoHeights &m)
{
    return m.Description + 95;
}

// Must follow the offsets in FillReportAction: the last memo starts at Investigation + Corrective
// + 168, and 16 are left below it. With heights 30, 20 and 10 that memo runs from 218 to 228 and
// the band is 244 high.
int ActionHeight(const MemoHeights &m)
{
    return m.Investigation + m.Corrective + m.Preventive + 184;
}

// The comments memo starts at 90, so 82 stay free below it: a memo 20 high ends at 110 in a band
// of 192.
int ApprovalHeight(const MemoHeights &m)
{
    return m.Comments + 172;
}

int CostsHeight(const MemoHeights &m)
{
    return EventDocument::costsHeight(m.Labour, m.Material, m.Injury, m.Damage);
}

namespace {

const QString NotApplicable = QStringLiteral("Not Applicable");

} // namespace

// Not Applicable appears only when the setting is OR, the preventive action was chosen and no
// corrective text was entered. Entered text is printed whatever the choice; under any other
// setting an empty text stays empty.
QString CorrectiveText(const TAuditDocumentValues &v, const QString &prevCorr)
{
    if (prevCorr == QLatin1String("OR") && v.RadioPreventive && v.MemoComments.isEmpty())
        return NotApplicable;
    return v.MemoComments;
}

// The mirror of CorrectiveText, with the choice reversed. As RadioPreventive cannot be both true
// and false, at most one of the two memos reads Not Applicable.
QString PreventiveText(const TAuditDocumentValues &v, const QString &prevCorr)
{
    if (prevCorr == QLatin1String("OR") && !v.RadioPreventive && v.MemoPreventive.isEmpty())
        return NotApplicable;
    return v.MemoPreventive;
}

// The full closure is tested first, so it wins if both flags are set.
QString FindingClosedText(const TAuditDocumentValues &v)
{
    if (v.RadioCloseYes)
        return QStringLiteral("YES");
    if (v.CheckCloseCaseYesCosts)
        return QStringLiteral("YES - Pending Costs");
    return QStringLiteral("NO");
}

} // namespace AuditDocument

namespace {

// The x positions of the two columns. A left value at Left + 110 with width 240 ends at 358, clear
// of the right column at 368; widen one only with the other in mind.
constexpr int Left = 8;
constexpr int Right = 368;
// Goes to fillMemo for the memos made by framedMemo, which are WideMemoWidth wide. Measuring and
// drawing must use the same width and font, or the lines break differently.
constexpr int WideMemo = 1;
constexpr int WideMemoWidth = 561;

// A caption that is moved later, such as QRLabel6, needs a name for moveTo to find it by; the
// others may go without.
ReportLabel *caption(ReportBand *band, const QString &name, int x, int y, const QString &text,
                     bool bold = false)
{
    return band->addLabel(name, x, y, text, ReportFont::arial(10, bold));
}

// A value of fixed width: a long text is cut at the column's edge.
ReportLabel *value(ReportBand *band, const QString &name, int x, int y, int width)
{
    ReportLabel *label = band->addLabel(name, x, y, QString(), ReportFont::arial(10));
    // The text is set only when filling, so automatic sizing is off to keep the rectangle given
    // here. Its height of 16 fits the closest row spacing used, 18.
    label->autoSize = false;
    label->rect = QRectF(x, y, width, 16);
    return label;
}

// A framed memo of the wide work memo's width and font, so each line fits
// as it was broken; the frame 4 above and left of the memo.
void framedMemo(ReportBand *band, const QString &memo, const QString &shape, int top)
{
    // The frame is 8 wider than the memo, 4 on each side: it spans 8 to 577, the memo 12 to 573.
    // Both start with height 0, as the text is not known until fillMemo gets it.
    band->addShape(shape, Platform::ShapeType::Rectangle, QRectF(Left, top, WideMemoWidth + 8, 0));
    band->addMemo(memo, QRectF(Left + 4, top + 4, WideMemoWidth, 0), QString(),
                  ReportFont::arial(8));
}

} // namespace

// Only the layout is made here, from the top of the document down; the values come with Fill.
// Bands created with height 0 hold a memo or are measured later, and get their height from their
// fill step.
TfrmPrintAuditMax1::TfrmPrintAuditMax1(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("frmPrintAuditMax1"));
    using namespace AuditDocument;
    // Supplies the header band with its title, company and case number items, which are then moved
    // to this document's positions. It is needed again at the end for the footer.
    EventDocument::DocumentPage page(QuickRep1, QStringLiteral("Audit Finding"));

    // The header within 60: the title over the company, the case circle on the right.
    PageHeaderBand1 = page.header;
    PageHeaderBand1->height = HeaderHeight;
    page.title->rect.moveTopLeft(QPointF(Left, 2));
    page.company->rect.moveTopLeft(QPointF(Left, 34));
    // Wide enough for a captured finding number ("NTH01-AUD-10001").
    PageHeaderBand1->item(QStringLiteral("QRShapeCase"))->rect = QRectF(500, 2, 210, 56);
    PageHeaderBand1->item(QStringLiteral("QRLabelCase"))->rect.moveTopLeft(QPointF(535, 10));
    page.caseNumber->rect.moveTopLeft(QPointF(535, 30));

    auto band = [this](const char *name, int height) {
        return EventDocument::addDocumentBand(QuickRep1, QLatin1String(name), height);
    };

    QRBandAudit = band("QRBandAudit", AuditHeight);
    caption(QRBandAudit, QStringLiteral("QRLabelAudit"), Left, 4, QStringLiteral("1. Audit"), true);
    caption(QRBandAudit, QString(), Left, 24, QStringLiteral("Date:"));
    value(QRBandAudit, QStringLiteral("qrlFindingAudDate"), Left + 110, 24, 240);
    caption(QRBandAudit, QString(), Right, 24, QStringLiteral("Auditor:"));
    value(QRBandAudit, QStringLiteral("qrlAuditor"), Right + 70, 24, 280);
    caption(QRBandAudit, QString(), Left, 44, QStringLiteral("Control System:"));
    value(QRBandAudit, QStringLiteral("qrlSHREQ"), Left + 110, 44, 240);
    caption(QRBandAudit, QString(), Right, 44, QStringLiteral("Clause:"));
    value(QRBandAudit, QStringLiteral("qrlClauseNumber"), Right + 70, 44, 280);

    QRBandAuditee = band("QRBandAuditee", AuditeeHeight);
    caption(QRBandAuditee, QStringLiteral("QRLabelAuditee"), Left, 4,
            QStringLiteral("2. Auditee Details"), true);
    // Caption and item name in pairs, placed at 24, 42 and 60. The names are those
    // FillReportAuditee sets, so a new row needs a line there and room in AuditeeHeight.
    const char *auditee[3][2] = {
        {"Zone:", "qrlRegion"}, {"Site:", "qrlSite"}, {"Auditee:", "qrlInvestigator"}};
    for (int row = 0; row < 3; ++row) {
        caption(QRBandAuditee, QString(), Left, 24 + row * 18, QLatin1String(auditee[row][0]));
        value(QRBandAuditee, QLatin1String(auditee[row][1]), Left + 110, 24 + row * 18, 400);
    }

    QRBandFinding = band("QRBandFinding", 0);
    caption(QRBandFinding, QStringLiteral("QRLabelFinding"), Left, 4, QStringLiteral("3. Finding"),
            true);
    caption(QRBandFinding, QString(), Left, 24, QStringLiteral("Audit Type:"));
    value(QRBandFinding, QStringLiteral("qrlAuditType"), Left + 110, 24, 240);
    caption(QRBandFinding, QString(), Left, 46, QStringLiteral("Description:"));
    framedMemo(QRBandFinding, QStringLiteral("qrlMemoDetails"), QStringLiteral("QRShapeDetails"),
               64);

    QRBANDAction = band("QRBANDAction", 0);
    caption(QRBANDAction, QStringLiteral("QRLabelAction"), Left, 4, QStringLiteral("4. Action"),
            true);
    caption(QRBANDAction, QString(), Left, 22, QStringLiteral("Investigator:"));
    value(QRBANDAction, QStringLiteral("qrlActionPerson"), Left + 110, 22, 160);
    caption(QRBANDAction, QString(), 285, 22, QStringLiteral("Date:"));
    value(QRBANDAction, QStringLiteral("qrlActionDate"), 325, 22, 80);
    // Stands over the child values of location and classification, which share its x of 420. The
    // parent values end at 408, so the two columns do not touch.
    caption(QRBANDAction, QStringLiteral("QRLabelDetailFilter"), 420, 22,
            QStringLiteral("Detail filter"), true);
    caption(QRBANDAction, QString(), Left, 40, QStringLiteral("Location:"));
    value(QRBANDAction, QStringLiteral("qrlLocParent"), Left + 110, 40, 290);
    value(QRBANDAction, QStringLiteral("qrlLocChild"), 420, 40, 295);
    caption(QRBANDAction, QString(), Left, 58, QStringLiteral("Classification:"));
    value(QRBANDAction, QStringLiteral("qrlClassParent"), Left + 110, 58, 290);
    value(QRBANDAction, QStringLiteral("qrlClassChild"), 420, 58, 295);
    caption(QRBANDAction, QStringLiteral("QRLabelInves"), Left, 80,
            QStringLiteral("Investigation:"));
    framedMemo(QRBANDAction, QStringLiteral("QRMemoInvesInves"),
               QStringLiteral("QRShapeInvesInves"), 98);
    // From here on the captions and frames have no final top: it depends on how high the memos
    // above become. FillReportAction moves them once those heights are known.
    caption(QRBANDAction, QStringLiteral("QRLabel6"), Left, 0,
            QStringLiteral("Corrective Action:"));
    framedMemo(QRBANDAction, QStringLiteral("qrMemoActionMemo"),
               QStringLiteral("qrShapeActionMemo"), 0);
    caption(QRBANDAction, QStringLiteral("QRLabel11"), Left, 0,
            QStringLiteral("Preventive Action:"));
    framedMemo(QRBANDAction, QStringLiteral("QRMemoPreventiveMemo"),
               QStringLiteral("QRShapePreventiveMemo"), 0);

    QRBandApproval = band("QRBandApproval", 0);
    caption(QRBandApproval, QStringLiteral("QRLabelApproval"), Left, 4,
            QStringLiteral("5. Approval:"), true);
    caption(QRBandApproval, QString(), Left, 24, QStringLiteral("Manager:"));
    value(QRBandApproval, QStringLiteral("qrlApprovalManager"), Left + 160, 24, 190);
    caption(QRBandApproval, QString(), Left, 44, QStringLiteral("Investigation Approved:"));
    value(QRBandApproval, QStringLiteral("qrlInvestigationApproved"), Left + 160, 44, 190);
    caption(QRBandApproval, QString(), Right, 24, QStringLiteral("Date:"));
    value(QRBandApproval, QStringLiteral("qrlApprovalDate"), Right + 150, 24, 190);
    caption(QRBandApproval, QString(), Right, 44, QStringLiteral("Audit Finding Closed:"));
    value(QRBandApproval, QStringLiteral("qrlFindingClosed"), Right + 150, 44, 190);
    caption(QRBandApproval, QStringLiteral("QRLabelComments"), Left, 68,
            QStringLiteral("Comments:"));
    framedMemo(QRBandApproval, QStringLiteral("qrlMemoCom"), QStringLiteral("qrlShapeCom"), 86);

    // Layout and filling of the costs are shared code: the band built from findingCostsLayout is
    // later filled by fillFindingCostsBand, so the two must stay a pair.
    QRBandCosts = EventDocument::addCostsBand(QuickRep1, EventDocument::findingCostsLayout());

    QRBandDocs = band("QRBandDocs", 0);
    caption(QRBandDocs, QStringLiteral("QRLabelDocs"), Left, 4,
            QStringLiteral("Documents Attached on System"), true);
    caption(QRBandDocs, QStringLiteral("QRLabelDescs"), Left, 24, QStringLiteral("Descriptions"));
    caption(QRBandDocs, QStringLiteral("QRLabelFiles"), Right, 24, QStringLiteral("File Names"));
    // Ten rows from y 42 to 204, the last ending at 220, which DocumentsHeight has to cover. The
    // names count from 1 to 10, as FillReportDocuments expects.
    for (int i = 0; i < 10; ++i) {
        const int y = 42 + i * 18;
        value(QRBandDocs, QStringLiteral("qrlDesc%1").arg(i + 1), Left, y, 350);
        value(QRBandDocs, QStringLiteral("qrlFile%1").arg(i + 1), Right, y, 345);
    }

    QRBand1 = page.addFooter();
}

// Keep this order: the header starts the height count, and each later step adds its band to it in
// the order the bands were created.
void TfrmPrintAuditMax1::Fill(const TAuditDocumentValues &v)
{
    FillReportHeader(v);
    FillReportAudit(v);
    FillReportAuditee(v);
    FillReportFinding(v);
    FillReportAction(v);
    FillReportApproval(v);
    FillReportCosts(v);
    FillReportDocuments(v);
}

void TfrmPrintAuditMax1::FillReportHeader(const TAuditDocumentValues &v)
{
    // The header shows the finding number; the PDF is named by the case number.
    setText(PageHeaderBand1, "qrlCaseNumber", v.LabelCaseNumber2);
    AuditReportHeight.add(*PageHeaderBand1, AuditDocument::HeaderHeight);
    // Follows the header's own add and comes before any other band is counted, which is why Fill
    // calls this step first.
    AuditReportHeight.start(AuditDocument::HeaderHeight);
}

void TfrmPrintAuditMax1::FillReportAudit(const TAuditDocumentValues &v)
{
    setText(QRBandAudit, "qrlFindingAudDate", v.EditAudFindingDate);
    setText(QRBandAudit, "qrlAuditor", v.EditAuditor);
    setText(QRBandAudit, "qrlSHREQ", v.LabelCS);
    // The separator is put in whatever the parts hold: 4.2 and Records give "4.2 - Records", while
    // an empty clause text leaves "4.2 - ".
    setText(QRBandAudit, "qrlClauseNumber",
            v.EditClauseNumber + QStringLiteral(" - ") + v.LabelClause);
    AuditReportHeight.add(*QRBandAudit, AuditDocument::AuditHeight);
}

void TfrmPrintAuditMax1::FillReportAuditee(const TAuditDocumentValues &v)
{
    setText(QRBandAuditee, "qrlRegion", v.LabelAuditRegion);
    setText(QRBandAuditee, "qrlSite", v.LabelAuditSite);
    setText(QRBandAuditee, "qrlInvestigator", v.LabelAuditInvestigator);
    AuditReportHeight.add(*QRBandAuditee, AuditDocument::AuditeeHeight);
}

void TfrmPrintAuditMax1::FillReportFinding(const TAuditDocumentValues &v)
{
    setText(QRBandFinding, "qrlAuditType", v.ComboAuditType);
    AuditDocument::MemoHeights m;
    m.Description = fillMemo(QRBandFinding, "qrlMemoDetails", "QRShapeDetails",
                             v.MemoFindingDescription, WideMemo);
    // From this band on heights are added with addTested instead of add, which the header, audit
    // and auditee bands use.
    AuditReportHeight.addTested(*QRBandFinding, AuditDocument::FindingHeight(m));
}

// Works from top to bottom: each memo must be filled before the items below it can be placed,
// since fillMemo returns the height they depend on.
void TfrmPrintAuditMax1::FillReportAction(const TAuditDocumentValues &v)
{
    ReportBand *b = QRBANDAction;
    setText(b, "qrlActionPerson", UserDisplayName(v.LabelActionPerson));
    setText(b, "qrlActionDate", DateToText(v.EditOfficialDate));
    setText(b, "qrlLocParent", v.ComboLoc);
    setText(b, "qrlLocChild", v.ComboLocChild);
    setText(b, "qrlClassParent", v.ComboInsProblem);
    setText(b, "qrlClassChild", v.ComboInsProblemChild);

    AuditDocument::MemoHeights m;
    m.Investigation = fillMemo(b, "QRMemoInvesInves", "QRShapeInvesInves", v.MemoInves, WideMemo);
    const int h1 = m.Investigation;
    // With h1 = 30 the investigation memo ends at 132, so the caption goes to 144, the frame to
    // 160 and the memo to 164. The memo stays 4 below its frame, as framedMemo set it.
    moveTo(b, "QRLabel6", h1 + 114);
    moveTo(b, "qrShapeActionMemo", h1 + 130);
    moveTo(b, "qrMemoActionMemo", h1 + 134);
    // Without GlobalParams the setting is empty and so not OR, and both texts print as they were
    // entered.
    const QString prevCorr = GlobalParams ? GlobalParams->PrevCorr : QString();
    m.Corrective = fillMemo(b, "qrMemoActionMemo", "qrShapeActionMemo",
                            AuditDocument::CorrectiveText(v, prevCorr), WideMemo);
    const int h2 = m.Corrective;
    // Shifted by both memos above: with h1 = 30 and h2 = 20 the corrective memo ends at 184 and
    // the caption, frame and memo go to 198, 214 and 218. Changing an offset here also means
    // changing the 184 in ActionHeight.
    moveTo(b, "QRLabel11", h1 + h2 + 148);
    moveTo(b, "QRShapePreventiveMemo", h1 + h2 + 164);
    moveTo(b, "QRMemoPreventiveMemo", h1 + h2 + 168);
    m.Preventive = fillMemo(b, "QRMemoPreventiveMemo", "QRShapePreventiveMemo",
                            AuditDocument::PreventiveText(v, prevCorr), WideMemo);
    AuditReportHeight.addTested(*b, AuditDocument::ActionHeight(m));
}

void TfrmPrintAuditMax1::FillReportApproval(const TAuditDocumentValues &v)
{
    ReportBand *b = QRBandApproval;
    setText(b, "qrlApprovalManager", UserDisplayName(v.LabelApprovalPerson));
    setText(b, "qrlApprovalDate", DateToText(v.EditApprovalDate));
    setText(b, "qrlInvestigationApproved",
            v.RadioApproveYes ? QStringLiteral("YES") : QStringLiteral("NO"));
    setText(b, "qrlFindingClosed", AuditDocument::FindingClosedText(v));
    AuditDocument::MemoHeights m;
    // Nothing lies below this memo, so only the band height depends on it and no item has to be
    // moved.
    m.Comments = fillMemo(b, "qrlMemoCom", "qrlShapeCom", v.EditOfficialComments, WideMemo);
    AuditReportHeight.addTested(*b, AuditDocument::ApprovalHeight(m));
}

void TfrmPrintAuditMax1::FillReportCosts(const TAuditDocumentValues &v)
{
    // The call both fills the band and returns the height it needs, so the band is filled before
    // its height is added.
    AuditReportHeight.addTested(*QRBandCosts, EventDocument::fillFindingCostsBand(QRBandCosts, v));
}

// All ten rows are written, and the band keeps its fixed height however few files are attached.
// Array index 0 belongs to qrlDesc1 and qrlFile1.
void TfrmPrintAuditMax1::FillReportDocuments(const TAuditDocumentValues &v)
{
    for (int i = 0; i < 10; ++i) {
        QRBandDocs->item<ReportLabel>(QStringLiteral("qrlDesc%1").arg(i + 1))->text = v.EditDesc[i];
        QRBandDocs->item<ReportLabel>(QStringLiteral("qrlFile%1").arg(i + 1))->text = v.EditFile[i];
    }
    AuditReportHeight.addTested(*QRBandDocs, AuditDocument::DocumentsHeight);
}

// False means that a preview was already open, that filling failed, or that printEventDocument
// itself returned false; the caller cannot tell these apart from the result.
bool PrintAuditFinding(const TAuditDocumentValues &v, EventDocument::Output output, QWidget *parent)
{
    // One document at a time: while its preview is open nothing else prints.
    if (EventDocument::previewOpen())
        return false;
    // A new document for each print, so no text, position or height is left from the one before.
    // It is destroyed on return, so QuickRep1 must not be used after that.
    TfrmPrintAuditMax1 document;
    // The names are looked up while filling: a database fault ends the print
    // with its message.
    if (!Platform::guarded([&] { document.Fill(v); }))
        return false;
    return EventDocument::printEventDocument(document.QuickRep1, output, v.LabelInsDesc,
                                             v.LabelCaseNumber, parent);
}
