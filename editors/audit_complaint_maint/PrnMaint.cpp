/*
 * Prints a maintenance request by turning the record and its shown texts into one struct of values
 * and writing these into named items of report bands. TMaintDocumentForm holds what layouts can
 * share: page, header, details, comments, signatures and the fixed fill sequence in FillBands.
 * TfrmPrintMaint adds its own client, location, event and costs bands and the fillers for them.
 * FillHeader restarts the running height in MaintPrintHeight, and each later filler adds its band
 * to it, so the sequence has to stay as it is. The functions in MaintDocument supply the heights,
 * positions and small builders used on the way.
 */
#include "editors/audit_complaint_maint/PrnMaint.h"

#include <algorithm>

using EventDocument::fillMemo;
using EventDocument::moveTo;
using EventDocument::setText;
using Platform::ReportBand;
using Platform::ReportFont;
using Platform::ReportLabel;
using Platform::ReportMemo;
using Platform::ReportShape;

// Starts as null and is not assigned in this code. PrintMaintDocument works from the form's type
// and does not go through this pointer.
TfrmPrintMaint *frmPrintMaint = nullptr;

// The case number and the attachments are taken from the record here, while zone, site, location,
// problem and the item's details come from the shown texts. Fields are copied as they are, without
// checks.
TMaintDocumentValues MaintDocumentValues(const TMaintRecord &r, const TMaintShownTexts &s)
{
    TMaintDocumentValues v;
    v.LabelCaseNumber = r.CaseNumber;
    // An empty type text is not copied, so LabelInsDesc then keeps the value its struct starts
    // with.
    if (!s.TypeText.isEmpty())
        v.LabelInsDesc = s.TypeText;
    v.EditMaintName = r.DeptName;
    v.EditMaintCell = r.DeptCell;
    v.EditMaintTakenBy = r.TakenBy;
    v.LabelMaintRegion = s.Zone;
    v.LabelMaintSite = s.Site;
    v.LabelMaintInvestigator = r.InsidentInvestigator;
    v.EditMaintDate = r.MaintDate;
    v.EditComMaintTime = r.MaintTime;
    v.LabelClosedDate = r.TimeLine.ToTimeLine().CloseDate;
    v.ComboLoc = s.Location;
    v.ComboLocChild = s.LocationChild;
    v.ComboInsProblem = s.Problem;
    v.ComboInsProblemChild = s.ProblemChild;
    v.LabelItemID = s.ItemId;
    v.LabelItemPIN = s.ItemPin;
    v.LabelItemDesc = s.ItemDesc;
    v.MemoMaintProblem = r.MaintDesc;
    v.MemoActionTaken = r.PreventiveAction;
    v.EditOfficialComments = r.OICComments;
    EventDocument::setCostValues(v, r.Costs);
    v.MemoComments = r.InvestigatorComments;
    v.EditDesc = r.OtherDesc;
    v.EditFile = r.OtherFiles;
    v.ArtisanGrid = s.Artisans;
    return v;
}

// Gives the first artisan only: the search ends at the first row whose first cell is not blank.
// For the rows {"", "", ""} and {"12", "A", "B"} the result is "A (B)". An empty grid, or one with
// blank rows alone, gives an empty text.
QString MaintArtisanText(const QList<QStringList> &artisanGrid)
{
    // A grid without artisans may still show one empty row.
    for (const QStringList &row : artisanGrid) {
        // value(0) returns an empty text when the row has no cells, so a row of any length can be
        // tested without a size check. Trimming makes a cell holding just spaces count as blank.
        if (row.value(0).trimmed().isEmpty())
            continue;
        return row.value(1) + QStringLiteral(" (") + row.value(2) + QLatin1Char(')');
    }
    return QString();
}

namespace MaintDocument {

// The memo starts at 32 in the details band, so a memo of 80 ends at 112 and the band becomes 123.
int detailsHeight(int memo)
{
    return memo + 43;
}

// A memo of 80 gives a frame of 93. Starting at 24, it ends at 117, still inside the 123 that
// detailsHeight gives for the same memo.
int detailsShapeHeight(int memo)
{
    return memo + 13;
}

// Both memos start at 56 and stand side by side, so only the taller counts. An action of 80 and
// official comments of 112 give 202, which leaves 34 below the longer memo.
int fullInvestigatorHeight(int action, int official)
{
    return std::max(action, official) + 90;
}

// Places the damage block under the labour and material memos, which start at 60. With labour 80
// and material 96 the taller ends at 156 and top is 164; the damage caption and amount then go to
// 169, the frame to 188 and the memo to 192. FillCosts applies these positions, because the block
// has no fixed place in the layout.
FullCosts fullCosts(int labour, int material, int damage)
{
    FullCosts c;
    c.top = std::max(labour, material) + 68;
    c.damageLabelTop = c.top + 5;
    c.damageShapeTop = c.top + 24;
    c.damageMemoTop = c.top + 28;
    c.height = c.top + std::max(damage, labour) + 50;
    return c;
}

// Ten attachment rows end at 46 + 9 x 16 + 16 = 206, so 225 holds them however short the memo is.
// The memo takes over once it is taller than 190: 192 gives 227.
int fullCommentsHeight(int memo)
{
    return std::max(memo + 35, 225);
}

// There is a single memo to allow for here, so no maximum is taken: an action of 80 gives 150.
int compressedInvestigatorHeight(int action)
{
    return action + 70;
}

// The tallest of the three memos alone sets the height, which fits memos standing in one row. For
// 80, 112 and 96 the result is 180, whereas fullCosts stacks damage below the other two.
int compressedCostsHeight(int labour, int material, int damage)
{
    return std::max({labour, material, damage}) + 68;
}

// The floor is lower than in fullCommentsHeight. With rows placed as in addAttachments, six end at
// 142 and fit within 150, while a seventh would end at 158.
int compressedCommentsHeight(int memo)
{
    return std::max(memo + 35, 150);
}

namespace {

// Widths of the work memos 1 to 3, and a little room for the report memo's
// own measure.
int memoWidth(int workMemo)
{
    switch (workMemo) {
    case 1:
        return 565;
    case 2:
        return 279;
    default:
        return 173;
    }
}

// The work memos' font: the report memo prints the lines as they broke there.
ReportFont memoFont()
{
    return ReportFont::arial(8.25);
}

} // namespace

// Reworks the header that DocumentPage has already made, so it changes and moves existing items
// and adds none.
void shapePage(EventDocument::DocumentPage &page)
{
    ReportBand &header = *page.header;
    header.height = HeaderHeight;
    header.frame.setAll(true);
    header.frame.width = 3;
    // Title and company centred in the room left of the circle.
    for (ReportLabel *label : {page.title, page.company}) {
        // Setting the width to 470 keeps centred text clear of the case shape, which starts at
        // 480. The top is kept here and set for each label just below.
        label->alignment = Qt::AlignHCenter;
        label->rect = QRectF(0, label->rect.top(), 470, 0);
    }
    page.title->rect.moveTop(6);
    page.company->rect.moveTop(42);
    // The shape is resized only if the header has one of that name; the lookup result is tested
    // before use.
    if (auto *circle = header.item<ReportShape>(QStringLiteral("QRShapeCase")))
        circle->rect = QRectF(480, 4, 224, 66);
    // moveTo takes just a vertical position, so these two labels keep their horizontal place.
    moveTo(&header, QStringLiteral("QRLabelCase"), 16);
    moveTo(&header, QStringLiteral("qrlCaseNumber"), 36);
}

// Adds a caption and an empty value label, and returns the value. With a width of 0 the value
// sizes itself to its text; a positive width fixes it to a box 16 high. The width matters where
// fields share a row: in the event band the date runs from 60 to 190 and the next caption starts
// at 200.
ReportLabel *addField(ReportBand &band, const QString &captionName, const QString &caption, qreal x,
                      qreal y, const QString &valueName, qreal valueX, qreal valueWidth)
{
    band.addLabel(captionName, x, y, caption);
    ReportLabel *value = band.addLabel(valueName, valueX, y, QString());
    if (valueWidth > 0) {
        value->autoSize = false;
        value->rect = QRectF(valueX, y, valueWidth, 16);
    }
    return value;
}

ReportLabel *addHeading(ReportBand &band, const QString &name, const QString &text, qreal x,
                        qreal y, qreal points)
{
    return band.addLabel(name, x, y, text, ReportFont::arial(points, true));
}

// The memo is set 8 inside the frame's left edge. Frame and memo are created with height 0 and
// take their size when the memo is filled. workMemo picks the memo's width, separately from
// shapeWidth, so the frame must be chosen wide enough: 279 + 8 fits in 344.
void addMemoBox(ReportBand &band, const QString &shape, const QString &memo, qreal x,
                qreal shapeWidth, qreal shapeTop, qreal memoTop, int workMemo)
{
    band.addShape(shape, Platform::ShapeType::Rectangle, QRectF(x, shapeTop, shapeWidth, 0));
    band.addMemo(memo, QRectF(x + 8, memoTop, memoWidth(workMemo), 0), QString(), memoFont());
}

// Builds two columns, the second 176 to the right of the first. Labels are 170 wide, so 6 stay
// free between them and a long description is kept out of the file names. Row i starts at 46 + 16
// x (i - 1), which puts row 10 at 190.
void addAttachments(ReportBand &band, qreal x, int slots)
{
    addHeading(band, QStringLiteral("QRLabelAttached"),
               QStringLiteral("Documents Attached on System"), x, 4, 12);
    addHeading(band, QStringLiteral("QRLabelDescriptions"), QStringLiteral("Descriptions"), x, 28);
    addHeading(band, QStringLiteral("QRLabelFileNames"), QStringLiteral("File Names"), x + 176, 28);
    for (int i = 1; i <= slots; ++i) {
        const qreal y = 46 + 16 * (i - 1);
        // Each pass makes one label per column. The marker in the name is replaced by the row
        // number, giving names such as qrlDesc3 and qrlFile3, which fillAttachments looks up
        // again.
        for (const auto &[name, left] : {std::pair{QStringLiteral("qrlDesc%1"), x},
                                         std::pair{QStringLiteral("qrlFile%1"), x + 176}}) {
            ReportLabel *slot = band.addLabel(name.arg(i), left, y, QString());
            slot->autoSize = false;
            slot->rect = QRectF(left, y, 170, 16);
        }
    }
}

// slots should be the number the band was built with, and must not exceed the length of the value
// arrays. Label names count from 1 and the arrays from 0, hence i - 1.
void fillAttachments(ReportBand &band, const TMaintDocumentValues &values, int slots)
{
    for (int i = 1; i <= slots; ++i) {
        setText(&band, QStringLiteral("qrlDesc%1").arg(i), values.EditDesc[i - 1]);
        setText(&band, QStringLiteral("qrlFile%1").arg(i), values.EditFile[i - 1]);
    }
}

void addSignatures(ReportBand &band)
{
    band.addLabel(QStringLiteral("QRLabelAccepted"), 8, 16,
                  QStringLiteral("The work conducted by maintenance has been accepted."));
    band.addLabel(QStringLiteral("QRLabelSignature"), 8, 60,
                  QStringLiteral("Name: ____________________________________  Signature: "
                                 "_____________________________ Date: ___________"));
}

} // namespace MaintDocument

using namespace MaintDocument;

// m_page is constructed from QuickRep1, so QuickRep1 has to be declared before it in the class:
// members are initialised in order of declaration, not in the order written here. The page is kept
// as a member because addClosingBands needs it again for the footer.
TMaintDocumentForm::TMaintDocumentForm(const QString &name, QObject *parent)
    : QObject(parent), QuickRep1(QStringLiteral("Maintenance")),
      m_page(QuickRep1, QStringLiteral("Maintenance"))
{
    setObjectName(name);
    shapePage(m_page);
    // These pointers are short cuts to items that the page has already made; FillHeader writes
    // through two of them.
    PageHeaderBand1 = m_page.header;
    FilterInfo = m_page.titleBand;
    QRCompanyName = m_page.company;
    qrlCaseNumber = m_page.caseNumber;
    // The label exists in the title band but is hidden, so it takes no part in the printed page.
    FilterInfo->addLabel(QStringLiteral("QRLabelFilter"), 8, 0, QStringLiteral("FILTER CRITERIA:"))
        ->visible = false;
}

// The band starts at height 0, and fillDetails gives it its height once the memo's lines are
// known. Memo number 1, the wide one, is used both here and there.
void TMaintDocumentForm::addDetailsBand()
{
    QRBandDetails = EventDocument::addDocumentBand(QuickRep1, QStringLiteral("QRBandDetails"), 0);
    addHeading(*QRBandDetails, QStringLiteral("QRLabelDetails"), QStringLiteral("Details:"), 8, 4);
    addMemoBox(*QRBandDetails, QStringLiteral("QRDetailsShape"), QStringLiteral("qrlMemoDetails"),
               8, 702, 24, 32, 1);
}

// Fills only the left half, with a frame from 8 to 352. TfrmPrintMaint puts the official comments
// beside it from 364 on.
void TMaintDocumentForm::addInvestigatorBand()
{
    QRBandInvestigator =
        EventDocument::addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigator"), 0);
    ReportBand &investigator = *QRBandInvestigator;
    addHeading(investigator, QStringLiteral("QRLabelMaintDetails"),
               QStringLiteral("Maintenance Details"), 8, 4);
    investigator.addLabel(QStringLiteral("QRLabelAction"), 8, 28,
                          QStringLiteral("Preventive Action:"));
    addMemoBox(investigator, QStringLiteral("QRActionShape"), QStringLiteral("qrlMemoAction"), 8,
               344, 48, 56, 2);
}

// The memo takes the left half and the attachments start at 364. The slot count given here has to
// be repeated when the band is filled; TfrmPrintMaint uses 10 in both places.
void TMaintDocumentForm::addCommentsBand(int slots)
{
    QRBandComments = EventDocument::addDocumentBand(QuickRep1, QStringLiteral("QRBandComments"), 0);
    addHeading(*QRBandComments, QStringLiteral("QRLabelComments"), QStringLiteral("Comments:"), 8,
               4);
    addMemoBox(*QRBandComments, QStringLiteral("QRComShape"), QStringLiteral("qrlMemoCom"), 8, 344,
               24, 30, 2);
    addAttachments(*QRBandComments, 364, slots);
}

// Called last in the constructor of TfrmPrintMaint, so the signatures and the footer are added
// after the bands with content.
void TMaintDocumentForm::addClosingBands()
{
    QRBandSignatures = EventDocument::addDocumentBand(QuickRep1, QStringLiteral("QRBandSignatures"),
                                                      SignaturesHeight);
    addSignatures(*QRBandSignatures);

    QRBand1 = m_page.addFooter();
    EventDocument::shapeTallFooter(*QRBand1);
}

// Fixes the sequence for the derived layouts, which supply the fillers that differ. The bands are
// booked in the same order in which the constructor adds them; leaving one out would make the
// running height too small for those after it.
void TMaintDocumentForm::FillBands(const TMaintDocumentValues &values)
{
    FillHeader(values);
    FillClient(values);
    FillLocation(values);
    FillEvent(values);
    FillDetails(values);
    FillInvestigator(values);
    FillCosts(values);
    FillComments(values);
    FillSignatures(values);
}

void TMaintDocumentForm::FillHeader(const TMaintDocumentValues &values)
{
    qrlCaseNumber->text = values.LabelCaseNumber;
    PageHeaderBand1->height = HeaderHeight;
    // Begins the count with the header's own height, so the bands that follow are measured against
    // what is left of the page. This also drops the total of an earlier fill.
    MaintPrintHeight.start(HeaderHeight);
}

// Writes the texts but books no height, since the band's height is the layout's own; FillClient
// does that afterwards. fillLocationFields follows the same split.
void TMaintDocumentForm::fillClientFields(const TMaintDocumentValues &values)
{
    setText(QRBandClient, QStringLiteral("qrlName"), values.EditMaintName);
    setText(QRBandClient, QStringLiteral("qrlCell"), values.EditMaintCell);
    setText(QRBandClient, QStringLiteral("qrlTakenBy"), values.EditMaintTakenBy);
}

void TMaintDocumentForm::fillLocationFields(const TMaintDocumentValues &values)
{
    setText(QRBandLocation, QStringLiteral("qrlInvestigator"), values.LabelMaintInvestigator);
    setText(QRBandLocation, QStringLiteral("qrlRegion"), values.LabelMaintRegion);
    setText(QRBandLocation, QStringLiteral("qrlSite"), values.LabelMaintSite);
}

// minLines is the least number of lines the memo is given, which lets a layout choose how much
// room a short text takes. Unlike the other shared fill helpers, this one books the band itself.
void TMaintDocumentForm::fillDetails(const TMaintDocumentValues &values, int minLines)
{
    ReportBand *band = QRBandDetails;
    const int memo =
        fillMemo(band, QStringLiteral("qrlMemoDetails"), QStringLiteral("QRDetailsShape"),
                 values.MemoMaintProblem, 1, 13, minLines);
    MaintPrintHeight.addTested(*band, detailsHeight(memo));
}

// Returns the memo's height and leaves the booking to the caller, because the band height derived
// from it differs between layouts. A caller that ignores the result would leave the band out of
// the running height.
int TMaintDocumentForm::fillComments(const TMaintDocumentValues &values, int slots)
{
    ReportBand *band = QRBandComments;
    const int memo = fillMemo(band, QStringLiteral("qrlMemoCom"), QStringLiteral("QRComShape"),
                              values.MemoComments, 2);
    fillAttachments(*band, values, slots);
    return memo;
}

// There is nothing to write, as the lines are completed by hand, but the band still takes room on
// the page and must be counted.
void TMaintDocumentForm::FillSignatures(const TMaintDocumentValues &)
{
    MaintPrintHeight.addTested(*QRBandSignatures, SignaturesHeight);
}

// Adds this layout's own bands and calls the shared builders between them, so that the bands end
// up in the order FillBands uses. The item names are the link to the fillers: a renamed value
// label has to be renamed in its filler as well.
TfrmPrintMaint::TfrmPrintMaint(QObject *parent)
    : TMaintDocumentForm(QStringLiteral("frmPrintMaint"), parent)
{
    using EventDocument::addDocumentBand;
    QRBandClient = addDocumentBand(QuickRep1, QStringLiteral("QRBandClient"), FullHeights::Client);
    addHeading(*QRBandClient, QStringLiteral("QRLabelClient"),
               QStringLiteral("Department requesting maintenance"), 8, 6);
    addField(*QRBandClient, QStringLiteral("QRLabelName"), QStringLiteral("Name:"), 16, 30,
             QStringLiteral("qrlName"), 130);
    addField(*QRBandClient, QStringLiteral("QRLabelCell"), QStringLiteral("Cell:"), 16, 50,
             QStringLiteral("qrlCell"), 130);
    addField(*QRBandClient, QStringLiteral("QRLabelTakenBy"), QStringLiteral("Call Taken By:"), 16,
             70, QStringLiteral("qrlTakenBy"), 130);

    QRBandLocation =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandLocation"), FullHeights::Location);
    addHeading(*QRBandLocation, QStringLiteral("QRLabelLocationDetails"),
               QStringLiteral("Location Details"), 8, 6);
    addField(*QRBandLocation, QStringLiteral("QRLabelRegion"), QStringLiteral("Zone:"), 16, 28,
             QStringLiteral("qrlRegion"), 130);
    addField(*QRBandLocation, QStringLiteral("QRLabelSite"), QStringLiteral("Site:"), 16, 48,
             QStringLiteral("qrlSite"), 130);
    addField(*QRBandLocation, QStringLiteral("QRLabelInvestigator"),
             QStringLiteral("Investigator:"), 16, 68, QStringLiteral("qrlInvestigator"), 130);

    QRBandEvent = addDocumentBand(QuickRep1, QStringLiteral("QRBandEvent"), FullHeights::Event);
    ReportBand &event = *QRBandEvent;
    addHeading(event, QStringLiteral("QRLabelEvent"), QStringLiteral("Event Details"), 8, 6);
    // Three fields share this row. The time value runs from 245 to 365 and the close date caption
    // starts at 380, so the fixed widths keep them apart.
    addField(event, QStringLiteral("QRLabelDate"), QStringLiteral("Date:"), 16, 26,
             QStringLiteral("qrlDate"), 60, 130);
    addField(event, QStringLiteral("QRLabelTime"), QStringLiteral("Time:"), 200, 26,
             QStringLiteral("qrlTime"), 245, 120);
    addField(event, QStringLiteral("QRLabelCloseDate"), QStringLiteral("Close Date:"), 380, 26,
             QStringLiteral("qrlCloseDate"), 460, 250);
    addField(event, QStringLiteral("QRLabelLocation"), QStringLiteral("Location:"), 16, 46,
             QStringLiteral("qrlLocParent"), 130, 240);
    addField(event, QStringLiteral("QRLabelLocChild"), QStringLiteral("Detail filter"), 380, 46,
             QStringLiteral("qrlLocChild"), 470, 240);
    addField(event, QStringLiteral("QRLabelClass"), QStringLiteral("Classification:"), 16, 66,
             QStringLiteral("qrlClassParent"), 130, 240);
    addField(event, QStringLiteral("QRLabelClassChild"), QStringLiteral("Detail filter"), 380, 66,
             QStringLiteral("qrlClassChild"), 470, 240);
    addHeading(event, QStringLiteral("QRLabelItem"), QStringLiteral("Item in need of maintenance"),
               8, 90);
    // The item's rows are 16 apart instead of the 20 used above. They stand alone on their rows,
    // so their values need no fixed width.
    addField(event, QStringLiteral("QRLabelID"), QStringLiteral("ID:"), 16, 108,
             QStringLiteral("qrlID"), 130);
    addField(event, QStringLiteral("QRLabelPIN"), QStringLiteral("PIN:"), 16, 124,
             QStringLiteral("qrlPIN"), 130);
    addField(event, QStringLiteral("QRLabelDesc"), QStringLiteral("Description:"), 16, 140,
             QStringLiteral("qrlDesc"), 130);

    addDetailsBand();

    addInvestigatorBand();
    ReportBand &investigator = *QRBandInvestigator;
    investigator.addLabel(QStringLiteral("QRLabelOfficial"), 364, 28,
                          QStringLiteral("Official Comments:"));
    addMemoBox(investigator, QStringLiteral("QROfficialShape"), QStringLiteral("qrlOfficial"), 364,
               346, 48, 56, 2);

    QRBandCosts = addDocumentBand(QuickRep1, QStringLiteral("QRBandCosts"), 0);
    ReportBand &costs = *QRBandCosts;
    addHeading(costs, QStringLiteral("QRLabelCosts"), QStringLiteral("Costs"), 8, 4);
    addField(costs, QStringLiteral("QRLabelLabor"), QStringLiteral("Labor: R"), 8, 32,
             QStringLiteral("qrlLaborCost"), 70);
    addField(costs, QStringLiteral("QRLabelMaterial"), QStringLiteral("Material: R"), 364, 32,
             QStringLiteral("qrlMaterialCost"), 440);
    addMemoBox(costs, QStringLiteral("QRLaborShape"), QStringLiteral("qrlMemoLabor"), 8, 344, 56,
               60, 2);
    addMemoBox(costs, QStringLiteral("QRMaterialShape"), QStringLiteral("qrlMemoMaterial"), 364,
               346, 56, 60, 2);
    // The damage caption, amount, frame and memo get a vertical position of 0 for now. FillCosts
    // moves them below the labour and material memos once those are measured.
    addField(costs, QStringLiteral("QRLabelDamage"), QStringLiteral("Damage: R"), 8, 0,
             QStringLiteral("qrlDamageCost"), 80);
    addMemoBox(costs, QStringLiteral("qrDamageShape"), QStringLiteral("qrlMemoDamage"), 8, 344, 0,
               0, 2);

    addCommentsBand(10);
    addClosingBands();
}

// The band's height is fixed, so the same constant that built it is booked, and no measuring is
// needed.
void TfrmPrintMaint::FillClient(const TMaintDocumentValues &values)
{
    fillClientFields(values);
    MaintPrintHeight.add(*QRBandClient, FullHeights::Client);
}

void TfrmPrintMaint::FillLocation(const TMaintDocumentValues &values)
{
    fillLocationFields(values);
    MaintPrintHeight.add(*QRBandLocation, FullHeights::Location);
}

// Takes the band as a parameter and reaches the items by name, so it serves any band that holds
// these ten value labels. The name qrlDesc here is the item's description and is distinct from the
// numbered qrlDesc1 and onwards in the comments band.
void MaintDocument::fillEventFields(ReportBand &band, const TMaintDocumentValues &values)
{
    setText(&band, QStringLiteral("qrlDate"), values.EditMaintDate);
    setText(&band, QStringLiteral("qrlTime"), values.EditComMaintTime);
    setText(&band, QStringLiteral("qrlLocParent"), values.ComboLoc);
    setText(&band, QStringLiteral("qrlLocChild"), values.ComboLocChild);
    setText(&band, QStringLiteral("qrlClassParent"), values.ComboInsProblem);
    setText(&band, QStringLiteral("qrlClassChild"), values.ComboInsProblemChild);
    setText(&band, QStringLiteral("qrlID"), values.LabelItemID);
    setText(&band, QStringLiteral("qrlPIN"), values.LabelItemPIN);
    setText(&band, QStringLiteral("qrlDesc"), values.LabelItemDesc);
    setText(&band, QStringLiteral("qrlCloseDate"), values.LabelClosedDate);
}

void TfrmPrintMaint::FillEvent(const TMaintDocumentValues &values)
{
    fillEventFields(*QRBandEvent, values);
    MaintPrintHeight.add(*QRBandEvent, FullHeights::Event);
}

// Passes the common minimum number of lines, so a short or empty description still gets a memo of
// that size.
void TfrmPrintMaint::FillDetails(const TMaintDocumentValues &values)
{
    fillDetails(values, EventDocument::MemoMinLines);
}

// Both memos have to be filled before the band is booked, as the taller of the two decides its
// height. The amounts and offsets match the frames built at 48 and the memos at 56.
void TfrmPrintMaint::FillInvestigator(const TMaintDocumentValues &values)
{
    ReportBand *band = QRBandInvestigator;
    const int action = fillMemo(band, QStringLiteral("qrlMemoAction"),
                                QStringLiteral("QRActionShape"), values.MemoActionTaken, 2, 16);
    const int official =
        fillMemo(band, QStringLiteral("qrlOfficial"), QStringLiteral("QROfficialShape"),
                 values.EditOfficialComments, 2, 16);
    MaintPrintHeight.addTested(*band, fullInvestigatorHeight(action, official));
}

// All three memos are measured first, because the place of the damage block depends on the labour
// and material heights. With each of them at 80, the damage caption goes to 153, its frame to 172
// and its memo to 176.
void TfrmPrintMaint::FillCosts(const TMaintDocumentValues &values)
{
    ReportBand &band = *QRBandCosts;
    const int labour = fillMemo(&band, QStringLiteral("qrlMemoLabor"),
                                QStringLiteral("QRLaborShape"), values.MemoLabourCost, 2);
    const int material = fillMemo(&band, QStringLiteral("qrlMemoMaterial"),
                                  QStringLiteral("QRMaterialShape"), values.MemoMaterialCost, 2);
    setText(&band, QStringLiteral("qrlLaborCost"), values.EditLabourCost);
    setText(&band, QStringLiteral("qrlMaterialCost"), values.EditMaterialCost);
    setText(&band, QStringLiteral("qrlDamageCost"), values.EditDamageCost);
    const int damage = fillMemo(&band, QStringLiteral("qrlMemoDamage"),
                                QStringLiteral("qrDamageShape"), values.MemoDamageCost, 2);
    const FullCosts layout = fullCosts(labour, material, damage);
    // Caption and amount get the same position so that they stay on one line. All four items must
    // be moved; one left behind would stay at the top of the band over the heading.
    moveTo(&band, QStringLiteral("QRLabelDamage"), layout.damageLabelTop);
    moveTo(&band, QStringLiteral("qrlDamageCost"), layout.damageLabelTop);
    moveTo(&band, QStringLiteral("qrDamageShape"), layout.damageShapeTop);
    moveTo(&band, QStringLiteral("qrlMemoDamage"), layout.damageMemoTop);
    MaintPrintHeight.addTested(band, layout.height);
}

// The 10 is the slot count the comments band was built with, and fullCommentsHeight reserves room
// for that many rows.
void TfrmPrintMaint::FillComments(const TMaintDocumentValues &values)
{
    MaintPrintHeight.addTested(*QRBandComments, fullCommentsHeight(fillComments(values, 10)));
}

// The template argument selects the full layout; the result of printDocument is passed on
// unchanged.
bool PrintMaintDocument(const TMaintDocumentValues &values, EventDocument::Output output,
                        QWidget *editor)
{
    return printDocument<TfrmPrintMaint>(values, output, editor);
}
