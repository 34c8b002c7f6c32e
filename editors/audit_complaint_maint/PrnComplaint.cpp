/*
 * Prints a complaint in two stages: the editor's record and the texts shown beside it are
 * flattened into one struct of values, and a form then writes those values into named items of its
 * report bands. The constructor lays out the bands; those for details, investigator and comments
 * start at height 0 and get their real height when filled. Fill starts with the header because its
 * filler restarts the running page height, to which the later fillers add their bands in turn. The
 * height functions in ComplaintDocument are plain arithmetic on measured memo heights and touch no
 * report.
 */
#include "editors/audit_complaint_maint/PrnComplaint.h"

#include "data/GParm.h"

#include <QtGlobal>

using EventDocument::fillMemo;
using EventDocument::moveTo;
using EventDocument::setText;
using Platform::ReportBand;
using Platform::ReportFont;
using Platform::ReportLabel;
using Platform::ReportMemo;
using Platform::ReportShape;

// Texts that the record holds only as the editor resolves them (zone, site, location, problem,
// attachments, case number, chosen action) come from s, the others from r. Nothing is checked or
// reformatted on the way, so an empty source stays an empty text on paper.
TComplaintDocumentValues ComplaintDocumentValues(const TComplaintRecord &r,
                                                 const TComplaintShownTexts &s)
{
    TComplaintDocumentValues v;
    v.LabelCaseNumber = s.CaseNumber;
    v.EditComName = r.ComplainantName;
    v.EditComSurname = r.ComplainantSurname;
    v.EditComTitle = r.ComplainantTitle;
    v.EditComTel = r.ComplainantTel;
    v.EditComCell = r.ComplainenCell;
    v.EditComOccupation = r.ComplainantOccupation;
    v.EditComStaffNumber = r.StaffNumber;
    v.EditComCompany = r.CompanyName;
    v.EditComEmail = r.ComplainentEmail;
    v.EditComTakenBy = r.TakenBy;
    v.LabelComRegion = s.Zone;
    v.LabelComSite = s.Site;
    v.LabelComInvestigator = r.InsidentInvestigator;
    v.EditComInsidentDate = r.DateOfIncident;
    v.EditComInsidentTime = r.TimeOfIncident;
    v.LabelClosedDate = r.TimeLine.ToTimeLine().CloseDate;
    v.ComboLoc = s.Location;
    v.ComboLocChild = s.LocationChild;
    v.ComboInsProblem = s.Problem;
    v.ComboInsProblemChild = s.ProblemChild;
    v.MemoComProblem = r.ProblemFreeText;
    // Only the exact text "Y" counts as yes. "N", a lower-case "y" and an empty field all give
    // false, and FillReportInvestigator then prints an empty line instead of the sentence.
    v.CheckNotifiedYes = r.ComplainantNotification == QLatin1String("Y");
    v.CheckSatisfiedYes = r.Satisfactory == QLatin1String("Y");
    v.MemoAnalysis = r.Analysis;
    v.EditOfficialComments = r.OFFICIALCOMMENTS;
    v.MemoAction = r.Action;
    v.MemoPrevention = r.Prevention;
    // Within the document these two choices serve only PreventiveText and CorrectiveText, which
    // use them to decide whether an empty action memo is shown as not applicable.
    v.RadioCorrective = s.CorrectiveChosen;
    v.RadioPreventive = s.PreventiveChosen;
    EventDocument::setCostValues(v, r.Costs);
    v.MemoComments = r.Comments;
    v.EditDesc = s.AttachmentDesc;
    v.EditFile = s.AttachmentFile;
    return v;
}

namespace ComplaintDocument {

// The memo starts at 26 inside a frame that starts at 22. A memo of 80 gives a band of 123, which
// leaves 17 below the memo for the frame's lower edge and a margin.
int DetailsHeight(const MemoHeights &m)
{
    return m.Details + 43;
}

// Both upper memos start at 66. With an analysis of 80 and official comments of 112, the taller
// ends at 178 and the result is 202; FillReportInvestigator then puts the headings at 222, the
// frames at 240 and the memos at 244. Only Analysis and Official are read, so the lower two memos
// need not be measured yet.
int InvestigatorActionsTop(const MemoHeights &m)
{
    return qMax(m.Analysis, m.Official) + 90;
}

// With all four memos at 80 the actions top is 170 and the band 170 + 80 + 82 = 332. The lower
// memos start 42 below the actions top, at 212, and end at 292, so 40 remain for the frame and the
// margin. A change to the offsets in FillReportInvestigator has to be matched here.
int InvestigatorHeight(const MemoHeights &m)
{
    return InvestigatorActionsTop(m) + qMax(m.Preventive, m.Corrective) + 82;
}

int CostsSecondRowTop(const MemoHeights &m)
{
    return EventDocument::costsSecondRowTop(m.Labour, m.Material);
}

// The shared function takes four plain ints, so arguments passed in the wrong order would still
// compile. The order is labour, material, injury, damage.
int CostsHeight(const MemoHeights &m)
{
    return EventDocument::costsHeight(m.Labour, m.Material, m.Injury, m.Damage);
}

// The tenth file row starts at 40 + 9 x 17 = 193 and is 16 high, ending at 209, which the floor of
// 225 covers. A memo of 80 gives 115, so the floor wins; a memo of 192 gives 227 and decides the
// height itself.
int CommentsHeight(const MemoHeights &m)
{
    // The attached-file list beside the memo needs its room however short the memo.
    return qMax(m.Comments + 35, 225);
}

namespace {

const QString NotApplicable = QStringLiteral("Not Applicable");

} // namespace

// The test needs all three conditions. Under "OR" with corrective chosen, an empty MemoAction
// prints "Not Applicable", but one that holds text prints that text despite the choice. Under any
// other parameter value an empty memo stays empty.
QString PreventiveText(const TComplaintDocumentValues &v, const QString &prevCorr)
{
    if (prevCorr == QLatin1String("OR") && v.RadioCorrective && v.MemoAction.isEmpty())
        return NotApplicable;
    return v.MemoAction;
}

// The mirror of PreventiveText: here it is the preventive choice that turns an empty
// MemoPrevention into "Not Applicable". With neither radio set, both texts print as entered, even
// under "OR".
QString CorrectiveText(const TComplaintDocumentValues &v, const QString &prevCorr)
{
    if (prevCorr == QLatin1String("OR") && v.RadioPreventive && v.MemoPrevention.isEmpty())
        return NotApplicable;
    return v.MemoPrevention;
}

} // namespace ComplaintDocument

namespace {

// Design positions: the left column, the right column and their memos. A
// report memo has the width of the work memo that broke its lines, in the
// work memos' own font, so each line fits as it was broken.
constexpr int Left = 8;
// A half-width frame in the left column spans 8 to 291, well clear of this column; the one placed
// here ends at 651.
constexpr int Right = 368;
constexpr int WideMemoWidth = 561;
constexpr int HalfMemoWidth = 275;

ReportFont memoFont()
{
    return ReportFont::arial(8);
}

// Row captions are added with an empty name because no filler looks them up. A caption that is
// moved or reworded at fill time, such as qrlPreventiveAction, needs its name.
ReportLabel *caption(ReportBand *band, const QString &name, int x, int y, const QString &text,
                     bool bold = false)
{
    return band->addLabel(name, x, y, text, ReportFont::arial(10, bold));
}

// A value of fixed width: a long text is cut at the column's edge.
ReportLabel *value(ReportBand *band, const QString &name, int x, int y, int width = 0)
{
    ReportLabel *label = band->addLabel(name, x, y, QString(), ReportFont::arial(10));
    // Width 0 leaves the label sizing itself to its text, as the notified and satisfied lines do,
    // since nothing stands close to their right.
    if (width > 0) {
        label->autoSize = false;
        label->rect = QRectF(x, y, width, 16);
    }
    return label;
}

// A framed memo: the frame 4 above and left of the memo.
void framedMemo(ReportBand *band, const QString &memo, const QString &shape, int x, int top,
                int width)
{
    // The frame is 8 wider than the memo, so 4 stay free on each side. Both start with height 0
    // because the text is not known yet; the fillers pass both names to fillMemo so that memo and
    // frame are handled together.
    band->addShape(shape, Platform::ShapeType::Rectangle, QRectF(x, top, width + 8, 0));
    band->addMemo(memo, QRectF(x + 4, top + 4, width, 0), QString(), memoFont());
}

// The constructor uses this layout to build the client and location bands and FillReportParties
// uses it again to fill them. Items are found by name, so both calls must get the same lists;
// keeping them in one function ensures that.
EventDocument::PartyBandsLayout partyLayout()
{
    EventDocument::PartyBandsLayout l;
    l.clientHeading = QStringLiteral("Client Details");
    l.clientHeadingName = QStringLiteral("QRLabelClient");
    l.locationHeadingName = QStringLiteral("QRLabelLocation");
    l.clientLeft = QStringList{QStringLiteral("qrlName"), QStringLiteral("qrlSurname"),
                               QStringLiteral("qrlTitle"), QStringLiteral("qrlTel"),
                               QStringLiteral("qrlCell")};
    l.clientRight = QStringList{QStringLiteral("qrlOccupation"), QStringLiteral("qrlStaffNumber"),
                                QStringLiteral("qrlCompany"), QStringLiteral("qrlEmail"),
                                QStringLiteral("qrlTakenBy")};
    l.locationLeft = QStringList{QStringLiteral("qrlRegion"), QStringLiteral("qrlSite"),
                                 QStringLiteral("qrlInvestigator")};
    l.left = Left;
    l.leftValue = Left + 100;
    l.right = Right;
    l.rightValue = Right + 100;
    l.clientTop = 24;
    l.clientStep = 18;
    l.clientValueWidth = 240;
    l.font = Platform::ReportFont::arial(10);
    l.clientHeight = ComplaintDocument::ClientHeight;
    l.locationHeight = ComplaintDocument::LocationHeight;
    return l;
}

} // namespace

TfrmPrintComplaint::TfrmPrintComplaint(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("frmPrintComplaint"));
    using namespace ComplaintDocument;
    EventDocument::DocumentPage page(QuickRep1, QStringLiteral("Customer Complaint"));
    const qreal width = QuickRep1.page.bodyRect().width();

    // The header: the title and the company centred, the case number in its
    // circle on the right, all within 75.
    PageHeaderBand1 = page.header;
    PageHeaderBand1->height = HeaderHeight;
    PageHeaderBand1->frame.setAll(true);
    page.title->alignment = Qt::AlignHCenter;
    page.title->rect = QRectF(0, 6, width, 0);
    page.company->alignment = Qt::AlignHCenter;
    page.company->rect = QRectF(0, 44, width, 0);
    // The shape spans 540 to 710 across and 4 to 70 down, inside the header's 75, and its two
    // labels are moved to start at the same 575.
    PageHeaderBand1->item(QStringLiteral("QRShapeCase"))->rect = QRectF(540, 4, 170, 66);
    PageHeaderBand1->item(QStringLiteral("QRLabelCase"))->rect.moveTopLeft(QPointF(575, 16));
    page.caseNumber->rect.moveTopLeft(QPointF(575, 36));

    // The name given here becomes the band's name in the report. A height of 0 marks a band whose
    // size depends on its memos and is set by its filler.
    auto band = [this](const char *name, int height) {
        return EventDocument::addDocumentBand(QuickRep1, QLatin1String(name), height);
    };

    const EventDocument::PartyBands parties =
        EventDocument::addPartyBands(QuickRep1, partyLayout());
    QRBandClient = parties.client;
    QRBandLocation = parties.location;

    QRBandEvent = band("QRBandEvent", EventHeight);
    caption(QRBandEvent, QStringLiteral("QRLabelEvent"), Left, 4, QStringLiteral("Event Details"),
            true);
    const char *when[3][2] = {
        {"Date:", "qrlDate"}, {"Time:", "qrlTime"}, {"Close date:", "qrlCloseDate"}};
    // The rows fall at 26, 44 and 62. The values run from 90 to 240 and so stop short of the
    // location and classification captions at 250.
    for (int row = 0; row < 3; ++row) {
        caption(QRBandEvent, QString(), Left, 26 + row * 18, QLatin1String(when[row][0]));
        value(QRBandEvent, QLatin1String(when[row][1]), Left + 82, 26 + row * 18, 150);
    }
    caption(QRBandEvent, QStringLiteral("QRLabelDetailFilter"), 540, 8,
            QStringLiteral("Detail filter"), true);
    caption(QRBandEvent, QString(), 250, 26, QStringLiteral("Location:"));
    // The parent value ends at 535 and the child starts at 540 under the "Detail filter" heading,
    // so the fixed widths keep a long parent text out of the child's column.
    value(QRBandEvent, QStringLiteral("qrlLocParent"), 345, 26, 190);
    value(QRBandEvent, QStringLiteral("qrlLocChild"), 540, 26, 175);
    caption(QRBandEvent, QString(), 250, 44, QStringLiteral("Classification:"));
    value(QRBandEvent, QStringLiteral("qrlClassParent"), 345, 44, 190);
    value(QRBandEvent, QStringLiteral("qrlClassChild"), 540, 44, 175);
    caption(QRBandEvent, QString(), Left, 88, QStringLiteral("Part Number:"));
    value(QRBandEvent, QStringLiteral("qrlPartNumber"), Left + 100, 88, 140);
    caption(QRBandEvent, QString(), 250, 88, QStringLiteral("Part Description:"));
    value(QRBandEvent, QStringLiteral("qrlPartDescription"), 365, 88, 350);

    // These bands are added after the event band and before the footer, the same order in which
    // Fill works through them.
    buildInvestigationBands();

    QRBand1 = page.addFooter();
    EventDocument::shapeTallFooter(*QRBand1);
}

// The details, the investigator's part, the costs and the comments with the
// attached documents.
void TfrmPrintComplaint::buildInvestigationBands()
{
    using namespace ComplaintDocument;
    auto band = [this](const char *name, int height) {
        return EventDocument::addDocumentBand(QuickRep1, QLatin1String(name), height);
    };

    QRBandDetails = band("QRBandDetails", 0);
    caption(QRBandDetails, QStringLiteral("QRLabelDetails"), Left, 4, QStringLiteral("Details:"),
            true);
    framedMemo(QRBandDetails, QStringLiteral("qrlMemoDetails"), QStringLiteral("QRShapeDetails"),
               Left, 22, WideMemoWidth);

    QRBandInvestigator = band("QRBandInvestigator", 0);
    caption(QRBandInvestigator, QStringLiteral("QRLabelInvestigator"), Left, 4,
            QStringLiteral("Investigator's Details"), true);
    value(QRBandInvestigator, QStringLiteral("qrlNotified"), Left, 24);
    value(QRBandInvestigator, QStringLiteral("qrlSatisfied"), Right, 24);
    caption(QRBandInvestigator, QStringLiteral("QRLabelAnalysis"), Left, 44,
            QStringLiteral("Analysis:"));
    framedMemo(QRBandInvestigator, QStringLiteral("qrlMemoAnalysis"),
               QStringLiteral("QRShapeAnalysis"), Left, 62, HalfMemoWidth);
    caption(QRBandInvestigator, QStringLiteral("QRLabelOfficial"), Right, 44,
            QStringLiteral("Official Comments:"));
    framedMemo(QRBandInvestigator, QStringLiteral("qrlMemoOfficial"),
               QStringLiteral("QRShapeOfficial"), Right, 62, HalfMemoWidth);
    // The lower headings, frames and memos are created at 0 as placeholders. Their place depends
    // on how tall the analysis and the official comments turn out, so FillReportInvestigator moves
    // them; until then they lie over the band's heading.
    caption(QRBandInvestigator, QStringLiteral("qrlPreventiveAction"), Left, 0,
            QStringLiteral("Preventive Action:"));
    framedMemo(QRBandInvestigator, QStringLiteral("qrlMemoPreventive"),
               QStringLiteral("QRShapePreventive"), Left, 0, HalfMemoWidth);
    caption(QRBandInvestigator, QStringLiteral("qrlCorrectiveAction"), Right, 0,
            QStringLiteral("Corrective Action:"));
    framedMemo(QRBandInvestigator, QStringLiteral("qrlMemoCorrective"),
               QStringLiteral("QRShapeCorrective"), Right, 0, HalfMemoWidth);

    // The band is built from findingCostsLayout and filled by fillFindingCostsBand; the two belong
    // together, so neither should be swapped for another layout alone.
    QRBandCosts = EventDocument::addCostsBand(QuickRep1, EventDocument::findingCostsLayout());

    QRBandComments = band("QRBandComments", 0);
    caption(QRBandComments, QStringLiteral("QRLabelComments"), Left, 4, QStringLiteral("Comments:"),
            true);
    framedMemo(QRBandComments, QStringLiteral("qrlMemoCom"), QStringLiteral("qrlShapeCom"), Left,
               22, HalfMemoWidth);
    caption(QRBandComments, QStringLiteral("QRLabelDocs"), Right, 4,
            QStringLiteral("Documents Attached on System"), true);
    caption(QRBandComments, QStringLiteral("QRLabelDescs"), Right, 22,
            QStringLiteral("Descriptions"));
    caption(QRBandComments, QStringLiteral("QRLabelFiles"), 545, 22, QStringLiteral("File Names"));
    // Item names count from 1 to 10 while the value arrays count from 0. Descriptions run from 368
    // to 540 and file names from 545 to 717, so the columns cannot overlap.
    for (int i = 0; i < 10; ++i) {
        const int y = 40 + i * 17;
        value(QRBandComments, QStringLiteral("qrlDesc%1").arg(i + 1), Right, y, 172);
        value(QRBandComments, QStringLiteral("qrlFile%1").arg(i + 1), 545, y, 172);
    }
}

void TfrmPrintComplaint::Fill(const TComplaintDocumentValues &v)
{
    FillReportHeader(v);
    FillReportParties(v);
    FillReportEvent(v);
    FillReportDetails(v);
    FillReportInvestigator(v);
    FillReportCosts(v);
    FillReportComments(v);
}

// Must run before the other fillers: start resets the running height to the 75 the header takes,
// and without it a second fill of the same form would carry on from the previous total.
void TfrmPrintComplaint::FillReportHeader(const TComplaintDocumentValues &v)
{
    setText(PageHeaderBand1, "qrlCaseNumber", v.LabelCaseNumber);
    PageHeaderBand1->height = ComplaintDocument::HeaderHeight;
    ComplaintReportHeight.start(ComplaintDocument::HeaderHeight);
}

void TfrmPrintComplaint::FillReportParties(const TComplaintDocumentValues &v)
{
    EventDocument::ClientTexts client;
    client.name = v.EditComName;
    client.company = v.EditComCompany;
    client.surname = v.EditComSurname;
    client.title = v.EditComTitle;
    client.occupation = v.EditComOccupation;
    client.staffNumber = v.EditComStaffNumber;
    client.tel = v.EditComTel;
    client.cell = v.EditComCell;
    client.email = v.EditComEmail;
    client.takenBy = v.EditComTakenBy;
    // The running height is handed over as well, because this one call covers two bands and no
    // separate add follows it here.
    EventDocument::fillPartyBands({QRBandClient, QRBandLocation}, partyLayout(), client,
                                  {v.LabelComRegion, v.LabelComSite, v.LabelComInvestigator},
                                  ComplaintReportHeight);
}

void TfrmPrintComplaint::FillReportEvent(const TComplaintDocumentValues &v)
{
    setText(QRBandEvent, "qrlDate", v.EditComInsidentDate);
    setText(QRBandEvent, "qrlTime", v.EditComInsidentTime);
    setText(QRBandEvent, "qrlLocParent", v.ComboLoc);
    setText(QRBandEvent, "qrlLocChild", v.ComboLocChild);
    setText(QRBandEvent, "qrlClassParent", v.ComboInsProblem);
    setText(QRBandEvent, "qrlClassChild", v.ComboInsProblemChild);
    setText(QRBandEvent, "qrlCloseDate", v.LabelClosedDate);
    // A complaint has no part fields: they print empty.
    setText(QRBandEvent, "qrlPartNumber", QString());
    setText(QRBandEvent, "qrlPartDescription", QString());
    ComplaintReportHeight.add(*QRBandEvent, ComplaintDocument::EventHeight);
}

// The memo has to be filled first, since its measured height decides the band height that is then
// booked. The other members of m keep their default of 80 and are not read by DetailsHeight.
void TfrmPrintComplaint::FillReportDetails(const TComplaintDocumentValues &v)
{
    ComplaintDocument::MemoHeights m;
    m.Details =
        fillMemo(QRBandDetails, "qrlMemoDetails", "QRShapeDetails", v.MemoComProblem, 1, 13);
    ComplaintReportHeight.addTested(*QRBandDetails, ComplaintDocument::DetailsHeight(m));
}

// Works from top to bottom: the upper two memos are measured, the lower half is moved beneath the
// taller one, then the lower memos are filled and the whole band is booked.
void TfrmPrintComplaint::FillReportInvestigator(const TComplaintDocumentValues &v)
{
    ReportBand *b = QRBandInvestigator;
    setText(b, "qrlNotified",
            v.CheckNotifiedYes ? QStringLiteral("Complainant was Notified") : QString());
    setText(b, "qrlSatisfied",
            v.CheckSatisfiedYes ? QStringLiteral("Complainant was Satisfied") : QString());

    ComplaintDocument::MemoHeights m;
    m.Analysis = fillMemo(b, "qrlMemoAnalysis", "QRShapeAnalysis", v.MemoAnalysis, 2, 16);
    m.Official = fillMemo(b, "qrlMemoOfficial", "QRShapeOfficial", v.EditOfficialComments, 2, 16);
    // Valid only once Analysis and Official hold measured heights; taken earlier it would use the
    // defaults of 80, and longer texts would run into the lower headings.
    const int h = ComplaintDocument::InvestigatorActionsTop(m);

    // The synonym replaces the whole caption, including its colon. Without parameters, or with an
    // empty synonym, the caption from the layout stays.
    if (GlobalParams && !GlobalParams->SynonymnPrevAction.isEmpty())
        setText(b, "qrlPreventiveAction", GlobalParams->SynonymnPrevAction);
    for (const char *heading : {"qrlPreventiveAction", "qrlCorrectiveAction"})
        moveTo(b, heading, h + 20);
    for (const char *frame : {"QRShapePreventive", "QRShapeCorrective"})
        moveTo(b, frame, h + 38);
    for (const char *memo : {"qrlMemoPreventive", "qrlMemoCorrective"})
        moveTo(b, memo, h + 42);

    // Without parameters the text is empty, which never equals "OR", so both actions print exactly
    // as entered.
    const QString prevCorr = GlobalParams ? GlobalParams->PrevCorr : QString();
    m.Preventive = fillMemo(b, "qrlMemoPreventive", "QRShapePreventive",
                            ComplaintDocument::PreventiveText(v, prevCorr), 2, 16);
    m.Corrective = fillMemo(b, "qrlMemoCorrective", "QRShapeCorrective",
                            ComplaintDocument::CorrectiveText(v, prevCorr), 2, 16);
    ComplaintReportHeight.addTested(*b, ComplaintDocument::InvestigatorHeight(m));
}

void TfrmPrintComplaint::FillReportCosts(const TComplaintDocumentValues &v)
{
    ComplaintReportHeight.addTested(*QRBandCosts,
                                    EventDocument::fillFindingCostsBand(QRBandCosts, v));
}

// Memo and file list stand side by side, so the list needs no measuring: its ten rows are fixed
// and CommentsHeight reserves their room.
void TfrmPrintComplaint::FillReportComments(const TComplaintDocumentValues &v)
{
    ReportBand *b = QRBandComments;
    ComplaintDocument::MemoHeights m;
    m.Comments = fillMemo(b, "qrlMemoCom", "qrlShapeCom", v.MemoComments, 2, 8);
    for (int i = 0; i < 10; ++i) {
        // The looked-up label is used directly, so the names here must match those made in
        // buildInvestigationBands. Unused slots are written as well, which clears texts left by an
        // earlier fill.
        b->item<ReportLabel>(QStringLiteral("qrlDesc%1").arg(i + 1))->text = v.EditDesc[i];
        b->item<ReportLabel>(QStringLiteral("qrlFile%1").arg(i + 1))->text = v.EditFile[i];
    }
    ComplaintReportHeight.addTested(*b, ComplaintDocument::CommentsHeight(m));
}
